#pragma once
// The report file: our own XML, UTF-8, millimetres with '.' as decimal point. Properties
// with their default value are left out, so a file only shows what was set; reading and
// writing again gives the same bytes.

#include "platform/report/ReportTypes.h"

#include <QByteArray>

namespace orvo::report {

class Report;

QByteArray WriteReportXml(const Report &report);
// Fills an empty report; a file in any other format gives error 1000 naming sourceName.
ReportResult ReadReportXml(const QByteArray &data, const QString &sourceName, Report &report);

} // namespace orvo::report
