#pragma once
// Keeps a SQLite lock session alive from a thread of its own, on a connection of its own:
// a user-interface thread busy with a long import must not let its record locks go stale.

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

namespace orvo::db {

class SessionHeartbeat : public QThread
{
public:
    SessionHeartbeat(const QString &file, const QString &sessionId, int intervalMs, bool wal);
    ~SessionHeartbeat() override;
    void stop();

protected:
    void run() override;

private:
    QString m_file;
    QString m_session;
    int m_interval;
    bool m_wal;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stop = false;
};

} // namespace orvo::db
