/*
 * Sets a view's left, top, width and height from a rectangle.
 */
#include "platform/report/ReportObjects.h"

namespace orvo::report {

void ReportView::setRect(const QRectF &r)
{
    left = r.left();
    top = r.top();
    width = r.width();
    height = r.height();
}

} // namespace orvo::report
