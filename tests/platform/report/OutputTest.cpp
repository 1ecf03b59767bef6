// Exports and printing of prepared pages: PDF text read back, text and CSV files, pictures,
// page ranges, unknown formats, print jobs on a PDF printer and the choice of the printer.
#include "ReportTestKit.h"
#include "platform/report/PageRange.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPrint.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// Three pages: "Seite n" and a few lines with umlauts and a price each.
class OutputTest : public ::testing::Test
{
protected:
    // Twelve rows of 8 on a page from SmallPage(report, 60) prepare to exactly three pages. Each
    // test exports or prints parts of this one prepared result.
    void SetUp() override
    {
        report.formats = SwissFormats();
        report.setName("Liste");
        ReportPage *page = SmallPage(report, 60);
        report.addDataSet(&rows);
        for (int i = 1; i <= 12; ++i)
            rows.addRow({QStringLiteral("Grüntee Nr. %1").arg(i), i * 1.5});
        ReportBand *band = AddBand(*page, ReportBand::MasterData, "Zeile", 8, "Daten");
        AddMemo(*band, "Name", "[<Daten.\"Name\">]", {0, 0, 60, 5});
        AddMemo(*band, "Preis", "[<Daten.\"Preis\"> #N%0.2f]", {60, 0, 30, 5})->hAlign = Memo::AlignRight;
        ReportBand *footer = AddBand(*page, ReportBand::PageFooter, "Fuss", 6);
        AddMemo(*footer, "Seite", "Seite [Page#]", {0, 0, 40, 5});
        AddMemo(*footer, "Entwurf", "ENTWURF", {50, 0, 40, 5})->printable = false; // preview only
        ASSERT_TRUE(report.prepare());
        ASSERT_EQ(report.prepared().pages.size(), 3);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // rows is declared before report, so report is destroyed first and the data set it was given
    // stays alive as long as report does.
    MemoryDataSet rows{"Daten", {"Name", "Preis"}};
    Report report;
};

// Splits text extracted from a PDF into pages at form feeds, dropping empty pieces.
QStringList PageTexts(const QString &pdfText)
{
    return pdfText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(OutputTest, PdfTextReadsBack)
{
    // The options are format, target path and page range, so only pages 2 and 3 are written. On
    // success, r.data holds the written path.
    const ReportResult r = report.exportTo({"pdf", path("liste.pdf"), "2-3"});
    ASSERT_TRUE(r) << r.text.toStdString();
    EXPECT_EQ(r.data, path("liste.pdf"));
    const QStringList pages = PageTexts(PdfText(path("liste.pdf")));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Seite 2"));
    EXPECT_TRUE(pages[0].contains("Grüntee Nr. 6"));
    EXPECT_TRUE(pages[1].contains("Grüntee Nr. 12"));
    EXPECT_TRUE(pages[1].contains("18.00"));
    EXPECT_FALSE(pages[1].contains("ENTWURF")); // shown in the preview, not in output
    // Every font is embedded (the column "emb" of pdffonts).
    const QString fonts = RunTool("pdffonts", {path("liste.pdf")});
    // The first two lines of the pdffonts output are its header and rule, so mid(2) leaves one
    // line per font.
    const QStringList fontLines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontLines.isEmpty()) << fonts.toStdString();
    for (const QString &line : fontLines)
        EXPECT_TRUE(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$").match(line).hasMatch()) << line.toStdString();
}

TEST_F(OutputTest, TextCsvAndPictures)
{
    // Format names are matched without regard to case, as "TXT", "BMP" and "PDF" show.
    ASSERT_TRUE(report.exportTo({"TXT", path("liste.txt"), "1"}));
    QFile txt(path("liste.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(txt.readAll());
    // Texts keep their columns: a character per 1.9 mm from the page's left edge.
    EXPECT_TRUE(text.startsWith("      Grüntee Nr. 1                  1.50\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("      Seite 1\n")) << text.toStdString();
    // A single exported page contains no form feed.
    EXPECT_FALSE(text.contains('\f'));

    ExportOptions csv{"csv", path("liste.csv"), "3"};
    ASSERT_TRUE(report.exportTo(csv));
    QFile csvFile(path("liste.csv"));
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csvFile.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Page 3 holds rows 9 to 12 and the footer. The memos of one row are joined by ';' and lines
    // end in CRLF. "ENTWURF" is not printable and is absent.
    EXPECT_EQ(lines, QStringList({"Grüntee Nr. 9;13.50", "Grüntee Nr. 10;15.00", "Grüntee Nr. 11;16.50",
                                  "Grüntee Nr. 12;18.00", "Seite 3"}));

    ExportOptions png{"png", path("liste.png"), "1,3"};
    png.dpi = 100;
    const ReportResult r = report.exportTo(png);
    ASSERT_TRUE(r);
    // When several pages are exported as pictures, each page gets its own file with the page
    // number added before the extension. r.data lists the files separated by newlines.
    EXPECT_EQ(r.data.split('\n'), QStringList({path("liste_1.png"), path("liste_3.png")}));
    const QImage page3(path("liste_3.png"));
    EXPECT_EQ(page3.size(), QSize(472, 236)); // 120 x 60 mm at 100 dpi
    EXPECT_TRUE(report.exportTo({"jpg", path("seite.jpg"), "2"}));
    EXPECT_TRUE(QFileInfo::exists(path("seite.jpg")));
    EXPECT_TRUE(report.exportTo({"BMP", path("seite.bmp"), "2"}));
    EXPECT_TRUE(QFileInfo::exists(path("seite.bmp")));
}

TEST_F(OutputTest, BadFormatsRangesAndFolders)
{
    // An unknown format fails with UnknownFormat, puts the format name in data and writes no file.
    ReportResult r = report.exportTo({"XLS", path("liste.xls"), {}});
    EXPECT_EQ(r.kind, ErrorKind::UnknownFormat);
    EXPECT_EQ(r.data, "XLS");
    EXPECT_FALSE(QFileInfo::exists(path("liste.xls")));
    // The report has three pages, so a range starting at 7 fails with PageRange. A missing folder
    // fails with Export.
    r = report.exportTo({"PDF", path("liste.pdf"), "7-9"});
    EXPECT_EQ(r.kind, ErrorKind::PageRange);
    r = report.exportTo({"PDF", path("fehlt/liste.pdf"), {}});
    EXPECT_EQ(r.kind, ErrorKind::Export);

    struct RangeCase
    {
        const char *text;
        QList<int> pages;
        bool ok;
    };
    // Page ranges are 1-based text and become 0-based indices for five pages. Empty means all
    // pages, "4-" runs to the end and "-2" starts at the first page. "3-9" is cut at the last
    // page, while "2-1", "x" and "6" are rejected.
    const RangeCase cases[] = {{"", {0, 1, 2, 3, 4}, true}, {"2", {1}, true},   {"1,3-4", {0, 2, 3}, true},
                               {"4-", {3, 4}, true},          {"-2", {0, 1}, true}, {"3-9", {2, 3, 4}, true},
                               {"2-1", {}, false},            {"x", {}, false},     {"6", {}, false}};
    for (const RangeCase &c : cases) {
        QList<int> pages;
        QString error;
        EXPECT_EQ(ParsePageRange(c.text, 5, pages, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(pages, c.pages) << c.text;
        }
    }
}

TEST_F(OutputTest, PrintJobsOnAPdfPrinterWithCopiesAndRanges)
{
    PrintOptions options;
    options.outputFile = path("druck.pdf");
    options.copies = 2;
    options.pageRange = "2-3";
    ASSERT_TRUE(report.print(options));
    QStringList pages = PageTexts(PdfText(path("druck.pdf")));
    ASSERT_EQ(pages.size(), 4);
    auto pageNos = [](const QStringList &texts) {
        QStringList out;
        for (const QString &t : texts)
            out << QRegularExpression("Seite (\\d)").match(t).captured(1);
        return out;
    };
    EXPECT_EQ(pageNos(pages), QStringList({"2", "3", "2", "3"})); // collated copies

    options.collate = false;
    options.outputFile = path("druck2.pdf");
    ASSERT_TRUE(report.print(options));
    EXPECT_EQ(pageNos(PageTexts(PdfText(path("druck2.pdf")))), QStringList({"2", "2", "3", "3"}));

    // The dialog may change the range or cancel the job.
    options.showDialog = true;
    options.outputFile = path("druck3.pdf");
    options.copies = 1;
    // The dialog callback gets the QPrinter. setFromTo(1, 1) replaces the range "2-3", so only
    // page 1 is printed.
    options.dialog = [](QPrinter &printer) {
        printer.setFromTo(1, 1);
        return true;
    };
    ASSERT_TRUE(report.print(options));
    EXPECT_EQ(pageNos(PageTexts(PdfText(path("druck3.pdf")))), QStringList({"1"}));
    // A dialog that returns false cancels the job, which is reported as ErrorKind::Print.
    options.dialog = [](QPrinter &) { return false; };
    EXPECT_EQ(report.print(options).kind, ErrorKind::Print);
}

// The first name is matched against the installed list in any case and returned in its installed
// spelling. If it is not installed, the second name is used when it is installed. Otherwise the
// last argument is returned.
TEST(PrinterChoiceTest, StoredPrinterWinsWhenInstalled)
{
    const QStringList installed{"Buero-Laser", "Etiketten"};
    EXPECT_EQ(ChoosePrinter("buero-laser", "Etiketten", installed, "Standard"), "Buero-Laser");
    EXPECT_EQ(ChoosePrinter("Weg", "Etiketten", installed, "Standard"), "Etiketten");
    EXPECT_EQ(ChoosePrinter("Weg", "", installed, "Standard"), "Standard");
    EXPECT_EQ(ChoosePrinter("", " ", installed, "Standard"), "Standard");
}
