// Key searches, filters, ranges and master links through the helpers, on the module's tables.
#include "DbmTestSupport.h"

#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

using namespace orvo::db;
using namespace orvo::test;

namespace {

class Navigation : public DbmTablesTest
{
protected:
    // The address is posted before its contact is appended. The contact is then created while that
    // address is current, which is what ties "Kontakt K1" and the others to their customer numbers
    // through the master link.
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        struct Row { const char *nummer, *name, *ort; };
        for (const Row &r : {Row{"K1", "Muster", "Bern"}, Row{"K2", "Müller", "Basel"}, Row{"K3", "Zeller", "Bern"},
                             Row{"K4", "mühle", "Thun"}}) {
            Table *adr = dbm->Adressen;
            adr->append();
            adr->fieldByName("Kundennummer").setValue(r.nummer);
            adr->fieldByName("Name").setValue(r.name);
            adr->fieldByName("Ort").setValue(r.ort);
            adr->post();
            Table *contacts = dbm->Ansprechpartner; // follows the address
            contacts->append();
            contacts->fieldByName("Name").setValue(QStringLiteral("Kontakt ") + r.nummer);
            contacts->post();
        }
    }

    // Walks the data set from its first record to eof and collects the Name values. The cursor is
    // left past the last record, so a caller needing a current record must position it again.
    QStringList names(DataSet *ds)
    {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldByName("Name").asString();
        return out;
    }
};

// Locating an address narrows the linked contacts to that address. FindDataRecord on the contacts
// drops the master link so all four can be searched. Only CancelFilter with the link's index
// brings the link back. Unknown field names end in a box with id 2008 naming the helper.
TEST_P(Navigation, KeySearchesDropTheMasterLinkUntilTheFilterIsCancelled)
{
    Table *adr = dbm->Adressen;
    Table *contacts = dbm->Ansprechpartner;
    ASSERT_TRUE(locatedataSet(adr, "Name", {"MÜLLER"})); // without regard to case
    EXPECT_EQ(names(contacts), QStringList({"Kontakt K2"}));
    EXPECT_EQ(GetMasterSource(contacts), dbm->DS_Adressen);
    EXPECT_EQ(GetMasterDataSet(contacts), adr);
    EXPECT_EQ(GetMasterFields(contacts), "KundenNummer");

    // After this call GetMasterSource gives null, and the record count covers all four contacts
    // instead of the one belonging to K2.
    ASSERT_TRUE(FindDataRecord(contacts, "KundenNummer", "K4"));
    EXPECT_EQ(contacts->fieldByName("Name").asString(), "Kontakt K4");
    EXPECT_EQ(GetMasterSource(contacts), nullptr);
    EXPECT_EQ(GetRecordCount(contacts), 4);
    // A miss returns false and leaves the link off as well.
    EXPECT_FALSE(FindDataRecord(contacts, "KundenNummer", "K9"));
    // The empty filter and the index "KundenNummer" restore the master source. The contacts then
    // show only the one for K2, which is still the current address.
    CancelFilter(contacts, QString(), "KundenNummer");
    EXPECT_EQ(GetMasterSource(contacts), dbm->DS_Adressen);
    EXPECT_EQ(names(contacts), QStringList({"Kontakt K2"}));

    EXPECT_FALSE(FindDataRecord(contacts, "GibtEsNicht", "K1"));
    ASSERT_EQ(folder->boxes(2008).size(), 1);
    EXPECT_TRUE(folder->boxes(2008).first().text().contains("FindDataRecord<1>"));
    // locatedataSet reports an unknown field the same way, adding a second box with id 2008.
    EXPECT_FALSE(locatedataSet(adr, "Fehlt", {"x"}));
    EXPECT_EQ(folder->boxes(2008).size(), 2);
}

TEST_P(Navigation, FiltersRangesAndCounts)
{
    Table *adr = dbm->Adressen;
    // 'bern' matches both "Bern" rows, so the filter compares without regard to case. The last
    // argument sets the index that orders the result.
    EXPECT_TRUE(ApplyFilter(adr, "Ort = 'bern'", "Name"));
    EXPECT_EQ(names(adr), QStringList({"Muster", "Zeller"}));
    // For a table the description is the index field name upper-cased, and IsIndexName ignores
    // case. Ort has no index.
    EXPECT_EQ(GetIndexDescription(adr), "NAME");
    EXPECT_TRUE(IsIndexName(adr, "kundennummer"));
    EXPECT_FALSE(IsIndexName(adr, "Ort"));

    // An empty filter with a start value searches the index field for the prefix.
    EXPECT_TRUE(ApplyFilter(adr, "", "Name", false, true, true, "mü"));
    EXPECT_EQ(names(adr), QStringList({"mühle", "Müller"}));
    // Start "K" and end "N" give only a range, so the call returns false. Zeller sorts after "N"
    // and drops out.
    EXPECT_FALSE(ApplyFilter(adr, "", "Name", false, true, true, "K", "N")); // a range, no filter
    EXPECT_EQ(names(adr), QStringList({"mühle", "Müller", "Muster"}));

    // A filter with a syntax error returns false, shows a box naming ApplyFilter and leaves the
    // table unfiltered.
    EXPECT_FALSE(ApplyFilter(adr, "Ort = = 'x'", "Name"));
    ASSERT_EQ(folder->boxes(2008).size(), 1);
    EXPECT_TRUE(folder->boxes(2008).first().text().contains("ApplyFilter"));
    EXPECT_FALSE(adr->filtered());

    CancelFilter(adr, "Name");
    EXPECT_EQ(GetRecordCount(adr), 4);
    EXPECT_EQ(CountFiltered(adr, "Ort = 'Bern'", "KundenNummer"), 2);
    EXPECT_FALSE(adr->filtered()); // counted on a copy
    EXPECT_EQ(adr->indexFieldNames(), "Name");

    // With an empty end value the end is padded, so every name beginning with M in any case stays
    // in range.
    SetRange(adr, "Name", {"M"}, {});
    EXPECT_EQ(names(adr), QStringList({"mühle", "Müller", "Muster"}));
    SetRange(adr, "Name", {"Mul"}, {}, false); // without the padded end: only that value
    EXPECT_TRUE(names(adr).isEmpty());
    CancelFilter(adr, "Name");

    // On an opened query the filter narrows the result. The index description is the ORDER BY
    // column as quoted in the SQL, upper-cased.
    Query query(*dbm->MainDatabase());
    query.setSqlText("SELECT * FROM \"Adressen\" ORDER BY \"Name\"");
    query.open();
    EXPECT_TRUE(ApplyFilter(&query, "Ort = 'Basel'"));
    EXPECT_EQ(names(&query), QStringList({"Müller"}));
    EXPECT_EQ(GetIndexDescription(&query), "\"NAME\"");
    // For a query the second argument of CancelFilter is a new SQL text, which is opened in place
    // of the old one.
    CancelFilter(&query, "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Thun'");
    EXPECT_EQ(names(&query), QStringList({"mühle"}));
}

TEST_P(Navigation, MasterLinksAreSetSwappedAndKept)
{
    Table *prices = dbm->Sonderpreisliste;
    // SetMasterLink returns the master source that was set before the call. Null and an empty
    // field string remove the link, so the table's declared link to DS_Adressen is returned here.
    DataSource *previous = SetMasterLink(prices, nullptr, QString());
    EXPECT_EQ(previous, dbm->DS_Adressen);
    EXPECT_EQ(GetMasterSource(prices), nullptr);
    EXPECT_EQ(SetMasterLink(prices, dbm->DS_Adressen, "Kundennummer,KundenNummer"), nullptr);
    EXPECT_EQ(prices->indexName(), "KundenNummer");
    EXPECT_EQ(GetMasterFields(prices), "Kundennummer");
    // The same source and index again change nothing.
    EXPECT_EQ(SetMasterLink(prices, dbm->DS_Adressen, "Kundennummer,KundenNummer"), dbm->DS_Adressen);

    // Changes the data set behind the master source and returns the one it replaced. Swapping back
    // restores the declared link for the next check.
    DataSet *before = SwapMasterDataSet(prices, dbm->Verkauf);
    EXPECT_EQ(before, dbm->Adressen);
    EXPECT_EQ(GetMasterDataSet(prices), dbm->Verkauf);
    SwapMasterDataSet(prices, before);
    // Finds the table by name and, with null and an empty field string, returns the master source
    // it had, which is DS_Adressen again after the swap back.
    EXPECT_EQ(LinkTableToMaster(dbm->MainDatabase(), "Sonderpreisliste", nullptr, QString()), dbm->DS_Adressen);
    // None of the link calls reported a failure.
    EXPECT_TRUE(folder->boxes(2008).isEmpty());
}

} // namespace

ORVO_ON_BOTH_ENGINES(Navigation);
