/*
 * Lays prepared pages out as a vertical strip inside a scroll area, centred horizontally with kGap
 * pixels around each page, and paints only the pages that meet the visible region. Zoom is either
 * fixed or derived from the viewport by fitZoom, fitting the whole page or the page width. Every
 * zoom change clears the image cache and re-runs layoutPages, which rebuilds the page rectangles
 * and the scroll bar ranges. Page images are rendered on demand at the device pixel ratio and kept
 * in a small cache. Scrolling, keys and the wheel update m_current and emit currentPageChanged.
 */
#include "platform/reportui/PageView.h"

#include "platform/report/ReportRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace orvo::report {

namespace {

constexpr int kGap = 16;     // pixels between and around pages
constexpr int kShadow = 4;
// This is the most page images held at once. When the cache is full it is emptied completely
// rather than trimmed.
constexpr int kCachedPages = 8;

} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setPages(const PreparedReport *report)
{
    // Only the pointer is kept. The report must stay alive while it is shown, and
    // setPages(nullptr) leaves an empty view with pageCount() 0.
    m_report = report;
    m_current = 0;
    m_cache.clear();
    // The zoom is fitted before layout because layoutPages converts millimetres with the current
    // zoom.
    fitZoom();
    layoutPages();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(0);
}

int PageView::pageCount() const
{
    return m_report ? int(m_report->pages.size()) : 0;
}

double PageView::pixelsPerMm() const
{
    // At zoom 1.0 and 96 logical dpi this is about 3.78 px per mm, so a 210 mm wide page is about
    // 794 px.
    return m_zoom * logicalDpiX() / 25.4;
}

void PageView::setZoom(double zoom)
{
    m_mode = ZoomMode::Zoom;
    // The mode switches to a fixed zoom even when the value does not change. The zoom is clamped
    // to the range 0.1 to 8.0.
    zoom = std::clamp(zoom, 0.1, 8.0);
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    // The page is remembered so that, after the re-layout, the same page is scrolled back to the
    // top.
    const int page = m_current;
    m_zoom = zoom;
    m_cache.clear();
    layoutPages();
    showPage(page);
    emit zoomChanged(m_zoom);
}

void PageView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    const double before = m_zoom;
    fitZoom();
    if (std::abs(before - m_zoom) > 1e-9) {
        m_cache.clear();
        layoutPages();
        showPage(m_current);
    }
    emit zoomChanged(m_zoom);
}

void PageView::fitZoom()
{
    if (m_mode == ZoomMode::Zoom || pageCount() == 0)
        return;
    // The current page's size decides the fit, so with mixed page sizes the fit follows the page
    // being looked at.
    const QSizeF page = m_report->pages.at(std::min(m_current, pageCount() - 1)).size;
    const double dpmm = logicalDpiX() / 25.4;
    const double byWidth = (viewport()->width() - 2.0 * kGap) / (page.width() * dpmm);
    const double byHeight = (viewport()->height() - 2.0 * kGap) / (page.height() * dpmm);
    // For example, an 800 px wide viewport and a 210 mm page at 96 dpi give byWidth = (800 - 32) /
    // 793.7 ≈ 0.97. WholePage takes the smaller of the width and height ratios, and the result
    // never goes below 0.1.
    m_zoom = std::max(0.1, m_mode == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight));
}

void PageView::layoutPages()
{
    m_rects.clear();
    const double ppm = pixelsPerMm();
    int y = kGap, width = 0;
    for (int i = 0; i < pageCount(); ++i) {
        const QSizeF size = m_report->pages.at(i).size * ppm;
        // Rectangles start at x 0. Horizontal centring is applied later in pageRect, because it
        // depends on the viewport width.
        const QRect r(0, y, int(std::lround(size.width())), int(std::lround(size.height())));
        m_rects << r;
        width = std::max(width, r.width());
        y += r.height() + kGap;
    }
    // y already contains the gap after the last page, so only the width needs its two side gaps
    // added.
    m_contentSize = QSize(width + 2 * kGap, y);
    horizontalScrollBar()->setRange(0, std::max(0, m_contentSize.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, m_contentSize.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
}

QRect PageView::pageRect(int page) const
{
    const QRect r = m_rects.at(page);
    // The page is centred within the wider of the content and the viewport, and never sits closer
    // than kGap to the left edge.
    const int left = std::max(kGap, (std::max(m_contentSize.width(), viewport()->width()) - r.width()) / 2);
    return r.translated(left, 0);
}

void PageView::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    // Scrolling to the page top minus kGap puts the page kGap pixels below the top of the
    // viewport.
    verticalScrollBar()->setValue(pageRect(page).top() - kGap);
    if (m_current != page) {
        m_current = page;
        emit currentPageChanged(page);
    }
    viewport()->update();
}

const QImage &PageView::pageImage(int page)
{
    auto it = m_cache.find(page);
    if (it != m_cache.end())
        return *it;
    if (m_cache.size() >= kCachedPages)
        m_cache.clear();
    // The dpi includes the device pixel ratio, so images are sharp on high-density screens.
    // Setting the ratio on the image makes it draw at its logical size.
    const double dpi = pixelsPerMm() * 25.4 * devicePixelRatioF();
    QImage image = RenderPageImage(m_report->pages.at(page), dpi, RenderTarget::Screen);
    image.setDevicePixelRatio(devicePixelRatioF());
    // The returned reference points into the cache and is only good until the next clear, so it
    // must be used at once, as paintEvent does.
    return *m_cache.insert(page, image);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x6b, 0x72, 0x7a));
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect visible(scroll, viewport()->size());
    for (int i = 0; i < pageCount(); ++i) {
        const QRect r = pageRect(i);
        // Pages outside the visible rectangle are skipped, so they are never rendered.
        if (!r.intersects(visible))
            continue;
        const QRect onScreen = r.translated(-scroll);
        // The shadow is filled first, offset by kShadow, so the page image covers all of it except
        // a strip along the right and bottom edges.
        p.fillRect(onScreen.translated(kShadow, kShadow), QColor(0, 0, 0, 70));
        p.drawImage(onScreen.topLeft(), pageImage(i));
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const double before = m_zoom;
    // In the fit modes a resize changes the zoom. Layout runs every time anyway, because the
    // scroll ranges depend on the viewport size.
    fitZoom();
    if (std::abs(before - m_zoom) > 1e-9) {
        m_cache.clear();
        emit zoomChanged(m_zoom);
    }
    layoutPages();
}

void PageView::scrollContentsBy(int, int)
{
    // The offsets are ignored: painting reads the scroll bar values directly. The current page is
    // the last one whose top lies above a line one third down the viewport. For example, with a
    // 600 px viewport, page 2 becomes current once its top is within 200 px of the view top.
    const int top = verticalScrollBar()->value() + viewport()->height() / 3;
    int page = 0;
    for (int i = 0; i < pageCount(); ++i)
        if (pageRect(i).top() <= top)
            page = i;
    if (page != m_current) {
        m_current = page;
        emit currentPageChanged(page);
    }
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl with the wheel zooms in by 1.25 or out by 0.8, which is 1/1.25, so one step in and
        // one step out returns to the same zoom.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_current + 1); break;
    case Qt::Key_PageUp: showPage(m_current - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(pageCount() - 1); break;
    case Qt::Key_Plus: setZoom(m_zoom * 1.25); break;
    case Qt::Key_Minus: setZoom(m_zoom * 0.8); break;
    // Other keys go to the scroll area, so the arrow keys still scroll.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace orvo::report
