/*
 * Keeps record locks between workstations. The base class counts locks per connection in m_own,
 * keyed by lowercased table and key: only a connection's first tryLock reaches acquire, and only
 * its last unlock reaches release. The PostgreSQL variant turns table and key into the two integer
 * arguments of session advisory locks and looks at pg_locks for locks of other sessions. The
 * SQLite variant keeps a session table with heartbeats and a lock table. start() must run first,
 * to create them and start the heartbeat. acquire decides by holder() inside an IMMEDIATE
 * transaction, and releaseAll stops the heartbeat and deletes this session's rows.
 */
#include "platform/dataset/RecordLocks.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SessionHeartbeat.h"

#include <QDateTime>
#include <QSqlError>
#include <QUuid>

namespace orvo::db {

namespace {

// Advisory lock keys: a positive 31-bit hash of the table and the record key.
int TableHash(const QString &table)
{
    // Each UTF-16 unit of the lowercased name is folded in by xor, then multiply, wrapping at 32
    // bits. Clearing the top bit keeps the result a non-negative int.
    uint h = 2166136261u;
    for (QChar c : table.toLower())
        h = (h ^ c.unicode()) * 16777619u;
    return int(h & 0x7fffffff);
}

QString AdvisoryArgs(const QString &table, qint64 key)
{
    // The two arguments are the table hash and the low 31 bits of the key; key 7 gives "<hash>,
    // 7".
    return QStringLiteral("%1, %2").arg(TableHash(table)).arg(int(key & 0x7fffffff));
}

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

bool RecordLocks::tryLock(const QString &table, qint64 key)
{
    const QString k = Key(table, key);
    auto it = m_own.find(k);
    if (it != m_own.end()) {
        // A repeated lock only counts up: after two tryLock calls, the first unlock leaves a count
        // of 1 and keeps the engine's lock.
        ++*it;
        return true;
    }
    // A refused acquire stores nothing, so no unlock is owed.
    if (!acquire(table, key))
        return false;
    m_own.insert(k, 1);
    return true;
}

void RecordLocks::unlock(const QString &table, qint64 key)
{
    auto it = m_own.find(Key(table, key));
    // Unlocking a record this connection does not hold does nothing.
    if (it == m_own.end())
        return;
    if (--*it > 0)
        return;
    m_own.erase(it);
    release(table, key);
}

LockStatus PostgresAdvisoryLocks::status(const QString &table, qint64 key)
{
    // Checked first, because the pg_locks query skips this backend's own locks.
    if (ownsLock(table, key))
        return LockStatus::LockedBySelf;
    // objsubid 2 marks PostgreSQL's two-key form, whose keys are stored in classid and objid.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 2 "
                                           "AND classid = %1 AND objid = %2 AND pid <> pg_backend_pid()")
                                .arg(TableHash(table))
                                .arg(int(key & 0x7fffffff)));
    return q.next() ? LockStatus::LockedByOther : LockStatus::NotLocked;
}

bool PostgresAdvisoryLocks::acquire(const QString &table, qint64 key)
{
    // pg_try_advisory_lock returns at once, false when another session holds the lock.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(AdvisoryArgs(table, key)));
    return q.next() && q.value(0).toBool();
}

void PostgresAdvisoryLocks::release(const QString &table, qint64 key)
{
    m_db.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(AdvisoryArgs(table, key)));
}

void PostgresAdvisoryLocks::releaseAll()
{
    // The counts are cleared and the server drops every advisory lock of this session.
    forgetOwnLocks();
    m_db.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
}

SqliteLockTable::SqliteLockTable(Database &db, const QString &station, const QString &user, int staleSeconds)
    : m_db(db), m_station(station), m_user(user), m_session(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_staleSeconds(qMax(1, staleSeconds))
{
}

SqliteLockTable::~SqliteLockTable() = default;

// With a stale time of 30 s, any heartbeat older than now minus 30000 ms counts as stale.
qint64 SqliteLockTable::staleBefore() const { return NowMs() - qint64(m_staleSeconds) * 1000; }

void SqliteLockTable::start()
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS orvo_sys_session (session_id TEXT PRIMARY KEY, station TEXT, "
                             "user_name TEXT, started INTEGER, heartbeat INTEGER)"));
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS orvo_sys_lock (table_name TEXT NOT NULL, record_key INTEGER NOT NULL, "
                             "session_id TEXT NOT NULL, station TEXT, user_name TEXT, since INTEGER, "
                             "PRIMARY KEY (table_name, record_key))"));
    // Old sessions of this station that stopped beating are gone for good.
    m_db.exec(QStringLiteral("DELETE FROM orvo_sys_lock WHERE session_id IN (SELECT session_id FROM orvo_sys_session "
                             "WHERE station = ? AND heartbeat < ?)"),
              {m_station, staleBefore()});
    // Only this station's stale sessions and their locks are removed here; other stations' stale
    // locks stay until someone takes them over.
    m_db.exec(QStringLiteral("DELETE FROM orvo_sys_session WHERE station = ? AND heartbeat < ?"), {m_station, staleBefore()});
    m_db.exec(QStringLiteral("INSERT INTO orvo_sys_session (session_id, station, user_name, started, heartbeat) VALUES (?, ?, ?, ?, ?)"),
              {m_session, m_station, m_user, NowMs(), NowMs()});
    // Beats at least every 2 s, so stations with a shorter stale time do not misjudge us.
    m_beat = std::make_unique<SessionHeartbeat>(m_db.location(), m_session, qBound(200, m_staleSeconds * 1000 / 3, 2000));
    m_beat->start();
}

void SqliteLockTable::heartbeat()
{
    // Called inside acquire's transaction, so this session is fresh when it claims a row.
    m_db.run(QStringLiteral("UPDATE orvo_sys_session SET heartbeat = ? WHERE session_id = ?"), {NowMs(), m_session});
}

SqliteLockTable::Holder SqliteLockTable::holder(const QString &table, qint64 key)
{
    // The LEFT JOIN keeps a lock row whose session row is gone; its null heartbeat then counts as
    // stale.
    QSqlQuery &q = m_db.run(QStringLiteral("SELECT l.session_id, s.heartbeat, l.station, l.user_name FROM orvo_sys_lock l "
                                           "LEFT JOIN orvo_sys_session s ON s.session_id = l.session_id "
                                           "WHERE l.table_name = ? AND l.record_key = ?"),
                            {table.toLower(), key});
    Holder result = Holder::None;
    // m_holder becomes "station/user" of the lock row and is left for the takeover report, or
    // empty when no row exists.
    m_holder = q.next() ? QStringLiteral("%1/%2").arg(q.value(2).toString(), q.value(3).toString()) : QString();
    if (!m_holder.isEmpty()) {
        if (q.value(0).toString() == m_session)
            result = Holder::Self;
        else if (q.value(1).isNull() || q.value(1).toLongLong() < staleBefore())
            result = Holder::Stale;
        else
            result = Holder::Live;
    }
    q.finish();
    return result;
}

LockStatus SqliteLockTable::status(const QString &table, qint64 key)
{
    switch (holder(table, key)) {
    case Holder::Self:
        return LockStatus::LockedBySelf;
    case Holder::Live:
        return LockStatus::LockedByOther;
    default:
        return LockStatus::NotLocked; // a stale holder's lock may be taken over
    }
}

bool SqliteLockTable::acquire(const QString &table, qint64 key)
{
    // BEGIN IMMEDIATE takes the write lock first, so two stations cannot both see "free".
    const bool own = !m_db.inTransaction();
    // Inside a transaction already open, the lock rows join it without their own BEGIN or COMMIT.
    if (own)
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    bool granted = false;
    try {
        heartbeat();
        switch (holder(table, key)) {
        case Holder::None:
            m_db.run(QStringLiteral("INSERT INTO orvo_sys_lock (table_name, record_key, session_id, station, user_name, since) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {table.toLower(), key, m_session, m_station, m_user, NowMs()});
            granted = true;
            break;
        case Holder::Stale:
            m_db.report(QStringLiteral("Sperre %1 #%2 der Station %3 übernommen (keine Lebenszeichen mehr)").arg(table).arg(key).arg(m_holder));
            m_db.run(QStringLiteral("UPDATE orvo_sys_lock SET session_id = ?, station = ?, user_name = ?, since = ? "
                                    "WHERE table_name = ? AND record_key = ?"),
                     {m_session, m_station, m_user, NowMs(), table.toLower(), key});
            granted = true;
            break;
        case Holder::Self: // lock row left from an earlier run of this session
            granted = true;
            break;
        // A live holder grants nothing, but the transaction is still committed.
        case Holder::Live:
            break;
        }
        if (own)
            m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // Any failure rolls back this method's own transaction and passes the error on.
        if (own)
            m_db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return granted;
}

void SqliteLockTable::release(const QString &table, qint64 key)
{
    // The session condition keeps a lock that another session took over from being deleted.
    m_db.run(QStringLiteral("DELETE FROM orvo_sys_lock WHERE table_name = ? AND record_key = ? AND session_id = ?"),
             {table.toLower(), key, m_session});
}

void SqliteLockTable::releaseAll()
{
    // The heartbeat stops before the rows go, so it does not touch a session row being deleted.
    if (m_beat)
        m_beat->stop();
    forgetOwnLocks();
    m_db.exec(QStringLiteral("DELETE FROM orvo_sys_lock WHERE session_id = ?"), {m_session});
    m_db.exec(QStringLiteral("DELETE FROM orvo_sys_session WHERE session_id = ?"), {m_session});
}

} // namespace orvo::db
