#pragma once
// Paints prepared pages with QPainter: on screen, on a printer, into a PDF or a picture.

#include "platform/report/PreparedReport.h"

class QPainter;
class QImage;

namespace orvo::report {

enum class RenderTarget { Screen, Output }; // Output leaves out items that are not printable

// Paints the page into the target rectangle (device coordinates) of the painter.
void RenderPage(QPainter &painter, const PreparedPage &page, const QRectF &target, RenderTarget mode);
// The page as a picture at the given resolution, white ground.
QImage RenderPageImage(const PreparedPage &page, double dpi, RenderTarget mode);

} // namespace orvo::report
