/*
 * Starts the database module in a fixed order. A scratch database opens first. The server is
 * searched for and connected only when not in local mode, and the local SQLite file is used
 * otherwise or after a failure. The tables are then declared, optionally created, and opened. Any
 * error while connecting or opening falls back to local mode once, after every object has been
 * released. Only a failed local connection ends the start with an exception. The shared state is
 * database_, backupDatabase_, localMode_ and serverAddress_, which Connect, ConnectServer and
 * ConnectLocal set.
 */
#include "db/Ob_DB_DataModul.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_ServerSearch.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Table.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

// The start of the database module: server search, server or local connection, the tables.

using orvo::db::Database;
using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::DbError;
using orvo::db::Engine;
using orvo::db::Table;

namespace {

// No database at all: the program cannot run.
class EDatabaseStart : public std::runtime_error
{
public:
    // Its own type lets Connect pass this error on while it catches every other error and retries
    // locally.
    explicit EDatabaseStart(const QString &text) : std::runtime_error(text.toStdString()) {}
};

} // namespace

void TDBM::Start()
{
    // Connect must come first, because InitEMailHistory looks the table up in the database it
    // opens.
    Connect();
    InitEMailHistory();
    const QString version = GetServerVersion();
    trace(QStringLiteral("create() complete"));
    const QString server = localMode_ ? QStringLiteral("SQLite ") + LocalDatabaseFile()
                                      : QStringLiteral("PostgreSQL ") + serverAddress_;
    // The engine keeps no transaction file of its own: the line names the configuration the
    // connection settings came from, which is what a support call needs to know.
    WriteLog(0,
             QStringLiteral("***** <nxServer> found: ") + server + QStringLiteral("  ServerVersion: ") + version
                 + QStringLiteral(",   <ConfigFile>: ") + MainConfigurationFileName(),
             LOG_START);
    StartupStatus(QStringLiteral("Nexus Database V") + version + QStringLiteral("  found"));
    WriteDefaultAdditionalFiles();
}

void TDBM::Connect()
{
    // The main session takes the user, the password, the station number as text and the time-out
    // before any database is made on it.
    const TDatabaseCredentials &credentials = CoreSettings().credentials;
    session_.userName = credentials.user;
    session_.password = credentials.password;
    session_.station = QString::number(StationNumber());
    session_.timeoutSeconds = DBMVariables()->sessionTimeout.Value();
    // The scratch database is opened before the main connection, and its outcome does not affect
    // it.
    OpenCachedDatabase();

    QString localError;
    try {
        // When no server is found, message 2007 is shown and the start continues in local mode.
        if (!localMode_ && !FindServer(nullptr, settings_.serverName, serverAddress_, true)) {
            ShowErrorBox(2007, QStringLiteral("Kein Datenbankserver gefunden;Servername:") + settings_.serverName);
            localMode_ = true;
        }
        // A failed server connection falls through to the local file. Only a failed local
        // connection is fatal here, carrying the local error text.
        if (!(!localMode_ && ConnectServer()) && !ConnectLocal(localError))
            throw EDatabaseStart(localError);
        OpenConnectedDatabase();
        return;
    } catch (const DbError &e) {
        // Errors from declaring or opening tables land here as well as connection errors. Message
        // 2009 names both aliases before the local retry.
        ShowErrorBox(2009, e.text() + ';' + settings_.aliasName + ';' + settings_.aliasBackupName);
    } catch (const EDatabaseStart &) {
        throw; // no database at all: the program ends
    } catch (const std::exception &e) {
        ShowErrorBox(2009, ErrorText(e) + ';' + settings_.aliasName + ';' + settings_.aliasBackupName);
    }
    // Every declared table and source is deleted, so the retry declares everything again on the
    // local database.
    ReleaseDatabase();
    localMode_ = true;
    if (!ConnectLocal(localError))
        throw EDatabaseStart(localError);
    OpenConnectedDatabase();
}

bool TDBM::FindServer(QStringList *list, const QString &serverName, QString &address, bool search)
{
    // A name such as "main@host" is taken as the address without searching.
    if (serverName.contains('@')) {
        address = serverName;
        return true;
    }
    // With search false, the list of the last search is used again, which is empty before any
    // search.
    if (search) {
        StartupStatus(QStringLiteral("Search for Nexus Server..."));
        serverList_ = ProbeServers(settings_.serverList, settings_.port, DBMVariables()->serverSeekTimeout.Value());
    }
    if (list)
        *list = serverList_;
    address = ChooseServer(serverList_, serverName);
    return !address.isEmpty();
}

bool TDBM::ConnectServer()
{
    StartupStatus(QStringLiteral("Try to connect Nexus Server..."));
    TServerAddress server;
    // The address is parsed with the configured port as its default. An unparsable address gives
    // message 2007 and falls back to local.
    if (!ParseServerAddress(serverAddress_, settings_.port, server)) {
        ShowErrorBox(2007, QStringLiteral("Ungültige Serveradresse ") + serverAddress_ + QStringLiteral(";Servername:")
                               + settings_.serverName);
        return false;
    }
    // The password travels in the session, never in the connection text.
    const QString connection = QStringLiteral("host=%1 port=%2 sslmode=%3 dbname=")
                                   .arg(server.host)
                                   .arg(server.port)
                                   .arg(settings_.requireTls ? QStringLiteral("require") : QStringLiteral("prefer"));
    // The database name is the lower-cased alias, so "Main" becomes "dbname=main".
    auto database = std::make_unique<Database>(session_, Engine::Postgres, connection + settings_.aliasName.toLower());
    try {
        database->open();
    } catch (const DbError &e) {
        ShowErrorBox(2007, e.text() + QStringLiteral(";Servername:") + settings_.serverName);
        return false;
    }
    database_ = std::move(database);
    // The backup database object is only created here, not opened.
    if (!settings_.aliasBackupName.isEmpty())
        backupDatabase_ = std::make_unique<Database>(session_, Engine::Postgres,
                                                     connection + settings_.aliasBackupName.toLower());
    localMode_ = false;
    return true;
}

bool TDBM::ConnectLocal(QString &error)
{
    const QString folder = ExpandFolder(settings_.dataPath);
    // The data folder is created first, so opening the SQLite file does not fail for want of a
    // folder.
    QDir().mkpath(folder);
    auto database = std::make_unique<Database>(session_, Engine::Sqlite, LocalDatabaseFile());
    try {
        database->open();
    } catch (const DbError &e) {
        error = e.text();
        return false;
    }
    database_ = std::move(database);
    if (!settings_.backupPath.isEmpty()) {
        const QString backupFolder = ExpandFolder(settings_.backupPath);
        QDir().mkpath(backupFolder);
        // The backup file is the backup folder plus AliasBackupName plus ".sqlite".
        backupDatabase_ = std::make_unique<Database>(
            session_, Engine::Sqlite, FindFileNoCase(backupFolder + settings_.aliasBackupName + QStringLiteral(".sqlite")));
    }
    localMode_ = true;
    return true;
}

void TDBM::OpenConnectedDatabase()
{
    // Reports from the engine are written to the lock log category.
    database_->onReport = [](const QString &message) { WriteLog(0, message, LOG_LOCK); };
    DeclareTables(*database_);
    QString createDb;
    // Only the start option CREATEDB set to a true value, such as CREATEDB=1, creates tables and
    // adds fields. Both lists are logged.
    if (ParamValue(QStringLiteral("CREATEDB="), createDb) && TextToBool(createDb, false)) {
        const QStringList created = CreateMissingTables(*database_);
        WriteLog(0, QStringLiteral("CREATEDB: %1 tables created: ").arg(created.size()) + created.join(QStringLiteral(", ")),
                 LOG_START);
        const QStringList added = AddMissingFields(*database_);
        WriteLog(0, QStringLiteral("CREATEDB: %1 fields added: ").arg(added.size()) + added.join(QStringLiteral(", ")),
                 LOG_START);
    }
    // True when at least one table opened.
    tablesOpened_ = OpenAllTables();
}

void TDBM::OpenCachedDatabase()
{
    // The user name comes from UserName(). The password, station and time-out are copied from the
    // main session, so Connect must fill those first.
    cachedSession_.userName = UserName();
    cachedSession_.password = session_.password;
    cachedSession_.station = session_.station;
    cachedSession_.timeoutSeconds = session_.timeoutSeconds;
    try {
        cachedDatabase_ = std::make_unique<Database>(cachedSession_, Engine::Sqlite, tempPath_ + QStringLiteral("CachedDatabase.sqlite"));
        cachedDatabase_->recordLocks = false; // nobody else works on a station's scratch tables
        cachedDatabase_->open();
    } catch (const std::exception &e) {
        // A failed open leaves no scratch database. The failure is only traced and the start goes
        // on.
        cachedDatabase_.reset();
        trace(QStringLiteral("CachedDatabase: ") + ErrorText(e), TRACE_ERROR);
    }
}

void TDBM::ReleaseDatabase()
{
    // This pointer is cleared before the tables are deleted, so it never points at a deleted
    // table.
    emailTable_ = nullptr;
    // Data sources go before data sets. Both loops take every direct child, including clones and
    // queries parented to the module.
    for (DataSource *source : findChildren<DataSource *>(Qt::FindDirectChildrenOnly))
        delete source;
    for (DataSet *dataSet : findChildren<DataSet *>(Qt::FindDirectChildrenOnly))
        delete dataSet;
    // The backup database is dropped before the main one.
    backupDatabase_.reset();
    database_.reset();
}

QString TDBM::ExpandFolder(const QString &folder) const
{
    QString path = NormalizePath(folder);
    // A relative folder such as "Daten" becomes WorkDir() + "Daten/". A trailing '/' is always
    // ensured.
    if (QFileInfo(path).isRelative())
        path = WorkDir() + path;
    path = FindFileNoCase(path);
    return path.endsWith('/') ? path : path + '/';
}

QString TDBM::LocalDatabaseFile() const
{
    return FindFileNoCase(ExpandFolder(settings_.dataPath) + settings_.aliasName + QStringLiteral(".sqlite"));
}

// The base module declares nothing. Modules that override these three supply the tables.
void TDBM::DeclareTables(Database &)
{
}

QStringList TDBM::CreateMissingTables(Database &)
{
    return {};
}

QStringList TDBM::AddMissingFields(Database &)
{
    return {};
}

Table *TDBM::DeclareTable(const QString &component, const QString &tableName)
{
    auto *table = new Table(*database_, tableName, this);
    // The object name is the component name, which FindDataSet and ListDataSets use. tableName is
    // the engine table.
    table->setObjectName(component);
    return table;
}

DataSource *TDBM::DeclareDataSource(const QString &name, Table *table, bool enabled)
{
    auto *source = new DataSource(table, this);
    source->setObjectName(name);
    source->autoEdit = false;
    // A source declared as disabled marks its table with tag -1.
    SetDataSourceEnabled(source, enabled, 0);
    return source;
}

void TDBM::InitEMailHistory()
{
    if (SameText(settings_.emailHistoryFile, QStringLiteral("<none>")))
        return;
    emailTable_ = FindTable(settings_.emailHistoryFile);
    // Available only when the table was found and its data source is enabled, that is, its tag is
    // not -1.
    emailAvailable_ = emailTable_ && emailTable_->tag >= 0;
}

void TDBM::WriteDefaultAdditionalFiles()
{
    tOb_MemIniFile *main = MainConfiguration();
    const QString section = QStringLiteral("DATABASEBACKUP"), key = QStringLiteral("AdditionalFiles");
    // An existing non-blank entry is kept, so the default list is written only once.
    if (!main || !main->ReadString(section, key, QString()).trimmed().isEmpty())
        return;
    const QString settings = DataSettingsDir();
    // The default is ini files of the work folder plus the .sq* and .ini files of the settings
    // folder, each pattern followed by ','.
    main->WriteString(section, key,
                      WorkDir() + QStringLiteral("*.ini,") + settings + QStringLiteral("*.sq*,") + settings
                          + QStringLiteral("*.ini,"));
}
