// Display and edit texts after the field's formats, the declared descriptions and currency
// fields, and numbers handed out in one step.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/DisplayFormat.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::test;

// The picture's '.' is the decimal point and ',' asks for groups under every locale; the text
// carries the locale's separators.
TEST(DisplayFormat, NumberAndDatePicturesUnderTheCAndTheGermanLocale)
{
    // Under the C locale, '.' is the decimal point and ',' separates groups; under German it is
    // the other way round.
    const FormatSymbols c = FormatSymbols::fromLocale(QLocale::c());
    const FormatSymbols de = FormatSymbols::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    struct Case { double value; const char *picture; const char *inC; const char *inGerman; };
    // Each case gives the value, the picture and the expected text under both locales. For
    // example, 1234.5 with "#,##0.00" gives 1,234.50 in C and 1.234,50 in German.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50", "1.234,50"},
        {-1234.5, "#,##0.00", "-1,234.50", "-1.234,50"},
        {0.004, "#,##0.00", "0.00", "0,00"},
        {-0.004, "0.00", "0.00", "0,00"}, // no minus before a rounded zero
        {1234567.891, "0.0#", "1234567.89", "1234567,89"},
        {12.5, "0.00 'CHF'", "12.50 CHF", "12,50 CHF"},
        {-3, "0.00;(0.00);null", "(3.00)", "(3,00)"},
        {0, "0.00;(0.00);null", "null", "null"},
        {2.675, "0.00", "2.68", "2,68"},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(FormatFloat(k.value, k.picture, c), k.inC) << k.picture;
        EXPECT_EQ(FormatFloat(k.value, k.picture, de), k.inGerman) << k.picture;
    }
    // Without a picture, the text has no groups and only the locale's decimal separator.
    EXPECT_EQ(PlainFloatText(1234.5, de), "1234,5");
    const QDateTime when(QDate(1998, 4, 14), QTime(13, 5, 9));
    // "mm" means the month in "dd.mm.yyyy" but the minutes after an hour, as in "h:mm:ss", which
    // gives 13:05:09.
    EXPECT_EQ(FormatDateTime(when, "dd.mm.yyyy hh:nn", c), "14.04.1998 13:05");
    // "mmmm" gives the full month name in the given locale.
    EXPECT_EQ(FormatDateTime(when, "d. mmmm yy", de), "14. April 98");
    EXPECT_EQ(FormatDateTime(when, "ddd, h:mm:ss", c), "Tue, 13:05:09");
}

// Adds a Currency field "Preis" and a description on field 2, which the checks read back as Name,
// and sets the program-wide symbols to Swiss German.
class FieldTextTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        TableDef def = KundenDef();
        def.fields.append({QStringLiteral("Preis"), FieldKind::Currency});
        def.fields[2].description = QStringLiteral("Firmenname;Company");
        db().createTable(def);
        kunden = std::make_unique<Table>(db(), def.name);
        kunden->open();
        AddKunde(*kunden, "K1", "Muster", "Bern", true, 1234.5);
        // The Swiss German group separator is ’, as in 1’234.50.
        FormatSymbols::setProgram(FormatSymbols::fromLocale(QLocale(QLocale::German, QLocale::Switzerland)));
    }
    void TearDown() override
    {
        // The program symbols are global, so they are reset to the system locale for the tests
        // that follow.
        FormatSymbols::setProgram(FormatSymbols::fromLocale(QLocale::system()));
        DbEngineTest::TearDown();
    }

    std::unique_ptr<Table> kunden;
};

TEST_P(FieldTextTest, DisplayAndEditTextFollowTheFormats)
{
    Field &betrag = kunden->fieldByName("Betrag");
    // Without a display format, the number shows ungrouped and without a trailing zero.
    EXPECT_EQ(betrag.displayText(), "1234.5");
    betrag.displayFormat = "#,##0.00";
    betrag.editFormat = "0.00";
    EXPECT_EQ(betrag.displayText(), "1’234.50");
    // The edit text follows editFormat, which has no groups.
    EXPECT_EQ(betrag.editText(), "1234.50");
    Field &aktiv = kunden->fieldByName("Aktiv");
    // With "Ja;Nein", the first part is shown for true.
    aktiv.displayFormat = "Ja;Nein";
    EXPECT_EQ(aktiv.displayText(), "Ja");
    kunden->edit();
    kunden->fieldByName("Datum").setValue(QDate(1998, 4, 14));
    kunden->fieldByName("Anzahl").setValue(12000);
    kunden->post();
    Field &datum = kunden->fieldByName("Datum");
    datum.displayFormat = "dd.mm.yyyy";
    EXPECT_EQ(datum.displayText(), "14.04.1998");
    EXPECT_EQ(datum.editText(), "14.04.1998");
    Field &anzahl = kunden->fieldByName("Anzahl");
    anzahl.displayFormat = "#,##0";
    EXPECT_EQ(anzahl.displayText(), "12’000");
    EXPECT_EQ(anzahl.editText(), "12000");
    EXPECT_EQ(kunden->fieldByName("Bemerkung").displayText(), "");
}

TEST_P(FieldTextTest, DeclaredDescriptionsAndCurrencyFieldsReachTheFields)
{
    EXPECT_EQ(kunden->fieldByName("Name").description, "Firmenname;Company");
    EXPECT_EQ(kunden->fieldByName("Ort").description, "");
    Field &preis = kunden->fieldByName("Preis");
    EXPECT_EQ(preis.kind(), FieldKind::Currency);
    kunden->edit();
    preis.setValue("19,95");
    kunden->post();
    // refresh() re-reads the row, so the check sees the stored amount and not the edit buffer.
    kunden->refresh();
    EXPECT_DOUBLE_EQ(kunden->fieldByName("Preis").asFloat(), 19.95);

    // An older table keeps amounts as plain numbers: the declaration makes them currency.
    TableDef older = PositionenDef();
    db().createTable(older);
    // The table is created with the plain kind first. Changing Menge to Currency and declaring it
    // changes only how the field is typed once opened.
    older.fields[3].kind = FieldKind::Currency;
    db().declare(older);
    Table positionen(db(), older.name);
    positionen.open();
    EXPECT_EQ(positionen.fieldByName("Menge").kind(), FieldKind::Currency);
}

// Numbers handed out in one step: the auto-increment value, and a stored counter of the record
// being edited (kept within its bounds; a cancel keeps what was stored).
TEST_P(FieldTextTest, CountersMoveInOneStep)
{
    const qint64 before = kunden->autoIncValue();
    // advanceAutoIncValue reserves the next number and returns it.
    EXPECT_EQ(kunden->advanceAutoIncValue(), before + 1);
    EXPECT_EQ(kunden->autoIncValue(), before + 1);
    AddKunde(*kunden, "K2", "Zweit");
    EXPECT_EQ(kunden->fieldByName("DatasetID").asInteger(), before + 2); // the reserved number stays free

    ASSERT_TRUE(kunden->locate("Kundennummer", {"K1"}));
    EXPECT_THROW(kunden->incrementStoredValue("Anzahl", 1, 0, 10, false), DbError); // not editing
    kunden->edit();
    // Each call changes the stored value and returns the new one. Starting from 0, adding 4 gives
    // 4, and 4+9 would be 13, so it is held at the upper bound 10; after the call that gives 0,
    // adding 7 gives 7.
    EXPECT_EQ(kunden->incrementStoredValue("Anzahl", 4, 0, 10, false).toLongLong(), 4);
    EXPECT_EQ(kunden->incrementStoredValue("Anzahl", 9, 0, 10, false).toLongLong(), 10);
    EXPECT_EQ(kunden->incrementStoredValue("Anzahl", -3, 0, 10, true).toLongLong(), 0);
    EXPECT_EQ(kunden->incrementStoredValue("Anzahl", 7, 0, 10, false).toLongLong(), 7);
    // The counter is written to the database, not the field buffer, so the field does not count as
    // changed and cancel() keeps 7.
    EXPECT_FALSE(kunden->fieldByName("Anzahl").isChanged());
    // Name is not a number field, so incrementing it throws.
    EXPECT_THROW(kunden->incrementStoredValue("Name", 1, 0, 10, false), DbError);
    kunden->cancel();
    EXPECT_EQ(kunden->fieldByName("Anzahl").asInteger(), 7);
    kunden->refresh();
    EXPECT_EQ(kunden->fieldByName("Anzahl").asInteger(), 7);
}

// Runs the fixture once on each database engine.
ORVO_ON_BOTH_ENGINES(FieldTextTest);
