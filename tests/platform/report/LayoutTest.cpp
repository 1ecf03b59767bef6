// Page layout of lists, master/detail runs, groups, growing bands and page breaks,
// compared as page dumps (drawing primitives as text).
#include "ReportTestKit.h"
#include "platform/report/ValueFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// Collects a page's texts in item order, one entry per text item with its lines joined by '|', so
// a test can find a whole rendered memo with contains(). Boxes, lines and images are skipped.
QStringList TextsOf(const PreparedPage &page)
{
    QStringList out;
    for (const PageItem &item : page.items)
        if (const auto *t = std::get_if<TextItem>(&item.data))
            out << t->lines.join(QLatin1Char('|'));
    return out;
}

// Each layout test starts with a report that uses Swiss number formats and has one page from
// SmallPage; the test then adds its own bands and data.
class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.formats = SwissFormats();
        page = SmallPage(report);
    }

    Report report;
    // Set in SetUp before every test body, so the tests use it without a null check.
    ReportPage *page = nullptr;
};

} // namespace

// Fourteen articles: the third costs 1234.5 and the others i * 10.25. pageOne assumes the first
// nine rows fit on page one. The column footer must show that sum on page one and the rest on page
// two, while the summary totals all fourteen rows.
TEST_F(LayoutTest, ListOverTwoPagesWithPageSums)
{
    MemoryDataSet artikel(QStringLiteral("Artikel"), {"Name", "Preis"});
    double pageOne = 0, total = 0;
    for (int i = 1; i <= 14; ++i) {
        // At 1234.5, the third price needs a thousands separator, so the %0.2n output with
        // apostrophes is exercised inside the list.
        const double price = i == 3 ? 1234.5 : i * 10.25;
        artikel.addRow({QStringLiteral("Tee %1").arg(i), price});
        total += price;
        if (i <= 9)
            pageOne += price;
    }
    report.addDataSet(&artikel);
    AddMemo(*AddBand(*page, ReportBand::PageHeader, "Kopf", 8), "Titel", "Artikelliste", {0, 0, 60, 6})->fontBold = true;
    ReportBand *header = AddBand(*page, ReportBand::ColumnHeader, "Spalten", 6);
    AddMemo(*header, "KopfName", "Artikel", {0, 0, 60, 5})->frame = ReportView::BottomLine;
    AddMemo(*header, "KopfPreis", "Preis", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    ReportBand *rows = AddBand(*page, ReportBand::MasterData, "Zeilen", 6, "Artikel");
    AddMemo(*rows, "Name", "[Line#]. [<Artikel.\"Name\">]", {0, 0, 60, 5});
    AddMemo(*rows, "Preis", "[<Artikel.\"Preis\"> #N%0.2n]", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    ReportBand *pageSum = AddBand(*page, ReportBand::ColumnFooter, "Seitensumme", 6);
    AddMemo(*pageSum, "SummeText", "Seitensumme", {0, 0, 60, 5});
    // This SUM names no band, and in a column footer it covers only the rows of the current page.
    // The summary's SUM names the band "Zeilen" and covers the whole run.
    AddMemo(*pageSum, "Summe", "[SUM(<Artikel.\"Preis\">) #N%0.2n]", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    ReportBand *summary = AddBand(*page, ReportBand::ReportSummary, "Total", 6);
    AddMemo(*summary, "TotalText", "Total [COUNT(Zeilen)] Artikel", {0, 0, 60, 5});
    AddMemo(*summary, "Total", "[SUM(<Artikel.\"Preis\">, Zeilen) #N%0.2n]", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    // TotalPages# is only known once all pages are laid out, yet the test expects "Seite 2 von 2"
    // in the footer of page two.
    AddMemo(*AddBand(*page, ReportBand::PageFooter, "Fuss", 6), "Seite", "Seite [Page#] von [TotalPages#]", {0, 1, 100, 5});

    // prepare() is run a second time inside the failure message only to print its error text.
    ASSERT_TRUE(report.prepare()) << report.prepare().text.toStdString();
    const PreparedReport &out = report.prepared();
    ASSERT_EQ(out.pages.size(), 2);
    const FormatSettings f = SwissFormats();
    // The expected text comes from FormatNumber with the same format and settings, so the check
    // does not depend on how the sum rounds.
    EXPECT_TRUE(TextsOf(out.pages[0]).contains(FormatNumber(pageOne, "%0.2n", f))) << TextsOf(out.pages[0]).join(", ").toStdString();
    EXPECT_TRUE(TextsOf(out.pages[1]).contains(FormatNumber(total - pageOne, "%0.2n", f)));
    EXPECT_TRUE(TextsOf(out.pages[1]).contains(FormatNumber(total, "%0.2n", f)));
    EXPECT_TRUE(TextsOf(out.pages[1]).contains("Total 14 Artikel"));
    EXPECT_TRUE(TextsOf(out.pages[1]).contains("Seite 2 von 2"));
    ExpectGolden("list-two-pages", out.dump());
}

// Three orders with 2, 12 and 1 positions. Each order starts a new page and resets the page
// numbers. The twelve positions of order 1002 spill onto a second page, which gives the numbering
// 1/1, 1/2, 2/2, 1/1.
TEST_F(LayoutTest, InvoiceRunRestartsPageNumbersPerOrder)
{
    MemoryDataSet orders(QStringLiteral("Auftraege"), {"AuftragNummer", "Name"},
                         {{"1001", "Berger AG"}, {"1002", "Café Lindenhof"}, {"1003", "Tea Room Aare"}});
    MemoryDataSet positions(QStringLiteral("Positionen"), {"AuftragNummer", "Artikel", "Betrag"});
    positions.addRow({"1001", "Sencha", 12.5});
    positions.addRow({"1001", "Assam", 7.5});
    for (int i = 1; i <= 12; ++i)
        positions.addRow({"1002", QStringLiteral("Darjeeling %1").arg(i), 10.0});
    positions.addRow({"1003", "Rooibos", 9.9});
    report.addDataSet(&orders);
    report.addDataSet(&positions);

    ReportBand *order = AddBand(*page, ReportBand::MasterData, "Auftrag", 12, "Auftraege");
    order->startNewPage = true;
    order->resetPageNumbers = true;
    // "[Auftraege.Name]" without angle brackets is the dotted field form and prints the same as
    // the bracketed one.
    AddMemo(*order, "Kopf", "Rechnung [<Auftraege.\"AuftragNummer\">] an [Auftraege.Name]", {0, 0, 100, 6})->fontBold = true;
    ReportBand *pos = AddBand(*page, ReportBand::DetailData, "Position", 6, "Positionen");
    // masterFields ties each position to the current order by AuftragNummer, so every order lists
    // only its own positions.
    pos->masterFields = "AuftragNummer";
    AddMemo(*pos, "Artikel", "[<Positionen.\"Artikel\">]", {0, 0, 60, 5});
    AddMemo(*pos, "Betrag", "[<Positionen.\"Betrag\"> #N%0.2f]", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    ReportBand *sum = AddBand(*page, ReportBand::DataFooter, "Summe", 6);
    // The footer is bound to the "Position" band, so its SUM covers the positions of one order:
    // 12.5 + 7.5 = 20.00 for 1001 and 12 × 10.0 = 120.00 for 1002.
    sum->dataBand = "Position";
    AddMemo(*sum, "Total", "Total CHF [SUM(<Positionen.\"Betrag\">) #N%0.2f]", {0, 0, 100, 5})->hAlign = Memo::AlignRight;
    AddMemo(*AddBand(*page, ReportBand::PageFooter, "Fuss", 6), "Seite",
            "Rechnung [<Auftraege.\"AuftragNummer\">], Seite [Page#] von [TotalPages#]", {0, 1, 100, 5});

    ASSERT_TRUE(report.prepare());
    const PreparedReport &out = report.prepared();
    ASSERT_EQ(out.pages.size(), 4);
    // PageNumbering gives "page/total" for each prepared page, with both numbers counted within
    // one order's run.
    EXPECT_EQ(PageNumbering(out), QStringList({"1/1", "1/2", "2/2", "1/1"}));
    EXPECT_TRUE(TextsOf(out.pages[0]).contains("Total CHF 20.00"));
    EXPECT_TRUE(TextsOf(out.pages[2]).contains("Total CHF 120.00"));
    // Each page footer names the invoice of its page, also where the next invoice was already read.
    EXPECT_TRUE(TextsOf(out.pages[0]).contains("Rechnung 1001, Seite 1 von 1"));
    EXPECT_TRUE(TextsOf(out.pages[2]).contains("Rechnung 1002, Seite 2 von 2"));
    EXPECT_TRUE(TextsOf(out.pages[3]).contains("Rechnung 1003, Seite 1 von 1"));
    EXPECT_TRUE(TextsOf(out.pages[3]).contains("Total CHF 9.90"));
    ExpectGolden("invoice-run", out.dump());
}

// Groups on two levels, country and town, each with its own footer. The two conditions use the
// angle-bracket and the bracketed dot form of a field.
TEST_F(LayoutTest, GroupsWithFootersAndCounts)
{
    MemoryDataSet kunden(QStringLiteral("Kunden"), {"Land", "Ort", "Name", "Umsatz"},
                         {{"CH", "Bern", "Aebi", 100.0},
                          {"CH", "Bern", "Berger", 50.0},
                          {"CH", "Thun", "Christen", 25.0},
                          {"DE", "Berlin", "Dietrich", 80.0},
                          {"DE", "Berlin", "Engel", 20.0}});
    report.addDataSet(&kunden);
    // The checks read only the first page, so every group and footer must land on it.
    page->paperHeight = 160;
    ReportBand *land = AddBand(*page, ReportBand::GroupHeader, "LandKopf", 7);
    land->condition = "<Kunden.\"Land\">";
    AddMemo(*land, "Land", "Land [<Kunden.\"Land\">]", {0, 0, 100, 6})->fontBold = true;
    ReportBand *ort = AddBand(*page, ReportBand::GroupHeader, "OrtKopf", 6);
    ort->condition = "[Kunden.Ort]";
    AddMemo(*ort, "Ort", "[<Kunden.\"Ort\">]", {5, 0, 95, 5})->fontItalic = true;
    ReportBand *rows = AddBand(*page, ReportBand::MasterData, "Kunde", 5, "Kunden");
    AddMemo(*rows, "Name", "[<Kunden.\"Name\">]", {10, 0, 50, 5});
    AddMemo(*rows, "Umsatz", "[<Kunden.\"Umsatz\"> #N%0.2f]", {60, 0, 40, 5})->hAlign = Memo::AlignRight;
    // COUNT() without arguments counts the rows of the group being closed: 2 in Bern, 1 in Thun
    // and 2 in Berlin.
    AddMemo(*AddBand(*page, ReportBand::GroupFooter, "OrtFuss", 6), "OrtSumme",
            "[<Kunden.\"Ort\">]: [COUNT()] Kunden, [SUM(<Kunden.\"Umsatz\">) #N%0.2f]", {10, 0, 90, 5})->hAlign = Memo::AlignRight;
    // For CH: 100 + 50 + 25 = 175, an average of 175 / 3 = 58.33 and a maximum of 100. For DE: 80
    // + 20 = 100, an average of 50 and a maximum of 80.
    AddMemo(*AddBand(*page, ReportBand::GroupFooter, "LandFuss", 7), "LandSumme",
            "Land: [SUM(<Kunden.\"Umsatz\">) #N%0.2f], Mittel [AVG(<Kunden.\"Umsatz\">) #N%0.2f], höchster [MAX(<Kunden.\"Umsatz\">) #N%0.2f]",
            {0, 0, 100, 6})->hAlign = Memo::AlignRight;

    ASSERT_TRUE(report.prepare());
    const QStringList texts = TextsOf(report.prepared().pages.at(0));
    // Footers show the group they close, though the next row is current when they print.
    EXPECT_EQ(texts.filter("Kunden,"), QStringList({"Bern: 2 Kunden, 150.00", "Thun: 1 Kunden, 25.00", "Berlin: 2 Kunden, 100.00"}));
    EXPECT_EQ(texts.filter("Land:"),
              QStringList({"Land: 175.00, Mittel 58.33, höchster 100.00", "Land: 100.00, Mittel 50.00, höchster 80.00"}));
    ExpectGolden("groups", report.prepared().dump());
}

// The text memo grows with its content, the memo below it must move down, the side line stretches
// to the final band height, and the summary may be split across pages.
TEST_F(LayoutTest, GrowingBandsPushObjectsAndBreakPages)
{
    const QString longText = QStringLiteral("Ein Schwarztee aus den Hochlagen, kräftig und malzig, mit einer feinen Note von "
                                            "Honig. Ziehzeit drei bis vier Minuten mit sprudelnd kochendem Wasser.");
    MemoryDataSet tees(QStringLiteral("Tees"), {"Name", "Text"},
                       {{"Assam", longText}, {"Ceylon", "Kurz."}, {"Darjeeling", longText + " " + longText}, {"Yunnan", longText}});
    report.addDataSet(&tees);
    ReportBand *rows = AddBand(*page, ReportBand::MasterData, "Tee", 12, "Tees");
    AddMemo(*rows, "Name", "[<Tees.\"Name\">]", {0, 0, 30, 5})->fontBold = true;
    Memo *text = AddMemo(*rows, "Text", "[<Tees.\"Text\">]", {30, 0, 70, 5});
    text->canGrow = true;
    // "Darunter" starts at y 6, just below the text's nominal height of 5, so any growth of "Text"
    // has to push it down.
    AddMemo(*rows, "Darunter", "unter dem Text", {30, 6, 70, 5})->fontItalic = true;
    Line *rule = AddObject<Line>(*rows, "Trennlinie", {0, 11.5, 100, 0});
    rule->frameColor = Qt::gray;
    Line *side = AddObject<Line>(*rows, "Rand", {102, 0, 0, 12});
    side->stretchToBand = true;
    ReportBand *notes = AddBand(*page, ReportBand::ReportSummary, "Hinweise", 10);
    notes->allowSplit = true;
    // Six copies of the long text, one per line, make the summary taller than a page. allowSplit
    // lets it be divided over pages, and the test expects at least three pages.
    Memo *note = AddMemo(*notes, "Hinweis", QStringList(6, longText).join("\n"), {0, 0, 100, 10});
    note->canGrow = true;
    note->fontSize = 9;

    ASSERT_TRUE(report.prepare());
    const PreparedReport &out = report.prepared();
    ASSERT_GE(out.pages.size(), 3);
    // The object under the grown text moved down with it, and the next row starts below both.
    double textBottom = 0, belowTop = 0;
    // Only the first item of each name is kept, which is the first row at the top of page one.
    for (const PageItem &item : out.pages[0].items)
        if (const auto *t = std::get_if<TextItem>(&item.data)) {
            if (item.objectName == "Text" && textBottom == 0)
                textBottom = t->rect.bottom();
            if (item.objectName == "Darunter" && belowTop == 0)
                belowTop = t->rect.top();
        }
    EXPECT_GT(textBottom, 10 + 6);
    EXPECT_GT(belowTop, textBottom);
    ExpectGolden("grow-and-breaks", out.dump());
}

// Two label columns with a gap of 4. Rows fill left to right and then move down one band height.
TEST_F(LayoutTest, LabelColumnsFillRowsFromLeftToRight)
{
    MemoryDataSet adressen(QStringLiteral("Adressen"), {"Name"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    report.addDataSet(&adressen);
    page->columns = 2;
    page->columnGap = 4;
    ReportBand *label = AddBand(*page, ReportBand::MasterData, "Masterdata1", 20, "Adressen");
    AddMemo(*label, "Memo1", "[Adressen.Name]", {0, 0, 40, 5});
    ASSERT_TRUE(report.prepare());
    QList<QPointF> places;
    for (const PageItem &item : report.prepared().pages.at(0).items)
        places << std::get<TextItem>(item.data).rect.topLeft();
    // Column width (100 - 4) / 2 = 48: second column at 10 + 48 + 4.
    ASSERT_EQ(places.size(), 5);
    // A and C share the left column, and B lies 52 to the right of A. C is one band height (20)
    // below A and E two heights (40) below.
    EXPECT_DOUBLE_EQ(places[0].x(), places[2].x());
    EXPECT_NEAR(places[1].x() - places[0].x(), 52, 0.001);
    EXPECT_NEAR(places[2].y() - places[0].y(), 20, 0.001);
    EXPECT_NEAR(places[4].y() - places[0].y(), 40, 0.001);
}

TEST_F(LayoutTest, MemoOptionsShapeTheirText)
{
    // Aebi has an empty Zusatz and a zero amount. Berger has both filled, and his amount of 1500
    // exceeds 1000.
    MemoryDataSet rows(QStringLiteral("Zeilen"), {"Name", "Zusatz", "Betrag"}, {{"Aebi", "", 0.0}, {"Berger", "c/o Post", 1500.0}});
    report.addDataSet(&rows);
    ReportBand *band = AddBand(*page, ReportBand::MasterData, "Zeile", 18, "Zeilen");
    AddMemo(*band, "Name", "[Zeilen.Name]", {0, 0, 40, 5});
    Memo *extra = AddMemo(*band, "Zusatz", "[Zeilen.Zusatz]", {0, 5, 40, 5});
    extra->canShrink = true; // an empty line gives its place to the one below
    AddMemo(*band, "Ort", "Bern", {0, 10, 40, 5});
    Memo *amount = AddMemo(*band, "Betrag", "[Zeilen.Betrag]", {50, 0, 40, 5});
    // hideZeros blanks Aebi's 0.0, so only Berger's amount prints, in the display format, as
    // "1'500.00".
    amount->hideZeros = true;
    amount->displayFormat = "#N%0.2n";
    // The condition is evaluated for each row. Only Berger's 1500 > 1000 holds, so exactly one
    // fill box with the highlight color appears.
    amount->highlightCondition = "<Zeilen.\"Betrag\"> > 1000";
    amount->highlightColor = QColor("#ffdddd");
    Memo *raw = AddMemo(*band, "Roh", "[kein Ausdruck]", {50, 5, 40, 5});
    // With expressions off, the brackets print literally, once for each of the two rows.
    raw->allowExpressions = false;

    const ReportResult prepared = report.prepare();
    ASSERT_TRUE(prepared) << prepared.text.toStdString();
    QHash<QString, QList<QRectF>> places;
    QHash<QString, QStringList> texts;
    QList<QColor> fills;
    for (const PageItem &item : report.prepared().pages.at(0).items) {
        if (const auto *t = std::get_if<TextItem>(&item.data)) {
            places[item.objectName] << t->rect;
            texts[item.objectName] << t->lines.join('|');
        } else if (const auto *b = std::get_if<BoxItem>(&item.data)) {
            fills << b->fill;
        }
    }
    EXPECT_EQ(texts["Betrag"], QStringList({"1'500.00"})); // zero hidden, display format used
    EXPECT_EQ(texts["Roh"], QStringList({"[kein Ausdruck]", "[kein Ausdruck]"}));
    EXPECT_EQ(fills, QList<QColor>({QColor("#ffdddd")}));
    ASSERT_EQ(places["Ort"].size(), 2);
    // First row: the empty second line shrank away, "Bern" moved up by its height.
    EXPECT_NEAR(places["Ort"][0].top() - places["Name"][0].top(), 5, 0.01);
    // Zusatz appears only once: the shrunk empty memo of the first row produces no text item at
    // all.
    ASSERT_EQ(places["Zusatz"].size(), 1);
    // In the second row Zusatz keeps its line, so Ort stays about 10 below Name instead of moving
    // up.
    EXPECT_GT(places["Ort"][1].top() - places["Name"][1].top(), 9); // shrunk to its one line
    EXPECT_GE(places["Ort"][1].top(), places["Zusatz"][0].bottom());
}

// Pictures come from three sources: a file name taken from the data, embedded data, and the page
// background. The 40×20 logo is saved as tee.png, and a 10×10 PNG copy is used both for the
// background and for the Logo object.
TEST_F(LayoutTest, PicturesFromTheReportFromFilesAndAsBackground)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(dir.filePath("tee.png")));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    logo.scaled(10, 10).save(&png, "PNG");
    page->backgroundPicture = png.data();
    // Bericht.FR3 is never written; only its folder is used to find "tee.png".
    report.fileName = dir.filePath("Bericht.FR3"); // pictures without a folder are next to the report
    MemoryDataSet rows(QStringLiteral("Artikel"), {"Bild"}, {{"tee.png"}, {"fehlt.png"}});
    report.addDataSet(&rows);
    ReportBand *band = AddBand(*page, ReportBand::MasterData, "Zeile", 20, "Artikel");
    AddObject<Picture>(*band, "Foto", {0, 0, 30, 30})->fileName = "[<Artikel.\"Bild\">]";
    AddObject<Picture>(*band, "Logo", {40, 0, 20, 10})->data = png.data();

    ASSERT_TRUE(report.prepare());
    QStringList images;
    // The background comes first and is named after the page. The second row's fehlt.png gives no
    // Foto item, so Logo appears twice and Foto once.
    for (const PageItem &item : report.prepared().pages.at(0).items)
        if (const auto *i = std::get_if<ImageItem>(&item.data))
            images << QStringLiteral("%1 %2x%3").arg(item.objectName).arg(i->image.width()).arg(i->image.height());
    // The background fills the page; a missing file prints nothing.
    EXPECT_EQ(images, QStringList({"Page1 10x10", "Foto 40x20", "Logo 10x10", "Logo 10x10"}));
}
