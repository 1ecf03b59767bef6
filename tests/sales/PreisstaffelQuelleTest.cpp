// The database's tier rows for the tier search, on both engines.
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_PreisstaffelQuelle.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::sales;
using namespace orvo::test;

// Each test runs on both database engines, against the schema's tables plus two tier rows that
// fill only slot 2.
class PreisstaffelQuelleTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        orvo::schema::CreateMissingTables(db());
        Table t(db(), "Preisstaffel");
        t.open();
        addRow(t, "Menge-A", 10, 0, "ST", 5);
        addRow(t, "01", 1, 999, "g", 10);
    }

    // Fills only the slot-2 columns, so stufen[1] must hold them while the other slots read as
    // empty.
    static void addRow(Table &t, const char *key, double von, double bis, const char *einheit, double rabatt)
    {
        t.insert();
        t.fieldByName("Preisstaffel").setValue(key);
        t.fieldByName("Mengenstaffel2").setValue(true);
        t.fieldByName("Gewicht2Von").setValue(von);
        t.fieldByName("Gewicht2Bis").setValue(bis);
        t.fieldByName("Einheit2").setValue(einheit);
        t.fieldByName("Rabatt2").setValue(rabatt);
        t.post();
    }
};

TEST_P(PreisstaffelQuelleTest, ReadsEachKeyOnceWithoutRegardToCase)
{
    DbStaffelQuelle quelle(db());
    // A lower-case key finds the row stored as "Menge-A".
    const StaffelZeile *z = quelle.Zeile("menge-a");
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->stufen[1].mengenstaffel);
    EXPECT_FALSE(z->stufen[0].mengenstaffel);
    EXPECT_EQ(z->stufen[1].von, 10);
    EXPECT_EQ(z->stufen[1].bis, 0);
    EXPECT_EQ(z->stufen[1].einheit, "ST");
    EXPECT_EQ(z->stufen[1].rabatt, 5);
    EXPECT_EQ(z->stufen[6].rabatt, 0); // an empty slot reads 0
    EXPECT_EQ(quelle.Zeile("Menge-B"), nullptr);
    // One read for the key that was found and one for the key that was missing.
    EXPECT_EQ(quelle.Lesungen(), 2);
    // Found and missing keys alike are not read again.
    EXPECT_NE(quelle.Zeile("MENGE-A"), nullptr);
    EXPECT_EQ(quelle.Zeile("menge-b"), nullptr);
    // Both lookups were answered from the cache, so the count stays at 2.
    EXPECT_EQ(quelle.Lesungen(), 2);
}

TEST_P(PreisstaffelQuelleTest, ForgetsWhenTheTierTableIsWritten)
{
    DbStaffelQuelle quelle(db());
    ASSERT_EQ(quelle.Zeile("Menge-B"), nullptr);
    ASSERT_EQ(quelle.Zeile("01")->stufen[1].rabatt, 10);
    Table t(db(), "Preisstaffel");
    t.setIndexName("Preisstaffel");
    t.open();
    ASSERT_TRUE(t.findKey({"01"}));
    t.edit();
    t.fieldByName("Rabatt2").setValue(11.5);
    t.post();
    // After a row is posted through a Table, the source drops what it had read, so the new rebate
    // of 11.5 is seen.
    EXPECT_EQ(quelle.Zeile("01")->stufen[1].rabatt, 11.5);
    addRow(t, "Menge-B", 1, 0, "ST", 3);
    // Menge-B was cached as missing before; after the insert it is found.
    EXPECT_NE(quelle.Zeile("Menge-B"), nullptr);
}

TEST_P(PreisstaffelQuelleTest, NeverMovesACursorAWindowShows)
{
    // A table opened on the same index and moved to its last row, as a window would show it.
    Table shown(db(), "Preisstaffel");
    shown.setIndexName("Preisstaffel");
    shown.open();
    shown.last();
    const QString current = shown.fieldByName("Preisstaffel").asString();
    int scrolled = 0;
    // Counts every scroll of the shown table; the source's reads must leave it at 0.
    shown.events.afterScroll = [&](DataSet &) { ++scrolled; };
    DbStaffelQuelle quelle(db());
    ASSERT_NE(quelle.Zeile("01"), nullptr);
    ASSERT_NE(quelle.Zeile("Menge-A"), nullptr);
    EXPECT_EQ(shown.fieldByName("Preisstaffel").asString(), current);
    EXPECT_EQ(scrolled, 0);
}

// The older table has the slot-1 columns only, and no Bis or unit columns.
TEST_P(PreisstaffelQuelleTest, MissingSlotColumnsReadAsZero)
{
    // An older tier table with the first slot only.
    TableDef def;
    def.name = "AltStaffel";
    def.fields = {{kDatasetId, FieldKind::AutoInc, 0}, {"Preisstaffel", FieldKind::Text, 20},
                  {"Mengenstaffel1", FieldKind::Boolean, 0}, {"Gewicht1Von", FieldKind::Float, 0},
                  {"Rabatt1", FieldKind::Float, 0}};
    db().createTable(def);
    // The boolean is bound as true on Postgres and as 1 on the other engine.
    db().exec("INSERT INTO \"AltStaffel\" (\"Preisstaffel\", \"Mengenstaffel1\", \"Gewicht1Von\", \"Rabatt1\") "
              "VALUES ('A', ?, 2, 7)",
              {isPostgres() ? QVariant(true) : QVariant(1)});
    // The second argument names the table that is read instead of Preisstaffel.
    DbStaffelQuelle quelle(db(), "AltStaffel");
    const StaffelZeile *z = quelle.Zeile("a");
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->stufen[0].mengenstaffel);
    EXPECT_EQ(z->stufen[0].von, 2);
    EXPECT_EQ(z->stufen[0].bis, 0);
    EXPECT_EQ(z->stufen[0].rabatt, 7);
    EXPECT_EQ(z->stufen[3].rabatt, 0);
}

ORVO_ON_BOTH_ENGINES(PreisstaffelQuelleTest);
