#include "platform/dataset/SessionHeartbeat.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace orvo::db {

namespace {
QAtomicInt g_counter;
}

SessionHeartbeat::SessionHeartbeat(const QString &file, const QString &sessionId, int intervalMs, bool wal)
    : m_file(file), m_session(sessionId), m_interval(intervalMs), m_wal(wal)
{
}

SessionHeartbeat::~SessionHeartbeat()
{
    stop();
}

void SessionHeartbeat::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    wait();
}

void SessionHeartbeat::run()
{
    const QString name = QStringLiteral("orvo_heartbeat_%1").arg(g_counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_interval));
        if (db.open()) {
            // Under WAL a beat needs no fsync (as on the main connection): the write lock is
            // held for a moment only, even when the process is suspended right then.
            if (m_wal)
                QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            QSqlQuery beat(db);
            beat.prepare(QStringLiteral("UPDATE orvo_sys_session SET heartbeat = ? WHERE session_id = ?"));
            QMutexLocker lock(&m_mutex);
            while (!m_stop) {
                beat.bindValue(0, QDateTime::currentMSecsSinceEpoch());
                beat.bindValue(1, m_session);
                beat.exec(); // a busy database skips one beat; the next one follows
                m_wake.wait(&m_mutex, m_interval);
            }
            beat.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace orvo::db
