/*
 * Prints prepared pages on a printer, or into a PDF when an output file is given. PrintReport
 * chooses the printer and sets the first page's layout and the copy options. It then lets an
 * optional dialog change these and turns the page selection into page indexes. Finally it builds
 * the sequence of pages to paint, repeating pages itself when the printer does not make the
 * copies.
 */
#include "platform/report/ReportPrint.h"

#include "platform/report/PageRange.h"
#include "platform/report/ReportRenderer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orvo::report {

namespace {

// Returns the installed spelling of the name, or an empty string when no printer matches.
QString installedName(const QString &name, const QStringList &installed)
{
    for (const QString &p : installed)
        if (p.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

// The layout is set again for every page, with no margins, so pages of different size and
// orientation print correctly.
void setPageLayout(QPrinter &printer, const PreparedPage &page)
{
    // Landscape pages are printed as landscape on paper held upright.
    const QSizeF upright = page.landscape ? page.size.transposed() : page.size;
    printer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                                      page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

} // namespace

// The stored printer wins only if it is installed; the given name is then taken as typed, even if
// it is not installed. Example: stored "hp" with "HP" installed gives "HP".
QString ChoosePrinter(const QString &stored, const QString &given, const QStringList &installed, const QString &defaultPrinter)
{
    if (const QString s = installedName(stored, installed); !stored.trimmed().isEmpty() && !s.isEmpty())
        return s;
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    return defaultPrinter;
}

ReportResult PrintReport(const PreparedReport &report, const PrintOptions &options, const QString &storedPrinter,
                         const QString &title)
{
    if (report.pages.isEmpty())
        return ReportResult::failure(ErrorKind::Print, QStringLiteral("Der Bericht hat keine aufbereiteten Seiten"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    } else {
        const QStringList installed =
            options.installedPrinters ? options.installedPrinters() : QPrinterInfo::availablePrinterNames();
        printer.setPrinterName(ChoosePrinter(storedPrinter, options.printerName, installed, QPrinterInfo::defaultPrinterName()));
    }
    // The first page's layout is set before the dialog, so the dialog starts with that page's
    // paper.
    setPageLayout(printer, report.pages.first());
    printer.setCopyCount(std::max(1, options.copies));
    printer.setCollateCopies(options.collate);
    // With from and to reset to 0, a fromPage above 0 afterwards means the dialog chose a range,
    // and that range replaces options.pageRange.
    printer.setFromTo(0, 0);
    if (options.showDialog && options.dialog && !options.dialog(printer))
        return ReportResult::failure(ErrorKind::Print, QStringLiteral("Druck abgebrochen"));

    QString range = options.pageRange;
    if (printer.fromPage() > 0)
        range = QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage());
    QList<int> pages;
    QString error;
    if (!ParsePageRange(range, int(report.pages.size()), pages, error))
        return ReportResult::failure(ErrorKind::PageRange, error, range);

    // Printers that make copies themselves get each page once; others get them repeated.
    const int copies = std::max(1, printer.copyCount());
    // PDF output and printers that cannot make copies themselves get the pages repeated in the
    // sequence.
    const bool byPrinter = printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies();
    QList<int> sequence;
    const int repeat = byPrinter ? 1 : copies;
    // Example with page indexes 0 and 1 and 2 copies: collated gives 0,1,0,1; uncollated gives
    // 0,0,1,1.
    if (printer.collateCopies())
        for (int c = 0; c < repeat; ++c)
            sequence += pages;
    else
        for (int p : pages)
            for (int c = 0; c < repeat; ++c)
                sequence << p;
    // The copy count drops to 1 so the printer does not multiply pages that the sequence already
    // repeats.
    if (!byPrinter)
        printer.setCopyCount(1);

    QPainter painter;
    for (qsizetype n = 0; n < sequence.size(); ++n) {
        const PreparedPage &page = report.pages.at(sequence[n]);
        setPageLayout(printer, page);
        if (n == 0 ? !painter.begin(&printer) : !printer.newPage())
            return ReportResult::failure(ErrorKind::Print,
                                         QStringLiteral("Der Drucker \"%1\" kann nicht drucken").arg(printer.printerName()),
                                         printer.printerName());
        // The full paper in device pixels, since full-page mode is on and the layout has no
        // margins.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        RenderPage(painter, page, QRectF(QPointF(0, 0), paper.size()), RenderTarget::Output);
    }
    painter.end();
    return ReportResult::success();
}

} // namespace orvo::report
