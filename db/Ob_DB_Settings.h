#pragma once
// Settings of the database module in the main configuration.

#include "core/Ob_iniVars.h"

#include <QString>
#include <QStringList>

// The typed variables of the module, owned by it (other modules read them, e.g. the backup).
// While one exists it is the one DBMVariables() gives.
struct TDBMVariables
{
    TDBMVariables();
    ~TDBMVariables();
    TDBMVariables(const TDBMVariables &) = delete;
    TDBMVariables &operator=(const TDBMVariables &) = delete;
    tBoolean overwriteTable;    // [DATABASE] OverwriteTable
    tBoolean keepIndexes;       // [DATABASE] KeepIndexes
    tBoolean autoBackupTimer;   // [DATABASE] AutoBackupTimer
    tBoolean autoBackupExit;    // [DATABASEBACKUP] AutoBackupExit (once taken from [DATABASE])
    tASCII backupExclude;       // [DATABASEBACKUP] BackupExclude, '|'-list (once taken from [DATABASE])
    tInteger backupInterval;    // [DATABASE] BackupInterval
    tInteger sessionTimeout;    // [DATABASEENGINE] SessionTimeout, seconds; 10 is replaced by 30
    tInteger serverSeekTimeout; // [DATABASEENGINE] ServerSeekTimeout, milliseconds
};
// nullptr while no database module exists.
TDBMVariables *DBMVariables();

// Connection settings read once at start.
struct TDBMConnectionSettings
{
    QString aliasName = QStringLiteral("OrvoWin");            // [DATABASE] AliasName
    QString dataPath = QStringLiteral("DataBase");            // [DATABASE] DataPath
    QString aliasBackupName = QStringLiteral("OrvoWinBak");   // [DATABASE] AliasBackupName
    QString backupPath = QStringLiteral("DataBase\\Backup");  // [DATABASE] BackupPath
    bool traceImport = false;                                 // [DATABASE] ShowTraceImport
    QString serverName = QStringLiteral("NexusDB");           // [DATABASEENGINE] ServerName
    bool useRemoteServer = true;                              // [DATABASEENGINE] UseRemoteServer
    int port = 5432;                                          // [DATABASEENGINE] Port
    QStringList serverList;                                   // [DATABASEENGINE] ServerList, name@host:port separated by ','
    bool requireTls = false;                                  // [DATABASEENGINE] RequireTLS
    QString tempPath = QStringLiteral("Station_<Station>");   // [DATABASEENGINE] TEMPPATH
    QString tempFolder = QStringLiteral("<LocalTemp>");       // [DATABASEENGINE] TEMPFOLDER
    QString emailHistoryFile = QStringLiteral("EMailHistory.nx1"); // [EMailSettings] EMailHistoryFile
};
TDBMConnectionSettings ReadConnectionSettings();

// Writes one key of the main configuration and the file at once (the setters of the module).
void WriteMainSetting(const QString &section, const QString &key, const QString &value);
