/*
 * Computes a page's printed size and the width of one label column.
 */
#include "platform/report/ReportPage.h"

#include <algorithm>

namespace orvo::report {

QSizeF ReportPage::pageSize() const
{
    return orientation == Landscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight);
}

// A column count below 1 counts as one column. Example: 190 mm printable, 3 columns and a 5 mm gap
// give (190 - 10) / 3 = 60 mm.
double ReportPage::columnWidth() const
{
    const int n = std::max(1, columns);
    return (printableWidth() - (n - 1) * columnGap) / n;
}

} // namespace orvo::report
