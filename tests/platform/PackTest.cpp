// Pack and rebuild: progress, cancel without damage, and a complete rewrite.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/PackTask.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QThread>

using namespace orvo::db;
using namespace orvo::test;

// The fixture loads 600 customers and then deletes every row whose DatasetID is a multiple of 3;
// the tests expect 400 rows to remain.
class PackTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        kunden->open();
        db().beginTransaction();
        for (int i = 1; i <= 600; ++i)
            AddKunde(*kunden, QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Kunde %1").arg(i));
        db().commit();
        db().exec(QStringLiteral("DELETE FROM \"Kunden-Liste\" WHERE \"DatasetID\" % 3 = 0"));
    }

    PackTask::Status runToEnd(PackTask &task, bool cancelHalfway)
    {
        // status is polled every 2 ms until the task reports finished. With cancelHalfway set,
        // cancel is called on every poll once some work is done.
        PackTask::Status s = task.status();
        while (!s.finished) {
            if (cancelHalfway && s.done > 0)
                task.cancel();
            QThread::msleep(2);
            s = task.status();
        }
        return s;
    }

    std::unique_ptr<Table> kunden;
};

TEST_P(PackTest, CancelledPackLeavesTheTableWhole)
{
    std::unique_ptr<PackTask> task(kunden->startPack(nullptr, 1)); // many small steps: the cancel lands in the middle
    // The table stays closed while the pack runs and is opened again afterwards.
    EXPECT_FALSE(kunden->isActive());
    const PackTask::Status s = runToEnd(*task, true);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(s.errorCode, 0);
    // done < total shows that the cancel came before the last step.
    EXPECT_LT(s.done, s.total);
    EXPECT_EQ(s.total, 400);

    kunden->open();
    EXPECT_EQ(kunden->recordCount(), 400);
    kunden->setIndexName("Name");
    EXPECT_TRUE(kunden->findKey({QStringLiteral("kunde 599")}));
    EXPECT_EQ(db().tableNames(), QStringList{"Kunden-Liste"}); // no half copy left behind
}

TEST_P(PackTest, PackRewritesRowsIndexesAndCounter)
{
    // The counter is read before packing, so the test can check that the pack keeps it.
    const qint64 counter = kunden->autoIncValue();
    std::unique_ptr<PackTask> task(kunden->startPack());
    // wait blocks until the task ends, so the status below is final.
    task->wait();
    const PackTask::Status s = task->status();
    EXPECT_TRUE(s.finished);
    EXPECT_FALSE(s.cancelled);
    EXPECT_EQ(s.errorCode, 0) << s.errorText.toStdString();
    EXPECT_EQ(s.done, 400);
    EXPECT_EQ(s.percent, 100);

    kunden->open();
    EXPECT_EQ(kunden->recordCount(), 400);
    EXPECT_EQ(kunden->autoIncValue(), counter);
    kunden->setIndexName("Name");
    EXPECT_TRUE(kunden->findKey({QStringLiteral("KUNDE 599")}));
    try {
        // The lowercase key collides with K0001 because the rebuilt unique index ignores case.
        AddKunde(*kunden, "k0001", "Doppelt"); // the unique index came back
        FAIL() << "duplicate key accepted after pack";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrKeyViolation);
    }
    // cancel discards the record left in insert state by the failed add.
    kunden->cancel();
    AddKunde(*kunden, "K9999", "Neu");
    EXPECT_GT(kunden->fieldByName("DatasetID").asInteger(), counter); // PostgreSQL skips the number of the failed insert

    kunden->emptyTable();
    EXPECT_TRUE(kunden->isEmpty());
    // Emptying the table keeps the sequential index and the three declared ones.
    EXPECT_EQ(kunden->indexNames().size(), 4);
}

ORVO_ON_BOTH_ENGINES(PackTest);
