#pragma once
// How an object looks in the designer: as printed, but with its texts and expressions as
// written, and with sample data where a barcode or QR-bill needs some.

#include "platform/report/PreparedReport.h"

namespace orvo::report {

class ReportView;

// Primitives of the object with its band's top-left corner at origin (page millimetres).
QList<PageItem> DesignItems(const ReportView &object, const QPointF &origin);

} // namespace orvo::report
