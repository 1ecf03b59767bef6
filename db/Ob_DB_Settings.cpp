/*
 * Holds the database module's typed settings, reads its connection settings, and writes single
 * keys straight to the main configuration. The constructor binds each variable to a section, key
 * and default. For the two [DATABASEBACKUP] keys it first runs movedKey, so an old [DATABASE]
 * value is copied over before the variable reads it. While an instance lives, a file-level pointer
 * registers it for DBMVariables. ReadConnectionSettings falls back to the struct's defaults for
 * missing keys, and returns only defaults when there is no main configuration.
 */
#include "db/Ob_DB_Settings.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"


namespace {

const QString kDatabase = QStringLiteral("DATABASE");
const QString kBackup = QStringLiteral("DATABASEBACKUP");
const QString kEngine = QStringLiteral("DATABASEENGINE");

TDBMVariables *gVariables = nullptr; // the module's

// A key that moved from [DATABASE] to [DATABASEBACKUP] keeps its old value once.
const QString &movedKey(const QString &key)
{
    // The value is copied only when [DATABASEBACKUP] lacks the key and [DATABASE] has it, so an
    // existing backup value is never overwritten. The [DATABASE] entry is left in place. Returning
    // the key lets the call sit inside a member initializer.
    if (tOb_MemIniFile *main = MainConfiguration()) {
        if (!main->ValueExists(kBackup, key) && main->ValueExists(kDatabase, key))
            main->WriteString(kBackup, key, main->ReadString(kDatabase, key, QString()));
    }
    return key;
}

} // namespace

TDBMVariables::TDBMVariables()
    : overwriteTable(nullptr, false, true, true, QString(), QStringLiteral("1"), QStringLiteral("OverwriteTable"), kDatabase),
      keepIndexes(nullptr, false, true, true, QString(), QStringLiteral("0"), QStringLiteral("KeepIndexes"), kDatabase),
      autoBackupTimer(nullptr, false, true, true, QString(), QStringLiteral("0"), QStringLiteral("AutoBackupTimer"), kDatabase),
      autoBackupExit(nullptr, false, true, true, QString(), QStringLiteral("0"), movedKey(QStringLiteral("AutoBackupExit")),
                     kBackup),
      backupExclude(nullptr, false, true, true, QStringLiteral("|"), QString(), movedKey(QStringLiteral("BackupExclude")),
                    kBackup),
      backupInterval(nullptr, false, true, true, QString(), QStringLiteral("60"), QStringLiteral("BackupInterval"), kDatabase),
      sessionTimeout(nullptr, false, true, true, QString(), QStringLiteral("30"), QStringLiteral("SessionTimeout"), kEngine),
      serverSeekTimeout(nullptr, false, true, true, QString(), QStringLiteral("1000"), QStringLiteral("ServerSeekTimeout"),
                        kEngine)
{
    // 10 s was the old default and proved too short.
    if (sessionTimeout.Value() == 10) {
        // Saving at once writes 30 into [DATABASEENGINE], so the replacement happens only on the
        // first start that still finds 10.
        sessionTimeout.SetValue(30);
        sessionTimeout.Save(kEngine);
    }
    // The most recently constructed instance is the one DBMVariables returns.
    gVariables = this;
}

TDBMVariables::~TDBMVariables()
{
    // The pointer is cleared only when it still points here, so destroying an older instance
    // leaves a newer registration alone.
    if (gVariables == this)
        gVariables = nullptr;
}

TDBMVariables *DBMVariables()
{
    return gVariables;
}

TDBMConnectionSettings ReadConnectionSettings()
{
    TDBMConnectionSettings s;
    tOb_MemIniFile *ini = MainConfiguration();
    if (!ini)
        return s;
    s.aliasName = ini->ReadString(kDatabase, QStringLiteral("AliasName"), s.aliasName);
    s.dataPath = ini->ReadString(kDatabase, QStringLiteral("DataPath"), s.dataPath);
    s.aliasBackupName = ini->ReadString(kDatabase, QStringLiteral("AliasBackupName"), s.aliasBackupName);
    s.backupPath = ini->ReadString(kDatabase, QStringLiteral("BackupPath"), s.backupPath);
    s.traceImport = ini->ReadBool(kDatabase, QStringLiteral("ShowTraceImport"), s.traceImport);
    s.serverName = ini->ReadString(kEngine, QStringLiteral("ServerName"), s.serverName);
    s.useRemoteServer = ini->ReadBool(kEngine, QStringLiteral("UseRemoteServer"), s.useRemoteServer);
    s.port = ini->ReadInteger(kEngine, QStringLiteral("Port"), s.port);
    s.serverList = Items(ini->ReadString(kEngine, QStringLiteral("ServerList"), QString()), QStringLiteral(", "));
    s.requireTls = ini->ReadBool(kEngine, QStringLiteral("RequireTLS"), s.requireTls);
    s.tempPath = ini->ReadString(kEngine, QStringLiteral("TEMPPATH"), s.tempPath);
    s.tempFolder = ini->ReadString(kEngine, QStringLiteral("TEMPFOLDER"), s.tempFolder);
    s.emailHistoryFile = ini->ReadString(QStringLiteral("EMailSettings"), QStringLiteral("EMailHistoryFile"), s.emailHistoryFile);
    return s;
}

void WriteMainSetting(const QString &section, const QString &key, const QString &value)
{
    if (tOb_MemIniFile *main = MainConfiguration()) {
        main->WriteString(section, key, value);
        // The file is written right after the key, so other readers of the file see the new value
        // immediately.
        main->UpdateFile();
    }
}
