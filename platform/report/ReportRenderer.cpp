/*
 * Turns the item list of a prepared page into QPainter calls, mapping page coordinates in
 * millimetres onto a rectangle of the device. RenderPage builds one PagePainter for the page and
 * visits each item's variant with it. PagePainter holds the painter, the target's top-left corner
 * and a single scale factor, so every handler converts millimetres through point and rect.
 * RenderPageImage sizes a white RGB32 image from the page size and the resolution, then paints the
 * whole image through RenderPage. Each handler saves and restores the painter, so pen, brush, clip
 * and hints set for one item do not reach the next.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/TextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvo::report {

namespace {

// Millimetres in one typographic point, which is 1/72 inch.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Visitor over the PageItem variants. The scale comes from the widths alone, and the height uses
// the same factor.
class PagePainter
{
public:
    PagePainter(QPainter &p, const PreparedPage &page, const QRectF &target)
        : m_p(p), m_origin(target.topLeft()), m_scale(target.width() / page.size.width())
    {
    }

    void operator()(const TextItem &t) const
    {
        QFont font = MakeFont(t.font);
        const int dpi = m_p.device() ? m_p.device()->logicalDpiY() : 96;
        // The item's size is in points. Multiplying by kMmPerPoint and m_scale gives device units,
        // and 72/dpi turns those into points of this device. For example, 10 pt at 300 dpi with a
        // scale of 300/25.4 ≈ 11.81 gives 10 × 0.3528 × 11.81 × 72/300 ≈ 10 pt. The lower bound of
        // 0.1 keeps the size positive.
        font.setPointSizeF(std::max(0.1, t.font.size * kMmPerPoint * m_scale * 72.0 / dpi));
        m_p.save();
        m_p.setFont(font);
        m_p.setPen(t.color);
        const QRectF area = rect(t.rect);
        // Widening by one millimetre (m_scale device units) on each side leaves room for glyphs
        // that overhang the box. IntersectClip keeps any clip the caller already set.
        m_p.setClipRect(area.adjusted(-m_scale, -m_scale, m_scale, m_scale), Qt::IntersectClip);
        const QFontMetricsF fm(font, m_p.device());
        for (qsizetype i = 0; i < t.lines.size(); ++i) {
            // firstBaseline and lineHeight are millimetres measured from the item's top, so both
            // are scaled.
            const double baseline = area.top() + (t.firstBaseline + i * t.lineHeight) * m_scale;
            // The last-line flag lets justified text leave its final line unjustified.
            drawLine(t, t.lines[i], fm, area, baseline, i + 1 == t.lines.size());
        }
        m_p.restore();
    }

    void operator()(const LineItem &l) const
    {
        m_p.save();
        m_p.setPen(pen(l.pen));
        m_p.drawLine(point(l.from), point(l.to));
        m_p.restore();
    }

    void operator()(const BoxItem &b) const
    {
        const QRectF r = rect(b.rect);
        m_p.save();
        m_p.setPen(Qt::NoPen);
        // An invalid or fully transparent fill skips the fill pass. The fill is drawn without a
        // pen, so the outline drawn afterwards lies on top of it.
        if (b.fill.isValid() && b.fill.alpha() > 0) {
            m_p.setBrush(b.fill);
            shape(b, r);
        }
        m_p.setBrush(Qt::NoBrush);
        // sides is a bit mask: 1 is left, 2 top, 4 right and 8 bottom. With all four bits (15), or
        // with any shape other than a rectangle, the whole outline is drawn as one shape.
        if (b.sides) {
            m_p.setPen(pen(b.pen));
            if (b.shape != BoxItem::Rectangle || b.sides == 15) {
                shape(b, r);
            } else {
                if (b.sides & 1) m_p.drawLine(r.topLeft(), r.bottomLeft());
                if (b.sides & 2) m_p.drawLine(r.topLeft(), r.topRight());
                if (b.sides & 4) m_p.drawLine(r.topRight(), r.bottomRight());
                if (b.sides & 8) m_p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
        m_p.restore();
    }

    void operator()(const ImageItem &i) const
    {
        QRectF r = rect(i.rect);
        // Fits the image inside the box. With center the image sits in the middle, otherwise at
        // the top-left. For example, a 200×100 image in a 50×50 mm box becomes 50×25 with a shift
        // of (0, 12.5).
        if (i.keepAspect && !i.image.isNull()) {
            const QSizeF fitted = QSizeF(i.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            const QPointF shift = i.center ? QPointF((r.width() - fitted.width()) / 2, (r.height() - fitted.height()) / 2)
                                           : QPointF();
            r = QRectF(r.topLeft() + shift, fitted);
        }
        m_p.save();
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_p.drawImage(r, i.image);
        m_p.restore();
    }

    void operator()(const BarcodeItem &b) const
    {
        // Module edges on whole device pixels keep the symbol sharp for scanners.
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, false);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(b.color);
        const QRectF r = rect(b.rect);
        // modules is row-major with b.columns bits per row, and leftover bits are ignored. Zero
        // columns gives no rows, and the max keeps the division off zero.
        const int rows = b.columns > 0 ? int(b.modules.size()) / b.columns : 0;
        const double module = r.width() / std::max(1, b.columns);
        if (b.kind == BarcodeItem::QrCode) {
            for (int y = 0; y < rows; ++y)
                runs(b, y, [&](int from, int to) {
                    // Each edge is rounded on its own and sizes are differences of rounded edges.
                    // Neighbouring runs and rows therefore meet exactly, without gaps or overlap.
                    m_p.drawRect(QRectF(edge(r.left() + from * module), edge(r.top() + y * module),
                                        edge(r.left() + to * module) - edge(r.left() + from * module),
                                        edge(r.top() + (y + 1) * module) - edge(r.top() + y * module)));
                });
        } else {
            // Linear codes read row 0 only. A bar whose run starts at an index in guardBars
            // reaches guardExtension millimetres below the box.
            const double guard = b.guardExtension * m_scale;
            runs(b, 0, [&](int from, int to) {
                const bool isGuard = b.guardBars.contains(from);
                const double x0 = edge(r.left() + from * module), x1 = edge(r.left() + to * module);
                m_p.drawRect(QRectF(x0, r.top(), x1 - x0, r.height() + (isGuard ? guard : 0)));
            });
        }
        m_p.restore();
    }

private:
    QPointF point(const QPointF &mm) const { return m_origin + mm * m_scale; }
    QRectF rect(const QRectF &mm) const { return QRectF(point(mm.topLeft()), mm.size() * m_scale); }
    static double edge(double v) { return std::round(v); }

    QPen pen(const PenSpec &style) const
    {
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
        // The style index is clamped to solid, dash or dot. The width is at least 0.5 device units
        // so thin lines stay visible. The flat cap ends each line exactly at its points.
        QPen p(style.color, std::max(0.5, style.width * m_scale), styles[std::clamp(style.style, 0, 2)]);
        p.setCapStyle(Qt::FlatCap);
        return p;
    }

    void shape(const BoxItem &b, const QRectF &r) const
    {
        switch (b.shape) {
        case BoxItem::Ellipse: m_p.drawEllipse(r); break;
        case BoxItem::RoundRectangle: m_p.drawRoundedRect(r, b.radius * m_scale, b.radius * m_scale); break;
        case BoxItem::Rectangle: m_p.drawRect(r); break;
        }
    }

    // Calls draw(from, to) for each run of dark modules in a row.
    template <class F> static void runs(const BarcodeItem &b, int row, F draw)
    {
        // x runs one past the last column, where dark is false, so a run touching the right edge
        // is still closed. For example, with 5 columns and bits 01101, draw(1,3) and draw(4,5) are
        // called.
        int start = -1;
        for (int x = 0; x <= b.columns; ++x) {
            const bool dark = x < b.columns && b.modules.testBit(row * b.columns + x);
            if (dark && start < 0)
                start = x;
            else if (!dark && start >= 0) {
                draw(start, x);
                start = -1;
            }
        }
    }

    void drawLine(const TextItem &t, const QString &line, const QFontMetricsF &fm, const QRectF &area, double baseline,
                  bool last) const
    {
        const double width = fm.horizontalAdvance(line);
        // hAlign 3 justifies every line except the last and lines without spaces. The spare width
        // is split evenly between the words, and SkipEmptyParts merges runs of spaces. A single
        // word gets gap 0 and starts at the left.
        if (t.hAlign == 3 && !last && line.contains(QLatin1Char(' '))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            double wordsWidth = 0;
            for (const QString &w : words)
                wordsWidth += fm.horizontalAdvance(w);
            const double gap = words.size() > 1 ? (area.width() - wordsWidth) / (words.size() - 1) : 0;
            double x = area.left();
            for (const QString &w : words) {
                m_p.drawText(QPointF(x, baseline), w);
                x += fm.horizontalAdvance(w) + gap;
            }
            return;
        }
        double x = area.left();
        // 1 centres and 2 aligns right. Any other value, including a justified last line, starts
        // at the left.
        if (t.hAlign == 1)
            x += (area.width() - width) / 2;
        else if (t.hAlign == 2)
            x += area.width() - width;
        m_p.drawText(QPointF(x, baseline), line);
    }

    QPainter &m_p;
    // Device position of the page's top-left corner.
    QPointF m_origin;
    double m_scale; // device units per millimetre
};

} // namespace

void RenderPage(QPainter &painter, const PreparedPage &page, const QRectF &target, RenderTarget mode)
{
    // The caller's painter state is saved and restored around the whole page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PagePainter draw(painter, page, target);
    // Screen mode paints every item, while Output skips items that are not printable.
    for (const PageItem &item : page.items)
        if (item.printable || mode == RenderTarget::Screen)
            std::visit(draw, item.data);
    painter.restore();
}

QImage RenderPageImage(const PreparedPage &page, double dpi, RenderTarget mode)
{
    const double pxPerMm = dpi / 25.4;
    // Pixel size is millimetres × dpi/25.4, rounded. For example, 210 mm at 96 dpi gives 793.7,
    // which rounds to 794 pixels.
    QImage image(QSize(int(std::lround(page.size.width() * pxPerMm)), int(std::lround(page.size.height() * pxPerMm))),
                 QImage::Format_RGB32);
    // Stores the resolution in the image (96 dpi ≈ 3780 dots per metre), so its physical size
    // matches the page.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Because the target is the whole image, the painter's scale equals the image width divided by
    // the page width, about pxPerMm.
    RenderPage(painter, page, QRectF(0, 0, image.width(), image.height()), mode);
    return image;
}

} // namespace orvo::report
