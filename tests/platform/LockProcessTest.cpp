// Record locks between two processes, including a lock holder that is killed.
#include "ChildStation.h"
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"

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
    return RunChildStation(
        args, QStringLiteral("9"), [](Table &) { std::printf("LOCKED\n"); },
        [](const QByteArray &command, Table &t) {
            if (command == "cancel") {
                t.cancel();
                std::printf("RELEASED\n");
            }
        });
}

const bool registered = RegisterTestChild(QStringLiteral("lock-holder"), LockHolder);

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
    StartChildStation(child, "lock-holder", isPostgres(), location(), staleSeconds, {"K1"});
    ASSERT_EQ(ReadChildLine(child), "LOCKED") << child.readAllStandardError().toStdString();

    // Held and alive: refused, however long we look (the heartbeat keeps it fresh).
    EXPECT_EQ(kunden.lockStatus(), LockStatus::LockedByOther);
    if (!isPostgres()) // the server has no stale time
        QThread::msleep(staleSeconds * 1000 + 600);
    EXPECT_EQ(kunden.lockStatus(), LockStatus::LockedByOther);
    EXPECT_THROW(kunden.edit(), DbError);

    child.write("cancel\n");
    ASSERT_EQ(ReadChildLine(child), "RELEASED");
    EXPECT_EQ(kunden.lockStatus(), LockStatus::NotLocked);
    ASSERT_TRUE(kunden.edit());
    kunden.cancel();

    child.closeWriteChannel();
    child.waitForFinished();

    // Another holder is killed: its lock must not outlive the process for long.
    QProcess second;
    StartChildStation(second, "lock-holder", isPostgres(), location(), staleSeconds, {"K1"});
    ASSERT_EQ(ReadChildLine(second), "LOCKED") << second.readAllStandardError().toStdString();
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
