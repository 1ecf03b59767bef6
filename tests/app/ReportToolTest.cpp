// The command-line tool orvo-report: the demo invoice with JSON data and from a demo database.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Result of one child process. exitCode stays -1 when the run times out or does not end normally,
// so a failed run never equals a real exit code; out and err stay empty on a timeout.
struct ToolRun
{
    int exitCode = -1;
    QString out, err;
};

// Starts the program and waits up to 120000 ms (two minutes) for it to end. Output is read only
// after the process has finished, and is decoded as UTF-8. On a timeout the default ToolRun comes
// back unchanged.
ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    ToolRun r;
    if (!p.waitForFinished(120000))
        return r;
    // A crashed process has no meaningful exit code, so it is reported as -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Resolves a path against the source tree, whose root the build passes in as ORVO_SOURCE_DIR.
QString source(const QString &relative)
{
    return QDir(QStringLiteral(ORVO_SOURCE_DIR)).filePath(relative);
}

// Runs pdftotext with the layout kept and "-" as the target, so the text arrives on standard
// output. Its exit code is ignored: if the tool cannot run, the result is just an empty string and
// the checks on the text fail.
QString pdfText(const QString &pdf)
{
    return runTool("pdftotext", {"-layout", pdf, "-"}).out;
}

} // namespace

TEST(ReportToolTest, ExportsTheDemoInvoiceFromJson)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rechnungen.pdf");
    ToolRun r = runTool(ORVO_REPORT_TOOL, {source("app/demo/REPORTS/rechnung.fr3"), "--json",
                                   source("tests/platform/report/data/rechnungen.json"), "--out", pdf, "--pages", "2-3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), pdf);
    // The report has 4 pages in total, while only the requested range 2-3 is written to the file.
    EXPECT_TRUE(r.err.contains("Seiten: 4"));
    // pdftotext ends each page with a form feed. Splitting on '\f' and dropping empty parts gives
    // one entry per exported page, so 2 entries for "2-3".
    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Rechnung 500418") && pages[1].contains("1’472.00"));

    r = runTool(ORVO_REPORT_TOOL, {source("app/demo/REPORTS/Rechnung.FR3"), "--out", dir.filePath("x.xls")});
    EXPECT_EQ(r.exitCode, 4) << "no data: the data sets are missing"; // prepared before the format is looked at
    // A JSON data file passed where the report belongs is rejected with exit code 2, and its name
    // appears in the error output.
    r = runTool(ORVO_REPORT_TOOL, {source("tests/platform/report/data/rechnungen.json"), "--out", pdf});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("rechnungen.json"));
}

TEST(ReportToolTest, ExportsInvoicesFromADemoDatabase)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("OrvoWin.sqlite");
    ToolRun r = runTool(ORVO_DEMODATA_TOOL, {"--sqlite", db, "--orders", "40"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString pdf = dir.filePath("rechnungen.pdf");
    r = runTool(ORVO_REPORT_TOOL, {source("app/demo/REPORTS/Rechnung.FR3"), "--sqlite", db, "--query",
                               "Verkauf=SELECT * FROM Verkauf WHERE RechnungNr <> '' ORDER BY RechnungNr", "--out", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Rechnung 5000")) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains("Zahlteil"));
    EXPECT_TRUE(text.contains("Seite 1 von 1"));

    r = runTool(ORVO_REPORT_TOOL, {source("app/demo/REPORTS/Rechnung.FR3"), "--sqlite", db, "--query",
                               "Verkauf=SELECT * FROM Verkauf WHERE RechnungNr <> ''", "--out", dir.filePath("x.xls")});
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_TRUE(r.err.contains("XLS", Qt::CaseInsensitive)) << r.err.toStdString();
}
