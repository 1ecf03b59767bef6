#pragma once
// The result of preparing a report: pages of drawing primitives in millimetres.
// The renderer paints them, the exports write them, and tests dump them as text.

#include <QBitArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <variant>

namespace orvo::report {

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const FontSpec &) const = default;
};

struct PenSpec
{
    double width = 0.2; // mm
    QColor color = Qt::black;
    int style = 0;      // 0 solid, 1 dash, 2 dot
};

// Text already broken into lines; lines are placed from the top of the rectangle.
struct TextItem
{
    QRectF rect;   // the text area (inside the padding)
    QStringList lines;
    FontSpec font;
    QColor color = Qt::black;
    int hAlign = 0; // 0 left, 1 centre, 2 right, 3 justify
    double firstBaseline = 0; // mm below rect.top()
    double lineHeight = 0;    // mm
};

struct LineItem
{
    QPointF from, to;
    PenSpec pen;
};

// Rectangle, rounded rectangle or ellipse; frame sides for rectangles.
struct BoxItem
{
    enum Shape { Rectangle, RoundRectangle, Ellipse };
    QRectF rect;
    Shape shape = Rectangle;
    double radius = 0;
    QColor fill;   // invalid: none
    int sides = 0; // 1 left, 2 top, 4 right, 8 bottom (rectangles); other shapes: any non-zero draws the outline
    PenSpec pen;
};

struct ImageItem
{
    QRectF rect;
    QImage image;
    bool keepAspect = true;
    bool center = true;
};

// A barcode as modules: one row for EAN-13 (bar heights from the rectangle), a square for QR.
struct BarcodeItem
{
    enum Kind { Ean13, QrCode };
    QRectF rect;      // the symbol without human-readable text
    Kind kind = Ean13;
    QString data;
    int columns = 0;  // modules across
    QBitArray modules; // row-major, columns x rows
    QList<int> guardBars; // EAN-13: modules that reach into the text line
    double guardExtension = 0; // mm they reach below the other bars
    QColor color = Qt::black;
};

using PageItemData = std::variant<TextItem, LineItem, BoxItem, ImageItem, BarcodeItem>;

struct PageItem
{
    PageItemData data;
    QString objectName; // the report object that made it
    bool printable = true;
};

struct PreparedPage
{
    QSizeF size{210, 297}; // mm, as printed (landscape already swapped)
    bool landscape = false;
    int pageNo = 1;        // number inside its numbering run
    int numberingRun = 0;  // pages of one run share [TotalPages#]
    QList<PageItem> items;
};

struct PreparedReport
{
    QList<PreparedPage> pages;
    int totalPagesOf(const PreparedPage &page) const;
    // Drawing primitives as text, one line per item; stable for comparisons.
    QString dump() const;
    QString dumpPage(int index) const;
};

} // namespace orvo::report
