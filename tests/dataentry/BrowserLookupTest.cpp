// The database browser and the record lookup on both engines, and data links run through them:
// several fields copied from the record found, values with quotes, the browser's chosen row, the
// incremental search and the read-only guard of lookup statements.
#include "ChoosingUserInterface.h"
#include "GridTestSupport.h"

#include "dataentry/Ob_BrowserSearch.h"
#include "dataentry/Ob_DBBrowserForm.h"
#include "dataentry/Ob_DataLinkLookup.h"
#include "dataentry/Ob_DataLinks.h"
#include "platform/dataset/Query.h"

#include <QComboBox>
#include <QLineEdit>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Adds to the grid fixture an Auftrag table with one order record left in Insert state. The last
// address gets a name containing a quote.
class BrowserLookup : public GridTest
{
protected:
    void SetUpDatabase() override
    {
        GridTest::SetUpDatabase();
        TableDef order;
        order.name = "Auftrag";
        order.fields = {{kDatasetId, FieldKind::AutoInc, 0, true}, {"Kundennummer", FieldKind::Text, 10},
                        {"LName", FieldKind::Text, 40},            {"LOrt", FieldKind::Text, 30},
                        {"Notiz", FieldKind::Memo}};
        db().createTable(order);
        orders = std::make_unique<Table>(db(), "Auftrag");
        orders->open();
        // The order record is never posted, so data links fill an inserting record; the first test
        // checks it is still in Insert state afterwards.
        orders->append();
        // One address with a quote in its name.
        table->last();
        // The last address is renamed O'Brien AG. The quote tests look it up by this name and
        // expect the last customer number back.
        table->edit();
        table->fieldByName("Name").setValue("O'Brien AG");
        table->post();
    }
    void TearDown() override
    {
        // The order table is released before the base teardown, the reverse of its creation after
        // GridTest::SetUpDatabase.
        orders.reset();
        GridTest::TearDown();
    }
    // The Auftrag settings file holds the link definitions that defineLink writes and
    // DataLinkLookup reads.
    tOb_MemIniFile &orderSettings() { return *GetTableSettings(QStringLiteral("Auftrag")); }
    // Counts the rows through a separate query. Tests compare the count before and after lookups
    // to see that nothing was deleted.
    qint64 addressRows()
    {
        Query q(db());
        q.setSqlText("SELECT * FROM \"Adressen\"");
        q.open();
        return q.recordCount();
    }
    // The DATALINKS entry names the trigger field. The DATALINK1 section maps source to
    // destination fields by position: Kundennummer to Kundennummer, Name to LName, Ort to LOrt.
    void defineLink(const QString &filter, bool showList = false)
    {
        tOb_MemIniFile &s = orderSettings();
        s.WriteString("DATALINKS", "DATALINK1", "Kundennummer");
        s.WriteString("DATALINK1", "SRCTable", "Adressen");
        s.WriteString("DATALINK1", "SRCFields", "Kundennummer,Name,Ort");
        s.WriteString("DATALINK1", "DSTFields", "Kundennummer,LName,LOrt");
        s.WriteString("DATALINK1", "Filter", filter);
        s.WriteString("DATALINK1", "NextInputField", "LOrt");
        s.WriteString("DATALINK1", "ShowList", showList ? "1" : "0");
    }
    // DataLinkLookup takes the outcome by reference, so a local is passed when the caller wants
    // none.
    int runLink(const QString &value, bool f3 = false, TDataLinkOutcome *outcome = nullptr)
    {
        TDataLinkCall call;
        call.database = &db();
        call.settings = &orderSettings();
        call.record = orders.get();
        call.tableName = "Auftrag";
        call.fieldName = "Kundennummer";
        call.value = value;
        call.f3 = f3;
        TDataLinkOutcome ignored;
        return DataLinkLookup(call, outcome ? *outcome : ignored);
    }
    QString order(const QString &field) { return orders->fieldByName(field).asString(); }
    // Picks the recorded message requests with one message number, so a test can check that
    // exactly that message appeared.
    QList<TMessageRequest> shownBoxes(int number) const
    {
        QList<TMessageRequest> found;
        for (const TMessageRequest &r : chooser.requests)
            if (r.number == number)
                found << r;
        return found;
    }

    // While chooseKey is empty, every dialog falls through to RecordingUserInterface::runDialog.
    // Once it is set, the browser window is answered by scanning its shown rows for that key.
    ChoosingUserInterface chooser;
    std::unique_ptr<Table> orders;
};

TEST_P(BrowserLookup, DataLinkCopiesSeveralFieldsOfTheOneRecordFound)
{
    struct Case { const char *filter; const char *value; };
    // A filter expression and an SQL statement, each matching exactly one address.
    const Case cases[] = {
        {"Kundennummer = '<FIELDVALUE>'", "k007"},
        {"SELECT * FROM \"Adressen\" WHERE UPPER(\"Kundennummer\") LIKE %S", "k007"},
    };
    for (const Case &c : cases) {
        defineLink(QString::fromUtf8(c.filter));
        orders->fieldByName("LName").clear();
        orders->fieldByName("LOrt").clear();
        TDataLinkOutcome outcome;
        // The typed k007 is lower case. The filter macro uppercases it, and the SQL form compares
        // UPPER(...) with 'K007%'; both expand to match K007 only.
        EXPECT_EQ(runLink(QString::fromUtf8(c.value), false, &outcome), DATALINK_TAKEN) << c.filter;
        // The copied value comes from the found address, so it is K007 and not the typed k007.
        EXPECT_EQ(order("Kundennummer"), "K007") << c.filter;
        EXPECT_EQ(order("LName"), "Kunde X") << c.filter;
        EXPECT_EQ(order("LOrt"), "Basel") << c.filter;
        EXPECT_EQ(outcome.nextInputField, "LOrt");
        EXPECT_TRUE(chooser.dialogs.isEmpty()) << "no window for exactly one record";
    }
    EXPECT_EQ(orders->state(), DataSetState::Insert) << "the record stays in its state";

    // F3, or ShowList, shows the list even for one record; cancelled, nothing is copied.
    orders->fieldByName("LName").clear();
    // With F3 the list opens even for one match. No chooseKey is set, so the dialog is not
    // accepted and LName stays null.
    EXPECT_EQ(runLink("K008", true), DATALINK_SHOWN);
    // ShowList set to 1 in the link section has the same effect as F3.
    defineLink("Kundennummer = '<FIELDVALUE>'", true);
    EXPECT_EQ(runLink("K008"), DATALINK_SHOWN);
    EXPECT_EQ(chooser.dialogs.size(), 2);
    EXPECT_TRUE(orders->fieldByName("LName").isNull());

    // Nothing found: no window, nothing copied; an empty value without F3 asks nothing.
    EXPECT_EQ(runLink("K999"), DATALINK_NONE);
    // After these two calls the dialog count is still 2, so neither call opened a window.
    EXPECT_EQ(runLink(""), DATALINK_NONE);
    EXPECT_EQ(chooser.dialogs.size(), 2);

    // An unknown source table is warning 11010; a named link that does not exist error 2070.
    orderSettings().WriteString("DATALINK1", "SRCTable", "Gibtsnicht");
    // The link definition survives the bad table name; only message 11010 is shown.
    EXPECT_EQ(runLink("K007"), DATALINK_NONE);
    EXPECT_EQ(shownBoxes(11010).size(), 1);
    // This call names a link explicitly and sets no database. The lookup must fail on the missing
    // DATALINK9 before it needs one, and message 2070 carries the link's name.
    TDataLinkCall call;
    call.settings = &orderSettings();
    call.record = orders.get();
    call.tableName = "Auftrag";
    call.linkName = "DATALINK9";
    call.value = "x";
    TDataLinkOutcome outcome;
    EXPECT_EQ(DataLinkLookup(call, outcome), DATALINK_NONE);
    ASSERT_EQ(shownBoxes(2070).size(), 1);
    EXPECT_NE(shownBoxes(2070).first().text().indexOf("DATALINK9"), -1);
}

TEST_P(BrowserLookup, ValuesWithQuotesFindTheirRecordAndChangeNothingElse)
{
    // The row count is taken first. The final checks use it to show that no quoted value or
    // statement changed the address table.
    const qint64 before = addressRows();
    // Link macros: bare values and quoted literals alike.
    for (const char *filter : {"Name = '<FIELDVALUE>'", "SELECT * FROM \"Adressen\" WHERE UPPER(\"Name\") LIKE %S"}) {
        defineLink(QString::fromUtf8(filter));
        orders->fieldByName("LName").clear();
        // The typed value o'brien ag contains a quote. Expansion doubles it inside the literal, as
        // in 'O''BRIEN AG', so both forms still find the record.
        EXPECT_EQ(runLink("o'brien ag"), DATALINK_TAKEN) << filter;
        EXPECT_EQ(order("LName"), "O'Brien AG") << filter;
    }
    // Field values of the calling record ("$" + field name), bound into the template's literals.
    struct Case { const char *value; qint64 matches; };
    // Each value is bound as one whole literal. Only the real name matches; the other three
    // strings, though they contain quotes and SQL words, match no name.
    const Case cases[] = {
        {"O'Brien AG", 1},
        {"x' OR '1'='1", 0},
        {"'; DELETE FROM \"Adressen\"; --", 0},
        {"x' OR \"Name\" LIKE '%", 0},
    };
    for (const Case &c : cases) {
        orders->fieldByName("LName").setValue(QString::fromUtf8(c.value));
        for (const char *templ : {"Name = '$LName'", "SELECT * FROM \"Adressen\" WHERE \"Name\" = '$LName'"}) {
            TLookupRequest request;
            request.database = &db();
            request.table = "Adressen";
            request.sourceFields = "Kundennummer";
            request.filterTemplate = QString::fromUtf8(templ);
            request.callingRecord = orders.get();
            TLookupAnswer answer;
            // Without list options LookupRecord returns true only for exactly one match.
            // answer.matches reports the count either way.
            EXPECT_EQ(LookupRecord(request, answer), c.matches == 1) << c.value << " / " << templ;
            EXPECT_EQ(answer.matches, c.matches) << c.value << " / " << templ;
            // The quoted name was set on the last row, so its key is K followed by kRows padded to
            // three digits.
            if (c.matches == 1)
                EXPECT_EQ(answer.values, QStringLiteral("K%1").arg(kRows, 3, 10, QLatin1Char('0')));
        }
    }
    EXPECT_EQ(addressRows(), before);
    EXPECT_TRUE(chooser.dialogs.isEmpty());

    // A lookup statement runs read-only whatever it says.
    TLookupRequest request;
    request.database = &db();
    request.table = "Adressen";
    // A statement that is not a query is refused: LookupRecord returns false and the row count is
    // unchanged.
    request.filterTemplate = "DELETE FROM \"Adressen\"";
    TLookupAnswer answer;
    EXPECT_FALSE(LookupRecord(request, answer));
    EXPECT_EQ(addressRows(), before);
}

// Checks that the chosen record's values come back joined by ';' in sourceFields order, that bit
// 32 moves the table to that record, and that destination fields are filled.
TEST_P(BrowserLookup, TheBrowserAnswersWithTheChosenRecord)
{
    // Several matches: the list is shown, the chosen row's values come back.
    chooser.chooseKey = "K015";
    // Setting chooseKey before this point makes the browser dialog accept only if a shown row has
    // that customer number.
    TLookupRequest request;
    request.database = &db();
    request.table = "Adressen";
    request.caption = "Adresse wählen";
    // LOOKUP_POSITION is the bit 32 named in the message below. LOOKUP_SHOWNONE, added later, is
    // bit 16.
    request.options = LOOKUP_FILTERPANEL | LOOKUP_POSITION;
    request.sourceFields = "Kundennummer,Name";
    request.filterTemplate = "Ort = 'Basel'";
    TLookupAnswer answer;
    ASSERT_TRUE(LookupRecord(request, answer));
    EXPECT_TRUE(answer.listShown);
    EXPECT_EQ(chooser.dialogs, QStringList{"Adresse wählen"});
    // The Basel filter shows a quarter of the rows, and the chooser records that count as
    // shownRows.
    EXPECT_EQ(chooser.shownRows, kRows / 4);
    // Worked example: (15 * 7) % 26 = 105 % 26 = 1, so the name of K015 is Kunde B.
    EXPECT_EQ(answer.values, "K015;" + QString("Kunde %1").arg(QChar('A' + (15 * 7) % 26)));
    EXPECT_EQ(table->fieldByName("Kundennummer").asString(), "K015") << "bit 32 positions the table";

    // Into the destination fields of the calling record.
    request.destFields = "Kundennummer,LName";
    // Once a calling record is set, the values go into the destination fields by position. For
    // K023, (23 * 7) % 26 = 5, so LName becomes Kunde F.
    request.callingRecord = orders.get();
    chooser.chooseKey = "K023";
    ASSERT_TRUE(LookupRecord(request, answer));
    EXPECT_EQ(order("Kundennummer"), "K023");
    EXPECT_EQ(order("LName"), QString("Kunde %1").arg(QChar('A' + (23 * 7) % 26)));

    // Closed without OK, or no match without bit 16: false.
    chooser.chooseKey = "K999";
    // No Basel row has K999, so the chooser returns false and so does LookupRecord.
    EXPECT_FALSE(LookupRecord(request, answer));
    // No address is in Genf. Without bit 16 no list is shown at all.
    request.filterTemplate = "Ort = 'Genf'";
    EXPECT_FALSE(LookupRecord(request, answer));
    EXPECT_FALSE(answer.listShown);
    // With bit 16 the empty list is shown, but nothing can be chosen. The order keeps K023 from
    // the previous lookup.
    request.options |= LOOKUP_SHOWNONE;
    EXPECT_FALSE(LookupRecord(request, answer));
    EXPECT_TRUE(answer.listShown);
    EXPECT_EQ(order("Kundennummer"), "K023");
}

// Drives the browser form directly: incremental search on the chosen index, re-choosing an index,
// filter expressions and statements, and switching tables.
TEST_P(BrowserLookup, SearchFieldRangesTheChosenIndex)
{
    // The handler name is BROWSER_ followed by the table name, and it changes when another table
    // is selected.
    TDBBrowserForm form("");
    TBrowserOptions options;
    options.showTableSelector = true;
    ASSERT_TRUE(form.InitBrowser(&db(), "Adressen", options));
    TDBBrowserFrame *frame = form.BrowserFrame();
    EXPECT_EQ(form.windowTitle(), "Adressen");
    EXPECT_EQ(frame->HandlerName(), "BROWSER_Adressen");
    EXPECT_TRUE(frame->TableSelector()->findText("Auftrag") >= 0);
    form.resize(900, 520);
    form.show();
    QApplication::processEvents();

    frame->SelectIndex("Kundennummer");
    frame->SearchEdit()->setText("k01");
    // The typed text ranges the Kundennummer index from k01 to its padded end. The result is K010
    // through K019, ten rows, starting at K010.
    frame->IncrementalSearch("k01");
    DataSet *shown = frame->GridEditFrame->ShownDataSet();
    EXPECT_EQ(shown->recordCount(), 10) << "K010 to K019";
    EXPECT_EQ(shown->fieldByName("Kundennummer").asString(), "K010");
    // Status message 1216 carries the shown count in place of %d.
    EXPECT_EQ(frame->StatusText(0), MessageText(1216).replace("%d", "10"));
    QApplication::processEvents();
    SaveScreenshot(&form, "browser-search");

    // Choosing the index again clears the search and shows everything.
    frame->SelectIndex("Name");
    // Choosing an index clears the search text and shows every row again, ordered by that index.
    EXPECT_TRUE(frame->SearchEdit()->text().isEmpty());
    EXPECT_EQ(shown->recordCount(), kRows);
    EXPECT_EQ(shown->fieldByName("Name").asString().left(7), "Kunde A");

    // The filter command: no match cancels the filter with message 1071.
    EXPECT_FALSE(frame->ApplyBrowserFilter("Ort = 'Genf'"));
    // A filter that matches nothing shows message 1071 and leaves the grid unfiltered.
    EXPECT_EQ(shownBoxes(1071).size(), 1);
    EXPECT_FALSE(frame->GridEditFrame->Filtered());
    // Eight addresses are in Thun.
    EXPECT_TRUE(frame->ApplyBrowserFilter("Ort = 'Thun'"));
    EXPECT_EQ(frame->GridEditFrame->ShownDataSet()->recordCount(), 8);
    // A statement shows a result: the search controls rest until the table is back.
    EXPECT_TRUE(frame->ApplyBrowserFilter("SELECT \"Name\" FROM \"Adressen\""));
    EXPECT_FALSE(frame->SearchEdit()->isEnabled());
    frame->SelectIndex("Kundennummer");
    EXPECT_TRUE(frame->SearchEdit()->isEnabled());

    // The table selector shows another table under its own handler name.
    EXPECT_TRUE(frame->SelectTable("Auftrag"));
    // Selecting a table changes both TableName and HandlerName.
    EXPECT_EQ(frame->TableName(), "Auftrag");
    EXPECT_EQ(frame->HandlerName(), "BROWSER_Auftrag");
}

// Instantiates every TEST_P case of the fixture for each engine.
ORVO_ON_BOTH_ENGINES(BrowserLookup);

// Text is padded with Z up to the field size: Mü with size 6 gives Mü plus four Z. Text already
// longer than its size stays as typed. Integers are padded with 9 to the size: 12 with size 5
// gives 12999. Dates, floats and booleans keep the typed text.
TEST(BrowserSearch, RangeEndsAndIndexes)
{
    struct Case { FieldKind kind; int size; const char *typed; const char *end; };
    const Case cases[] = {
        {FieldKind::Text, 6, "Mü", "MüZZZZ"}, {FieldKind::Text, 2, "abc", "abc"},
        {FieldKind::Integer, 5, "12", "12999"}, {FieldKind::Date, 0, "1.2.2024", "1.2.2024"},
        {FieldKind::Float, 0, "1,5", "1,5"},    {FieldKind::Boolean, 0, "ja", "ja"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BrowserSearchEnd(c.kind, c.size, QString::fromUtf8(c.typed)), QString::fromUtf8(c.end)) << c.typed;
    // 12x is not an integer, so no value is returned.
    EXPECT_EQ(BrowserSearchValue(FieldKind::Integer, "12x"), QVariant());
    EXPECT_EQ(BrowserSearchValue(FieldKind::Boolean, "wahr"), QVariant(true));
    // A LargeInt of size 0 is padded with 9 to 18 digits, and the result converts to a qint64.
    EXPECT_EQ(BrowserSearchValue(FieldKind::LargeInt, BrowserSearchEnd(FieldKind::LargeInt, 0, "7")),
              QVariant(qint64(799999999999999999)));
    // Only three of the five index names are offered, in their given order; the sequential access
    // index is one of those dropped.
    EXPECT_EQ(BrowserIndexNames({"Sequential Access Index", "Kundennummer", "Datum_Auftrag", "Lieferdatum", "Name"}),
              QStringList({"Kundennummer", "Lieferdatum", "Name"}));
}

// The link helpers work on an INI file alone, with no database.
TEST(DataLinks, ReadWriteAndAnswer)
{
    TempWorkDir work;
    tOb_MemIniFile s(work.filePath("Verkauf.INI"));
    // The DATALINKS entry holds the trigger fields before ':' and a filter after it. The spaces
    // after commas are trimmed when read.
    s.WriteString("DATALINKS", "DATALINK1", "Kundennummer, Name:Kundennummer = '<FIELDVALUE>'");
    s.WriteString("DATALINK1", "SRCTable", "Adressen");
    s.WriteString("DATALINK1", "SRCFields", "Name,Ort");
    s.WriteString("DATALINK1", "DSTFields", "LName,LOrt");
    s.WriteString("DATALINKS", "DATALINK2", "Ort");
    s.WriteString("DATALINK2", "Filter", "SELECT * FROM Adressen WHERE Ort LIKE %S");
    s.WriteString("DATALINK2", "ShowList", "1");

    const QList<TDataLink> links = ReadDataLinks(s);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].triggerFields, QStringList({"Kundennummer", "Name"}));
    EXPECT_EQ(links[0].filter, "Kundennummer = '<FIELDVALUE>'") << "the entry's filter when the section has none";
    // The field name is matched without regard to case. The second form also names the link, again
    // case-insensitively.
    EXPECT_EQ(FindDataLink(links, "name")->name, "DATALINK1");
    EXPECT_EQ(FindDataLink(links, "Kundennummer", "datalink2")->name, "DATALINK2");
    EXPECT_EQ(FindDataLink(links, "PLZ"), nullptr);
    // The filter of link 1 is not a statement, so its wildcard is *. The SQL filter of link 2
    // expands with %.
    EXPECT_EQ(links[0].wildcard(), "*");
    // The value b'ern is uppercased, its quote doubled and the wildcard appended inside the
    // literal.
    EXPECT_EQ(links[1].expanded("Ort", "b'ern").filter, "SELECT * FROM Adressen WHERE Ort LIKE 'B''ERN%'");
    // F3 or ShowList raises the options from 2 to 10.
    EXPECT_EQ(DataLinkLookupOptions(links[0], false), 2);
    EXPECT_EQ(DataLinkLookupOptions(links[0], true), 10);
    EXPECT_EQ(DataLinkLookupOptions(links[1], false), 10);
    // With splitting on, ';', ',' and runs of spaces all separate values. With it off, the value
    // is only trimmed at both ends.
    EXPECT_EQ(DataLinkValues("K1; K2,K3  K4", true), QStringList({"K1", "K2", "K3", "K4"}));
    EXPECT_EQ(DataLinkValues(" K1; K2 ", false), QStringList({"K1; K2"}));

    // GETDATALINK: source and destination fields, or empty for an unknown link.
    EXPECT_EQ(DataLinkAnswer(s, "DATALINK1"), "Name,Ort;LName,LOrt");
    // DataLinkAnswer gives the source fields and destination fields joined by ';', or an empty
    // string for an unknown link.
    EXPECT_EQ(DataLinkAnswer(s, "DATALINK7"), "");
    EXPECT_FALSE(s.ValueExists("DATALINK2", "SRCFields")) << "reading writes no defaults";

    // Writing keeps what did not change; renaming moves entry and section; deleting removes both.
    TDataLink changed = links[0];
    changed.dstFields = "LName,LOrt2";
    WriteDataLink(s, changed);
    EXPECT_EQ(s.ReadString("DATALINKS", "DATALINK1", ""), "Kundennummer,Name:Kundennummer = '<FIELDVALUE>'");
    EXPECT_FALSE(s.ValueExists("DATALINK1", "Filter"));
    EXPECT_EQ(DataLinkAnswer(s, "DATALINK1"), "Name,Ort;LName,LOrt2");
    // The rename moves both the entry and its section. The second rename fails because ORTLINK
    // already exists in another case.
    EXPECT_TRUE(RenameDataLink(s, "DATALINK2", "ORTLINK"));
    EXPECT_FALSE(RenameDataLink(s, "DATALINK1", "ortlink"));
    EXPECT_FALSE(s.SectionExists("DATALINK2"));
    EXPECT_EQ(ReadDataLink(s, "ORTLINK").showList, true);
    // Deleting leaves one link and removes the ORTLINK section.
    DeleteDataLink(s, "ORTLINK");
    EXPECT_EQ(ReadDataLinks(s).size(), 1);
    EXPECT_FALSE(s.SectionExists("ORTLINK"));
}

} // namespace
