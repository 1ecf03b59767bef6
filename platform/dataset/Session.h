#pragma once
// A session carries who works (user, password, workstation) and how long the engine may take.

#include <QList>
#include <QString>

namespace orvo::db {

class Database;

class Session
{
public:
    QString userName;
    QString password;
    QString station = QStringLiteral("1");
    int timeoutSeconds = 30;
    // SQLite record locks of a session whose heartbeat is older than this may be taken over.
    int lockStaleSeconds = 30;

    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Databases that run on this session (they register themselves).
    const QList<Database *> &databases() const { return m_databases; }

private:
    friend class Database;
    QList<Database *> m_databases;
    bool m_open = false;
};

} // namespace orvo::db
