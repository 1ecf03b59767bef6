#include "db/Ob_DB_DataModul.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_ObjectRefs.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_Pack.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_ServerSearch.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_TempPath.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <sqlite3.h>
#include <stdexcept>

using orvo::db::Database;
using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::DbError;
using orvo::db::Engine;
using orvo::db::Query;
using orvo::db::Table;

namespace {

TDBM *gDBM = nullptr;

const QString kHandlerName = QStringLiteral("DBDATAMODUL");
const QString kBackupHandler = QStringLiteral("DBBACKUPDATAMODUL");
const QString kDefaultFind = QStringLiteral("\"DatasetID\"=:old$DatasetID");

// The value of the detail's link field in the master (the link is one field).
QString masterKeyField(const Table &detail)
{
    return ItemAt(1, detail.masterFields(), QStringLiteral(";,"));
}

QString fieldText(const DataSet &dataSet, const QString &name)
{
    const orvo::db::Field *field = dataSet.findField(name);
    return field ? field->asString().trimmed() : QString();
}

bool isNumericField(const DataSet &dataSet, const QString &name)
{
    const orvo::db::Field *field = dataSet.findField(name);
    return field && orvo::db::IsNumericKind(field->kind());
}

// A key value in SQL: a number stays bare only when it reads as one.
QString keyLiteral(const QString &value, bool numeric)
{
    bool isNumber = false;
    value.toDouble(&isNumber);
    return numeric && isNumber ? value : QuotedSqlString(value);
}

// Runs one maintenance statement through ExecSQL on a query of its own.
bool runStatement(TDBM &module, Database &database, const QString &sql, const QString &dumpName)
{
    Query *query = module.CreateQuery(&database);
    const bool ok = ExecSQL(*query, sql, QString(), QString(), true, dumpName) >= 0;
    module.FreeQuery(query);
    return ok;
}

// No database at all: the program cannot run.
class EDatabaseStart : public std::runtime_error
{
public:
    explicit EDatabaseStart(const QString &text) : std::runtime_error(text.toStdString()) {}
};

struct PostingFlag
{
    explicit PostingFlag(bool &flag) : flag_(flag) { flag_ = true; }
    ~PostingFlag() { flag_ = false; }
    bool &flag_;
};

} // namespace

TDBM *DBM()
{
    return gDBM;
}

TDBM::TDBM(const QString &className, QObject *parent)
    : TOb_BaseDatamodul(className, parent)
{
    CreateDBMVariables();
    QDir().mkpath(WorkDir() + QStringLiteral("SQLRestruct"));
    restructure_ = std::make_unique<tOb_MemIniFile>(
        FindFileNoCase(WorkDir() + QStringLiteral("SQLRestruct/Restruct_Tables.ini")), true, true);
    StartupStatus(QStringLiteral("Nexus Database ..."));
    gDBM = this;
    RegisterHandler(kHandlerName);
    DataSettingsDir();

    settings_ = ReadConnectionSettings();
    tempPath_ = CreateTempPath(ExpandTempPath(settings_.tempPath, settings_.tempFolder, StationNumber(),
                                              RemoteTempFolder(), WorkDir()),
                               WorkDir());
    localMode_ = !(settings_.useRemoteServer && !settings_.serverName.isEmpty());
}

TDBM::~TDBM()
{
    CloseDatabase(database_.get(), true);
    ReleaseDatabase();
    FreeTableSettings();
    FreeDBMVariables();
    if (gDBM == this)
        gDBM = nullptr;
}

// ---- start and connection ----

void TDBM::Start()
{
    Connect();
    InitEMailHistory();
    const QString version = GetServerVersion();
    trace(QStringLiteral("create() complete"));
    const QString server = localMode_ ? QStringLiteral("SQLite ") + LocalDatabaseFile()
                                      : QStringLiteral("PostgreSQL ") + serverAddress_;
    WriteLog(0, QStringLiteral("***** <nxServer> found: ") + server + QStringLiteral("  ServerVersion: ") + version,
             LOG_START);
    StartupStatus(QStringLiteral("Nexus Database V") + version + QStringLiteral("  found"));
    WriteDefaultAdditionalFiles();
}

void TDBM::Connect()
{
    const TDatabaseCredentials &credentials = CoreSettings().credentials;
    session_.userName = credentials.user;
    session_.password = credentials.password;
    session_.station = QString::number(StationNumber());
    session_.timeoutSeconds = DBMVariables()->sessionTimeout.Value();

    QString localError;
    try {
        if (!localMode_ && !FindServer(nullptr, settings_.serverName, serverAddress_, true)) {
            ShowErrorBox(2007, QStringLiteral("Kein Datenbankserver gefunden;Servername:") + settings_.serverName);
            localMode_ = true;
        }
        if (!(!localMode_ && ConnectServer()) && !ConnectLocal(localError))
            throw EDatabaseStart(localError);
        OpenConnectedDatabase();
        return;
    } catch (const DbError &e) {
        ShowErrorBox(2009, e.text() + ';' + settings_.aliasName + ';' + settings_.aliasBackupName);
    } catch (const EDatabaseStart &) {
        throw; // no database at all: the program ends
    } catch (const std::exception &e) {
        ShowErrorBox(2009, ErrorText(e) + ';' + settings_.aliasName + ';' + settings_.aliasBackupName);
    }
    ReleaseDatabase();
    localMode_ = true;
    if (!ConnectLocal(localError))
        throw EDatabaseStart(localError);
    OpenConnectedDatabase();
}

bool TDBM::FindServer(QStringList *list, const QString &serverName, QString &address, bool search)
{
    if (serverName.contains('@')) {
        address = serverName;
        return true;
    }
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
    auto database = std::make_unique<Database>(session_, Engine::Postgres, connection + settings_.aliasName.toLower());
    try {
        database->open();
    } catch (const DbError &e) {
        ShowErrorBox(2007, e.text() + QStringLiteral(";Servername:") + settings_.serverName);
        return false;
    }
    database_ = std::move(database);
    if (!settings_.aliasBackupName.isEmpty())
        backupDatabase_ = std::make_unique<Database>(session_, Engine::Postgres,
                                                     connection + settings_.aliasBackupName.toLower());
    localMode_ = false;
    return true;
}

bool TDBM::ConnectLocal(QString &error)
{
    const QString folder = ExpandFolder(settings_.dataPath);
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
        backupDatabase_ = std::make_unique<Database>(
            session_, Engine::Sqlite, FindFileNoCase(backupFolder + settings_.aliasBackupName + QStringLiteral(".sqlite")));
    }
    localMode_ = true;
    return true;
}

void TDBM::OpenConnectedDatabase()
{
    database_->onReport = [](const QString &message) { WriteLog(0, message, LOG_LOCK); };
    DeclareTables(*database_);
    QString createDb;
    if (ParamValue(QStringLiteral("CREATEDB="), createDb) && TextToBool(createDb, false)) {
        const QStringList created = CreateMissingTables(*database_);
        WriteLog(0, QStringLiteral("CREATEDB: %1 tables created: ").arg(created.size()) + created.join(QStringLiteral(", ")),
                 LOG_START);
    }
    tablesOpened_ = OpenAllTables();
}

void TDBM::ReleaseDatabase()
{
    emailTable_ = nullptr;
    for (DataSource *source : findChildren<DataSource *>(Qt::FindDirectChildrenOnly))
        delete source;
    for (DataSet *dataSet : findChildren<DataSet *>(Qt::FindDirectChildrenOnly))
        delete dataSet;
    backupDatabase_.reset();
    database_.reset();
}

QString TDBM::ExpandFolder(const QString &folder) const
{
    QString path = NormalizePath(folder);
    if (QFileInfo(path).isRelative())
        path = WorkDir() + path;
    path = FindFileNoCase(path);
    return path.endsWith('/') ? path : path + '/';
}

QString TDBM::LocalDatabaseFile() const
{
    return FindFileNoCase(ExpandFolder(settings_.dataPath) + settings_.aliasName + QStringLiteral(".sqlite"));
}

void TDBM::DeclareTables(Database &)
{
}

QStringList TDBM::CreateMissingTables(Database &)
{
    return {};
}

Table *TDBM::DeclareTable(const QString &component, const QString &tableName)
{
    auto *table = new Table(*database_, tableName, this);
    table->setObjectName(component);
    return table;
}

DataSource *TDBM::DeclareDataSource(const QString &name, Table *table, bool enabled)
{
    auto *source = new DataSource(table, this);
    source->setObjectName(name);
    source->autoEdit = false;
    SetDataSourceEnabled(source, enabled, 0);
    return source;
}

void TDBM::InitEMailHistory()
{
    if (SameText(settings_.emailHistoryFile, QStringLiteral("<none>")))
        return;
    emailTable_ = FindTable(settings_.emailHistoryFile);
    emailAvailable_ = emailTable_ && emailTable_->tag >= 0;
}

void TDBM::WriteDefaultAdditionalFiles()
{
    tOb_MemIniFile *main = MainConfiguration();
    const QString section = QStringLiteral("DATABASEBACKUP"), key = QStringLiteral("AdditionalFiles");
    if (!main || !main->ReadString(section, key, QString()).trimmed().isEmpty())
        return;
    const QString settings = DataSettingsDir();
    main->WriteString(section, key,
                      WorkDir() + QStringLiteral("*.ini,") + settings + QStringLiteral("*.sq*,") + settings
                          + QStringLiteral("*.ini,"));
}

// ---- commands ----

bool TDBM::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString cmd = command.trimmed().toUpper();
    if (cmd == QLatin1String("PACKDATABASE")) {
        ShowInfoBox(0, QStringLiteral("Datenbank packen;Diese Funktion ist in dieser Version noch nicht verfügbar."), this);
        return true;
    }
    if (cmd == QLatin1String("BACKUPDATABASE")) {
        SendCommand(kBackupHandler, QStringLiteral("BACKUPDATABASE"), params);
        return true;
    }
    if (cmd == QLatin1String("RESTOREDATABASE")) {
        SendCommandLineResult(kBackupHandler, QStringLiteral("RESTOREDATABASE ") + params, result);
        return true;
    }
    if (cmd == QLatin1String("BULKUPDATE")) {
        bulkUpdate_ = TextToBool(params.trimmed(), false);
        return false; // the record editing frames need it too
    }
    if (cmd == QLatin1String("DBSHOWINFO")) {
        ShowInfoBox(0,
                    QStringLiteral("Datenbank-Information;Diese Funktion ist in dieser Version noch nicht verfügbar.;Server: ")
                        + GetServerVersion(),
                    this);
        return true;
    }
    return false;
}

QString TDBM::GetHelpText() const
{
    return QStringLiteral("PACKDATABASE|BACKUPDATABASE <Parameter>|RESTOREDATABASE <Parameter>|BULKUPDATE TRUE/FALSE|"
                          "DBSHOWINFO");
}

// ---- tables ----

bool TDBM::CreateTable(DataSet *dataSet)
{
    ShowErrorBox(11014, QStringLiteral("Create_Table;") + GetTableName(dataSet));
    return false;
}

bool TDBM::CreateAndOpenTable(Table *table)
{
    try {
        table->setActive(CreateTable(table));
        return table->isActive();
    } catch (const std::exception &e) {
        ShowTableError(table->tableName(), ErrorText(e));
        return false;
    }
}

bool TDBM::NeedsRestructure(DataSet *)
{
    return false;
}

bool TDBM::RestructureTable(Table *)
{
    return true;
}

bool TDBM::OpenAllTables()
{
    if (!database_)
        return false;
    bool any = false;
    QStringList opened;
    const QList<DataSet *> dataSets = database_->dataSets();
    for (DataSet *dataSet : dataSets) {
        auto *table = qobject_cast<Table *>(dataSet);
        if (!table)
            continue;
        if (OpenTable(table, table->tableName(), true))
            any = true;
        if (table->isActive())
            opened << table->tableName();
    }
    WriteLog(0, QStringLiteral("OpenAllTables: %1 tables open: ").arg(opened.size()) + opened.join(QStringLiteral(", ")),
             LOG_START);
    return any;
}

bool TDBM::OpenTable(DataSet *dataSet, const QString &tableName, bool goToLast)
{
    auto *table = qobject_cast<Table *>(dataSet);
    if (!table)
        return false;
    if (!IsDataSourceEnabled(table))
        return true;
    bool result = false;
    try {
        table->close();
        InstallDeleteHooks(*table);
        table->options |= Table::RecordNumbers;
        table->filterCaseInsensitive = true;
        // The engine's name drops blanks, '.', '\\' and the like; "Verkauf-Artikel" keeps its '-'.
        table->setTableName(orvo::db::EngineTableName(tableName));
        table->open();
        if (goToLast && !table->masterSource())
            table->last();
        result = true;
        if (table->findField(orvo::db::kDatasetId))
            GetTableSettings(table)->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("FIND"), kDefaultFind);
    } catch (const DbError &e) {
        if (e.code() == orvo::db::ErrTableMissing) {
            result = CreateTable(table);
        } else if (e.code() == orvo::db::ErrDamagedTable || e.code() == orvo::db::ErrDamagedFile) {
            try {
                result = PackTable(*table, true);
            } catch (const std::exception &packError) {
                ShowTableError(tableName, ErrorText(packError));
            }
        } else {
            ShowTableError(tableName, e.text());
        }
    } catch (const std::exception &e) {
        ShowTableError(tableName, ErrorText(e));
    } catch (...) {
        ShowTableError(tableName, QStringLiteral("unknown Error"));
    }
    if (NeedsRestructure(table))
        RestructureTable(table);
    return result;
}

void TDBM::OpenTablesLike(const QString &patterns)
{
    if (!database_)
        return;
    QStringList prefixes;
    for (const QString &pattern : Items(patterns, QStringLiteral(",")))
        prefixes << pattern.trimmed().section('*', 0, 0);
    const QList<DataSet *> dataSets = database_->dataSets();
    for (DataSet *dataSet : dataSets) {
        auto *table = qobject_cast<Table *>(dataSet);
        if (!table || IsCloneName(table->objectName()))
            continue;
        for (const QString &prefix : prefixes) {
            if (table->tableName().startsWith(prefix, Qt::CaseInsensitive)) {
                OpenTable(table, table->tableName(), true);
                break;
            }
        }
    }
}

void TDBM::ShowTableError(const QString &tableName, const QString &text) const
{
    ShowErrorBox(0, tableName + ';' + text);
}

Table *TDBM::FindTable(const QString &names)
{
    for (const QString &name : Items(names, QStringLiteral(";"))) {
        Table *table = nullptr;
        FindDataSet(database_.get(), name.trimmed(), table);
        if (table)
            return table;
    }
    return nullptr;
}

void TDBM::ListTables(QStringList &list, bool onlyNamedDataSets, bool includeInactive, bool resolved)
{
    ::ListTables(database_.get(), list, includeInactive, !onlyNamedDataSets, resolved);
}

QStringList TDBM::ListDataSets() const
{
    QStringList lines;
    if (database_)
        for (const DataSet *dataSet : database_->dataSets())
            lines << dataSet->objectName() + '.' + GetTableName(dataSet);
    lines.sort(Qt::CaseInsensitive);
    return lines;
}

QList<DataSource *> TDBM::OwnDataSources() const
{
    QList<DataSource *> sources;
    for (DataSource *source : findChildren<DataSource *>(Qt::FindDirectChildrenOnly))
        if (!IsCloneName(source->objectName()))
            sources << source;
    return sources;
}

DataSource *TDBM::FindDataSource(const QString &tableName) const
{
    const QString wanted = CleanTableName(tableName);
    for (DataSource *source : OwnDataSources()) {
        const DataSet *dataSet = source->dataSet();
        if (dataSet && (SameText(GetTableName(dataSet), wanted) || SameText(GetTableName(dataSet, true), wanted)))
            return source;
    }
    return nullptr;
}

DataSource *TDBM::FindDataSourceOf(const DataSet *dataSet) const
{
    return dataSet ? FindDataSource(GetTableName(dataSet)) : nullptr;
}

void TDBM::SetDataSourceEnabled(DataSource *source, bool enabled, int tag)
{
    if (!source)
        return;
    source->setEnabled(enabled);
    if (source->dataSet())
        source->dataSet()->tag = enabled ? tag : -1;
}

bool TDBM::IsDataSourceEnabled(const DataSet *dataSet) const
{
    const DataSource *source = FindDataSourceOf(dataSet);
    return !source || source->isEnabled();
}

void TDBM::PostSilently(DataSet *dataSet)
{
    PostingFlag flag(posting_);
    dataSet->post();
}

// ---- clones and queries ----

Table *TDBM::CloneTable(const QString &tableName, bool open, const DataSet *eventSource, bool withMasterLink)
{
    if (!database_)
        return nullptr;
    Table *own = nullptr;
    FindDataSet(database_.get(), tableName, own);
    Table *clone = own ? own->clone(withMasterLink, this) : new Table(*database_, tableName, this);
    if (own && !own->indexName().isEmpty())
        clone->setIndexFieldNames(QString());
    clone->setObjectName(QStringLiteral("CLONE_%1_%2")
                             .arg(RemoveChars(tableName, QStringLiteral(" -äöüÄÖÜ")))
                             .arg(++cloneCounter_));
    clone->events = {};
    if (eventSource) {
        const orvo::db::DataSetEvents &from = eventSource->events;
        clone->events.beforeDelete = from.beforeDelete;
        clone->events.beforeEdit = from.beforeEdit;
        clone->events.beforePost = from.beforePost;
        clone->events.afterCancel = from.afterCancel;
        clone->events.afterDelete = from.afterDelete;
        clone->events.afterPost = from.afterPost;
        clone->events.afterScroll = from.afterScroll;
    }
    if (open) {
        try {
            clone->open();
        } catch (const std::exception &e) {
            ShowTableError(tableName, ErrorText(e));
        }
    }
    return clone;
}

DataSource *TDBM::CloneDataSource(const QString &tableName, bool open, const DataSet *eventSource, bool withMasterLink)
{
    Table *table = CloneTable(tableName, open, eventSource, withMasterLink);
    if (!table)
        return nullptr;
    auto *source = new DataSource(table, this);
    source->autoEdit = false;
    source->setObjectName(QStringLiteral("CLONE_DS_%1_%2")
                              .arg(RemoveChars(tableName, QStringLiteral(" -äöüÄÖÜ")))
                              .arg(++cloneSourceCounter_));
    return source;
}

void TDBM::FreeClone(Table *table)
{
    if (table && IsCloneName(table->objectName()))
        delete table;
}

void TDBM::FreeCloneDataSource(DataSource *source)
{
    if (!source || !IsCloneName(source->objectName()))
        return;
    auto *table = qobject_cast<Table *>(source->dataSet());
    delete source;
    FreeClone(table);
}

Query *TDBM::CreateQuery(Database *database)
{
    if (!database)
        database = database_.get();
    if (!database)
        return nullptr;
    auto *query = new Query(*database, this);
    query->setObjectName(QStringLiteral("SQLTable%1").arg(queryCounter_++));
    return query;
}

void TDBM::FreeQuery(Query *query)
{
    if (!query)
        return;
    query->close();
    delete query;
}

// ---- settings ----

void TDBM::SetUseRemoteServer(bool on)
{
    settings_.useRemoteServer = on;
    WriteMainSetting(QStringLiteral("DATABASEENGINE"), QStringLiteral("UseRemoteServer"), on ? "1" : "0");
    localMode_ = !(settings_.useRemoteServer && !settings_.serverName.isEmpty());
}

void TDBM::SetAliasName(const QString &name)
{
    settings_.aliasName = name;
    WriteMainSetting(QStringLiteral("DATABASE"), QStringLiteral("AliasName"), name);
}

void TDBM::SetAliasBackupName(const QString &name)
{
    settings_.aliasBackupName = name;
    WriteMainSetting(QStringLiteral("DATABASE"), QStringLiteral("AliasBackupName"), name);
}

void TDBM::SetDataPath(const QString &path)
{
    settings_.dataPath = path;
    WriteMainSetting(QStringLiteral("DATABASE"), QStringLiteral("DATAPATH"), path);
}

void TDBM::SetBackupPath(const QString &path)
{
    settings_.backupPath = path;
    WriteMainSetting(QStringLiteral("DATABASE"), QStringLiteral("BackupPath"), path);
}

void TDBM::SetServerName(const QString &name)
{
    settings_.serverName = name;
    WriteMainSetting(QStringLiteral("DATABASEENGINE"), QStringLiteral("ServerName"), name);
}

QString TDBM::GetServerVersion() const
{
    if (localMode_ || !database_ || !database_->isOpen())
        return QString::fromLatin1(sqlite3_libversion());
    QSqlQuery q(database_->connection());
    if (!q.exec(QStringLiteral("SHOW server_version")) || !q.next())
        return QString();
    return FirstWord(q.value(0).toString());
}

// ---- hooks of tables ----

void TDBM::InstallDeleteHooks(Table &table)
{
    if (!table.events.beforeDelete) {
        table.events.beforeDelete = [this](DataSet &dataSet) {
            TraceDelete(dataSet);
            SendCommand(GetTableName(&dataSet), QStringLiteral("DELETECLEANUP"));
            return true;
        };
    }
    if (!table.events.afterDelete) {
        table.events.afterDelete = [](DataSet &dataSet) {
            SendCommand(GetTableName(&dataSet), QStringLiteral("AFTERDELETE"));
        };
    }
}

void TDBM::SetMasterUpdateEvents(Table *table)
{
    auto update = [this](DataSet &detail) { UpdateMasterTable(detail); };
    table->events.afterPost = update;
    table->events.afterDelete = update;
}

void TDBM::UpdateMasterTable(DataSet &detail)
{
    auto *table = qobject_cast<Table *>(&detail);
    if (!table || !table->masterSource() || !table->masterSource()->dataSet())
        return;
    SendCommandLine(GetTableName(table), QStringLiteral("UPDATEMASTER ") + ObjectRef(table));
    trace(QStringLiteral("AfterPost()"), TRACE_INVOC);
}

void TDBM::TraceDelete(DataSet &dataSet)
{
    if (!LogCategoryActive(LOG_DELETE))
        return;
    const QList<orvo::db::Field *> &fields = dataSet.fields();
    const QString first = fields.size() > 0 ? fields[0]->asString() : QString();
    const QString second = fields.size() > 1 ? fields[1]->asString() : QString();
    WriteLog(0,
             QStringLiteral("Delete Dataset, Table:<") + GetTableName(&dataSet) + QStringLiteral(">  Key:<") + first
                 + QStringLiteral(">,<") + second + '>',
             LOG_DELETE);
}

// ---- detail maintenance ----

bool TDBM::UpdateSlaveDataSet(DataSet *master, Table *slave, const QString &oldKey)
{
    if (!master || !slave)
        return false;
    const QString keyField = masterKeyField(*slave);
    const QString newKey = fieldText(*master, keyField).toUpper();
    const QString oldUpper = oldKey.trimmed().toUpper();
    if (keyField.isEmpty() || newKey.isEmpty() || newKey == oldUpper)
        return false;
    const bool numeric = isNumericField(*slave, keyField);
    const QString sql = QStringLiteral("UPDATE ") + QuoteIdent(GetTableName(slave)) + QStringLiteral(" SET ")
                        + QuoteIdent(keyField) + '=' + keyLiteral(newKey, numeric) + QStringLiteral(" WHERE ")
                        + UpperExpr(keyField) + '=' + keyLiteral(oldUpper, numeric);
    if (!runStatement(*this, slave->database(), sql, QStringLiteral("UPDATE.SQL")))
        return false;
    if (TraceLevelActive(TRACE_DEBUG))
        trace(QStringLiteral("UpdateSlaveDataSet  <%1> Change Masterkey :<%2> -> <%3>")
                  .arg(GetTableName(slave), oldUpper, newKey),
              TRACE_DEBUG);
    RefreshTable(&slave->database(), slave);
    return true;
}

void TDBM::DeleteDetailData(DataSet *master, Table *detail)
{
    if (!master || !detail)
        return;
    const QString keyField = masterKeyField(*detail);
    const QString key = fieldText(*master, keyField);
    if (keyField.isEmpty())
        return;
    // The key is compared in upper case on both sides, as the detail rows store it.
    const QString sql = QStringLiteral("DELETE FROM ") + QuoteIdent(GetTableName(detail)) + QStringLiteral(" WHERE ")
                        + UpperExpr(keyField) + '=' + QuotedSqlString(key.toUpper());
    if (!runStatement(*this, detail->database(), sql, QStringLiteral("DELETE.SQL")))
        return;
    if (detail->isActive())
        detail->refresh();
    trace(QStringLiteral("Delete DetailData <%1> from:%2").arg(key, GetTableName(detail)), TRACE_INFO);
}

void TDBM::DeleteSlaveDatasets(DataSet *master, Table *slave, const QString &handlerName)
{
    if (!master || !slave || slave->masterFields().isEmpty())
        return;
    const QString key = fieldText(*master, masterKeyField(*slave));
    if (key.isEmpty())
        return;
    DataSource *link = slave->masterSource();
    DataSet *previous = link ? link->dataSet() : nullptr;
    try {
        if (link)
            link->setDataSet(master);
        slave->first();
        const qint64 count = slave->recordCount();
        for (qint64 i = 0; i < count; ++i)
            SendCommandLine(handlerName, QStringLiteral("DELETE NOCONFIRM"));
        trace(QStringLiteral("Delete Slave Dataset <%1> from:%2").arg(key, handlerName), TRACE_INFO);
    } catch (const std::exception &e) {
        ShowTableError(GetTableName(slave), ErrorText(e));
    }
    if (link)
        link->setDataSet(previous);
}

// ---- questions ----

int TDBM::AskTableOverwrite(Table *table, const QString &text, bool emptyingAllowed, bool threeWay)
{
    const QString name = GetTableName(table);
    TMsgButton answer = emptyingAllowed ? TMsgButton::No : TMsgButton::Yes;
    if (threeWay)
        answer = AskYesNoCancel(2125, text + ';' + name + ';' + name + ';' + name);
    int result = 0;
    if (answer == TMsgButton::Yes) {
        result = AskYesNo(2127, name) == TMsgButton::Yes ? 1 : 0;
    } else if (answer == TMsgButton::No) {
        if (AskYesNo(2126, name) == TMsgButton::Yes) {
            try {
                EmptyTable(*table, false);
                result = 2;
            } catch (const std::exception &e) {
                ShowTableError(name, ErrorText(e));
            }
        }
    } else {
        ShowWarningBox(2128, text);
    }
    if (settings_.traceImport)
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("SHOWTRACE"), QStringLiteral("Tracing Import..."));
    return result;
}

DataSet *TDBM::GetAddressTable()
{
    return nullptr;
}

Table *TDBM::GetEMailHistoryTable()
{
    return emailTable_;
}
