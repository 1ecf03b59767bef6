// Report files: our XML read and written back unchanged, files of other programs refused
// with error 1000, the shipped templates, names found without regard to case, deleted files.
#include "ReportTestKit.h"
#include "platform/report/ReportFiles.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// A report with every kind of item and a good share of properties set.
void FillReport(Report &r)
{
    r.setName("Rechnung");
    // The description holds key=value lines that must come back as one string with its line break.
    r.description = "Columns=3\nSizeX=70.5";
    // The script contains <, &&, both kinds of quotes and a tag-like string, so the XML writer has
    // to escape them and the reader has to restore them exactly.
    r.script = "function Start(r) { if (1 < 2 && 'a' != \"b\") Trace('<ok> & fine'); }\n";
    r.printerName = "Büro-Laser";
    r.onBeforePrint = "Start";
    // Category names start with a space; the load test checks that the first category keeps it.
    r.variables.set(" Report Information", "TABLENAME", "Verkauf");
    r.variables.set(" Report Information", "Preview", true);
    r.variables.set(" Einstellung Verkauf", "Satz", 8.1);
    // A leap day checks that a date survives the round trip as a date and not as text.
    r.variables.set(" Einstellung Verkauf", "Stichtag", QDate(2024, 2, 29));
    r.dataSetNames = {"Verkauf", "Verkauf-Artikel"};
    ReportPage *page = r.addPage();
    page->orientation = ReportPage::Landscape;
    page->leftMargin = 12.5;
    page->columns = 2;
    // A 4 by 3 red image is encoded to PNG in memory; the same bytes serve as page background and
    // as the Logo picture, which the load test compares.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    page->backgroundPicture = png.data();
    ReportBand *master = AddBand(*page, ReportBand::MasterData, "Auftrag", 30, "Verkauf");
    master->startNewPage = master->resetPageNumbers = true;
    // The memo text mixes quotes, an umlaut, & and <b>, all of which must be escaped on save and
    // read back unchanged.
    Memo *memo = AddMemo(*master, "Adresse", "[<Verkauf.\"RechnungName\">]\n[Verkauf.RechnungStrasse] \"ä\" & <b>", {20, 5.25, 80, 20});
    memo->fontName = "Liberation Serif";
    memo->fontSize = 11.5;
    memo->fontBold = true;
    memo->hAlign = Memo::AlignJustify;
    // Combined frame flags are written as "LeftLine|BottomLine".
    memo->frame = ReportView::LeftLine | ReportView::BottomLine;
    memo->fillColor = QColor(255, 240, 200, 128);
    memo->displayFormat = "#N%0.2n";
    memo->highlightCondition = "<Verkauf.\"Brutto\"> > 1000";
    memo->onBeforePrint = "Start";
    memo->tag = 7;
    memo->printable = false;
    AddObject<Picture>(*master, "Logo", {150, 2, 30, 15})->data = png.data();
    AddObject<Line>(*master, "Linie", {0, 29, 190, 0})->frameStyle = ReportView::Dash;
    Shape *shape = AddObject<Shape>(*master, "Rahmen", {0, 0, 190, 30});
    shape->shape = Shape::RoundRectangle;
    shape->stretchToBand = true;
    Barcode *code = AddObject<Barcode>(*master, "Code", {100, 5, 30, 30});
    code->symbology = Barcode::QRCode;
    code->errorLevel = Barcode::LevelH;
    code->expression = "[<Verkauf.\"AuftragNummer\">]";
    ReportBand *pos = AddBand(*page, ReportBand::DetailData, "Position", 5, "Verkauf-Artikel");
    pos->masterFields = "AuftragNummer=AuftragNummer";
    ReportBand *group = AddBand(*page, ReportBand::GroupHeader, "Gruppe", 6);
    group->condition = "<Verkauf.\"KundenNummer\">";
    group->dataBand = "Auftrag";
    ReportBand *foot = AddBand(*page, ReportBand::ReportSummary, "Zahlteil", 105);
    foot->printAtBottom = true;
    // The QR bill fills the whole 210 by 105 footer band, which prints at the bottom of the page.
    QrBillObject *bill = AddObject<QrBillObject>(*foot, "QR", {0, 0, 210, 105});
    bill->account = "CH44 3199 9123 0008 8901 2";
    bill->language = QrBillObject::Italian;
    bill->amount = "[<Verkauf.\"Brutto\">]";
}

class FileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &data) const
    {
        QFile f(path(name));
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file closes at the end of the scope, so the data is on disk before a test loads it.
        f.write(data);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileTest, SaveLoadSaveGivesTheSameFile)
{
    Report original;
    FillReport(original);
    ASSERT_TRUE(original.save(path("Rechnung.FR3")));
    QFile file(path("Rechnung.FR3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const QString text = QString::fromUtf8(saved);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvoReport Version=\"1\""));
    // The decimal point must be '.' whatever the locale, so files read the same everywhere.
    EXPECT_TRUE(text.contains("LeftMargin=\"12.5\"")); // '.' also under a German locale
    EXPECT_TRUE(text.contains("FontSize=\"11.5\""));
    // FillReport never sets the top margin, so its default value is left out of the file.
    EXPECT_FALSE(text.contains("TopMargin=")) << "defaults are left out";
    EXPECT_TRUE(text.contains("Frame=\"LeftLine|BottomLine\""));

    Report loaded;
    ASSERT_TRUE(loaded.load(path("Rechnung.FR3")));
    // Saving the loaded report gives the bytes on disk, so every property FillReport set survives
    // a load.
    EXPECT_EQ(loaded.saveToData(), saved);
    EXPECT_EQ(loaded.variables, original.variables);
    EXPECT_EQ(loaded.variables.value("Stichtag").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(loaded.variables.categories().first().name, " Report Information");
    EXPECT_EQ(loaded.dataSetNames, original.dataSetNames);
    EXPECT_EQ(loaded.script, original.script);
    // "ADRESSE" finds the memo named "Adresse", and "qr" below finds "QR".
    auto *memo = qobject_cast<Memo *>(loaded.findItem("ADRESSE")); // names without regard to case
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text, "[<Verkauf.\"RechnungName\">]\n[Verkauf.RechnungStrasse] \"ä\" & <b>");
    EXPECT_EQ(memo->fillColor, QColor(255, 240, 200, 128));
    EXPECT_EQ(memo->hAlign, Memo::AlignJustify);
    EXPECT_FALSE(memo->printable);
    EXPECT_EQ(qobject_cast<Picture *>(loaded.findItem("Logo"))->data, qobject_cast<Picture *>(original.findItem("Logo"))->data);
    EXPECT_EQ(qobject_cast<QrBillObject *>(loaded.findItem("qr"))->language, QrBillObject::Italian);
    // The display name is the file name without its directory.
    EXPECT_EQ(loaded.displayName(), "Rechnung.FR3");
}

TEST_F(FileTest, ForeignAndDamagedFilesAreRefusedWithError1000)
{
    Report report;
    FillReport(report);
    const QByteArray before = report.saveToData();
    // The cases: another program's XML, binary bytes (length 9 given because of the embedded zero
    // bytes), another program's text form, a version 2 file, an unknown band kind, an empty memo
    // element and XML cut off mid-way.
    const struct
    {
        const char *name;
        QByteArray content;
    } files[] = {
        {"Fremd.FR3", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.9\"><TfrxReportPage/></TfrxReport>"},
        {"Binaer.FR3", QByteArray("\x00\x01\x02PK\x03\x04", 9)},
        {"Text.FR3", "object frxReport1: TfrxReport\nend\n"},
        {"Neuer.FR3", "<OrvoReport Version=\"2\"/>"},
        {"Kaputt.FR3", "<OrvoReport Version=\"1\"><Page><Band Kind=\"Unbekannt\"/></Page></OrvoReport>"},
        {"Fehlerhaft.FR3", "<OrvoReport Version=\"1\"><Page><Memo/></Page></OrvoReport>"},
        {"Abgebrochen.FR3", "<OrvoReport Version=\"1\"><Page><Band>"},
    };
    for (const auto &f : files) {
        write(f.name, f.content);
        const ReportResult r = report.load(path(f.name));
        // Every case gives the same answer: kind FileNotLoaded, code 1000, the path as data and
        // the file name in the text.
        EXPECT_EQ(r.kind, ErrorKind::FileNotLoaded) << f.name;
        EXPECT_EQ(r.code(), 1000) << f.name;
        EXPECT_EQ(r.data, path(f.name));
        EXPECT_TRUE(r.text.contains(f.name)) << r.text.toStdString();
        // A refused load must leave the report as FillReport built it.
        EXPECT_EQ(report.saveToData(), before) << "a refused file changes nothing: " << f.name;
    }
    // A missing file is refused with the same code.
    EXPECT_EQ(report.load(path("gibt-es-nicht.FR3")).code(), 1000);
}

TEST_F(FileTest, TemplatesNamesAndDeletedFiles)
{
    // Each shipped template must load, save back to the identical bytes and contain an item Page1.
    for (const QString &name : TemplateNames()) {
        Report t;
        ASSERT_TRUE(t.loadFromData(TemplateData(name), name)) << name.toStdString();
        EXPECT_EQ(t.saveToData(), TemplateData(name)) << name.toStdString() << " is written as we write files";
        EXPECT_NE(t.findItem("Page1"), nullptr);
    }
    Report grid;
    grid.loadFromData(TemplateData("GRIDREPORT.FR3"), "GRIDREPORT.FR3");
    for (const char *name : {"Masterdata1", "ColumnHeader1", "ReportSummary1", "ReportTitle", "PageTitle", "MemoHeader",
                             "MemoData", "Memo2Data", "SumData", "Sum2Data"})
        EXPECT_NE(grid.findItem(name), nullptr) << name;

    const QString reports = path("REPORTS");
    ASSERT_TRUE(InstallTemplates(reports));
    write("REPORTS/NEWFORM.FR3", "<OrvoReport Version=\"1\" Name=\"eigenes\"/>");
    // The second install runs after NEWFORM.FR3 was written by hand; loading it below still gives
    // the name "eigenes".
    ASSERT_TRUE(InstallTemplates(reports)); // existing files stay
    Report own;
    // The lower-case path resolves to the file written as REPORTS/NEWFORM.FR3.
    ASSERT_TRUE(own.load(FindFileIgnoringCase(path("reports/newform.fr3"))));
    EXPECT_EQ(own.name(), "eigenes");
    EXPECT_EQ(ForceExtension("Lieferschein", "FR3"), "Lieferschein.FR3");
    // Only the last extension is replaced; the dot in the directory "a.b" is left alone.
    EXPECT_EQ(ForceExtension("a.b/Etikett.lf3", "FR3"), "a.b/Etikett.FR3");

    write("REPORTS/Etikett.LF3", "neu");
    // An older Etikett.DEL holding "alt" already exists; after marking, it holds the deleted
    // file's "neu" and the LF3 file is gone.
    write("REPORTS/Etikett.DEL", "alt");
    ASSERT_TRUE(MarkReportDeleted(path("REPORTS/Etikett.LF3")));
    EXPECT_FALSE(QFileInfo::exists(path("REPORTS/Etikett.LF3")));
    QFile deleted(path("REPORTS/Etikett.DEL"));
    ASSERT_TRUE(deleted.open(QIODevice::ReadOnly));
    EXPECT_EQ(deleted.readAll(), "neu");
}
