#pragma once
// The database module ("DBDATAMODUL"): owns the one connection (SQLite file in the data folder
// or a PostgreSQL server), opens every table the application declares, keeps the connection
// settings and offers the shared services: finding tables and data sources, clones, short-lived
// queries, the delete and master-update hooks and the key maintenance of detail tables.

#include "core/Ob_BaseDatamodul.h"
#include "db/Ob_DB_Settings.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/Session.h"

#include <QStringList>
#include <memory>

class tOb_MemIniFile;

namespace orvo::db {
class Database;
class DataSet;
class DataSource;
class Query;
class Table;
}

class TDBM : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    ~TDBM() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // Called when a table does not exist: message 11014, false (the program creates no tables itself).
    virtual bool CreateTable(orvo::db::DataSet *dataSet);
    virtual bool CreateAndOpenTable(orvo::db::Table *table);
    // Restructuring after a table was opened; the restructure module decides (none here).
    virtual bool NeedsRestructure(orvo::db::DataSet *dataSet);
    virtual bool RestructureTable(orvo::db::Table *table);
    // Opens every table of the main database; true when at least one opened.
    virtual bool OpenAllTables();
    // The legacy import's question: 0 = nothing, 1 = append, 2 = emptied first.
    virtual int AskTableOverwrite(orvo::db::Table *table, const QString &text, bool emptyingAllowed, bool threeWay);
    virtual void PostSilently(orvo::db::DataSet *dataSet);
    virtual bool OpenTable(orvo::db::DataSet *dataSet, const QString &tableName, bool goToLast);
    virtual void DeleteSlaveDatasets(orvo::db::DataSet *master, orvo::db::Table *slave, const QString &handlerName);
    virtual void DeleteDetailData(orvo::db::DataSet *master, orvo::db::Table *detail);
    virtual bool UpdateSlaveDataSet(orvo::db::DataSet *master, orvo::db::Table *slave, const QString &oldKey);
    virtual void SetMasterUpdateEvents(orvo::db::Table *table);
    virtual orvo::db::Table *GetEMailHistoryTable();
    virtual orvo::db::DataSet *GetAddressTable();
    // Names separated by ';'; the first table found wins.
    virtual orvo::db::Table *FindTable(const QString &names);

    // The server entry to use: the name itself when it holds '@', else the first found server
    // (searched now, or the list of the last search) beginning with the name.
    bool FindServer(QStringList *list, const QString &serverName, QString &address, bool search);

    void ListTables(QStringList &list, bool onlyNamedDataSets = true, bool includeInactive = false,
                    bool resolved = false);
    // Sorted lines component name + "." + table name.
    QStringList ListDataSets() const;
    orvo::db::DataSource *FindDataSource(const QString &tableName) const;
    orvo::db::DataSource *FindDataSourceOf(const orvo::db::DataSet *dataSet) const;

    orvo::db::Table *CloneTable(const QString &tableName, bool open, const orvo::db::DataSet *eventSource,
                                bool withMasterLink);
    // The clone's source takes over the template source's handlers (none without a template).
    orvo::db::DataSource *CloneDataSource(const QString &tableName, bool open, const orvo::db::DataSet *eventSource,
                                          const orvo::db::DataSource *templateSource, bool withMasterLink);
    // Free only objects whose name marks a clone.
    void FreeClone(orvo::db::Table *table);
    void FreeCloneDataSource(orvo::db::DataSource *source);

    // A query "SQLTable<n>" (run it with ExecSQL) filtering without regard to case, on the
    // database (default: the main database) as the session sees it (default: the database's
    // own session; another session uses its connection to the same database). None when that
    // session has no such connection.
    orvo::db::Query *CreateQuery(orvo::db::Database *database = nullptr, orvo::db::Session *session = nullptr);
    void FreeQuery(orvo::db::Query *query);

    void SetDataSourceEnabled(orvo::db::DataSource *source, bool enabled, int tag);
    bool IsDataSourceEnabled(const orvo::db::DataSet *dataSet) const;

    // Written to the main configuration at once; they take effect at the next start
    // (SetUseRemoteServer also recomputes the local mode).
    void SetUseRemoteServer(bool on);
    void SetAliasName(const QString &name);
    void SetAliasBackupName(const QString &name);
    void SetDataPath(const QString &path);
    void SetBackupPath(const QString &path);
    void SetServerName(const QString &name);

    // The engine's version: SQLite's in local mode, else the server's.
    QString GetServerVersion() const;
    // Opens the tables whose names begin with one of the ','-separated patterns (cut at '*').
    void OpenTablesLike(const QString &patterns);
    // After post and after delete of detail tables: UPDATEMASTER to the table's handler.
    void UpdateMasterTable(orvo::db::DataSet &detail);
    void TraceDelete(orvo::db::DataSet &dataSet);

    bool LocalMode() const { return localMode_; }
    QString ServerAddress() const { return serverAddress_; }
    QStringList ServerList() const { return serverList_; }
    bool TablesOpened() const { return tablesOpened_; }
    bool BulkUpdate() const { return bulkUpdate_; }
    bool Posting() const { return posting_; }
    bool EMailHistoryAvailable() const { return emailAvailable_; }
    const TDBMConnectionSettings &Settings() const { return settings_; }
    // The station's temporary folder (absolute, trailing '/').
    QString TempPath() const { return tempPath_; }
    // The SQLite file of the local mode.
    QString LocalDatabaseFile() const;
    orvo::db::Session &MainSession() { return session_; }
    // Scratch tables of this station: a session of its own and an embedded database in the
    // station's temporary folder, with the main session's time-out; open from the connect on.
    orvo::db::Session &CachedSession() { return cachedSession_; }
    orvo::db::Database *CachedDatabase() const { return cachedDatabase_.get(); }
    orvo::db::Database *MainDatabase() const { return database_.get(); }
    // None when neither backup alias nor backup path is set.
    orvo::db::Database *BackupDatabase() const { return backupDatabase_.get(); }
    tOb_MemIniFile *RestructureFile() const { return restructure_.get(); }

protected:
    explicit TDBM(const QString &className, QObject *parent = nullptr);

    // Connects and opens the tables; the most derived constructor calls it once its
    // declarations can be made. A start without any database raises std::runtime_error.
    void Start();
    // Creates the table objects and data sources on a freshly connected database.
    virtual void DeclareTables(orvo::db::Database &database);
    // The start option CREATEDB=1: creates the declared tables the database lacks and adds
    // the declared fields its tables lack.
    virtual QStringList CreateMissingTables(orvo::db::Database &database);
    virtual QStringList AddMissingFields(orvo::db::Database &database);

    // For DeclareTables: a table object and its data source (automatic editing off).
    orvo::db::Table *DeclareTable(const QString &component, const QString &tableName);
    orvo::db::DataSource *DeclareDataSource(const QString &name, orvo::db::Table *table, bool enabled);

private:
    void Connect();
    bool ConnectServer();
    bool ConnectLocal(QString &error);
    void OpenConnectedDatabase();
    void OpenCachedDatabase();
    void ReleaseDatabase();
    QString ExpandFolder(const QString &folder) const;
    QList<orvo::db::DataSource *> OwnDataSources() const;
    void InstallDeleteHooks(orvo::db::Table &table);
    void InitEMailHistory();
    void WriteDefaultAdditionalFiles();
    void ShowTableError(const QString &tableName, const QString &text) const;

    // Declared first, so they go last: the tables are closed before their settings are written.
    TDBMVariables variables_;
    TTableSettingsFiles tableSettings_;
    TDBMConnectionSettings settings_;
    bool localMode_ = true;
    QString tempPath_;
    QString serverAddress_;
    QStringList serverList_;
    bool tablesOpened_ = false;
    bool bulkUpdate_ = false;
    bool posting_ = false;
    int queryCounter_ = 0;
    int cloneCounter_ = 0;
    int cloneSourceCounter_ = 0;
    orvo::db::Table *emailTable_ = nullptr;
    bool emailAvailable_ = false;
    std::unique_ptr<tOb_MemIniFile> restructure_;
    orvo::db::Session session_;
    orvo::db::Session cachedSession_;
    std::unique_ptr<orvo::db::Database> cachedDatabase_;
    std::unique_ptr<orvo::db::Database> database_;
    std::unique_ptr<orvo::db::Database> backupDatabase_;
};

// The one database module of the process, or nullptr.
TDBM *DBM();
