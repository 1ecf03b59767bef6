#pragma once
// Another workstation in a child process of the test program. It edits one customer of the
// "Kunden-Liste" and then answers commands read from its standard input, one per line.

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Session.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/TestChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <functional>

namespace orvo::test {

// Arguments: <sqlite|pg> <location> <stale seconds> <customer number> [more for the child].
// answer gets each command line and the table in edit on the customer; the child reports on
// stdout. Exit codes: 0 when stdin closes, 2 when the customer cannot be edited, 1 on an error.
inline int RunChildStation(const QStringList &args, const QString &station,
                           const std::function<void(orvo::db::Table &)> &edited,
                           const std::function<void(const QByteArray &command, orvo::db::Table &)> &answer)
{
    using namespace orvo::db;
    Session session;
    session.station = station;
    session.lockStaleSeconds = args.value(2).toInt();
    Database db(session, args.value(0) == QLatin1String("pg") ? Engine::Postgres : Engine::Sqlite, args.value(1));
    try {
        db.open();
        Table t(db, QStringLiteral("Kunden-Liste"));
        t.open();
        if (!t.locate(QStringLiteral("Kundennummer"), {args.value(3)}) || !t.edit())
            return 2;
        edited(t);
        std::fflush(stdout);
        // The main thread blocks in read() like a busy user-interface thread: only the
        // session's own heartbeat thread keeps the lock alive.
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            answer(QByteArray(line).trimmed(), t);
            std::fflush(stdout);
        }
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}

// Starts the child registered under name on the test's database.
inline void StartChildStation(QProcess &p, const QString &name, bool postgres, const QString &location, int staleSeconds,
                              const QStringList &more)
{
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{"--orvo-child", name, postgres ? "pg" : "sqlite", location, QString::number(staleSeconds)} + more);
}

} // namespace orvo::test
