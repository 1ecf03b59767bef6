#pragma once
// Page ranges as users write them: "1,3-5,8-" (empty: all pages).

#include <QList>
#include <QString>

namespace orvo::report {

// Page indexes (0-based) in the order given; false with a message for a malformed range
// or one that names no existing page.
bool ParsePageRange(const QString &text, int pageCount, QList<int> &pages, QString &error);

} // namespace orvo::report
