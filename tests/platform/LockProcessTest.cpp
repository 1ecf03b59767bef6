// Record locks between two processes, including a lock holder that is killed.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/TestChild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Child: locks the customer given on the command line, reports "LOCKED", and gives the lock
// back on "cancel"; it holds its session until killed or stdin closes.
int LockHolder(const QStringList &args)
{
    Session session;
    session.station = QStringLiteral("9");
    session.lockStaleSeconds = args.value(2).toInt();
    Database db(session, args.value(0) == QLatin1String("pg") ? Engine::Postgres : Engine::Sqlite, args.value(1));
    try {
        db.open();
        Table t(db, QStringLiteral("Kunden-Liste"));
        t.open();
        if (!t.locate(QStringLiteral("Kundennummer"), {args.value(3)}) || !t.edit())
            return 2;
        std::printf("LOCKED\n");
        std::fflush(stdout);
        // The main thread blocks in read() like a busy user-interface thread: only the
        // session's own heartbeat thread keeps the lock alive.
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            if (QByteArray(line).startsWith("cancel")) {
                t.cancel();
                std::printf("RELEASED\n");
                std::fflush(stdout);
            }
        }
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}

const bool registered = RegisterTestChild(QStringLiteral("lock-holder"), LockHolder);

bool WaitForLine(QProcess &p, const QByteArray &line)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        if (p.canReadLine() && p.readLine().trimmed() == line)
            return true;
        if (!p.canReadLine())
            p.waitForReadyRead(200);
        if (p.state() == QProcess::NotRunning && !p.canReadLine())
            return false;
    }
    return false;
}

} // namespace

class LockProcessTest : public DbEngineTest
{
};

TEST_P(LockProcessTest, AnotherProcessHoldsReleasesAndDies)
{
    ASSERT_TRUE(registered);
    const int staleSeconds = 3; // leaves room for a loaded machine: a beat comes every second
    db().createTable(KundenDef());
    Session observer;
    observer.lockStaleSeconds = staleSeconds;
    auto station = openSecond(observer);
    Table kunden(*station, QStringLiteral("Kunden-Liste"));
    QStringList reports;
    station->onReport = [&](const QString &message) { reports << message; };
    kunden.open();
    AddKunde(kunden, "K1", "Muster");

    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--orvo-child", "lock-holder", isPostgres() ? "pg" : "sqlite", location(), QString::number(staleSeconds), "K1"});
    ASSERT_TRUE(WaitForLine(child, "LOCKED")) << child.readAllStandardError().toStdString();

    // Held and alive: refused, however long we look (the heartbeat keeps it fresh).
    EXPECT_EQ(kunden.lockStatus(), LockStatus::LockedByOther);
    if (!isPostgres()) // the server has no stale time
        QThread::msleep(staleSeconds * 1000 + 600);
    EXPECT_EQ(kunden.lockStatus(), LockStatus::LockedByOther);
    EXPECT_THROW(kunden.edit(), DbError);

    child.write("cancel\n");
    ASSERT_TRUE(WaitForLine(child, "RELEASED"));
    EXPECT_EQ(kunden.lockStatus(), LockStatus::NotLocked);
    ASSERT_TRUE(kunden.edit());
    kunden.cancel();

    child.closeWriteChannel();
    child.waitForFinished();

    // Another holder is killed: its lock must not outlive the process for long.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {"--orvo-child", "lock-holder", isPostgres() ? "pg" : "sqlite", location(), QString::number(staleSeconds), "K1"});
    ASSERT_TRUE(WaitForLine(second, "LOCKED")) << second.readAllStandardError().toStdString();
    EXPECT_EQ(kunden.lockStatus(), LockStatus::LockedByOther);
    second.kill();
    second.waitForFinished();
    QElapsedTimer timer;
    timer.start();
    while (kunden.lockStatus() == LockStatus::LockedByOther && timer.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_EQ(kunden.lockStatus(), LockStatus::NotLocked);
    ASSERT_TRUE(kunden.edit());
    kunden.fieldByName("Name").setValue("Übernommen");
    EXPECT_TRUE(kunden.post());
    if (!isPostgres()) {
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains("9/")) << reports[0].toStdString(); // the dead station is named
    }
}

ORVO_ON_BOTH_ENGINES(LockProcessTest);
