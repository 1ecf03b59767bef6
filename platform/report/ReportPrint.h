#pragma once
// Printing prepared pages through Qt Print Support. The printer is the one the report was
// made for when it is installed, else the given one, else the system's default. Dialogs
// belong to the caller: it passes a function that shows one.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTypes.h"

#include <functional>

class QPrinter;

namespace orvo::report {

struct PrintOptions
{
    QString printerName;       // the caller's printer; empty: the default printer
    int copies = 1;
    bool collate = true;
    QString pageRange;         // "1,3-5"; empty: all pages
    bool showDialog = false;
    std::function<bool(QPrinter &)> dialog; // shows the print dialog; false: cancelled
    QString outputFile;        // print into this PDF file instead of a printer
    std::function<QStringList()> installedPrinters; // for tests; default: the system's list
};

// Stored printer if installed (case ignored), else given, else default.
QString ChoosePrinter(const QString &stored, const QString &given, const QStringList &installed,
                      const QString &defaultPrinter);

ReportResult PrintReport(const PreparedReport &report, const PrintOptions &options, const QString &storedPrinter,
                         const QString &title);

} // namespace orvo::report
