// Reading and writing field values with the program's rules, several assignments in one post,
// copies between records, field lists as SQL, record snapshots and the table's variable file.
#include "DbmTestSupport.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_iniVars.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_RecordData.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

using namespace orvo::db;
using namespace orvo::test;

namespace {

// The module has already started on a database holding every declared table, so dbm's tables can
// be used at once.
class FieldValues : public DbmTablesTest
{
protected:
    // Appends and posts a row in the module's own "Adressen" table and returns that table, now on
    // the new row; repeated calls return the same pointer.
    Table *addAddress(const QString &nummer, const QString &name)
    {
        Table *adr = dbm->Adressen;
        adr->append();
        adr->fieldByName("Kundennummer").setValue(nummer);
        adr->fieldByName("Name").setValue(name);
        adr->post();
        return adr;
    }
};

TEST_P(FieldValues, TypedWritesFollowTheDateAndNumberRules)
{
    Table *adr = addAddress("K1", "Muster");
    Table *lager = dbm->Lager;
    lager->append();
    lager->fieldByName("Artikelnummer").setValue("T1");
    lager->post();
    // Only the date part is compared for the "now" case, so the time of day cannot make it fail.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");

    // "stored" is the expected text after rereading, and "written" the expected result; a false
    // result must add exactly one box with message 2008.
    struct Case { Table *table; const char *field; const char *text; const char *stored; bool written; };
    // The cases run in order on one record, so the unreadable 32.13.1998 must leave the 1998-04-14
    // written by the case before it, and "0" and "" clear the date.
    const Case cases[] = {
        {adr, "AngelegtAm", "14.04.1998", "1998-04-14", true},
        {adr, "AngelegtAm", "1.4.1998", "1998-04-01", true}, // the separators are kept
        {adr, "AngelegtAm", "14041998", "1998-04-14", true},
        {adr, "AngelegtAm", "1998-04-14", "1998-04-14", true},
        {adr, "AngelegtAm", "32.13.1998", "1998-04-14", false}, // unreadable: unchanged, shown
        {adr, "AngelegtAm", "0", "", true},
        {adr, "AngelegtAm", "1.4.98", "1998-04-01", true},
        {adr, "AngelegtAm", "", "", true},
        {adr, "AngelegtAm", "now", "today", true},
        {adr, "ShopAnmeldung", "24.12.2024 13:45", "2024-12-24T13:45:00", true},
        {adr, "Zahlziel", "30", "30", true},
        {adr, "Zahlziel", "dreissig", "0", true},
        {adr, "Mahnsperre", "J", "true", true},
        {adr, "Mahnsperre", "nein", "false", true},
        {adr, "Mahnsperre", "WAHR", "true", true},
        {adr, "Vorname", " Hans ", " Hans ", true},
        {lager, "Bestandmenge", "1,5", "1.5", true},
        {lager, "Bestandmenge", "2.25", "2.25", true},
    };
    for (const Case &c : cases) {
        // Counts the 2008 boxes before each write, so that only a refused write may add one.
        const int boxes = int(folder->boxes(2008).size());
        EXPECT_EQ(SetFieldValue(c.table, c.field, c.text), c.written) << c.field << " " << c.text;
        EXPECT_EQ(int(folder->boxes(2008).size()), boxes + (c.written ? 0 : 1)) << c.text;
        // SetFieldValue posts by itself, so the table must be back in Browse.
        EXPECT_EQ(c.table->state(), DataSetState::Browse);
        // Rereads the record so the check sees what the engine stored, not the edit buffer.
        c.table->refresh();
        const QVariant v = c.table->fieldByName(c.field).value();
        // Dates become yyyy-MM-dd and date-times ISO text such as 2024-12-24T13:45:00; booleans
        // and numbers go through QVariant::toString, which gives "true", "false" and "1.5".
        QString stored = v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy-MM-dd")
                         : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                              : v.toString();
        // For "now" the first ten characters are compared with today and replaced by "today" when
        // they match.
        if (QString(c.stored) == "today")
            stored = stored.left(10) == today ? "today" : stored;
        EXPECT_EQ(stored, c.stored) << c.field << " " << c.text;
    }
    // The only refused case is 32.13.1998, so the first 2008 box must quote that text.
    EXPECT_TRUE(folder->boxes(2008).first().text().contains("32.13.1998"));

    // An unknown field makes the write fail with message 11011 and no 2008 box.
    EXPECT_FALSE(SetFieldValue(adr, "Fehlt", "x"));
    EXPECT_EQ(folder->boxes(11011).size(), 1);
}

TEST_P(FieldValues, TypedReadsGiveValuesDefaultsAndReportMissingFields)
{
    // The name is stored with its spaces; GetFieldText below returns it trimmed.
    Table *adr = addAddress("K1", "  Muster  ");
    // Semicolons separate the assignments; "Matchcode" is a text field, so "12,5" stays text and
    // is only read as a number later.
    ASSERT_TRUE(SetFieldValues(adr, "Zahlziel=30;Mahnsperre=1;Matchcode=12,5;AngelegtAm=14.04.1998"));
    EXPECT_EQ(GetFieldText(adr, "Name"), "Muster");
    EXPECT_EQ(GetFieldInteger(adr, "Zahlziel"), 30);
    EXPECT_DOUBLE_EQ(GetFieldFloat(adr, "Matchcode"), 12.5); // a text read as a number
    // A text that is not a number gives the default that was passed.
    EXPECT_DOUBLE_EQ(GetFieldFloat(adr, "Name", -1), -1);
    EXPECT_EQ(GetFieldInteger(adr, "SkontoZahlziel", -1), -1); // empty
    EXPECT_TRUE(GetFieldBoolean(adr, "Mahnsperre"));
    EXPECT_EQ(DateTimeToQDate(GetFieldDateTime(adr, "AngelegtAm")), QDate(1998, 4, 14));
    // An empty date field gives NoDate, not a zero date.
    EXPECT_EQ(GetFieldDateTime(adr, "LetzteAenderung"), NoDate);
    // The key value of index 0 must be the DatasetID as text.
    EXPECT_EQ(GetKeyValue(adr, 0), adr->fieldByName("DatasetID").asString());

    // With a grouped display such as "12,345.00", the typed reads must still return the plain
    // value.
    adr->fieldByName("Zahlziel").displayFormat = "#,##0.00"; // grouped display, same value
    adr->edit();
    adr->fieldByName("Zahlziel").setValue(12345);
    adr->post();
    EXPECT_EQ(GetFieldInteger(adr, "Zahlziel"), 12345);
    EXPECT_DOUBLE_EQ(GetFieldFloat(adr, "Zahlziel"), 12345.0);

    // So far no read has shown a box, defaults included.
    EXPECT_TRUE(folder->ui.requests.isEmpty());
    // Three reads of a missing field give two 11011 boxes: the date read always reports, so only
    // one of the two text reads, which differ only in their third argument, does.
    EXPECT_EQ(GetFieldText(adr, "Fehlt"), "");
    EXPECT_EQ(GetFieldText(adr, "Fehlt", true), "");
    EXPECT_EQ(GetFieldDateTime(adr, "Fehlt"), NoDate); // always reported
    ASSERT_EQ(folder->boxes(11011).size(), 2);
    // The box names the table the field was looked for in.
    EXPECT_TRUE(folder->boxes(11011).first().text().contains("Adressen"));

    // A memo written with CRLF comes back as one list entry per line.
    SetFieldValue(adr, "Bemerkung", "erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(GetFieldLines(adr, "Bemerkung"), QStringList({"erste Zeile", "zweite Zeile"}));

    // The list is split at commas with spaces allowed; the unknown "Fehlt" does not stop the other
    // two fields from being cleared.
    ClearFields(adr, "Bemerkung, Fehlt,Zahlziel");
    EXPECT_EQ(adr->fieldByName("Bemerkung").asString(), "");
    EXPECT_EQ(adr->fieldByName("Zahlziel").asInteger(), 0);
    // On a new record NormalizeNullFields gives texts and numbers a value, while dates and the key
    // stay null.
    adr->append();
    NormalizeNullFields(adr);
    EXPECT_FALSE(adr->fieldByName("Vorname").isNull());
    EXPECT_FALSE(adr->fieldByName("Zahlziel").isNull());
    EXPECT_TRUE(adr->fieldByName("AngelegtAm").isNull());
    EXPECT_TRUE(adr->fieldByName("DatasetID").isNull()); // the engine gives the key on the post
    adr->post();
    // Only after the post does the record have a positive key from the engine.
    EXPECT_GT(adr->fieldByName("DatasetID").asInteger(), 0);
}

TEST_P(FieldValues, SeveralAssignmentsWithMacrosArePostedOnce)
{
    Table *adr = addAddress("K1", "Muster");
    int posts = 0;
    // Counts the posts, so the three assignments below must be written in a single post.
    adr->events.afterPost = [&](DataSet &) { ++posts; };
    // Both | and ; separate assignments, the quotes around "Muster AG" are removed, spaces around
    // = are allowed and $date becomes today's date text.
    ASSERT_TRUE(SetFieldValues(adr, "Name=\"Muster AG\"|Bemerkung=$date;Zahlziel = 10"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(adr->fieldByName("Name").asString(), "Muster AG");
    EXPECT_EQ(adr->fieldByName("Bemerkung").asString(), DateToText(TodayDayNumber()));
    EXPECT_EQ(adr->fieldByName("Zahlziel").asInteger(), 10);

    // "table.field" posts the first table and writes into the other one.
    Table *stamm = dbm->Stammdaten;
    stamm->append();
    stamm->fieldByName("Schluessel").setValue("KundenNr");
    stamm->post();
    // "Stammdaten.Wert" goes into the current record of that other table; "Adressen" is posted
    // exactly once more and both tables end in Browse.
    ASSERT_TRUE(SetFieldValues(adr, "Vorname=Hans|Stammdaten.Wert=1001"));
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(adr->state(), DataSetState::Browse);
    EXPECT_EQ(stamm->state(), DataSetState::Browse);
    EXPECT_EQ(stamm->fieldByName("Wert").asString(), "1001");
    EXPECT_EQ(adr->fieldByName("Vorname").asString(), "Hans");

    // An empty table has no record to write into.
    EXPECT_FALSE(SetFieldValues(dbm->Festtexte, "Info=x"));
    // Inside an edit the caller posts.
    adr->edit();
    // The table was already in Edit, so nothing is posted; the cancel then restores "Muster AG".
    ASSERT_TRUE(SetFieldValues(adr, "Name=Offen"));
    EXPECT_EQ(adr->state(), DataSetState::Edit);
    adr->cancel();
    EXPECT_EQ(adr->fieldByName("Name").asString(), "Muster AG");
}

TEST_P(FieldValues, CopiesFieldListsAndMacros)
{
    // The apostrophe is there to check the SQL quoting in FieldList below.
    Table *adr = addAddress("K1", "O'Neil");
    SetFieldValues(adr, "Vorname=Hans|Bemerkung=Zeile 1\r\nZeile 2|Zahlziel=30|AngelegtAm=14.04.1998");
    Table *vk = dbm->Verkauf;
    vk->append();
    vk->fieldByName("AuftragNummer").setValue("A-1");
    vk->fieldByName("LieferOrt").setValue("Bern");
    // Sources and targets pair up by position: "Name|Vorname" becomes one text joined by a space,
    // "KundenNummer+LieferKundenNr" fills both targets, a memo copied into a text field keeps only
    // its first line, and the NULL source leaves the "Bern" already in LieferOrt.
    ASSERT_TRUE(CopyFields(adr, vk, "Name|Vorname,'Kundennummer',Bemerkung,Bemerkung,NULL,Zahlziel", true, false, true,
                           "LieferName,KundenNummer+LieferKundenNr,RechnungName,InfoIntern,LieferOrt,Zahlziel"));
    EXPECT_EQ(vk->fieldByName("LieferName").asString(), "O'Neil Hans");
    EXPECT_EQ(vk->fieldByName("KundenNummer").asString(), "K1");
    EXPECT_EQ(vk->fieldByName("LieferKundenNr").asString(), "K1");
    EXPECT_EQ(vk->fieldByName("RechnungName").asString(), "Zeile 1"); // a memo's first line
    EXPECT_EQ(vk->fieldByName("InfoIntern").asString(), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(vk->fieldByName("LieferOrt").asString(), "Bern"); // only if empty
    // CopyFields leaves the record unposted, so the caller decides whether to post or cancel.
    EXPECT_EQ(vk->state(), DataSetState::Insert);             // kept for the caller
    // With these flags "O'Neil" is added to InfoIntern on a line of its own, and the target
    // "LieferPlz=3000" takes the fixed value instead of the source "x".
    ASSERT_TRUE(CopyFields(adr, vk, "Name,x", false, true, true, "InfoIntern,LieferPlz=3000"));
    EXPECT_EQ(vk->fieldByName("InfoIntern").asString(), "Zeile 1\r\nZeile 2\r\nO'Neil");
    EXPECT_EQ(vk->fieldByName("LieferPlz").asString(), "3000");
    // A missing source field makes the copy fail, with one 2005 box that names it.
    EXPECT_FALSE(CopyFields(adr, vk, "Fehlt", false, false, true, "LieferPlz"));
    ASSERT_EQ(folder->boxes(2005).size(), 1);
    EXPECT_TRUE(folder->boxes(2005).first().text().contains("Fehlt"));
    vk->cancel();

    // Builds "a."-prefixed assignments with SQL literals: the key field is left out, apostrophes
    // are doubled, dates are written as DATE'...' and the separator does not end the text.
    const QString values = FieldList(adr, true, true, "a.", true, ", ");
    EXPECT_FALSE(values.contains("DatasetID"));
    EXPECT_TRUE(values.contains("a.\"Name\"='O''Neil'")) << values.toStdString();
    EXPECT_TRUE(values.contains("a.\"Zahlziel\"=30"));
    EXPECT_TRUE(values.contains("a.\"AngelegtAm\"=DATE'1998-04-14'"));
    // Mahnsperre was never set on this record, so NULL and FALSE are both accepted.
    EXPECT_TRUE(values.contains("a.\"Mahnsperre\"=NULL") || values.contains("a.\"Mahnsperre\"=FALSE"));
    EXPECT_FALSE(values.endsWith(", "));
    // Without prefix or values the list is just the field names, starting with the key field.
    EXPECT_TRUE(FieldList(adr, false, false).startsWith("DatasetID,"));

    // $Name$ and $Kundennummer$ are replaced, the unknown $Fehlt$ is left as it stands, and
    // "$$Vorname$" gives "$Hans".
    EXPECT_EQ(ExpandFieldMacros(adr, "$Name$ ($Kundennummer$) $Fehlt$ $$Vorname$"), "O'Neil (K1) $Fehlt$ $Hans");
}

TEST_P(FieldValues, RecordSnapshotsCompareAndCopyRecords)
{
    Table *adr = addAddress("K1", "Muster");
    SetFieldValues(adr, "Vorname=Hans|Zahlziel=30|Mahnsperre=1|AngelegtAm=14.04.1998|Bemerkung=Notiz");
    TDBRecordData snapshot;
    // Loading from an empty table fails.
    EXPECT_FALSE(snapshot.Load(dbm->Festtexte)); // empty
    ASSERT_TRUE(snapshot.Load(adr));
    // Names are found in any case ("name"); booleans read as "TRUE" and dates as DateToText of
    // their day number.
    EXPECT_EQ(snapshot.AsText("name"), "Muster");
    EXPECT_EQ(snapshot.AsText("Mahnsperre"), "TRUE");
    EXPECT_EQ(snapshot.AsText("AngelegtAm"), DateToText(DayNumber(1998, 4, 14)));
    EXPECT_EQ(snapshot.AsInteger("Zahlziel"), 30);
    EXPECT_EQ(DateTimeToQDate(snapshot.AsDate("AngelegtAm")), QDate(1998, 4, 14));
    // Changed compares the snapshot with the table's current record, so only the field written
    // after the load counts as changed.
    EXPECT_FALSE(snapshot.Changed("Name"));
    SetFieldValue(adr, "Name", "Anders");
    EXPECT_TRUE(snapshot.Changed("Name"));
    EXPECT_FALSE(snapshot.Changed("Zahlziel"));

    // Copy into a new record: the key is the new record's own; a kept text may be kept.
    const qint64 id = adr->fieldByName("DatasetID").asInteger();
    adr->append();
    adr->fieldByName("Kundennummer").setValue("K2");
    // The appended record keeps the "K2" typed into it and its own new key, and takes Name and
    // Zahlziel from the snapshot.
    ASSERT_TRUE(snapshot.Store(adr, "*", false));
    adr->post();
    EXPECT_EQ(adr->fieldByName("Kundennummer").asString(), "K2");
    EXPECT_EQ(adr->fieldByName("Name").asString(), "Muster");
    EXPECT_EQ(adr->fieldByName("Zahlziel").asInteger(), 30);
    EXPECT_NE(adr->fieldByName("DatasetID").asInteger(), id);
    TDBRecordData only;
    // Loads only the two listed fields, so Count is 2.
    only.Load(adr, "Name;Vorname");
    EXPECT_EQ(only.Count(), 2);
    // The table is browsing, so Store adds a third record that has only Name set, which leaves
    // Vorname empty.
    ASSERT_TRUE(only.Store(adr, "Name", true)); // browsing: a record of its own
    EXPECT_EQ(adr->recordCount(), 3);
    EXPECT_EQ(adr->fieldByName("Vorname").asString(), "");
}

// Typed variables and every other writer share the one object of the table's settings file.
TEST_P(FieldValues, TheVariableFileIsTheTableSettingsObject)
{
    // Each table has one variable file, and its main file is the same object as the table's
    // settings.
    tIniVarFile *vars = GetTableVarFile(dbm->Verkauf);
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->MainFile(), GetTableSettings("Verkauf"));
    // Looking up by name in another case gives the same object.
    EXPECT_EQ(GetTableVarFile("VERKAUF"), vars);
    // A list stored under the section "Verkauf_REVIEW" and the key "LINENAMES", with its entries
    // separated by "|".
    tASCII layouts(vars, false, true, true, "|", "Default", "LINENAMES", "Verkauf_REVIEW");
    layouts.SetCommaText("Default|Kurz");
    GetTableSettings("Verkauf")->WriteString("SETTINGS", "FIRSTINSERT", "KundenNummer");
    // One save writes both the list and the value written directly to the settings object, as the
    // file read back from disk shows.
    vars->SaveIniVars();
    const QString file = DataSettingsDir() + "Verkauf.INI";
    tOb_MemIniFile disk(file);
    EXPECT_EQ(disk.ReadString("Verkauf_REVIEW", "LINENAMES", ""), "Default|Kurz");
    EXPECT_EQ(disk.ReadString("SETTINGS", "FIRSTINSERT", ""), "KundenNummer");
}

} // namespace

// Creates the parameterized cases for SQLite and PostgreSQL.
ORVO_ON_BOTH_ENGINES(FieldValues);
