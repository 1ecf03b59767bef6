// The application's table declaration and its creation on both engines.
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QSet>

using namespace orvo::db;
using namespace orvo::schema;
using namespace orvo::test;

// Checks the declaration without a database. It expects nineteen tables, each with an
// auto-increment dataset id and no field name twice in any case. Every index and master field must
// exist, and no two engine index names may be equal.
TEST(ZeSchema, NineteenTablesWithKeysIndexesAndLinks)
{
    const QList<ZeTable> &tables = ZeTables();
    ASSERT_EQ(tables.size(), 19);
    QSet<QString> names, physicalIndexes;
    for (const ZeTable &t : tables) {
        // Table names are stored lowercase, so two names differing only in case would count once
        // and fail the size check at the end of the loop.
        names.insert(t.def.name.toLower());
        const FieldDef *id = t.def.field(kDatasetId);
        ASSERT_NE(id, nullptr) << t.def.name.toStdString();
        EXPECT_EQ(id->kind, FieldKind::AutoInc);
        QSet<QString> fieldNames;
        for (const FieldDef &f : t.def.fields) {
            EXPECT_FALSE(fieldNames.contains(f.name.toLower())) << "twice: " << t.def.name.toStdString() << "." << f.name.toStdString();
            fieldNames.insert(f.name.toLower());
        }
        for (const IndexDef &i : t.def.indexes) {
            for (const QString &f : i.fields)
                EXPECT_NE(t.def.field(f), nullptr) << t.def.name.toStdString() << " index " << i.name.toStdString();
            // The engine index name is built from the engine table name and the logical index
            // name. Collecting them in a set lets a clash show up as a smaller set.
            physicalIndexes.insert(PhysicalIndexName(EngineTableName(t.def.name), i.name));
        }
        if (!t.indexName.isEmpty()) {
            EXPECT_NE(t.def.index(t.indexName), nullptr) << t.def.name.toStdString();
        }
        // masterFields separates names with semicolons. Empty parts are skipped, so a table
        // without a link checks nothing here.
        for (const QString &f : t.masterFields.split(';', Qt::SkipEmptyParts))
            EXPECT_NE(t.def.field(f), nullptr) << t.def.name.toStdString();
    }
    EXPECT_EQ(names.size(), 19);
    // "AuftragNummer" names an index on several tables; the engine names must still differ.
    int logical = 0;
    for (const ZeTable &t : tables)
        logical += int(t.def.indexes.size());
    EXPECT_EQ(physicalIndexes.size(), logical);

    const ZeTable *lager = FindZeTable("lager");
    ASSERT_NE(lager, nullptr);
    EXPECT_EQ(lager->def.field("Bestandmenge"), lager->def.field("BestandMenge")); // one field, two spellings
    EXPECT_NE(lager->def.field("Liefaktiv5"), nullptr);
    // field() matches whole names only, so "Liefaktiv" without its digit is not found.
    EXPECT_EQ(lager->def.field("Liefaktiv"), nullptr);
    EXPECT_NE(FindZeTable("LagerBewegung")->def.index("ArtikelNummer;AuftragNummer"), nullptr);
    EXPECT_FALSE(FindZeTable("Preisgruppen")->enabled);
    EXPECT_EQ(FindZeTable("Verkauf-Artikel")->masterSource, "DS_Verkauf");
}

class ZeSchemaDb : public DbEngineTest
{
};

TEST_P(ZeSchemaDb, CreatesMissingTablesOnceAndEveryTableOpens)
{
    // Opening a table before creation must throw DbError with ErrTableMissing. Reaching FAIL means
    // the table already existed.
    Table verkauf(db(), "Verkauf");
    try {
        verkauf.open();
        FAIL() << "table exists before it was created";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrTableMissing);
    }
    // The first call creates all nineteen tables and returns their names. The second call finds
    // none missing and returns an empty list.
    const QStringList created = CreateMissingTables(db());
    EXPECT_EQ(created.size(), 19);
    EXPECT_TRUE(CreateMissingTables(db()).isEmpty());
    QStringList listed = db().tableNames();
    EXPECT_EQ(listed.size(), 19);
    for (const ZeTable &t : ZeTables()) {
        // The engine may list a table under another name, so the listing is checked through
        // EngineTableName without regard to case.
        EXPECT_TRUE(listed.contains(EngineTableName(t.def.name), Qt::CaseInsensitive)) << t.def.name.toStdString();
        Table table(db(), t.def.name);
        table.setIndexName(t.indexName);
        table.setIndexFieldNames(t.indexFieldNames);
        ASSERT_NO_THROW(table.open()) << t.def.name.toStdString();
        EXPECT_EQ(table.fields().size(), t.def.fields.size());
        // The engine reports one index beyond those declared for each table.
        EXPECT_EQ(table.indexNames().size(), t.def.indexes.size() + 1);
    }

    // Orders and their positions through the declared link.
    Table positionen(db(), "Verkauf-Artikel");
    // The table that failed to open above is now opened, ordered by AuftragNummer.
    verkauf.setIndexFieldNames("AuftragNummer");
    verkauf.open();
    for (const char *nr : {"1001", "1002"}) {
        verkauf.append();
        verkauf.fieldByName("AuftragNummer").setValue(nr);
        verkauf.post();
    }
    DataSource dsVerkauf(&verkauf);
    positionen.setIndexName("AuftragNummer");
    positionen.setMasterFields("AuftragNummer");
    // After the two posts the current order is 1002, so the posted position takes that number.
    // Moving to the first order, 1001, leaves the positions empty.
    positionen.setMasterSource(&dsVerkauf);
    positionen.open();
    positionen.append();
    positionen.fieldByName("Menge").setValue(3);
    positionen.post();
    EXPECT_EQ(positionen.fieldByName("AuftragNummer").asString(), "1002");
    verkauf.first();
    EXPECT_TRUE(positionen.isEmpty());
}

ORVO_ON_BOTH_ENGINES(ZeSchemaDb);

// Festtexte and Verkauf are created from copies of their declarations with up to four fields and
// two indexes removed. AddMissingFields must then add exactly the missing fields, as
// "Table.Field", keep the existing row and find nothing on a second call.
TEST_P(ZeSchemaDb, AnExistingDatabaseGetsTheNewFieldsWithoutLosingRows)
{
    // Festtexte and Verkauf as an older program created them.
    for (const char *name : {"Festtexte", "Verkauf"}) {
        TableDef alt = FindZeTable(name)->def;
        // The match ignores case, and a name a table lacks removes nothing. That is why only Info
        // is missing from Festtexte.
        for (const char *neu : {"Info", "ZAHLSTATUS2", "AuftragName2", "ShopKundenNr"})
            alt.fields.removeIf([&](const FieldDef &f) { return f.name.compare(neu, Qt::CaseInsensitive) == 0; });
        alt.indexes.removeIf([](const IndexDef &i) { return i.name == "RechnungNr2" || i.name == "KundenAuftragNr"; });
        db().createTable(alt);
    }
    db().exec("INSERT INTO \"Festtexte\" (\"Schluessel\", \"Bezeichnung\") VALUES ('Land-CH', 'Schweiz')");
    // Creates the other seventeen tables and leaves the two existing ones as they are.
    CreateMissingTables(db());
    EXPECT_EQ(AddMissingFields(db()),
              (QStringList{"Festtexte.Info", "Verkauf.AuftragName2", "Verkauf.ZAHLSTATUS2", "Verkauf.ShopKundenNr"}));
    EXPECT_TRUE(AddMissingFields(db()).isEmpty());
    Table festtexte(db(), "Festtexte");
    festtexte.open();
    ASSERT_EQ(festtexte.recordCount(), 1);
    EXPECT_EQ(festtexte.fieldByName("Bezeichnung").asString(), "Schweiz");
    EXPECT_TRUE(festtexte.fieldByName("Info").asString().isEmpty());
}

TEST_P(ZeSchemaDb, TierKeysAndTextDatesAsTheRulesNeedThem)
{
    CreateMissingTables(db());
    Table staffel(db(), "Preisstaffel");
    // Under the index Preisstaffel a second key differing only in case makes post throw. cancel
    // drops the pending append so findKey can search the table.
    staffel.setIndexName("Preisstaffel");
    staffel.open();
    staffel.append();
    staffel.fieldByName("Preisstaffel").setValue("Menge-A");
    staffel.post();
    // The tier key is one key in any case.
    staffel.append();
    staffel.fieldByName("Preisstaffel").setValue("MENGE-A");
    EXPECT_THROW(staffel.post(), DbError);
    staffel.cancel();
    EXPECT_TRUE(staffel.findKey({"menge-a"}));

    // Harvest seasons, "unbegrenzt", position numbers with zeros and the movement's date.
    Table lager(db(), "Lager");
    lager.open();
    lager.append();
    lager.fieldByName("Artikelnummer").setValue("T1");
    // The expiry and harvest fields take text that is not a date and give it back unchanged after
    // refresh.
    lager.fieldByName("Verfalldatum").setValue("unbegrenzt");
    lager.fieldByName("DatumErnte3").setValue("Frühling 2024");
    lager.post();
    lager.refresh();
    EXPECT_EQ(lager.fieldByName("Verfalldatum").asString(), "unbegrenzt");
    EXPECT_EQ(lager.fieldByName("DatumErnte3").asString(), "Frühling 2024");
    Table positionen(db(), "Verkauf-Artikel");
    positionen.open();
    positionen.append();
    // The leading zero of "010" survives, and 4.8 comes back as exactly equal.
    positionen.fieldByName("Posnummer").setValue("010");
    positionen.fieldByName("MatEK_Erloes").setValue(4.8);
    positionen.post();
    positionen.refresh();
    EXPECT_EQ(positionen.fieldByName("Posnummer").asString(), "010");
    EXPECT_EQ(positionen.fieldByName("MatEK_Erloes").asFloat(), 4.8);
    Table bewegung(db(), "LagerBewegung");
    bewegung.open();
    bewegung.append();
    bewegung.fieldByName("ArtikelNummer").setValue("T1");
    // The whole order number must come back unshortened from the movement's AuftragNummer.
    bewegung.fieldByName("AuftragNummer").setValue("BESTELLUNG-2024-000117-LIEFERANT-20001/Zugang");
    bewegung.post();
    bewegung.refresh();
    EXPECT_EQ(bewegung.fieldByName("AuftragNummer").asString(), "BESTELLUNG-2024-000117-LIEFERANT-20001/Zugang");
    // Datum is never set, yet after post and refresh it holds a valid date.
    EXPECT_TRUE(bewegung.fieldByName("Datum").asDateTime().isValid());
}
