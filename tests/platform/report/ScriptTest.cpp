// Report scripts: run once per preparation, events and objects, the program's functions and
// classes, variables, errors that name their place, runaway scripts, export from a script.
#include "ReportTestKit.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// A class scripts can create: counts what it is told.
class Tally : public QObject
{
    Q_OBJECT
public:
    // Starts at the value a script passes to create; add returns the running total, e.g. start 10
    // and add(5) gives 15.
    explicit Tally(int start) : m_count(start) {}
    Q_INVOKABLE int add(int n) { return m_count += n; }

private:
    int m_count;
};

// Each test gets a small page with one master data band "Zeile" over 20 rows of "Daten", whose
// memo "Wert" prints Nr; every call of the script procedure Zaehle is counted under its argument.
class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.functions = &functions;
        report.formats = SwissFormats();
        report.setName("Rechnung");
        // The handler captures this, so the counts land in the fixture where the tests read them.
        functions.add({"Zaehle", "Test", "Procedure Zaehle(Was:String)", "counts calls", [this](ScriptCall &call) {
                           ++counts[call.arg(0).toString()];
                           return QVariant();
                       }});
        // The factory receives the arguments of a script's Tally.create; value(0) gives 0 when
        // none is passed.
        functions.addClass({"Tally", "Test", {"function add(n:Integer):Integer"}, [](const QVariantList &args) {
                                return std::make_unique<Tally>(args.value(0).toInt());
                            }});
        page = SmallPage(report);
        report.addDataSet(&rows);
        band = AddBand(*page, ReportBand::MasterData, "Zeile", 6, "Daten");
        memo = AddMemo(*band, "Wert", "[<Daten.\"Nr\">]", {0, 0, 50, 5});
        // 20 rows of 6 mm need 120 mm, more than the 100 mm page, so every run has at least two
        // pages.
        for (int i = 1; i <= 20; ++i)
            rows.addRow({i});
    }

    // Lines of a text item are joined with "|", so a multi-line memo compares as one string; page
    // is an index into the prepared pages.
    QStringList texts(int page = 0) const
    {
        QStringList out;
        for (const PageItem &item : report.prepared().pages.at(page).items)
            if (const auto *t = std::get_if<TextItem>(&item.data))
                out << t->lines.join("|");
        return out;
    }

    FunctionRegistry functions;
    QHash<QString, int> counts;
    // Declared before report, so the report is destroyed first and never outlives the data set it
    // points to.
    MemoryDataSet rows{"Daten", {"Nr"}};
    Report report;
    ReportPage *page = nullptr;
    ReportBand *band = nullptr;
    Memo *memo = nullptr;
};

} // namespace

TEST_F(ScriptTest, RunsOncePerPreparationAlsoWithPageTotals)
{
    // The top-level call counts as "main" and shows how often the script body itself runs per
    // preparation.
    report.script = "Zaehle('main');\n"
                    "function ReportStart(r) { Zaehle('report'); }\n"
                    "function RowStart(b) { Zaehle('row'); }\n"
                    "function PageStart(p) { Zaehle('page'); }\n";
    report.onBeforePrint = "ReportStart";
    band->onBeforePrint = "RowStart";
    page->onBeforePrint = "PageStart";
    // A footer with TotalPages needs the total before the last page is known; the counts below
    // check that the script and events still run once per run, row and page.
    AddMemo(*AddBand(*page, ReportBand::PageFooter, "Fuss", 6), "Seite", "[Page#]/[TotalPages#]", {0, 0, 50, 5});

    ASSERT_TRUE(report.prepare());
    const int pages = int(report.prepared().pages.size());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(counts["main"], 1);
    EXPECT_EQ(counts["report"], 1);
    // One RowStart per row: 20 rows give 20.
    EXPECT_EQ(counts["row"], 20);
    EXPECT_EQ(counts["page"], pages);
    EXPECT_TRUE(texts(pages - 1).contains(QStringLiteral("%1/%1").arg(pages)));

    // An appended run adds its pages after the first run's; counts keep growing, so main is 2 and
    // row is 40, and page numbering restarts at 1 at index pages.
    ASSERT_TRUE(report.prepare(true)); // appended run: its own page numbers
    EXPECT_EQ(counts["main"], 2);
    EXPECT_EQ(counts["row"], 40);
    EXPECT_EQ(report.prepared().pages.size(), 2 * pages);
    EXPECT_EQ(report.prepared().pages.at(pages).pageNo, 1);
    EXPECT_TRUE(texts(2 * pages - 1).contains(QStringLiteral("%1/%1").arg(pages)));
}

TEST_F(ScriptTest, EventsChangeObjectsOfTheRunOnly)
{
    // Row 3 asks for a new page, Summe is visible only on row 20, and Summary makes a Tally from
    // 10, adds 5 and appends the variable, expecting "Tally 15 fix".
    report.script = "function Before(m) {\n"
                    "  m.Text = 'Zeile ' + Engine.Line + ' von Seite ' + Engine.Page;\n"
                    "  Summe.Visible = <Daten.\"Nr\"> == 20;\n"
                    "  if (<Daten.\"Nr\"> == 3) Engine.NewPage();\n"
                    "}\n"
                    "function Summary(b) { var t = Tally.create(10); Summe.Text = 'Tally ' + t.add(5) + ' ' + Report.Variable(' Fest'); }\n";
    // The leading spaces are part of the category and variable names, and the script uses the name
    // exactly so.
    report.variables.set(" Einstellungen", " Fest", "fix");
    memo->onBeforePrint = "Before";
    ReportBand *summary = AddBand(*page, ReportBand::ReportSummary, "Schluss", 6);
    summary->onBeforePrint = "Summary";
    AddMemo(*summary, "Summe", "unverändert", {0, 0, 80, 5});

    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(texts(0).first(), "Zeile 1 von Seite 1");
    EXPECT_TRUE(texts(1).contains("Zeile 4 von Seite 2")); // the page break asked for after row 3
    EXPECT_TRUE(texts(int(report.prepared().pages.size()) - 1).contains("Tally 15 fix"));
    // The design is untouched.
    EXPECT_EQ(memo->text, "[<Daten.\"Nr\">]");
    EXPECT_TRUE(static_cast<Memo *>(report.findItem("Summe"))->visible);
}

TEST_F(ScriptTest, VariablesComeFromTheHandlerFirst)
{
    report.variables.set(" Report Information", "TABLENAME", "Verkauf");
    report.variables.set(" Report Information", "Parameter", "2");
    // The handler is asked before the report's variables: Parameter becomes 7, so the memo shows
    // 14 rather than 4; returning false lets TABLENAME fall back to "Verkauf".
    report.variableHandler = [](const QString &name, QVariant &value) {
        if (name.compare("Parameter", Qt::CaseInsensitive) == 0)
            value = 7;
        else if (name == "x.Nr")
            value = "aus dem Datensatz";
        else
            return false;
        return true;
    };
    // One row, so the first text is the only line printed.
    rows.clearRows();
    rows.addRow({1});
    memo->text = "[TABLENAME] [Parameter * 2] [x.Nr]";
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(texts().first(), "Verkauf 14 aus dem Datensatz");
}

TEST_F(ScriptTest, ErrorsNameReportObjectEventAndLine)
{
    report.script = "function RowStart(b) {\n"
                    "  var ok = 1;\n"
                    "  return nichtDa + ok;\n"
                    "}\n";
    band->onBeforePrint = "RowStart";
    ReportResult r = report.prepare();
    ASSERT_EQ(r.kind, ErrorKind::Script);
    EXPECT_TRUE(r.text.contains("\"Rechnung\"")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("\"Zeile\"")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("OnBeforePrint")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("Zeile 3")) << r.text.toStdString();
    EXPECT_TRUE(report.prepared().pages.isEmpty()); // a failed run leaves no half report

    band->onBeforePrint.clear();
    // An error in top-level code is expected to be named "Start", with the line of the throw.
    report.script = "var a = 1;\nthrow 'kaputt';\n";
    r = report.prepare();
    EXPECT_TRUE(r.text.contains("Start") && r.text.contains("Zeile 2") && r.text.contains("kaputt")) << r.text.toStdString();

    report.script.clear();
    // An expression in a memo that cannot be parsed is a script error naming the memo and the
    // whole bracket.
    memo->text = "[1 +* 2]";
    r = report.prepare();
    EXPECT_EQ(r.kind, ErrorKind::Script);
    EXPECT_TRUE(r.text.contains("\"Wert\"") && r.text.contains("[1 +* 2]")) << r.text.toStdString();

    // An unknown data set is reported as a data error rather than a script error.
    memo->text = "[<Fehlt.\"Nr\">]";
    r = report.prepare();
    EXPECT_EQ(r.kind, ErrorKind::Data);
    EXPECT_TRUE(r.text.contains("Fehlt")) << r.text.toStdString();

    memo->text = "[<Daten.\"Nr\"> + <Daten.\"Falsch\">]";
    r = report.prepare();
    EXPECT_TRUE(r.text.contains("Daten.Falsch") && r.text.contains("\"Wert\"")) << r.text.toStdString();
}

TEST_F(ScriptTest, RunawayScriptIsInterruptedButWaitingInTheProgramIsNot)
{
    // The 300 ms budget is shorter than the 400 ms Slow spends inside Warte, so passing shows time
    // in the program's own functions is not counted.
    report.scriptBudgetMs = 300;
    functions.add({"Warte", "Test", "Procedure Warte(ms:Integer)", "", [](ScriptCall &call) {
                       QThread::msleep(call.arg(0).toUInt());
                       return QVariant();
                   }});
    report.script = "function Slow(b) { Warte(200); Warte(200); }\n"
                    "function Loop(b) { var n = 0; while (true) { try { n++; } catch (e) {} } }\n";
    band->onBeforePrint = "Slow";
    rows.clearRows();
    rows.addRow({1});
    EXPECT_TRUE(report.prepare()); // 400 ms in the program's function does not count

    band->onBeforePrint = "Loop";
    QElapsedTimer timer;
    timer.start();
    const ReportResult r = report.prepare();
    // The interruption must come within 5 s of starting the run.
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(r.kind, ErrorKind::ScriptTimeout);
    EXPECT_TRUE(r.text.contains("\"Zeile\"") && r.text.contains("OnBeforePrint")) << r.text.toStdString();

    // The engine is usable again afterwards.
    band->onBeforePrint.clear();
    EXPECT_TRUE(report.prepare());
}

TEST_F(ScriptTest, ReportExportsItselfFromItsScript)
{
    QTemporaryDir dir;
    // The file path reaches the script through a report variable; exporting in OnAfterPrint
    // happens when all pages and totals exist.
    report.variables.set("Ziel", dir.filePath("aus-skript.pdf"));
    report.script = "function Done(r) { if (!Report.Export('pdf', Report.Variable('Ziel'))) throw Report.LastError(); }";
    report.onAfterPrint = "Done";
    AddMemo(*AddBand(*page, ReportBand::PageFooter, "Fuss", 6), "Seite", "Seite [Page#] von [TotalPages#]", {0, 0, 60, 5});
    ASSERT_TRUE(report.prepare());
    const int pages = int(report.prepared().pages.size());
    EXPECT_EQ(PdfPages(dir.filePath("aus-skript.pdf")), pages);
    // The last footer shows "Seite n von n", proving the export used the final page total.
    EXPECT_TRUE(PdfText(dir.filePath("aus-skript.pdf")).contains(QStringLiteral("Seite %1 von %1").arg(pages)));
}

TEST_F(ScriptTest, StopReportEndsTheRun)
{
    // Row 5 is still printed before the run ends, so five texts remain.
    report.script = "function RowStart(b) { if (<Daten.\"Nr\"> == 5) Engine.StopReport(); }";
    band->onBeforePrint = "RowStart";
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(texts().size(), 5);
}

#include "ScriptTest.moc"
