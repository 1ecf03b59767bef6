#pragma once
// Exports of prepared pages: PDF (fonts embedded), PNG, JPG and BMP (one picture per page),
// simple text and CSV (texts in reading order). Another format is an error result.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTypes.h"

namespace orvo::report {

struct ExportOptions
{
    QString format;    // PDF, PNG, JPG, BMP, TXT, CSV (case ignored)
    QString fileName;  // pictures of several pages get "_<page>" before the extension
    QString pageRange; // "1,3-5"; empty: all pages
    double dpi = 150;  // pictures
    QChar csvSeparator = QLatin1Char(';');
};

QStringList ExportFormats();
// On success, data holds the written files separated by line breaks.
ReportResult ExportReport(const PreparedReport &report, const ExportOptions &options, const QString &title);

// Text lines of a page in reading order (items grouped by their baseline).
QList<QStringList> PageTextRows(const PreparedPage &page);

} // namespace orvo::report
