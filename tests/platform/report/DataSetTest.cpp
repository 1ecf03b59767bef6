// Report data over the dataset layer (both engines): master/detail through the layer's links,
// walks over selected rows through first/next hooks, ranges, and tables left open.
#include "tests/platform/TestTables.h"
#include "ReportTestKit.h"
#include "platform/report/DbReportDataSet.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::report;
using namespace orvo::test;

namespace {

// Each engine run gets customers K1 to K4 under the KundenNummer index and three positions, plus a
// report whose one master band prints the name of each record of the data set "Kunden".
class ReportDataTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        db().createTable(PositionenDef());
        // The tables are held by the fixture so they outlive SetUpDatabase and stay open into each
        // test.
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        kunden->setIndexName(QStringLiteral("KundenNummer"));
        kunden->open();
        AddKunde(*kunden, "K1", "Aebi");
        AddKunde(*kunden, "K2", "Berger");
        AddKunde(*kunden, "K3", "Christen");
        AddKunde(*kunden, "K4", "Dietrich");
        positionen = std::make_unique<Table>(db(), QStringLiteral("Positionen"));
        positionen->open();
        for (const char *row : {"K1:Sencha", "K1:Assam", "K3:Oolong"}) {
            positionen->append();
            // A row like "K1:Sencha" is split at the colon: section 0 gives the customer number
            // "K1", section 1 gives the article "Sencha".
            positionen->fieldByName("KundenNummer").setValue(QString::fromUtf8(row).section(':', 0, 0));
            positionen->fieldByName("Artikel").setValue(QString::fromUtf8(row).section(':', 1));
            positionen->post();
        }
        // kundenData starts with no dataset; each test attaches kunden through setDataSet before
        // calling prepare.
        report.addDataSet(&kundenData);
        ReportBand *band = AddBand(*report.addPage(), ReportBand::MasterData, "Kunde", 6, "Kunden");
        AddMemo(*band, "Name", "[Kunden.Name]", {0, 0, 60, 5});
    }

    // Each item's lines are joined with '|', so a one-line memo yields its text unchanged, in page
    // order.
    QStringList texts() const
    {
        QStringList out;
        for (const PreparedPage &page : report.prepared().pages)
            for (const PageItem &item : page.items)
                out << std::get<TextItem>(item.data).lines.join('|');
        return out;
    }

    std::unique_ptr<Table> kunden, positionen;
    DbReportDataSet kundenData{"Kunden", nullptr};
    Report report;
};

} // namespace

TEST_P(ReportDataTest, DetailsFollowTheLayersMasterLinkAndTablesStayOpen)
{
    kundenData.setDataSet(kunden.get());
    DataSource source(kunden.get());
    positionen->setIndexName(QStringLiteral("KundenNummer"));
    // Positions follow the current customer: Kundennummer of the master is matched through the
    // detail's KundenNummer index.
    positionen->setMasterFields(QStringLiteral("Kundennummer"));
    positionen->setMasterSource(&source);
    // The table is closed so that the report's walk has to open it; the checks below show it is
    // still active afterwards.
    positionen->close(); // a walk opens it
    DbReportDataSet positionenData("Positionen", positionen.get());
    report.addDataSet(&positionenData);
    ReportBand *detail = AddBand(*report.pages().first(), ReportBand::DetailData, "Position", 5, "Positionen");
    AddMemo(*detail, "Artikel", "- [<Positionen.\"Artikel\">]", {5, 0, 60, 5});

    ASSERT_TRUE(report.prepare()) << report.prepare().text.toStdString();
    // Berger and Dietrich have no positions, so no detail lines follow them.
    EXPECT_EQ(texts(), QStringList({"Aebi", "- Sencha", "- Assam", "Berger", "Christen", "- Oolong", "Dietrich"}));
    EXPECT_TRUE(kunden->isActive());
    EXPECT_TRUE(positionen->isActive());
}

TEST_P(ReportDataTest, HooksWalkTheSelectedRowsOnly)
{
    kundenData.setDataSet(kunden.get());
    QList<Bookmark> selected;
    kunden->first();
    kunden->next();
    // First plus one next lands on the second record (Berger); two more nexts land on the fourth
    // (Dietrich).
    selected << kunden->bookmark();
    kunden->next();
    kunden->next();
    selected << kunden->bookmark();
    // The range stops after two records, and the hooks jump to the bookmark at recNo instead of
    // moving the cursor: recNo 0 gives Berger, 1 gives Dietrich.
    kundenData.rangeEnd = ReportDataSet::RangeEnd::Count;
    kundenData.rangeEndCount = int(selected.size());
    auto go = [&](ReportDataSet &ds) { kunden->gotoBookmark(selected.at(ds.recNo())); };
    kundenData.onFirst = go;
    kundenData.onNext = go;
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(texts(), QStringList({"Berger", "Dietrich"}));

    // Only the current row.
    kundenData.resetRange();
    kunden->first();
    kunden->next();
    // The cursor stands on the third record, Christen, which the Current range begin and end print
    // alone.
    kunden->next();
    kundenData.rangeBegin = ReportDataSet::RangeBegin::Current;
    kundenData.rangeEnd = ReportDataSet::RangeEnd::Current;
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(texts(), QStringList({"Christen"}));

    // A disabled or removed set is not found, as if it had no such name.
    kundenData.resetRange();
    kundenData.enabled = false;
    // The master band still names "Kunden", so prepare fails with a data error whether the set is
    // disabled or removed.
    EXPECT_EQ(report.prepare().kind, ErrorKind::Data);
    kundenData.enabled = true;
    report.removeDataSet(&kundenData);
    EXPECT_EQ(report.prepare().kind, ErrorKind::Data);
}

ORVO_ON_BOTH_ENGINES(ReportDataTest);

TEST(MemoryDataTest, LinksFilterDetailRowsWithoutRegardToCase)
{
    Report report;
    MemoryDataSet orders("Auftrag", {"Nr"}, {{"a1"}, {"A2"}});
    MemoryDataSet lines("Zeile", {"Auftrag", "Text"}, {{"A1", "x"}, {"a2", "y"}, {"A1", "z"}});
    report.addDataSet(&orders);
    report.addDataSet(&lines);
    ReportPage *page = report.addPage();
    AddMemo(*AddBand(*page, ReportBand::MasterData, "A", 5, "Auftrag"), "Nr", "[Auftrag.Nr]", {0, 0, 20, 5});
    ReportBand *detail = AddBand(*page, ReportBand::DetailData, "Z", 5, "Zeile");
    // Detail field Auftrag is matched to master field Nr ignoring case: "a1" takes the "A1" lines
    // x and z, "A2" takes y.
    detail->masterFields = "Auftrag=Nr";
    AddMemo(*detail, "T", "[Zeile.Text]", {0, 0, 20, 5});
    ASSERT_TRUE(report.prepare());
    QStringList out;
    for (const PageItem &item : report.prepared().pages.at(0).items)
        out << std::get<TextItem>(item.data).lines.first();
    EXPECT_EQ(out, QStringList({"a1", "x", "z", "A2", "y"}));
}
