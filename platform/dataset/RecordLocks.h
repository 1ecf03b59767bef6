#pragma once
// Record locks between workstations. A lock belongs to a database connection (the session
// of the engine); asking never waits.

#include "platform/dataset/DbTypes.h"

#include <QHash>
#include <QString>
#include <memory>

namespace orvo::db {

class Database;
class SessionHeartbeat;

class RecordLocks
{
public:
    virtual ~RecordLocks() = default;
    virtual LockStatus status(const QString &table, qint64 key) = 0;
    // Re-entrant for the own connection: every granted call needs one unlock.
    bool tryLock(const QString &table, qint64 key);
    void unlock(const QString &table, qint64 key);
    virtual void releaseAll() = 0;
    // Inside the write transaction of a post: throws the lock conflict when the lock was taken
    // over meanwhile (this station was silent too long) and forgets it, so nothing is written.
    void verifyHeld(const QString &table, qint64 key);

protected:
    // The engine's side: the first lock of this connection and the last unlock.
    virtual bool acquire(const QString &table, qint64 key) = 0;
    virtual void release(const QString &table, qint64 key) = 0;
    // Who holds the lock now, when it is no longer ours ("" when nobody); see verifyHeld.
    virtual bool stillHeld(const QString &table, qint64 key, QString &holder) = 0;
    bool ownsLock(const QString &table, qint64 key) const { return m_own.value(Key(table, key)) > 0; }
    void forgetOwnLocks() { m_own.clear(); }

private:
    static QString Key(const QString &table, qint64 key) { return table.toLower() + QLatin1Char('#') + QString::number(key); }
    QHash<QString, int> m_own; // own lock counts
};

// PostgreSQL: session advisory locks in the two-key form (table number, record key); the
// server frees them when the connection drops and nobody can take them over. Table numbers and
// the numbers of record keys beyond 31 bits come from small registries of their own, so no
// two records ever share a lock.
class PostgresAdvisoryLocks : public RecordLocks
{
public:
    explicit PostgresAdvisoryLocks(Database &db) : m_db(db) {}
    // Creates the registries when missing.
    void start();
    LockStatus status(const QString &table, qint64 key) override;
    void releaseAll() override;

protected:
    bool acquire(const QString &table, qint64 key) override;
    void release(const QString &table, qint64 key) override;
    bool stillHeld(const QString &, qint64, QString &) override { return true; }

private:
    struct LockId
    {
        QString args;   // arguments of the advisory-lock functions
        QString where;  // its row in pg_locks
    };
    LockId lockId(const QString &table, qint64 key);
    qint64 registered(const QString &registry, const QString &insert, const QString &select, const QVariantList &values);

    Database &m_db;
    QHash<QString, int> m_tableNumbers;
};

// SQLite: a lock table plus a session table with heartbeats. Locks of a session silent for
// longer than the stale time may be taken over, so a killed program does not block a record.
class SqliteLockTable : public RecordLocks
{
public:
    SqliteLockTable(Database &db, const QString &station, const QString &user, int staleSeconds);
    ~SqliteLockTable() override;
    // Creates the layer's tables, registers the session, removes own stale ones and starts
    // the heartbeat.
    void start();
    LockStatus status(const QString &table, qint64 key) override;
    void releaseAll() override;
    QString sessionId() const { return m_session; }

protected:
    bool acquire(const QString &table, qint64 key) override;
    void release(const QString &table, qint64 key) override;
    bool stillHeld(const QString &table, qint64 key, QString &holder) override;

private:
    enum class Holder { None, Self, Live, Stale };
    Holder holder(const QString &table, qint64 key);
    void heartbeat();
    qint64 staleBefore() const;

    Database &m_db;
    QString m_station, m_user, m_session;
    int m_staleSeconds;
    QString m_holder; // station/user of the last lock looked at
    std::unique_ptr<SessionHeartbeat> m_beat;
};

} // namespace orvo::db
