/*
 * Helpers shared by the report tests: they build pages, bands and memos in code, fix the formats
 * and sample data a run uses, compare page dumps with stored text files, and read produced PDFs
 * and pictures back through command-line tools. Every new object goes to its page or band through
 * addChild, and the helpers return the pointer that addChild gives back, so tests keep editing
 * objects the report holds. Paths are resolved against the directory named in ORVO_SOURCE_DIR. A
 * tool that does not finish is turned into a non-fatal test failure and an empty result.
 */
#pragma once
// Building small reports in code, comparing page dumps with stored ones, and reading
// output back with the command-line tools (pdftotext, zbarimg).

#include "platform/report/JsonDataSets.h"
#include "platform/report/QrBillObject.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace orvo::test {

using namespace orvo::report;

// Sets kind, height and data set name on a new band before the page takes it, so the band is
// complete when it joins the page.
inline ReportBand *AddBand(ReportPage &page, ReportBand::BandKind kind, const QString &name, double height,
                           const QString &dataSet = {})
{
    auto band = std::make_unique<ReportBand>();
    band->setName(name);
    band->kind = kind;
    band->height = height;
    band->dataSet = dataSet;
    return static_cast<ReportBand *>(page.addChild(std::move(band)));
}

// Works for any object type that can be default-constructed and has setName and setRect; the cast
// assumes addChild returns the object it was given.
template <class T> T *AddObject(ReportBand &band, const QString &name, const QRectF &rect)
{
    auto object = std::make_unique<T>();
    object->setName(name);
    object->setRect(rect);
    return static_cast<T *>(band.addChild(std::move(object)));
}

inline Memo *AddMemo(ReportBand &band, const QString &name, const QString &text, const QRectF &rect)
{
    Memo *memo = AddObject<Memo>(band, name, rect);
    memo->text = text;
    return memo;
}

// A small page keeps page dumps short.
inline ReportPage *SmallPage(Report &report, double height = 100)
{
    // Reuses the report's first page when there is one, so a second call resizes that page instead
    // of adding another; value(0) gives null on an empty list, where first() may not be called.
    ReportPage *page = report.pages().value(0) ? report.pages().first() : report.addPage();
    page->paperWidth = 120;
    page->paperHeight = height;
    return page;
}

// Separators of a Swiss workstation, the same under every locale.
inline FormatSettings SwissFormats()
{
    // Month lists start at January and day lists at Monday, at index 0.
    FormatSettings s;
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char('\'');
    s.currency = QStringLiteral("CHF");
    s.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.longMonthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"};
    s.shortDayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    s.longDayNames = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    return s;
}

inline QString SourceFile(const QString &relative)
{
    return QDir(qEnvironmentVariable("ORVO_SOURCE_DIR")).filePath(relative);
}

// Compares with tests/platform/report/golden/<name>.txt; ORVO_UPDATE_GOLDEN=1 writes the file instead.
inline void ExpectGolden(const QString &name, const QString &dump)
{
    const QString path = SourceFile(QStringLiteral("tests/platform/report/golden/") + name + QStringLiteral(".txt"));
    QFile file(path);
    // In update mode the dump is written and nothing is compared, so the test passes whatever the
    // dump holds; ASSERT in a void helper returns only from this helper.
    if (qEnvironmentVariableIntValue("ORVO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dump.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The whole text is compared, so any difference, even a trailing newline, fails the test.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), dump) << "page dump differs from " << path.toStdString();
}

// Standard output of a tool; the test fails when it cannot run.
inline QString RunTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 60 s; a program that cannot start or hangs yields an empty string, and
    // exitCode is then left as it was.
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not run";
        return {};
    }
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString &pdf)
{
    // -layout keeps text in its columns and "-" sends it to standard output instead of a file.
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline int PdfPages(const QString &pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    // mid(6) skips the six characters of "Pages:"; -1 comes back when no such line exists, for
    // example when pdfinfo failed.
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// "page/total" of every page, e.g. {"1/1", "1/2", "2/2"}.
inline QStringList PageNumbering(const PreparedReport &report)
{
    QStringList out;
    for (const PreparedPage &p : report.pages)
        out << QStringLiteral("%1/%2").arg(p.pageNo).arg(report.totalPagesOf(p));
    return out;
}

// The demo invoice report with the sample orders of tests/platform/report/data.
struct DemoInvoice
{
    // Owns the data sets while the report gets only raw pointers, so this object must outlive
    // every run of that report.
    std::vector<std::unique_ptr<MemoryDataSet>> data;

    void loadInto(Report &report)
    {
        ASSERT_TRUE(report.load(SourceFile(QStringLiteral("app/demo/REPORTS/Rechnung.FR3"))));
        QFile json(SourceFile(QStringLiteral("tests/platform/report/data/rechnungen.json")));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(LoadJsonDataSets(json.readAll(), data, error)) << error.toStdString();
        for (const auto &ds : data)
            report.addDataSet(ds.get());
        report.formats = FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Switzerland));
    }
};

struct Symbol
{
    QString type; // "EAN-13", "QR-Code"
    QString data;
};

// Symbols zbarimg finds in a picture.
inline QList<Symbol> DecodeSymbols(const QString &image)
{
    const QString xml = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--xml"), image});
    QList<Symbol> symbols;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Each symbol element opens a new entry and the next data element fills in the latest one;
        // a data element before any symbol is skipped.
        if (reader.isStartElement() && reader.name() == QLatin1String("symbol"))
            symbols.append(Symbol{reader.attributes().value(QStringLiteral("type")).toString(), {}});
        else if (reader.isStartElement() && reader.name() == QLatin1String("data") && !symbols.isEmpty())
            symbols.last().data = reader.readElementText();
    }
    return symbols;
}

// The bytes of the only symbol of a picture as UTF-8 text (zbarimg guesses a character set
// unless asked for the plain bytes).
inline QString DecodeUtf8Symbol(const QString &image)
{
    // --raw prints only the content and -Sbinary keeps the bytes as they are; RunTool then reads
    // them as UTF-8, and the newline zbarimg adds is removed below.
    QString data = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), image});
    if (data.endsWith(QLatin1Char('\n')))
        data.chop(1);
    return data;
}

} // namespace orvo::test
