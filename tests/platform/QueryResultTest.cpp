// Statements typed by users run under the read-only guard; an editable result writes its
// changes back through its own statements, seen by another station.
#include "TestTables.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlLexer.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::test;

// The fixture adds three customers, two of them in Bern, which gives the later checks their
// expected counts.
class QueryResultTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        kunden->open();
        AddKunde(*kunden, "K1", "Meier", "Bern");
        AddKunde(*kunden, "K2", "Müller", "Thun");
        AddKunde(*kunden, "K3", "O'Brien", "Bern");
    }

    qint64 rowsInTable()
    {
        // refresh comes first, so the count includes changes made through other objects and
        // connections.
        kunden->refresh();
        return kunden->recordCount();
    }

    std::unique_ptr<Table> kunden;
};

// Each statement is refused by the engine, not by looking at its words.
TEST_P(QueryResultTest, GuardedQueryRefusesEveryChange)
{
    // The last entry splits into two statements, so it goes through execScript.
    const QStringList refused{
        R"(DELETE FROM "Kunden-Liste")",
        R"(UPDATE "Kunden-Liste" SET "Name" = 'X')",
        R"(DROP TABLE "Kunden-Liste")",
        R"(INSERT INTO "Kunden-Liste" ("Kundennummer", "Name", "Ort") VALUES ('K9', 'X', 'Y'))",
        // A script whose second statement hides behind comments.
        "SELECT * FROM \"Kunden-Liste\" -- nur lesen\n;/* */DELETE/**/FROM \"Kunden-Liste\"",
    };
    for (const QString &sql : refused) {
        Query q(db());
        q.readOnlyExecution = true;
        q.setSqlText(sql);
        try {
            // Scripts that split into more than one statement use execScript, and all others use
            // execSql.
            if (SplitSqlScript(sql).size() > 1)
                q.execScript();
            else
                q.execSql();
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const DbError &e) {
            // Each refusal must carry ErrReadOnly, not a syntax or other error.
            EXPECT_EQ(e.code(), ErrReadOnly) << sql.toStdString() << ": " << e.text().toStdString();
        }
    }
    EXPECT_TRUE(db().tableExists("Kunden-Liste"));
    EXPECT_EQ(rowsInTable(), 3);

    // The engine itself refuses, also what a reading statement would change.
    {
        // Inside this scope even a plain exec on the connection is refused. On PostgreSQL a
        // reading statement whose WITH part deletes is refused too.
        Database::ReadOnlyScope scope(db());
        EXPECT_THROW(db().exec(R"(DELETE FROM "Kunden-Liste")"), DbError);
        if (isPostgres())
            EXPECT_THROW(db().exec(R"(WITH x AS (DELETE FROM "Kunden-Liste" RETURNING *) SELECT * FROM x)"), DbError);
    }
    // The scope has ended, and nothing was deleted.
    EXPECT_EQ(rowsInTable(), 3);

    // Reading still works, and the connection writes again afterwards.
    Query select(db());
    // A guarded SELECT still reads, and the AddKunde below shows the connection writes again
    // afterwards.
    select.readOnlyExecution = true;
    select.setSqlText(R"(SELECT * FROM "Kunden-Liste" WHERE "Ort" = 'Bern' ORDER BY "Name")");
    select.open();
    EXPECT_EQ(select.recordCount(), 2);
    EXPECT_EQ(Column(select, "Name"), QStringList({"Meier", "O'Brien"}));
    AddKunde(*kunden, "K4", "Zürcher");
    EXPECT_EQ(rowsInTable(), 4);
}

TEST_P(QueryResultTest, PrepareFindsABadStatementWithoutRunningIt)
{
    Query bad(db());
    bad.setSqlText(R"(SELECT * FROM "Fehlt")");
    // prepare reports a missing table and a misspelt keyword by throwing.
    EXPECT_THROW(bad.prepare(), DbError);
    Query wrong(db());
    wrong.setSqlText(R"(SELEKT * FROM "Kunden-Liste")");
    EXPECT_THROW(wrong.prepare(), DbError);

    Query remove(db());
    remove.setSqlText(R"(DELETE FROM "Kunden-Liste")");
    // Preparing the DELETE does not run it: all 3 rows remain.
    remove.prepare();
    EXPECT_EQ(rowsInTable(), 3);
}

TEST_P(QueryResultTest, CachedResultWritesBackThroughItsStatements)
{
    Query query(db());
    query.setSqlText(R"(SELECT * FROM "Kunden-Liste" WHERE "Ort" = 'Bern' ORDER BY "Kundennummer")");
    // The cached result writes through these three templates. :old$DatasetID binds the row's
    // original key, and the other markers bind its current field values.
    CachedDataSet cache(query);
    const QString find = R"(WHERE ("DatasetID" = :old$DatasetID))";
    cache.updateSql.modifySql = R"(UPDATE "Kunden-Liste" SET "Name" = :Name, "Ort" = :Ort )" + find;
    cache.updateSql.deleteSql = R"(DELETE FROM "Kunden-Liste" )" + find;
    cache.updateSql.insertSql = R"(INSERT INTO "Kunden-Liste" ("DatasetID", "Kundennummer", "Name", "Ort") )"
                                R"(VALUES (:DatasetID, :Kundennummer, :Name, :Ort))";
    cache.open();
    ASSERT_EQ(cache.recordCount(), 2);

    // A name holding a quote and a colon goes through as a value.
    cache.last();
    // The last row is K3. The new name holds a quote, a colon and text shaped like a time literal,
    // which must be bound as a value.
    cache.edit();
    cache.fieldByName("Name").setValue("O'Brien: TIME'12:30'");
    cache.post();

    cache.first();
    cache.remove();

    cache.insert();
    // insertSql lists DatasetID, so the value is taken from the table's counter.
    cache.fieldByName("DatasetID").setValue(kunden->advanceAutoIncValue());
    cache.fieldByName("Kundennummer").setValue("K7");
    cache.fieldByName("Name").setValue("Neu");
    cache.fieldByName("Ort").setValue("Bern");
    cache.post();

    Session other;
    auto second = openSecond(other);
    Query seen(*second);
    seen.setSqlText(R"(SELECT "Kundennummer", "Name" FROM "Kunden-Liste" ORDER BY "Kundennummer")");
    seen.open();
    // K1 is deleted, K3 is renamed and K7 is added, all visible to a second connection.
    EXPECT_EQ(Column(seen, "Kundennummer"), QStringList({"K2", "K3", "K7"}));
    EXPECT_EQ(Column(seen, "Name"), QStringList({"Müller", "O'Brien: TIME'12:30'", "Neu"}));
}

TEST_P(QueryResultTest, CachedResultRefusesToOverwriteARowChangedElsewhere)
{
    Query query(db());
    query.setSqlText(R"(SELECT * FROM "Kunden-Liste" ORDER BY "Kundennummer")");
    CachedDataSet cache(query);
    // The update finds its row by the old Name. After the table changes that name to "Maier", no
    // row matches and post throws ErrNoCurrentRecord.
    cache.updateSql.modifySql = R"(UPDATE "Kunden-Liste" SET "Name" = :Name WHERE ("Name" = :old$Name))";
    cache.open();
    cache.edit();
    cache.fieldByName("Name").setValue("Meyer");

    kunden->first();
    kunden->edit();
    kunden->fieldByName("Name").setValue("Maier");
    kunden->post();

    try {
        cache.post();
        ADD_FAILURE() << "posted over another change";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrNoCurrentRecord);
    }
    kunden->refresh();
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Maier");

    // Without a delete statement the copy refuses to delete.
    cache.cancel();
    // No deleteSql was set, so remove throws.
    EXPECT_THROW(cache.remove(), DbError);
}

ORVO_ON_BOTH_ENGINES(QueryResultTest);
