// Jumps, record numbers and counts of tables and query results read by key: the rows found at
// a record number are those a walk from the first row finds there, also with duplicate values,
// NULLs and descending columns, and counts follow the data set's own changes without a recount.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::test;

class KeysetTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        kunden->open();
        // Names repeat (ties settled by the record key); every seventh customer has no amount.
        db().beginTransaction();
        for (int i = 0; i < kRows; ++i) {
            kunden->append();
            kunden->fieldByName("Kundennummer").setValue(QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')));
            kunden->fieldByName("Name").setValue(QStringLiteral("Name %1").arg(i % 97, 2, 10, QLatin1Char('0')));
            kunden->fieldByName("Ort").setValue(i % 3 ? QStringLiteral("Bern") : QStringLiteral("Thun"));
            if (i % 7)
                kunden->fieldByName("Betrag").setValue(double(i % 50));
            kunden->post();
        }
        db().commit();
    }

    // The record keys of every row, walking from the first one.
    static QList<qint64> Walk(DataSet &ds)
    {
        QList<qint64> keys;
        for (ds.first(); !ds.eof(); ds.next())
            keys.append(ds.fieldByName("DatasetID").asInteger());
        return keys;
    }

    // Jumps to record numbers near the ends, across sample steps and back give the walk's rows,
    // and the record number of a row found by its key is its place in the walk.
    static void ExpectJumpsMatchTheWalk(DataSet &ds)
    {
        const QList<qint64> walk = Walk(ds);
        ASSERT_EQ(ds.recordCount(), walk.size());
        for (const qint64 recNo : {qint64(1), qint64(2), qint64(300), walk.size() / 2, walk.size() - 3, qint64(299), qint64(777),
                                   qint64(778), qint64(33), walk.size()}) {
            const QVector<RowValues> rows = ds.rowsAt(recNo, 3);
            ASSERT_FALSE(rows.isEmpty()) << recNo;
            for (int i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].value(ds.fieldByName("DatasetID").index()).toLongLong(), walk[recNo - 1 + i]) << recNo;
            ds.setRecNo(recNo);
            EXPECT_EQ(ds.fieldByName("DatasetID").asInteger(), walk[recNo - 1]);
            ds.gotoBookmark(ds.bookmark()); // the record number is asked again
            EXPECT_EQ(ds.recNo(), recNo);
        }
    }

    static constexpr int kRows = 2500;
    std::unique_ptr<Table> kunden;
};

TEST_P(KeysetTest, TableJumpsFollowTheIndexOrder)
{
    kunden->setIndexName("Name");
    ExpectJumpsMatchTheWalk(*kunden);
    kunden->setIndexFieldNames("Betrag;Ort"); // nullable, not unique
    ExpectJumpsMatchTheWalk(*kunden);
    kunden->setFilter("Ort = 'Bern'");
    kunden->setFiltered(true);
    ExpectJumpsMatchTheWalk(*kunden);
}

TEST_P(KeysetTest, QueryResultsAreReadByKeyInTheirOwnOrder)
{
    for (const QString &order : {QStringLiteral(R"(ORDER BY "Name" IGNORE CASE DESC)"),
                                 QStringLiteral(R"(ORDER BY "Betrag", "Name" DESC)"), QString()}) {
        Query q(db());
        q.setSqlText(R"(SELECT * FROM "Kunden-Liste" AS "K" WHERE "Ort" <> 'Thun' )" + order);
        q.open();
        ExpectJumpsMatchTheWalk(q);
    }
}

TEST_P(KeysetTest, CountFollowsOwnChangesAndWaitsForARefreshForOthers)
{
    kunden->setFilter("Ort = 'Bern'");
    kunden->setFiltered(true);
    const qint64 bern = kunden->recordCount();

    AddKunde(*kunden, "N1", "Neu", "Bern");
    AddKunde(*kunden, "N2", "Neu", "Thun"); // outside the filter
    EXPECT_EQ(kunden->recordCount(), bern + 1);
    kunden->first();
    kunden->edit();
    kunden->fieldByName("Ort").setValue("Thun"); // leaves the filter
    kunden->post();
    EXPECT_EQ(kunden->recordCount(), bern);
    kunden->remove(); // still current, but no longer one of the filtered rows
    EXPECT_EQ(kunden->recordCount(), bern);
    kunden->first();
    kunden->remove();
    EXPECT_EQ(kunden->recordCount(), bern - 1);

    Session station2;
    auto second = openSecond(station2);
    Table other(*second, "Kunden-Liste");
    other.open();
    AddKunde(other, "N3", "Anders", "Bern");
    EXPECT_EQ(kunden->recordCount(), bern - 1);
    kunden->refresh();
    EXPECT_EQ(kunden->recordCount(), bern);

    // A change through another object of this connection is seen at once.
    Query direct(db());
    direct.setSqlText(R"(DELETE FROM "Kunden-Liste" WHERE "Kundennummer" = 'N3')");
    direct.execSql();
    EXPECT_EQ(kunden->recordCount(), bern - 1);
}

ORVO_ON_BOTH_ENGINES(KeysetTest);
