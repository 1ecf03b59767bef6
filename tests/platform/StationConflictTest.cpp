// Two stations on one record: a lock holder that is paused, a database kept busy by another
// station's long write, and record keys beyond 32 bits.
#include "ChildStation.h"
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <cstdio>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Child: edits the customer given on the command line and writes the new name, reports
// "EDITING", posts on "post" and answers "POSTED" or "REFUSED <code> <still editing>".
int Editor(const QStringList &args)
{
    return RunChildStation(
        args, QStringLiteral("8"),
        [&](Table &t) {
            t.fieldByName(QStringLiteral("Name")).setValue(args.value(4));
            std::printf("EDITING\n");
        },
        [](const QByteArray &command, Table &t) {
            if (command != "post")
                return;
            try {
                t.post();
                std::printf("POSTED\n");
            } catch (const DbError &e) {
                std::printf("REFUSED %d %d\n", e.code(), t.state() == DataSetState::Edit ? 1 : 0);
            }
        });
}

const bool registered = RegisterTestChild(QStringLiteral("editor"), Editor);

// Suspends the process, but not in the middle of a write: SQLite's write lock stays with a
// stopped process (then the other stations are told the database is busy).
void Suspend(QProcess &p, Database &probe)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        ::kill(pid_t(p.processId()), SIGSTOP);
        try {
            Database::ShortWait shortWait(probe);
            Database::WriteTransaction write(probe);
            write.commit();
            return;
        } catch (const DbError &) {
            ::kill(pid_t(p.processId()), SIGCONT);
            QThread::msleep(20);
        }
    }
    FAIL() << "the process always held the write lock";
}

QString NameOf(Table &t, const QString &nr)
{
    t.refresh();
    return t.locate(QStringLiteral("Kundennummer"), {nr}) ? t.fieldByName(QStringLiteral("Name")).asString() : QString();
}

} // namespace

class StationConflictTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override { db().createTable(KundenDef()); }
};

TEST_P(StationConflictTest, APausedLockHolderNeverOverwritesWhatAnotherStationSaved)
{
    ASSERT_TRUE(registered);
    const int staleSeconds = 2;
    Session otherSession;
    otherSession.lockStaleSeconds = staleSeconds;
    auto station = openSecond(otherSession);
    Table kunden(*station, QStringLiteral("Kunden-Liste"));
    kunden.open();
    AddKunde(kunden, "K1", "Muster");

    QProcess paused;
    StartChildStation(paused, "editor", isPostgres(), location(), staleSeconds, {"K1", "Von A"});
    ASSERT_EQ(ReadChildLine(paused), "EDITING") << paused.readAllStandardError().toStdString();
    Suspend(paused, *station); // a suspended laptop: no heartbeat either
    QThread::msleep(staleSeconds * 1000 + 800);

    ASSERT_TRUE(kunden.locate("Kundennummer", {"K1"}));
    if (isPostgres()) {
        // The server keeps the lock of a connection that is still there.
        EXPECT_THROW(kunden.edit(), DbError);
    } else {
        ASSERT_TRUE(kunden.edit()); // the silent station's lock is taken over
        kunden.fieldByName("Name").setValue("Von B");
        ASSERT_TRUE(kunden.post());
    }

    ::kill(pid_t(paused.processId()), SIGCONT);
    paused.write("post\n");
    const QByteArray answer = ReadChildLine(paused);
    if (isPostgres()) {
        EXPECT_EQ(answer, "POSTED");
        EXPECT_EQ(NameOf(kunden, "K1"), "Von A");
    } else {
        EXPECT_EQ(answer, QByteArray("REFUSED ") + QByteArray::number(ErrLockConflict) + " 1"); // still editing
        EXPECT_EQ(NameOf(kunden, "K1"), "Von B");
    }
    paused.closeWriteChannel();
    paused.waitForFinished();
}

TEST_P(StationConflictTest, ALockAttemptOnABusyDatabaseAnswersAtOnce)
{
    Table kunden(db(), QStringLiteral("Kunden-Liste"));
    kunden.open();
    AddKunde(kunden, "K1", "Muster");
    ASSERT_TRUE(kunden.locate("Kundennummer", {"K1"}));

    // Another station in the middle of a long write (a bulk insert, a pack).
    Session otherSession;
    auto writer = openSecond(otherSession);
    writer->exec(isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    writer->exec(isPostgres() ? QStringLiteral("LOCK TABLE \"kunden-liste\" IN ACCESS EXCLUSIVE MODE")
                              : QStringLiteral("INSERT INTO \"Kunden-Liste\" (Kundennummer, Name, Ort) VALUES ('K2', 'x', 'y')"));

    QElapsedTimer timer;
    timer.start();
    try {
        kunden.edit();
        ADD_FAILURE() << "edit granted on a busy database";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrDatabaseBusy) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("bitte erneut versuchen")) << e.text().toStdString();
    }
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_EQ(kunden.state(), DataSetState::Browse);

    writer->exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(kunden.edit()); // free again: the next try succeeds
    kunden.cancel();
}

TEST_P(StationConflictTest, RecordKeysBeyond32BitsHaveLocksOfTheirOwn)
{
    Session otherSession;
    auto other = openSecond(otherSession);
    RecordLocks &a = db().locks();
    RecordLocks &b = other->locks();
    const QString t = QStringLiteral("Kunden-Liste");
    const qint64 keys[] = {5, 5 + (qint64(1) << 31), 5 + (qint64(1) << 32), std::numeric_limits<qint64>::max()};

    ASSERT_TRUE(a.tryLock(t, keys[0]));
    for (qint64 key : {keys[1], keys[2], keys[3]}) {
        EXPECT_EQ(b.status(t, key), LockStatus::NotLocked) << key;
        EXPECT_TRUE(b.tryLock(t, key)) << key;
    }
    EXPECT_EQ(b.status(t, keys[0]), LockStatus::LockedByOther);
    for (qint64 key : {keys[1], keys[2], keys[3]}) {
        EXPECT_EQ(a.status(t, key), LockStatus::LockedByOther) << key;
        EXPECT_FALSE(a.tryLock(t, key)) << key;
    }
    EXPECT_TRUE(a.tryLock(QStringLiteral("Positionen"), keys[1])); // the same key of another table
    for (qint64 key : {keys[1], keys[2], keys[3]})
        b.unlock(t, key);
    EXPECT_EQ(a.status(t, keys[2]), LockStatus::NotLocked);
    EXPECT_TRUE(a.tryLock(t, keys[2]));
}

ORVO_ON_BOTH_ENGINES(StationConflictTest);
