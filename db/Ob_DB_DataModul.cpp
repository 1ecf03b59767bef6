/*
 * Runs the database module: it builds the connection settings, opens tables, answers module
 * commands, creates clones and queries, and writes the connection settings. The constructor reads
 * the settings, fixes the temporary folder and decides local or server mode. It also makes this
 * object the process-wide module returned by DBM(). Every table, data source, clone and query on
 * the module's thread is a child of the module. Clones and queries get numbered object names, and
 * the clone prefix is what FreeClone and IsCloneName rely on. Each connection setter writes
 * through to the main configuration at once.
 */
#include "db/Ob_DB_DataModul.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_Pack.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_TempPath.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QDir>

using orvo::db::Database;
using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::DbError;
using orvo::db::Query;
using orvo::db::Table;

namespace {

// Set by the constructor and cleared by the destructor, but only while it still points at the
// object being destroyed.
TDBM *gDBM = nullptr;

const QString kHandlerName = QStringLiteral("DBDATAMODUL");
const QString kBackupHandler = QStringLiteral("DBBACKUPDATAMODUL");
// The default FIND expression for tables that have a DatasetID field.
const QString kDefaultFind = QStringLiteral("\"DatasetID\"=:old$DatasetID");

// Scoped guard that holds a flag true for its lifetime. It sets the flag back to false, not to its
// earlier value, even when the guarded call throws.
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

// The order matters: settings_ must be read before the temporary path and the local mode are
// derived from it. Connecting is left to Start, which the most derived constructor calls.
TDBM::TDBM(const QString &className, QObject *parent)
    : TOb_BaseDatamodul(className, parent)
{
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
    // Server mode needs both UseRemoteServer and a server name. UseRemoteServer on with an empty
    // server name still gives local mode.
    localMode_ = !(settings_.useRemoteServer && !settings_.serverName.isEmpty());
}

TDBM::~TDBM()
{
    // The database is closed before ReleaseDatabase deletes the child tables and data sources and
    // drops the database objects.
    CloseDatabase(database_.get(), true);
    ReleaseDatabase();
    if (gDBM == this)
        gDBM = nullptr;
}

// ---- commands ----

bool TDBM::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // The command is trimmed and upper-cased, so " backupDatabase" matches BACKUPDATABASE.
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
        // The parameters are appended to the command as one command line, and the backup handler's
        // answer lands in result.
        SendCommandLineResult(kBackupHandler, QStringLiteral("RESTOREDATABASE ") + params, result);
        return true;
    }
    if (cmd == QLatin1String("BULKUPDATE")) {
        // Anything that is not read as true, including an empty parameter, turns bulk update off.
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
    // Each command and its parameter form is separated by '|'.
    return QStringLiteral("PACKDATABASE|BACKUPDATABASE <Parameter>|RESTOREDATABASE <Parameter>|BULKUPDATE TRUE/FALSE|"
                          "DBSHOWINFO");
}

// ---- tables ----

bool TDBM::CreateTable(DataSet *dataSet)
{
    // Message 11014 names the action and the table, and the call always returns false.
    ShowErrorBox(11014, QStringLiteral("Create_Table;") + GetTableName(dataSet));
    return false;
}

bool TDBM::CreateAndOpenTable(Table *table)
{
    try {
        // The table's active state follows CreateTable's result, so with the base CreateTable it
        // is never opened here.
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

// The return value and the log can differ. A table with a disabled data source counts as success,
// because OpenTable returns true for it, yet it is not listed as open.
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
        // Every table of the database is opened, including clones that are registered with it.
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
    // A disabled data source leaves its table closed but reports success.
    if (!IsDataSourceEnabled(table))
        return true;
    bool result = false;
    try {
        // The table is closed first, so the hooks, options and engine name set below take effect
        // on the following open.
        table->close();
        InstallDeleteHooks(*table);
        table->options |= Table::RecordNumbers;
        table->filterCaseInsensitive = true;
        // The engine's name drops blanks, '.', '\\' and the like; "Verkauf-Artikel" keeps its '-'.
        table->setTableName(orvo::db::EngineTableName(tableName));
        table->open();
        // Detail tables with a master source keep the position their master gives them.
        if (goToLast && !table->masterSource())
            table->last();
        result = true;
        if (table->findField(orvo::db::kDatasetId))
            GetTableSettings(table)->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("FIND"), kDefaultFind);
    } catch (const DbError &e) {
        // A missing table goes to CreateTable. A damaged table or file is packed, repaired and
        // reopened by PackTable. Any other error is only shown.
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
    // The restructure check runs whether or not the open succeeded.
    if (NeedsRestructure(table))
        RestructureTable(table);
    return result;
}

// The patterns "Verkauf*, Art" give the prefixes "Verkauf" and "Art". An empty item gives an empty
// prefix, which matches every table.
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
        // Clones are skipped, so only declared tables are reopened.
        if (!table || IsCloneName(table->objectName()))
            continue;
        for (const QString &prefix : prefixes) {
            if (table->tableName().startsWith(prefix, Qt::CaseInsensitive)) {
                OpenTable(table, table->tableName(), true);
                // The break opens a table once even when several prefixes match it.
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
    // For "Adressen;Kunden", the first name that resolves to a table is returned, and later names
    // are not looked up.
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
    // Only direct children are looked at, and clone sources are left out, so a clone never shadows
    // its declared source.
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
        // The cleaned name is compared with both forms GetTableName gives, ignoring case. The
        // first own source that matches wins.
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
    // A data set without its own data source counts as enabled.
    return !source || source->isEnabled();
}

void TDBM::PostSilently(DataSet *dataSet)
{
    // Posting() reads true only for the duration of this post.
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
    // Both branches give the module as parent. A table that is not declared is still cloned as a
    // new Table on the given name.
    Table *clone = own ? own->clone(withMasterLink, this) : new Table(*database_, tableName, this);
    // A clone of a table that has an index name gets its index field names cleared.
    if (own && !own->indexName().isEmpty())
        clone->setIndexFieldNames(QString());
    // "Verkauf-Artikel" as the third clone becomes "CLONE_VerkaufArtikel_3". The counter is
    // incremented first, so numbering starts at 1 and never repeats within a run.
    clone->setObjectName(QStringLiteral("CLONE_%1_%2")
                             .arg(RemoveChars(tableName, QStringLiteral(" -äöüÄÖÜ")))
                             .arg(++cloneCounter_));
    // All handlers are dropped first. Only the seven listed events are taken from eventSource, and
    // a clone without an event source runs none.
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
            // An open failure is shown, but the closed clone is still returned and the caller must
            // still free it.
            ShowTableError(tableName, ErrorText(e));
        }
    }
    return clone;
}

DataSource *TDBM::CloneDataSource(const QString &tableName, bool open, const DataSet *eventSource,
                                  const DataSource *templateSource, bool withMasterLink)
{
    Table *table = CloneTable(tableName, open, eventSource, withMasterLink);
    if (!table)
        return nullptr;
    auto *source = new DataSource(table, this);
    // Automatic editing is off, as for declared sources.
    source->autoEdit = false;
    if (templateSource)
        source->events = templateSource->events;
    source->setObjectName(QStringLiteral("CLONE_DS_%1_%2")
                              .arg(RemoveChars(tableName, QStringLiteral(" -äöüÄÖÜ")))
                              .arg(++cloneSourceCounter_));
    return source;
}

void TDBM::FreeClone(Table *table)
{
    // A table whose name lacks the clone prefix is left alone, so a declared table passed here is
    // never deleted.
    if (table && IsCloneName(table->objectName()))
        delete table;
}

void TDBM::FreeCloneDataSource(DataSource *source)
{
    if (!source || !IsCloneName(source->objectName()))
        return;
    auto *table = qobject_cast<Table *>(source->dataSet());
    // The source is deleted before the table it points to.
    delete source;
    FreeClone(table);
}

Query *TDBM::CreateQuery(Database *database, orvo::db::Session *session)
{
    if (!database)
        database = database_.get();
    // Another session is searched for a database with the same engine and location. If several
    // match, the last one wins.
    if (database && session && &database->session() != session) {
        const Database *wanted = database;
        database = nullptr;
        for (Database *candidate : session->databases())
            if (candidate->engine() == wanted->engine() && candidate->location() == wanted->location())
                database = candidate;
        if (!database)
            trace(QStringLiteral("CreateQuery: the session has no connection to ") + wanted->location(), TRACE_ERROR);
    }
    if (!database)
        return nullptr;
    // A worker thread's query cannot belong to the module, which lives on the user-interface thread.
    auto *query = new Query(*database);
    // A query made on another thread has no parent and lives until FreeQuery.
    if (query->thread() == thread())
        query->setParent(this);
    // The post-increment makes the first query "SQLTable0", while clones start at 1.
    query->setObjectName(QStringLiteral("SQLTable%1").arg(queryCounter_++));
    query->filterCaseInsensitive = true;
    return query;
}

void TDBM::FreeQuery(Query *query)
{
    if (!query)
        return;
    // The query is closed before it is deleted.
    query->close();
    delete query;
}

// ---- settings ----

void TDBM::SetUseRemoteServer(bool on)
{
    settings_.useRemoteServer = on;
    WriteMainSetting(QStringLiteral("DATABASEENGINE"), QStringLiteral("UseRemoteServer"), on ? "1" : "0");
    // Local mode is recomputed at once, by the same rule the constructor uses.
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
    return database_ ? database_->serverVersion() : QString();
}

// ---- questions ----

int TDBM::AskTableOverwrite(Table *table, const QString &text, bool emptyingAllowed, bool threeWay)
{
    const QString name = GetTableName(table);
    // Without the three-way question, emptyingAllowed takes the empty-first path and otherwise the
    // append path. Each path still asks its own confirmation: 2127 for appending, 2126 for
    // emptying.
    TMsgButton answer = emptyingAllowed ? TMsgButton::No : TMsgButton::Yes;
    if (threeWay)
        answer = AskYesNoCancel(2125, text + ';' + name + ';' + name + ';' + name);
    int result = 0;
    if (answer == TMsgButton::Yes) {
        result = AskYesNo(2127, name) == TMsgButton::Yes ? 1 : 0;
    } else if (answer == TMsgButton::No) {
        if (AskYesNo(2126, name) == TMsgButton::Yes) {
            try {
                // When emptying fails, the error is shown and the result stays 0.
                EmptyTable(*table, false);
                result = 2;
            } catch (const std::exception &e) {
                ShowTableError(name, ErrorText(e));
            }
        }
    } else {
        // Cancel reports warning 2128 and returns 0.
        ShowWarningBox(2128, text);
    }
    // This runs whatever the answer was.
    if (settings_.traceImport)
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("SHOWTRACE"), QStringLiteral("Tracing Import..."));
    return result;
}

DataSet *TDBM::GetAddressTable()
{
    // This module offers no address table, and the call always returns nullptr.
    return nullptr;
}

Table *TDBM::GetEMailHistoryTable()
{
    // Set by InitEMailHistory and reset to nullptr by ReleaseDatabase.
    return emailTable_;
}
