/*
 * Opens and manages one Qt SQL connection to either SQLite or PostgreSQL under a connection name
 * unique in the process, then sets up each engine in its own way: journal mode, a collation, lock
 * time-outs and an optional record lock table. Statements go either through exec, which translates
 * the SQL for the dialect, or through run, which uses a bounded most-recently-used cache of
 * prepared queries. Transactions nest through a depth counter and numbered savepoints, and the
 * scope classes (ShortWait, WriteTransaction, ReadOnlyScope, Transaction) pair each begin with its
 * end. Two catalog tables hold index definitions and the spellings of names, and column and index
 * lists are cached per lower-cased table name until forgetMetadata or close clears them. The
 * object registers itself with its session and detaches its data sets when destroyed.
 */
#include "platform/dataset/Database.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Session.h"
#include "platform/dataset/SqlLexer.h"
#include "platform/dataset/SqliteExtensions.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace orvo::db {

namespace {

// The counter is shared by every Database object; the atomic add gives each constructor a distinct
// number even when several run at once.
QAtomicInt g_connectionCounter;
const QString kIndexCatalog = QStringLiteral("orvo_sys_index");
const QString kNameCatalog = QStringLiteral("orvo_sys_name");
// Tables whose names start with this prefix, in any case, belong to the layer itself and are left
// out of tableNames.
const QString kLayerPrefix = QStringLiteral("orvo_sys_");

// File locking of SQLite is unreliable on SMB and NFS: there WAL's shared memory must not be used.
bool IsNetworkFolder(const QString &file)
{
    struct statfs fs {};
    const QByteArray dir = QFileInfo(file).absolutePath().toLocal8Bit();
    // When statfs fails the folder counts as local, so Auto then chooses WAL.
    if (statfs(dir.constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x01021997UL:  // 9P
    case 0x65735546UL:  // FUSE (sshfs and others)
        return true;
    default:
        return false;
    }
}

// Parts are split on spaces, keys are lower-cased, and a part without '=' or starting with '=' is
// dropped; for example "host=db1 Port=6000 x" gives host=db1 and port=6000. A repeated key keeps
// its last value, and values cannot contain spaces.
QHash<QString, QString> ParseConnection(const QString &text)
{
    QHash<QString, QString> out;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(part.left(eq).toLower(), part.mid(eq + 1));
    }
    return out;
}

} // namespace

Database::Database(Session &session, Engine engine, const QString &location, QObject *parent)
    : QObject(parent), m_session(session), m_dialect(engine), m_location(location)
{
    m_session.m_databases.append(this);
    m_connectionName = QStringLiteral("orvo_db_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
}

Database::~Database()
{
    close();
    m_session.m_databases.removeAll(this);
    // Data sets keep a raw pointer back to this object; clearing it stops them from reaching a
    // destroyed database.
    for (DataSet *ds : std::as_const(m_dataSets))
        ds->m_database = nullptr;
}

void Database::open()
{
    if (m_open)
        return;
    const bool sqlite = engine() == Engine::Sqlite;
    // The connection is registered under m_connectionName; both close and the failure path below
    // remove it again, so a later open can reuse the name.
    m_db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_connectionName);
    // A time-out of zero or less becomes one second; SQLite takes milliseconds, so 30 seconds
    // becomes 30000.
    const int timeout = qMax(1, m_session.timeoutSeconds);
    if (sqlite) {
        m_db.setDatabaseName(m_location);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeout * 1000));
    } else {
        const QHash<QString, QString> p = ParseConnection(m_location);
        m_db.setHostName(p.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
        m_db.setPort(p.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        m_db.setDatabaseName(p.value(QStringLiteral("dbname"), QStringLiteral("orvowin")));
        // Credentials in the session win over those in the connection text whenever they are
        // non-empty.
        m_db.setUserName(m_session.userName.isEmpty() ? p.value(QStringLiteral("user")) : m_session.userName);
        m_db.setPassword(m_session.password.isEmpty() ? p.value(QStringLiteral("password")) : m_session.password);
        QString options = QStringLiteral("connect_timeout=%1").arg(timeout);
        // TLS as the connection asks for it ("prefer" takes TLS when the server offers it).
        const QString sslmode = p.value(QStringLiteral("sslmode"));
        if (!sslmode.isEmpty())
            options += QStringLiteral(";sslmode=") + sslmode;
        m_db.setConnectOptions(options);
    }
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        fail(error, QStringLiteral("Verbindung %1").arg(sqlite ? m_location : m_db.databaseName()));
    }
    // This is set before the engine setup so that close, called from the catch below, really tears
    // the connection down.
    m_open = true;
    try {
        if (sqlite)
            setupSqlite();
        else
            setupPostgres();
    } catch (...) {
        close();
        throw;
    }
}

void Database::setupSqlite()
{
    RegisterSqliteExtensions(m_db);
    // Auto picks WAL unless the file lies on a network folder; Wal forces it, and any other
    // setting gives the DELETE journal.
    m_wal = journal == Journal::Wal || (journal == Journal::Auto && !IsNetworkFolder(m_location));
    QSqlQuery q(m_db);
    if (!q.exec(m_wal ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode=DELETE")))
        fail(q.lastError(), QStringLiteral("journal_mode"));
    // NORMAL sync suffices with WAL, while the rollback journal gets FULL; the result of this
    // statement is not checked.
    q.exec(m_wal ? QStringLiteral("PRAGMA synchronous=NORMAL") : QStringLiteral("PRAGMA synchronous=FULL"));
    if (recordLocks) {
        // m_locks is assigned only after start returns, so when start throws no lock table is kept
        // and open's catch closes the connection.
        auto locks = std::make_unique<SqliteLockTable>(*this, m_session.station, m_session.userName,
                                                       m_session.lockStaleSeconds);
        locks->start();
        m_locks = std::move(locks);
    }
}

void Database::setupPostgres()
{
    // Case-insensitive German order; created per database, a race with another station is harmless.
    auto exists = [this] {
        QSqlQuery check(m_db);
        return check.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'orvo_de'")) && check.next();
    };
    QSqlQuery q(m_db);
    // The second check treats a CREATE that failed because another station created the collation
    // in between as success.
    if (!exists() && !q.exec(QStringLiteral("CREATE COLLATION orvo_de "
                                            "(provider = icu, locale = 'de-CH-u-ks-level2', deterministic = false)"))
        && !exists())
        fail(q.lastError(), QStringLiteral("orvo_de"));
    // A statement waiting for a table lock (pack, restructure) gives up after the session time-out.
    q.exec(QStringLiteral("SET lock_timeout = '%1s'").arg(qMax(1, m_session.timeoutSeconds)));
    if (recordLocks) {
        auto locks = std::make_unique<PostgresAdvisoryLocks>(*this);
        locks->start();
        m_locks = std::move(locks);
    }
}

void Database::close()
{
    if (!m_open)
        return;
    // The steps run in order: listeners hear closing while the connection still works, locks are
    // freed before the handle goes, and cached queries are dropped before the connection is
    // removed.
    emit closing();
    if (m_locks) {
        try {
            m_locks->releaseAll();
        } catch (const DbError &) {
            // the connection may already be gone; the engine drops the locks with it
        }
    }
    m_locks.reset();
    clearPrepared();
    // The server ends any open transaction along with the connection, so the counter starts again
    // at zero.
    m_transactionDepth = 0;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
    // After a reopen the catalog tables are checked again, and every cached column, index and
    // spelling is dropped.
    m_catalogReady = false;
    forgetMetadata();
}

void Database::clearPrepared()
{
    m_prepared.clear();
    m_preparedOrder.clear();
}

void Database::fail(const QSqlError &error, const QString &context) const
{
    throw DbError::fromSql(engine(), error, context);
}

QStringList Database::tableNames()
{
    loadSpellings();
    QStringList out;
    // Engine names come back in the spelling remembered in the name catalog.
    QSqlQuery q = exec(m_dialect.listTablesSql());
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.startsWith(kLayerPrefix, Qt::CaseInsensitive))
            out.append(spelling(name));
    }
    return out;
}

bool Database::tableExists(const QString &declaredName)
{
    const QString physical = m_dialect.physicalName(EngineTableName(declaredName));
    // On SQLite the match ignores case; on PostgreSQL it compares the physical name exactly.
    const QString sql = engine() == Engine::Sqlite
        ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
        : QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = ?");
    QSqlQuery &q = run(sql, {physical});
    const bool found = q.next();
    // The query belongs to the prepared cache, so finish releases its result before the next use
    // of the same SQL.
    q.finish();
    return found;
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params)
{
    if (!m_open)
        throw DbError(ErrUnknown, QStringLiteral("Datenbank ist nicht geöffnet"));
    // The SQL is translated for the dialect and rewritten to positional placeholders; params bind
    // in order, so they must follow the order of the placeholders.
    const PositionalSql p = ToPositionalParameters(m_dialect.translate(sql));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    bool ok;
    // With no placeholders and no parameters the text runs directly without a prepare step.
    if (p.names.isEmpty() && params.isEmpty()) {
        ok = q.exec(p.sql);
    } else {
        // The error context is the untranslated SQL, cut to 200 characters.
        if (!q.prepare(p.sql))
            fail(q.lastError(), sql.left(200));
        for (const QVariant &v : params)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        fail(q.lastError(), sql.left(200));
    return q;
}

void Database::execScript(const QString &script)
{
    // Each statement runs on its own; a failure throws and leaves the earlier ones done unless the
    // caller holds a transaction.
    for (const QString &statement : SplitSqlScript(script))
        exec(statement);
}

QSqlQuery &Database::prepared(const QString &sql)
{
    if (!m_open)
        throw DbError(ErrUnknown, QStringLiteral("Datenbank ist nicht geöffnet"));
    // m_preparedOrder holds the most recently used entry first, and m_prepared maps the SQL text
    // to its list position. A hit moves the entry to the front with splice, which keeps list
    // iterators valid, so the map needs no update.
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) {
        m_preparedOrder.splice(m_preparedOrder.begin(), m_preparedOrder, *it);
        return *m_preparedOrder.front().query;
    }
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    // A failed prepare throws before anything is cached.
    if (!q->prepare(sql))
        fail(q->lastError(), sql.left(200));
    // When the list is full, the least recently used entry at the back leaves both the map and the
    // list: with room for N, the N+1st distinct statement evicts the one unused longest.
    if (m_preparedOrder.size() >= size_t(kPreparedCacheSize)) {
        m_prepared.remove(m_preparedOrder.back().sql);
        m_preparedOrder.pop_back();
    }
    m_preparedOrder.push_front({sql, std::move(q)});
    m_prepared.insert(sql, m_preparedOrder.begin());
    // The reference stays valid until clearPrepared runs or a later call with other SQL evicts
    // this entry.
    return *m_preparedOrder.front().query;
}

QSqlQuery &Database::run(const QString &sql, const QVariantList &params)
{
    // Unlike exec, the SQL is neither translated nor rewritten, so it must already be in the
    // engine's own form; values bind by position starting at zero.
    QSqlQuery &q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        fail(q.lastError(), sql.left(200));
    return q;
}

void Database::beginTransaction()
{
    // Only the outermost call starts a real transaction; nested calls only raise the depth.
    if (m_transactionDepth++ == 0 && !m_db.transaction())
        fail(m_db.lastError(), QStringLiteral("BEGIN"));
}

void Database::beginWriteTransaction()
{
    // Inside a transaction, or on PostgreSQL, this acts like beginTransaction. On SQLite the
    // outermost one uses BEGIN IMMEDIATE, which takes the write lock at once, so a later write
    // inside it does not meet a busy database halfway through.
    if (m_transactionDepth > 0 || engine() != Engine::Sqlite) {
        beginTransaction();
        return;
    }
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_transactionDepth = 1;
}

void Database::commit()
{
    if (m_transactionDepth == 0)
        return;
    // Only the commit that brings the depth back to zero reaches the server; a failed commit is
    // rolled back before the error is thrown.
    if (--m_transactionDepth == 0 && !m_db.commit()) {
        const QSqlError error = m_db.lastError();
        m_db.rollback();
        fail(error, QStringLiteral("COMMIT"));
    }
}

void Database::rollback()
{
    if (m_transactionDepth == 0)
        return;
    // A rollback at any depth discards the whole transaction and resets the depth, so outer
    // commits then find zero and return at once.
    m_transactionDepth = 0;
    m_db.rollback();
}

void Database::setLockWait(int milliseconds)
{
    if (engine() == Engine::Sqlite) {
        if (sqlite3 *h = SqliteHandle(m_db))
            sqlite3_busy_timeout(h, milliseconds);
    } else {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SET lock_timeout = '%1ms'").arg(milliseconds));
    }
}

Database::ShortWait::ShortWait(Database &db) : m_db(db)
{
    // ShortWaits nest by count: only the first one shortens the wait and only the last one
    // restores the session time-out, for example 30 seconds as 30000 ms.
    if (m_db.m_shortWaits++ == 0 && m_db.m_open)
        m_db.setLockWait(kShortWaitMs);
}

Database::ShortWait::~ShortWait()
{
    if (--m_db.m_shortWaits == 0 && m_db.m_open)
        m_db.setLockWait(qMax(1, m_db.m_session.timeoutSeconds) * 1000);
}

Database::WriteTransaction::WriteTransaction(Database &db) : m_db(db)
{
    // Outside SQLite, or inside a transaction, the scope does nothing and commit returns at once;
    // it never changes m_transactionDepth.
    if (m_db.engine() != Engine::Sqlite || m_db.inTransaction())
        return;
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

Database::WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError &) {
        // the connection is gone; nothing was written
    }
}

void Database::WriteTransaction::commit()
{
    if (!m_open)
        return;
    // The flag is cleared first so the destructor does not roll back a second time after a failed
    // commit.
    m_open = false;
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // After a failed COMMIT the rollback takes the connection out of the transaction, then the
        // original error is thrown again.
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
        throw;
    }
}

namespace {

// Reading only: the statement itself, the tables and columns it reads, functions, recursion.
int ReadOnlyAuthorizer(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

void Database::beginReadOnly()
{
    if (!m_open)
        throw DbError(ErrUnknown, QStringLiteral("Datenbank ist nicht geöffnet"));
    QSqlQuery q(m_db);
    if (engine() == Engine::Sqlite) {
        if (!q.exec(QStringLiteral("PRAGMA query_only = 1")))
            fail(q.lastError(), QStringLiteral("query_only"));
        sqlite3_set_authorizer(SqliteHandle(m_db), ReadOnlyAuthorizer, nullptr);
        return;
    }
    // On PostgreSQL read only is a property of a transaction, so it cannot begin inside one that
    // is already open.
    if (inTransaction())
        throw DbError(ErrReadOnly, QStringLiteral("Eine Abfrage nur zum Lesen kann nicht in einer offenen Transaktion laufen"));
    if (!q.exec(QStringLiteral("BEGIN TRANSACTION READ ONLY")))
        fail(q.lastError(), QStringLiteral("BEGIN READ ONLY"));
}

void Database::endReadOnly()
{
    if (!m_open)
        return;
    QSqlQuery q(m_db);
    if (engine() == Engine::Sqlite) {
        sqlite3_set_authorizer(SqliteHandle(m_db), nullptr, nullptr);
        q.exec(QStringLiteral("PRAGMA query_only = 0"));
    } else {
        // Nothing was written; a failed statement left the transaction aborted.
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

Database::ReadOnlyScope::ReadOnlyScope(Database &db) : m_db(db)
{
    // Scopes nest by count: only the outermost begins read-only mode and only the last one to end
    // leaves it.
    if (m_db.m_readOnlyScopes == 0)
        m_db.beginReadOnly();
    ++m_db.m_readOnlyScopes;
}

Database::ReadOnlyScope::~ReadOnlyScope()
{
    if (--m_db.m_readOnlyScopes == 0)
        m_db.endReadOnly();
}

Database::Transaction::Transaction(Database &db) : m_db(db)
{
    // The outermost scope opens a real write transaction; nested ones use a savepoint whose number
    // only grows on this connection, so the names run orvo_sp1, orvo_sp2 and so on without
    // repeating.
    if (!m_db.inTransaction()) {
        m_db.beginWriteTransaction();
        return;
    }
    m_savepoint = QStringLiteral("orvo_sp%1").arg(++m_db.m_savepoints);
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

Database::Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        // An empty savepoint marks the outermost scope, which rolls back everything; a nested
        // scope undoes only its own work and releases its savepoint, leaving the outer transaction
        // open.
        if (m_savepoint.isEmpty()) {
            m_db.rollback();
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
            m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        }
    } catch (const DbError &) {
        // the connection or the outer transaction is gone; nothing of this one was kept
    }
}

void Database::Transaction::commit()
{
    m_open = false;
    if (!m_savepoint.isEmpty()) {
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        return;
    }
    // Something inside called rollback(): nothing is left to commit.
    if (!m_db.inTransaction())
        throw DbError(ErrUnknown, QStringLiteral("Die Transaktion wurde zurückgesetzt"));
    try {
        m_db.commit();
    } catch (...) {
        m_db.rollback();
        throw;
    }
}

QString Database::serverVersion()
{
    // When closed, SQLite reports its library version and PostgreSQL an empty string.
    if (!m_open)
        return engine() == Engine::Sqlite ? QString::fromLatin1(sqlite3_libversion()) : QString();
    QSqlQuery q = exec(engine() == Engine::Sqlite ? QStringLiteral("SELECT sqlite_version()")
                                                  : QStringLiteral("SHOW server_version"));
    // Only the first space-separated word is kept, so a version followed by build details yields
    // just the version.
    return q.next() ? q.value(0).toString().section(QLatin1Char(' '), 0, 0) : QString();
}

void Database::ensureCatalog()
{
    // The flag spares repeated CREATE statements; close resets it.
    if (m_catalogReady)
        return;
    // Index rows are keyed by the lower-cased table name and the index name; field lists are
    // stored joined by ';'.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name VARCHAR(128) NOT NULL, index_name VARCHAR(128) NOT NULL, "
                        "field_names VARCHAR(512) NOT NULL, is_unique INTEGER NOT NULL, PRIMARY KEY (table_name, index_name))")
             .arg(kIndexCatalog));
    // Each lower-cased name maps to the spelling it was declared with.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (lower_name VARCHAR(128) NOT NULL PRIMARY KEY, spelling VARCHAR(128) NOT NULL)")
             .arg(kNameCatalog));
    m_catalogReady = true;
}

void Database::createTable(const TableDef &def)
{
    const QString engineTable = EngineTableName(def.name);
    ensureCatalog();
    // Table, indexes, catalog rows and spellings are written in one transaction, so a failure
    // keeps none of them; declare runs only after the commit.
    beginTransaction();
    try {
        exec(m_dialect.createTableSql(def));
        for (const IndexDef &index : def.indexes)
            exec(m_dialect.createIndexSql(def, index));
        // Existing rows for the table are deleted first, so creating the table again replaces its
        // catalog entries instead of adding duplicates.
        exec(QStringLiteral("DELETE FROM %1 WHERE table_name = ?").arg(kIndexCatalog), {engineTable.toLower()});
        // Field lists are joined with ';', so ["Name","Ort"] is stored as "Name;Ort" and split
        // back by indexes.
        for (const IndexDef &index : def.indexes)
            exec(QStringLiteral("INSERT INTO %1 (table_name, index_name, field_names, is_unique) VALUES (?, ?, ?, ?)")
                     .arg(kIndexCatalog),
                 {engineTable.toLower(), index.name, index.fields.join(QLatin1Char(';')), index.unique ? 1 : 0});
        rememberSpelling(engineTable);
        for (const FieldDef &f : def.fields)
            rememberSpelling(f.name);
        commit();
    } catch (...) {
        rollback();
        throw;
    }
    declare(def);
}

void Database::declare(const TableDef &def)
{
    // The key is the lower-cased engine name, as in the caches; dropping the table's cached
    // metadata makes the next columns call merge in this definition.
    m_declared.insert(EngineTableName(def.name).toLower(), def);
    forgetMetadata(def.name);
}

QStringList Database::addMissingColumns(const TableDef &def)
{
    QSet<QString> present;
    // columns throws ErrTableMissing when the table does not exist, before any change is made.
    for (const ColumnInfo &c : columns(def.name))
        present.insert(c.name.toLower());
    QStringList added;
    ensureCatalog();
    beginTransaction();
    try {
        for (const FieldDef &f : def.fields) {
            // A record key cannot be added to a table with rows; the layer reports such a table itself.
            if (present.contains(f.name.toLower()) || f.kind == FieldKind::AutoInc)
                continue;
            exec(m_dialect.addColumnSql(def, f));
            rememberSpelling(f.name);
            added.append(f.name);
        }
        commit();
    } catch (...) {
        rollback();
        forgetMetadata(def.name);
        throw;
    }
    // The cache is dropped on both paths so the next columns call reads the table as it now
    // stands. The result lists the added names in the order of the definition.
    forgetMetadata(def.name);
    return added;
}

void Database::rememberSpelling(const QString &name)
{
    // Only a name that physicalName would change is stored, so that its declared spelling can be
    // restored later.
    if (m_dialect.physicalName(name) == name)
        return; // the engine keeps this spelling itself
    // Deleting before inserting keeps one row per lower-cased name, holding the latest spelling.
    exec(QStringLiteral("DELETE FROM %1 WHERE lower_name = ?").arg(kNameCatalog), {name.toLower()});
    exec(QStringLiteral("INSERT INTO %1 (lower_name, spelling) VALUES (?, ?)").arg(kNameCatalog), {name.toLower(), name});
    m_spellings.insert(name.toLower(), name);
}

QString Database::spelling(const QString &engineName)
{
    loadSpellings();
    // A name with no stored spelling comes back unchanged.
    return m_spellings.value(engineName.toLower(), engineName);
}

void Database::forgetMetadata(const QString &declaredTable)
{
    // An empty name clears every cache and lets spellings load again; a named table loses only its
    // column and index entries.
    if (declaredTable.isEmpty()) {
        m_columns.clear();
        m_indexes.clear();
        m_spellings.clear();
        m_spellingsLoaded = false;
        return;
    }
    const QString key = EngineTableName(declaredTable).toLower();
    m_columns.remove(key);
    m_indexes.remove(key);
}

void Database::loadSpellings()
{
    if (m_spellingsLoaded || engine() == Engine::Sqlite)
        return;
    // The flag is set before the lookup, so a missing catalog table is not looked for again until
    // forgetMetadata resets the flag.
    m_spellingsLoaded = true;
    if (!tableExists(kNameCatalog))
        return;
    QSqlQuery q = exec(QStringLiteral("SELECT lower_name, spelling FROM %1").arg(kNameCatalog));
    while (q.next())
        m_spellings.insert(q.value(0).toString(), q.value(1).toString());
}

QList<ColumnInfo> Database::columns(const QString &declaredTable)
{
    const QString engineTable = EngineTableName(declaredTable);
    const QString key = engineTable.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    loadSpellings();
    QList<ColumnInfo> out;
    if (engine() == Engine::Sqlite) {
        QSqlQuery q = exec(QStringLiteral("PRAGMA table_info(%1)").arg(m_dialect.quoteName(engineTable)));
        while (q.next()) {
            ColumnInfo c;
            c.name = q.value(1).toString();
            const QString type = q.value(2).toString();
            c.kind = SqlDialect::kindFromTypeName(type);
            const int open = type.indexOf(QLatin1Char('('));
            // The size comes from the text between the parentheses, so "VARCHAR(40)" gives 40; a
            // type without '(' leaves the default size.
            if (open > 0)
                c.size = type.mid(open + 1, type.indexOf(QLatin1Char(')')) - open - 1).toInt();
            c.notNull = q.value(3).toInt() != 0;
            // An integer column that is part of the primary key is reported as AutoInc.
            if (q.value(5).toInt() != 0 && c.kind == FieldKind::Integer)
                c.kind = FieldKind::AutoInc;
            out.append(c);
        }
    } else {
        QSqlQuery &q = run(QStringLiteral("SELECT column_name, data_type, character_maximum_length, is_nullable, is_identity "
                                          "FROM information_schema.columns WHERE table_schema = current_schema() "
                                          "AND table_name = ? ORDER BY ordinal_position"),
                           {m_dialect.physicalName(engineTable)});
        while (q.next()) {
            ColumnInfo c;
            c.name = spelling(q.value(0).toString());
            // Identity columns are AutoInc and an is_nullable of "NO" means not null;
            // character_maximum_length is null for non-text columns, and toInt then gives 0.
            c.kind = q.value(4).toString() == QLatin1String("YES") ? FieldKind::AutoInc
                                                                   : SqlDialect::kindFromTypeName(q.value(1).toString());
            c.size = q.value(2).toInt();
            c.notNull = q.value(3).toString() == QLatin1String("NO");
            out.append(c);
        }
    }
    // Neither query fails on a missing table, so an empty column list is what reports it.
    if (out.isEmpty())
        throw DbError(ErrTableMissing, QStringLiteral("Tabelle %1 fehlt").arg(declaredTable));
    const auto declared = m_declared.constFind(key);
    if (declared != m_declared.constEnd()) {
        // The declared definition supplies descriptions, and a float column declared as Currency
        // is reported as Currency, since the engine's type name alone cannot tell them apart.
        for (ColumnInfo &c : out) {
            const FieldDef *f = declared->field(c.name);
            if (!f)
                continue;
            c.description = f->description;
            if (f->kind == FieldKind::Currency && IsFloatKind(c.kind))
                c.kind = FieldKind::Currency;
        }
    }
    m_columns.insert(key, out);
    return out;
}

QList<IndexDef> Database::indexes(const QString &declaredTable)
{
    const QString key = EngineTableName(declaredTable).toLower();
    auto it = m_indexes.constFind(key);
    if (it != m_indexes.constEnd())
        return *it;
    QList<IndexDef> out;
    // Without the catalog table the list is empty, and that empty list is cached too.
    if (tableExists(kIndexCatalog)) {
        QSqlQuery q = exec(QStringLiteral("SELECT index_name, field_names, is_unique FROM %1 WHERE table_name = ? ORDER BY index_name")
                               .arg(kIndexCatalog),
                           {key});
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts),
                        q.value(2).toInt() != 0});
    }
    m_indexes.insert(key, out);
    return out;
}

QString Database::sequenceOf(const QString &declaredTable)
{
    // PostgreSQL names the sequence behind the table's datasetid column; a table without one
    // throws.
    QSqlQuery q = exec(QStringLiteral("SELECT pg_get_serial_sequence(?, 'datasetid')"), {m_dialect.tableRef(declaredTable)});
    if (!q.next() || q.value(0).toString().isEmpty())
        throw DbError(ErrUnknown, QStringLiteral("Tabelle %1 hat keinen Zähler").arg(declaredTable));
    return q.value(0).toString();
}

qint64 Database::autoIncValue(const QString &declaredTable)
{
    if (engine() == Engine::Sqlite) {
        QSqlQuery q = exec(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                           {EngineTableName(declaredTable)});
        // A table with no row in sqlite_sequence gives 0.
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // The sequence name comes from the catalog and is already quoted there.
    QSqlQuery q = exec(QStringLiteral("SELECT last_value, is_called FROM %1").arg(sequenceOf(declaredTable)));
    if (!q.next())
        return 0;
    // When is_called is false, last_value has not yet been handed out, so the last issued number
    // is one less: a fresh sequence with last_value 1 gives 0.
    return q.value(1).toBool() ? q.value(0).toLongLong() : q.value(0).toLongLong() - 1;
}

void Database::setAutoIncValue(const QString &declaredTable, qint64 value)
{
    if (engine() == Engine::Sqlite) {
        const QString name = EngineTableName(declaredTable);
        QSqlQuery q = exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? COLLATE NOCASE"), {value, name});
        // A table without a row in sqlite_sequence gets one inserted.
        if (q.numRowsAffected() == 0)
            exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, value});
        return;
    }
    const QString seq = sequenceOf(declaredTable);
    // With value 5, the next nextval returns 6; a value below 1 resets the sequence so the next
    // nextval returns 1.
    if (value >= 1)
        exec(QStringLiteral("SELECT setval(?, ?, true)"), {seq, value});
    else
        exec(QStringLiteral("SELECT setval(?, 1, false)"), {seq});
}

qint64 Database::advanceAutoIncValue(const QString &declaredTable)
{
    if (engine() == Engine::Postgres) {
        // nextval is atomic across connections and never hands out a number twice.
        QSqlQuery q = exec(QStringLiteral("SELECT nextval(?)"), {sequenceOf(declaredTable)});
        if (!q.next())
            throw DbError(ErrUnknown, QStringLiteral("Zähler der Tabelle %1 nicht lesbar").arg(declaredTable));
        return q.value(0).toLongLong();
    }
    // On SQLite the read and the write happen under one write lock, so two connections cannot read
    // the same counter: a stored 41 becomes 42, and 42 is returned. Inside an open transaction the
    // scope does nothing and the outer transaction holds the lock.
    WriteTransaction transaction(*this); // SQLite's write lock from the read to the commit
    const qint64 next = autoIncValue(declaredTable) + 1;
    setAutoIncValue(declaredTable, next);
    transaction.commit();
    return next;
}

Database *Database::cloneConnection(Session &session) const
{
    // The copy is created closed, with no parent, and keeps only the engine, location and journal
    // setting; the caller owns it and must open it.
    auto *db = new Database(session, engine(), m_location);
    db->journal = journal;
    return db;
}

} // namespace orvo::db
