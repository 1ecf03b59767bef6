/*
 * Turns prepared pages into files. ExportReport checks the format, the report, the page range and
 * the target folder in that order, then hands the selected pages to a PDF writer, to one picture
 * per page, or to a text builder. TXT and CSV both start from rowsOf, which collects the printable
 * text lines with their positions and groups them into rows in reading order. TXT places each text
 * at a character column taken from its x position, and CSV quotes cells only where needed. On
 * success the result's data lists the written files.
 */
#include "platform/report/ReportExport.h"

#include "platform/report/PageRange.h"
#include "platform/report/ReportRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace orvo::report {

namespace {

// A piece at x = 19 mm lands in column 19 / 1.9 = 10.
constexpr double kTextColumnMm = 1.9; // width of one character of the text export
// Each piece is compared with the first piece of the current row, not with the previous one, so
// one row never spans more than this distance.
constexpr double kRowTolerance = 1.0; // baselines closer than this belong to one row

struct Piece
{
    double x, y;
    QString text;
};

// Each line of a multi-line text item becomes its own piece, with its baseline at top +
// firstBaseline + i * lineHeight. Blank lines and items that are not printable are skipped.
// Example: baselines 20.0, 20.6 and 21.3 make two rows, because 21.3 - 20.0 = 1.3 exceeds the
// tolerance. The stable sorts keep item order for equal positions.
QList<QList<Piece>> rowsOf(const PreparedPage &page)
{
    QList<Piece> pieces;
    for (const PageItem &item : page.items)
        if (const auto *t = std::get_if<TextItem>(&item.data); t && item.printable)
            for (qsizetype i = 0; i < t->lines.size(); ++i)
                if (!t->lines[i].trimmed().isEmpty())
                    pieces.append(Piece{t->rect.left(), t->rect.top() + t->firstBaseline + i * t->lineHeight, t->lines[i]});
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.y < b.y; });
    QList<QList<Piece>> rows;
    for (const Piece &p : pieces) {
        if (rows.isEmpty() || p.y - rows.last().first().y > kRowTolerance)
            rows.append(QList<Piece>());
        rows.last().append(p);
    }
    for (QList<Piece> &row : rows)
        std::stable_sort(row.begin(), row.end(), [](const Piece &a, const Piece &b) { return a.x < b.x; });
    return rows;
}

// QSaveFile replaces the target only on commit, so an open, write or commit failure leaves any
// existing file as it was.
ReportResult writeFile(const QString &fileName, const QByteArray &data)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0 || !f.commit())
        return ReportResult::failure(ErrorKind::Export,
                                     QStringLiteral("\"%1\" kann nicht geschrieben werden: %2").arg(fileName, f.errorString()),
                                     fileName);
    return ReportResult::success();
}

// Each PDF page gets the size of its prepared page with no margins, so mixed paper sizes keep
// their own size. begin() opens the first page; later pages need newPage(), which takes the layout
// set just before it. At 1200 dpi, 210 mm is about 9921 device pixels.
ReportResult exportPdf(const PreparedReport &report, const QList<int> &pages, const QString &fileName, const QString &title)
{
    QPdfWriter pdf(fileName);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("OrvoWin"));
    pdf.setResolution(1200);
    QPainter painter;
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const PreparedPage &page = report.pages.at(pages[n]);
        pdf.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
        if (n == 0 ? !painter.begin(&pdf) : !pdf.newPage())
            return ReportResult::failure(ErrorKind::Export, QStringLiteral("\"%1\" kann nicht geschrieben werden").arg(fileName),
                                         fileName);
        const double pxPerMm = pdf.resolution() / 25.4;
        RenderPage(painter, page, QRectF(0, 0, page.size.width() * pxPerMm, page.size.height() * pxPerMm), RenderTarget::Output);
    }
    painter.end();
    return ReportResult::success();
}

// One selected page keeps the given name; several get a 1-based page number, e.g. out.png with
// page indexes 0 and 2 gives out_1.png and out_3.png. Writing stops at the first page that fails.
ReportResult exportImages(const PreparedReport &report, const QList<int> &pages, const ExportOptions &o,
                          const QByteArray &format, QStringList &written)
{
    const QFileInfo info(o.fileName);
    for (int index : pages) {
        const QString file = pages.size() == 1 ? o.fileName
                                               : QDir(info.path()).filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(index + 1).arg(info.suffix()));
        QImageWriter writer(file, format);
        if (!writer.write(RenderPageImage(report.pages.at(index), o.dpi, RenderTarget::Output)))
            return ReportResult::failure(ErrorKind::Export,
                                         QStringLiteral("\"%1\" kann nicht geschrieben werden: %2").arg(file, writer.errorString()), file);
        written << file;
    }
    return ReportResult::success();
}

// Pads the line with spaces up to a piece's column. If the line already reaches that column, a
// single space keeps the two texts apart. Example: "Nr" at x = 0 and "Name" at x = 19 give "Nr"
// padded to 10 characters, then "Name".
QString textPage(const PreparedPage &page)
{
    QString out;
    for (const QList<Piece> &row : rowsOf(page)) {
        QString line;
        for (const Piece &p : row) {
            const int column = int(std::lround(p.x / kTextColumnMm));
            if (line.size() < column)
                line = line.leftJustified(column);
            else if (!line.isEmpty())
                line += QLatin1Char(' ');
            line += p.text;
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

// A cell is quoted only if it holds the separator, a double quote or a line feed, and inner quotes
// are doubled: a"b becomes "a""b".
QString csvCell(const QString &text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QStringList ExportFormats()
{
    return {QStringLiteral("PDF"), QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("BMP"),
            QStringLiteral("TXT"), QStringLiteral("CSV")};
}

// Keeps only the texts of each row and drops their positions; CSV export builds its rows from
// this.
QList<QStringList> PageTextRows(const PreparedPage &page)
{
    QList<QStringList> out;
    for (const QList<Piece> &row : rowsOf(page)) {
        QStringList cells;
        for (const Piece &p : row)
            cells << p.text;
        out << cells;
    }
    return out;
}

ReportResult ExportReport(const PreparedReport &report, const ExportOptions &options, const QString &title)
{
    // Case and surrounding spaces are ignored, so " pdf " selects PDF.
    const QString format = options.format.trimmed().toUpper();
    if (!ExportFormats().contains(format))
        return ReportResult::failure(ErrorKind::UnknownFormat, QStringLiteral("Unbekanntes Exportformat \"%1\"").arg(options.format),
                                     options.format);
    if (report.pages.isEmpty())
        return ReportResult::failure(ErrorKind::Export, QStringLiteral("Der Bericht hat keine aufbereiteten Seiten"), options.fileName);
    QList<int> pages;
    QString error;
    // The indexes this returns are used zero-based below, both with pages.at and in the file names
    // of pictures (index + 1).
    if (!ParsePageRange(options.pageRange, int(report.pages.size()), pages, error))
        return ReportResult::failure(ErrorKind::PageRange, error, options.pageRange);
    if (!QFileInfo(options.fileName).absoluteDir().exists())
        return ReportResult::failure(ErrorKind::Export,
                                     QStringLiteral("Der Ordner von \"%1\" existiert nicht").arg(options.fileName), options.fileName);

    // PDF and text produce only the given file; the picture branch clears this and lists each file
    // it writes.
    QStringList written{options.fileName};
    ReportResult result;
    if (format == QLatin1String("PDF")) {
        result = exportPdf(report, pages, options.fileName, title);
    } else if (format == QLatin1String("TXT") || format == QLatin1String("CSV")) {
        QString text;
        for (int index : pages) {
            if (format == QLatin1String("TXT")) {
                text += textPage(report.pages.at(index));
                // A form feed separates pages, with none after the last page.
                if (index != pages.last())
                    text += QLatin1Char('\f');
                continue;
            }
            for (const QStringList &row : PageTextRows(report.pages.at(index))) {
                QStringList cells;
                for (const QString &cell : row)
                    cells << csvCell(cell, options.csvSeparator);
                // Every CSV row ends in CR LF, and pages follow each other without a separator.
                text += cells.join(options.csvSeparator) + QStringLiteral("\r\n");
            }
        }
        result = writeFile(options.fileName, text.toUtf8());
    } else {
        written.clear();
        // Qt's image writer names JPEG "jpeg"; the other formats are the lower-case names, such as
        // "png" or "bmp".
        const QByteArray imageFormat = format == QLatin1String("JPG") ? QByteArray("jpeg") : format.toLower().toLatin1();
        result = exportImages(report, pages, options, imageFormat, written);
    }
    // The list of files is attached only when the export succeeded.
    if (result)
        result.data = written.join(QLatin1Char('\n'));
    return result;
}

} // namespace orvo::report
