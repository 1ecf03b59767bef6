// Fields added to existing tables, and dates the table fills itself, on both engines.
#include "TestTables.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QDateTime>

using namespace orvo::db;
using namespace orvo::test;

class SchemaChangeTest : public DbEngineTest
{
};

TEST_P(SchemaChangeTest, MissingColumnsAreAddedAndRowsKept)
{
    TableDef alt = KundenDef();
    // Only the first four fields are kept, so the table is created without the later ones.
    alt.fields.erase(alt.fields.begin() + 4, alt.fields.end()); // key, number, name and place only
    db().createTable(alt);
    Table kunden(db(), "Kunden-Liste");
    kunden.open();
    kunden.append();
    kunden.fieldByName("Kundennummer").setValue("K1");
    kunden.fieldByName("Name").setValue("Muster");
    kunden.post();
    kunden.close();

    TableDef neu = KundenDef();
    neu.fields.append({"Kuerzel", FieldKind::Text, 8, true});
    neu.fields.append({"Erfasst", FieldKind::DateTime, 0, false, true});
    // The result lists the added columns in definition order; a second call finds none missing and
    // returns an empty list.
    const QStringList added = db().addMissingColumns(neu);
    EXPECT_EQ(added, (QStringList{"Aktiv", "Betrag", "Datum", "Anzahl", "Bemerkung", "Kuerzel", "Erfasst"}));
    EXPECT_TRUE(db().addMissingColumns(neu).isEmpty());

    kunden.open();
    ASSERT_EQ(kunden.recordCount(), 1);
    EXPECT_EQ(kunden.fieldByName("Name").asString(), "Muster");
    // The existing row gets an empty string in the new key field, while the new plain field stays
    // null.
    EXPECT_EQ(kunden.fieldByName("Kuerzel").asString(), ""); // a key field gets its empty default
    EXPECT_TRUE(kunden.fieldByName("Betrag").isNull());
    kunden.edit();
    kunden.fieldByName("Bemerkung").setValue("neu");
    kunden.fieldByName("Aktiv").setValue(true);
    kunden.post();
    // refresh rereads the row, so the checks below see the stored values and not the edit buffer.
    kunden.refresh();
    EXPECT_EQ(kunden.fieldByName("Bemerkung").asString(), "neu");
    EXPECT_TRUE(kunden.fieldByName("Aktiv").asBoolean());
}

TEST_P(SchemaChangeTest, StampedDatesAreFilledByTheTable)
{
    TableDef def = PositionenDef();
    // This added date field is filled by the table when a row is posted, not by the caller.
    def.fields.append({"Datum", FieldKind::DateTime, 0, false, true});
    db().createTable(def);
    // Two seconds of slack on each side allow for clock resolution and storage rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    Table t(db(), "Positionen");
    t.open();
    t.append();
    t.fieldByName("Artikel").setValue("T1");
    t.post();
    t.refresh();
    const QDateTime stamp = t.fieldByName("Datum").asDateTime();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, QDateTime::currentDateTime().addSecs(2));
}

ORVO_ON_BOTH_ENGINES(SchemaChangeTest);
