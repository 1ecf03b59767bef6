#pragma once
// One connection to the shared database: SQLite file or PostgreSQL server.

#include "platform/dataset/DbSchema.h"
#include "platform/dataset/DbTypes.h"
#include "platform/dataset/RecordLocks.h"
#include "platform/dataset/SqlDialect.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <list>
#include <memory>

namespace orvo::db {

class DataSet;
class Session;

// A column as the engine reports it, with the declared spelling of its name.
struct ColumnInfo
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;
    bool notNull = false;
    QString description = {}; // from the declaration, when the table was declared
};

class Database : public QObject
{
    Q_OBJECT
public:
    enum class Journal { Auto, Wal, Rollback };

    // location: the SQLite file, or PostgreSQL settings "host=… port=… user=… dbname=… sslmode=…".
    Database(Session &session, Engine engine, const QString &location, QObject *parent = nullptr);
    ~Database() override;

    Session &session() const { return m_session; }
    Engine engine() const { return m_dialect.engine(); }
    const SqlDialect &dialect() const { return m_dialect; }
    QString location() const { return m_location; }

    // SQLite journal: Auto uses WAL on local disks and the rollback journal on network shares.
    Journal journal = Journal::Auto;
    // Worker connections (pack tasks) need no record locks of their own.
    bool recordLocks = true;
    // Notes the layer wants the program to log (e.g. a stale record lock taken over).
    std::function<void(const QString &message)> onReport;
    void report(const QString &message) const
    {
        if (onReport)
            onReport(message);
    }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    bool usesWal() const { return m_wal; }

    // Application tables by engine name (declared spelling when known); the layer's own are hidden.
    QStringList tableNames();
    bool tableExists(const QString &declaredName);
    // Table and query objects created on this database.
    const QList<DataSet *> &dataSets() const { return m_dataSets; }

    // Program SQL (translated by the dialect), positional '?' or named ':x' parameters.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    void execScript(const QString &script);

    // Layer SQL, already in the engine's dialect; prepared once and kept (the least recently
    // used statement goes when the cache is full).
    QSqlQuery &prepared(const QString &sql);
    QSqlQuery &run(const QString &sql, const QVariantList &params = {});
    static constexpr int kPreparedCacheSize = 256;
    int preparedCount() const { return int(m_preparedOrder.size()); }

    void beginTransaction();
    // As beginTransaction, but SQLite takes its write lock at the start (BEGIN IMMEDIATE): a
    // read-modify-write inside never meets another station's commit in between.
    void beginWriteTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // While one lives, a lock attempt answers within a second: a database kept busy by another
    // station's long write gives ErrDatabaseBusy instead of a wait of the session time-out.
    class ShortWait
    {
    public:
        explicit ShortWait(Database &db);
        ~ShortWait();
        ShortWait(const ShortWait &) = delete;
        ShortWait &operator=(const ShortWait &) = delete;

    private:
        Database &m_db;
    };
    static constexpr int kShortWaitMs = 500;

    // What is checked inside stays true until the commit: SQLite takes its write lock at the
    // start (BEGIN IMMEDIATE). Inside an outer transaction, and on PostgreSQL, whose record
    // locks cannot be taken over, nothing happens. Rolled back unless committed.
    class WriteTransaction
    {
    public:
        explicit WriteTransaction(Database &db);
        ~WriteTransaction();
        WriteTransaction(const WriteTransaction &) = delete;
        WriteTransaction &operator=(const WriteTransaction &) = delete;
        void commit();

    private:
        Database &m_db;
        bool m_open = false;
    };

    // While one lives, statements of this connection read and change nothing, whatever words
    // they hold: SQLite runs with query_only and an authorizer that allows reading only,
    // PostgreSQL inside a READ ONLY transaction. A refused statement fails with ErrReadOnly.
    // Scopes nest; inside a transaction of its own PostgreSQL cannot promise it and refuses.
    class ReadOnlyScope
    {
    public:
        explicit ReadOnlyScope(Database &db);
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope &) = delete;
        ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;

    private:
        Database &m_db;
    };
    bool readOnlyActive() const { return m_readOnlyScopes > 0; }

    // One write transaction on both engines (beginWriteTransaction), rolled back unless
    // committed. Inside another transaction it is a savepoint of that one: when it fails, only
    // its own work is undone and the outer transaction goes on.
    class Transaction
    {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        Database &m_db;
        QString m_savepoint; // set inside another transaction
        bool m_open = true;
    };

    // The engine's version text ("3.40.1", "15.5").
    QString serverVersion();

    // Schema: creates table, indexes and the layer's catalog entries (and declares it).
    void createTable(const TableDef &def);
    // The program's declaration of a table: its fields get the declared descriptions, and a
    // field declared as currency is one even where an older table stores it as a plain number.
    void declare(const TableDef &def);
    // Auto-increment value of a table moved on by one in one step, so no other station or
    // process receives the same number; returns the new value.
    qint64 advanceAutoIncValue(const QString &declaredTable);
    // Adds the declared fields the table lacks, keeping its rows; returns their names.
    QStringList addMissingColumns(const TableDef &def);
    QList<ColumnInfo> columns(const QString &declaredTable);
    QList<IndexDef> indexes(const QString &declaredTable);
    void forgetMetadata(const QString &declaredTable = {});
    QString spelling(const QString &engineName);

    qint64 autoIncValue(const QString &declaredTable);
    void setAutoIncValue(const QString &declaredTable, qint64 value);

    // Rows of a table were written through this connection; readers that keep rows hear it.
    void noteTableChanged(const QString &declaredTable) { emit tableChanged(EngineTableName(declaredTable).toLower()); }

    RecordLocks &locks() { return *m_locks; }
    QSqlDatabase &connection() { return m_db; }
    // Settings needed by a worker thread to open its own connection.
    Database *cloneConnection(Session &session) const;

    [[noreturn]] void fail(const QSqlError &error, const QString &context) const;

signals:
    void closing();
    // The engine name in lower case.
    void tableChanged(const QString &engineTable);

private:
    friend class DataSet;
    void setupSqlite();
    void setupPostgres();
    void ensureCatalog();
    void loadSpellings();
    void rememberSpelling(const QString &name);
    QString sequenceOf(const QString &declaredTable);
    void clearPrepared();
    void setLockWait(int milliseconds);

    Session &m_session;
    SqlDialect m_dialect;
    QString m_location;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_open = false;
    bool m_wal = false;
    bool m_catalogReady = false;
    bool m_spellingsLoaded = false;
    int m_transactionDepth = 0;
    int m_savepoints = 0; // names the savepoints of nested transactions
    QList<DataSet *> m_dataSets;
    struct PreparedEntry
    {
        QString sql;
        std::unique_ptr<QSqlQuery> query;
    };
    std::list<PreparedEntry> m_preparedOrder; // most recently used first
    QHash<QString, std::list<PreparedEntry>::iterator> m_prepared;
    int m_shortWaits = 0;
    int m_readOnlyScopes = 0;
    void beginReadOnly();
    void endReadOnly();
    QHash<QString, QList<ColumnInfo>> m_columns;
    QHash<QString, QList<IndexDef>> m_indexes;
    QHash<QString, QString> m_spellings; // lower engine name -> declared spelling
    QHash<QString, TableDef> m_declared;  // lower engine name -> the program's declaration
    std::unique_ptr<RecordLocks> m_locks;
};

} // namespace orvo::db
