/*
 * Draws a report page for editing and turns mouse, key and drop input into changes to its bands
 * and objects. Positions are kept in millimetres and converted to widget pixels through ppm, the
 * left margin and bandTopMm, which stacks the bands below the top margin with a caption strip
 * above each and a gap after it. A press picks a drag mode and records the press point and
 * starting rectangle. Moves then apply snapped offsets from that start, and release finishes by
 * inserting a drawn object or moving an object into another band. aboutToChange is sent once
 * before the first edit of a gesture. Most helpers dereference m_page, so a page must be set
 * first.
 */
#include "platform/reportui/DesignCanvas.h"

#include "platform/report/QrBillObject.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportRenderer.h"
#include "platform/reportui/DesignItems.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace orvo::report {

namespace {

constexpr double kCaptionMm = 5;   // strip above each band
constexpr double kGapMm = 2;       // between bands
constexpr int kBorder = 24;        // pixels around the page
constexpr double kGridMm = 0.5;    // objects snap to it
// Side length of a square resize handle, in pixels.
constexpr int kHandle = 7;

double snap(double mm)
{
    // Rounds to the nearest grid step: 3.26 mm becomes 3.5 and 3.2 becomes 3.0.
    return std::round(mm / kGridMm) * kGridMm;
}

QColor captionColor(ReportBand::BandKind kind)
{
    // Caption strips are tinted by band kind, with headers paired with footers and titles with
    // summaries; any other kind is grey.
    switch (kind) {
    case ReportBand::PageHeader:
    case ReportBand::PageFooter: return QColor(0xd8, 0xe4, 0xf0);
    case ReportBand::ReportTitle:
    case ReportBand::ReportSummary: return QColor(0xe8, 0xdc, 0xf0);
    case ReportBand::MasterData:
    case ReportBand::DetailData: return QColor(0xd4, 0xec, 0xd8);
    case ReportBand::GroupHeader:
    case ReportBand::GroupFooter: return QColor(0xf6, 0xe6, 0xc8);
    default: return QColor(0xe4, 0xe4, 0xe4);
    }
}

} // namespace

DesignCanvas::DesignCanvas(QWidget *parent) : QWidget(parent)
{
    // Keyboard focus is needed for arrow-key moves. Mouse tracking delivers moves without a
    // pressed button, so the cursor can react to handles and band edges.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x9a, 0xa0, 0xa6));
    setPalette(p);
}

void DesignCanvas::setPage(ReportPage *page)
{
    m_page = page;
    m_selected = page;
    updateGeometry();
    // The widget's size depends on the page, its bands and the zoom, so it is resized after each
    // such change.
    resize(sizeHint());
    update();
}

void DesignCanvas::setZoom(double zoom)
{
    // Zoom is kept between a quarter and four times.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

void DesignCanvas::setTool(Tool tool)
{
    m_tool = tool;
    setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DesignCanvas::select(ReportItem *item)
{
    if (m_selected == item)
        return;
    m_selected = item;
    update();
    emit selectionChanged(item);
}

double DesignCanvas::ppm() const
{
    // At 96 logical dpi and zoom 1 this is 96 / 25.4, about 3.78 pixels per millimetre.
    return m_zoom * logicalDpiX() / 25.4;
}

double DesignCanvas::bandTopMm(const ReportBand *band) const
{
    // Each band body lies below its caption strip, after the previous band's height and gap. With
    // a 10 mm top margin and a 20 mm first band, the first body starts at 15 mm and the second at
    // 42 mm. A band not on the page gets the position after the last band.
    double y = m_page->topMargin;
    for (const ReportBand *b : m_page->bands()) {
        y += kCaptionMm;
        if (b == band)
            return y;
        y += b->height + kGapMm;
    }
    return y;
}

double DesignCanvas::contentHeightMm() const
{
    double y = m_page->topMargin;
    for (const ReportBand *b : m_page->bands())
        y += kCaptionMm + b->height + kGapMm;
    // The sheet is never shorter than the page and grows when the stacked bands need more room.
    return std::max(m_page->pageSize().height(), y + m_page->bottomMargin);
}

QSize DesignCanvas::sizeHint() const
{
    if (!m_page)
        return QSize(400, 400);
    // Without a page a fixed 400×400 size is used. Otherwise the size is the page width and design
    // height at the current zoom, plus the border on each side.
    return QSize(int(m_page->pageSize().width() * ppm()) + 2 * kBorder, int(contentHeightMm() * ppm()) + 2 * kBorder);
}

QPointF DesignCanvas::toCanvas(const ReportBand *band, const QPointF &mm) const
{
    // Band coordinates start at the left margin and at the top of the band body; toMm is the exact
    // inverse for the same band.
    return QPointF(kBorder + (m_page->leftMargin + mm.x()) * ppm(), kBorder + (bandTopMm(band) + mm.y()) * ppm());
}

QPointF DesignCanvas::toMm(const ReportBand *band, const QPointF &pos) const
{
    return QPointF((pos.x() - kBorder) / ppm() - m_page->leftMargin, (pos.y() - kBorder) / ppm() - bandTopMm(band));
}

QRectF DesignCanvas::bandRect(const ReportBand *band) const
{
    // Band bodies are as wide as the printable width, not the full page.
    return QRectF(toCanvas(band, QPointF(0, 0)), QSizeF(m_page->printableWidth(), band->height) * ppm());
}

QRectF DesignCanvas::objectRect(const ReportView *object) const
{
    // The object's parent must be a band, since its vertical position comes from bandTopMm.
    const auto *band = qobject_cast<const ReportBand *>(object->parentItem());
    QRectF mm = object->rect();
    // A QR bill is always drawn at its fixed size, whatever its stored rectangle says.
    if (qobject_cast<const QrBillObject *>(object))
        mm.setSize(QSizeF(QrBillObject::kWidth, QrBillObject::kHeight));
    // The rectangle is normalized so that lines with a negative width or height still give a
    // rectangle that contains them.
    return QRectF(toCanvas(band, mm.topLeft()), mm.size() * ppm()).normalized();
}

ReportBand *DesignCanvas::bandAt(const QPointF &pos, bool *onCaption) const
{
    if (!m_page)
        return nullptr;
    for (ReportBand *b : m_page->bands()) {
        const QRectF body = bandRect(b);
        const QRectF caption(body.left(), body.top() - kCaptionMm * ppm(), body.width(), kCaptionMm * ppm());
        // A band is hit on its body or its caption strip, widened by the border on both sides.
        // Bands are tried in order and the first hit wins.
        const QRectF full = body.united(caption).adjusted(-kBorder, 0, kBorder, 0);
        if (full.contains(pos)) {
            if (onCaption)
                *onCaption = caption.adjusted(-kBorder, 0, kBorder, 0).contains(pos);
            return b;
        }
    }
    return nullptr;
}

ReportView *DesignCanvas::objectAt(const QPointF &pos) const
{
    if (!m_page)
        return nullptr;
    const QList<ReportBand *> bands = m_page->bands();
    // Bands and objects are searched back to front, so the object painted last, on top, is found
    // first. Each rectangle is widened by 2 pixels to make picking easier.
    for (qsizetype b = bands.size() - 1; b >= 0; --b) {
        const QList<ReportView *> objects = bands[b]->objects();
        for (qsizetype i = objects.size() - 1; i >= 0; --i)
            if (objectRect(objects[i]).adjusted(-2, -2, 2, 2).contains(pos))
                return objects[i];
    }
    return nullptr;
}

QList<QRectF> DesignCanvas::handles(const QRectF &r) const
{
    QList<QRectF> out;
    // Handle order is fixed: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6
    // bottom-left, 7 left. mouseMoveEvent relies on this order for cursors and for which edges
    // move.
    const QList<QPointF> points{r.topLeft(),    QPointF(r.center().x(), r.top()),    r.topRight(),
                                QPointF(r.right(), r.center().y()), r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                                r.bottomLeft(), QPointF(r.left(), r.center().y())};
    for (const QPointF &p : points)
        out << QRectF(p - QPointF(kHandle / 2.0, kHandle / 2.0), QSizeF(kHandle, kHandle));
    return out;
}

int DesignCanvas::handleAt(const QPointF &pos) const
{
    auto *object = qobject_cast<ReportView *>(m_selected);
    // Only a selected object other than a QR bill has handles, since a bill's size is fixed.
    if (!object || qobject_cast<QrBillObject *>(object))
        return -1;
    const QList<QRectF> h = handles(objectRect(object));
    for (int i = 0; i < h.size(); ++i)
        if (h[i].adjusted(-2, -2, 2, 2).contains(pos))
            return i;
    return -1;
}

void DesignCanvas::paintBand(QPainter &p, ReportBand *band) const
{
    const QRectF body = bandRect(band);
    // The caption spans the whole page width from the border, while the body starts at the left
    // margin.
    const QRectF caption(kBorder, body.top() - kCaptionMm * ppm(), m_page->pageSize().width() * ppm(), kCaptionMm * ppm());
    p.fillRect(caption, captionColor(band->kind));
    QString title = ReportBand::kindCaption(band->kind) + QStringLiteral(": ") + band->name();
    if (!band->dataSet.isEmpty())
        title += QStringLiteral("  –  ") + band->dataSet;
    if (!band->condition.isEmpty())
        title += QStringLiteral("  –  ") + band->condition;
    QFont f = font();
    // Caption text is 55% of the strip height with a minimum of 9 pixels; the selected band's
    // caption is bold.
    f.setPixelSize(std::max(9, int(kCaptionMm * ppm() * 0.55)));
    f.setBold(band == m_selected);
    p.setFont(f);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(caption.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    // Millimetre grid: a dot every 5 mm.
    p.setPen(QColor(0xc8, 0xc8, 0xc8));
    for (double y = 0; y <= band->height; y += 5)
        for (double x = 0; x <= m_page->printableWidth(); x += 5)
            p.drawPoint(toCanvas(band, QPointF(x, y)));
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DashLine));
    // This dashed line marks the band's lower edge; a press within 3 pixels of it drags the band's
    // height.
    p.drawLine(QPointF(kBorder, body.bottom()), QPointF(kBorder + m_page->pageSize().width() * ppm(), body.bottom()));
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    if (!m_page)
        return;
    QPainter p(this);
    const QRectF sheet(kBorder, kBorder, m_page->pageSize().width() * ppm(), contentHeightMm() * ppm());
    // A translucent copy offset by 4 pixels gives the sheet a shadow.
    p.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 60));
    p.fillRect(sheet, Qt::white);
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine));
    p.drawRect(sheet.adjusted(m_page->leftMargin * ppm(), m_page->topMargin * ppm(), -m_page->rightMargin * ppm(),
                              -m_page->bottomMargin * ppm()));
    for (ReportBand *band : m_page->bands())
        paintBand(p, band);

    // Objects as they print, drawn on a page as tall as the design.
    PreparedPage design;
    // Objects go through the same renderer as printing, on a page sized to the whole design. Each
    // is placed relative to the left margin and its band's top.
    design.size = QSizeF(m_page->pageSize().width(), contentHeightMm());
    for (ReportBand *band : m_page->bands())
        for (ReportView *object : band->objects())
            design.items += DesignItems(*object, QPointF(m_page->leftMargin, bandTopMm(band)));
    RenderPage(p, design, sheet, RenderTarget::Screen);

    // Outlines of objects without a visible frame, then the selection.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0x9a, 0xb4, 0xd0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // Every object gets a dotted outline, so objects without a frame can still be found.
    for (ReportBand *band : m_page->bands())
        for (ReportView *object : band->objects())
            p.drawRect(objectRect(object));
    if (auto *band = qobject_cast<ReportBand *>(m_selected)) {
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 2));
        p.drawRect(bandRect(band));
    } else if (auto *object = qobject_cast<ReportView *>(m_selected)) {
        const QRectF r = objectRect(object);
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 1, Qt::DashLine));
        p.drawRect(r);
        // A QR bill gets only its dashed outline, matching handleAt, which gives it no handles.
        if (!qobject_cast<QrBillObject *>(object)) {
            p.setPen(QColor(0x1e, 0x6f, 0xd9));
            p.setBrush(Qt::white);
            for (const QRectF &h : handles(r))
                p.drawRect(h);
        }
    }
    if (m_drag == Drag::Create) {
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 1, Qt::DashLine));
        p.setBrush(QColor(0x1e, 0x6f, 0xd9, 30));
        p.drawRect(m_rubber);
    }
}

void DesignCanvas::beginChange()
{
    // Only the first change of a gesture is announced, so one undo step covers the whole drag;
    // press and release reset the flag.
    if (!m_changing) {
        m_changing = true;
        emit aboutToChange();
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // Focus is taken before anything else so arrow keys work afterwards; only a left press on a
    // set page goes further.
    if (event->button() != Qt::LeftButton || !m_page)
        return;
    const QPointF pos = event->position();
    m_pressPos = pos;
    m_changing = false;
    bool onCaption = false;
    ReportBand *band = bandAt(pos, &onCaption);
    // With a drawing tool, a press only starts a rubber rectangle, and only on a band body;
    // presses on captions or outside bands do nothing.
    if (m_tool != Tool::Select) {
        if (band && !onCaption) {
            m_drag = Drag::Create;
            m_pressBand = band;
            m_rubber = QRectF(pos, pos);
        }
        return;
    }
    // Hit tests run in priority order: handles of the selected object, then a band's lower edge,
    // then an object, then the band or page itself.
    m_handle = handleAt(pos);
    if (m_handle >= 0) {
        m_drag = Drag::Resize;
        m_startRect = qobject_cast<ReportView *>(m_selected)->rect();
        return;
    }
    if (band && std::abs(pos.y() - bandRect(band).bottom()) <= 3) {
        select(band);
        m_drag = Drag::BandHeight;
        // For a height drag, the starting height is kept in the rectangle's width.
        m_startRect = QRectF(0, 0, band->height, 0);
        return;
    }
    // Objects are not picked through a caption strip.
    if (ReportView *object = onCaption ? nullptr : objectAt(pos)) {
        select(object);
        m_drag = Drag::Move;
        m_startRect = object->rect();
        return;
    }
    // An empty spot selects its band, or the page when the spot is outside every band.
    select(band ? static_cast<ReportItem *>(band) : m_page);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_drag == Drag::None) {
        ReportBand *band = bandAt(pos);
        const bool edge = band && std::abs(pos.y() - bandRect(band).bottom()) <= 3;
        const int h = handleAt(pos);
        // Handle cursors follow the handle order: 0 and 4 get one diagonal, 2 and 6 the other, 1
        // and 5 vertical, 3 and 7 horizontal.
        if (m_tool != Tool::Select)
            setCursor(Qt::CrossCursor);
        else if (h >= 0)
            setCursor(h % 4 == 0 ? Qt::SizeFDiagCursor : h % 4 == 2 ? Qt::SizeBDiagCursor : h % 4 == 1 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        else
            setCursor(edge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    // The offset is measured in millimetres from the press point, so each move starts again from
    // the starting rectangle and snapping never accumulates.
    const QPointF delta = (pos - m_pressPos) / ppm();
    if (m_drag == Drag::Create) {
        m_rubber = QRectF(m_pressPos, pos).normalized();
        update();
        return;
    }
    // Moves under 0.2 mm in total are ignored, so a plain click changes nothing and sends no
    // aboutToChange.
    if (delta.manhattanLength() < 0.2)
        return;
    beginChange();
    if (m_drag == Drag::BandHeight) {
        // A 20 mm band dragged down by 7.3 mm becomes snap(27.3) = 27.5 mm. The height never goes
        // below zero, and the canvas is resized to the new content height.
        static_cast<ReportBand *>(m_selected)->height = std::max(0.0, snap(m_startRect.width() + delta.y()));
        updateGeometry();
        resize(sizeHint());
    } else if (auto *object = qobject_cast<ReportView *>(m_selected)) {
        QRectF r = m_startRect;
        if (m_drag == Drag::Move) {
            r.moveTopLeft(QPointF(snap(r.left() + delta.x()), snap(r.top() + delta.y())));
        } else {
            const int h = m_handle;
            // Each handle moves only the edges it touches: handle 7 moves just the left edge,
            // handle 4 the right and bottom edges.
            if (h == 0 || h == 6 || h == 7) r.setLeft(snap(r.left() + delta.x()));
            if (h == 2 || h == 3 || h == 4) r.setRight(snap(r.right() + delta.x()));
            if (h == 0 || h == 1 || h == 2) r.setTop(snap(r.top() + delta.y()));
            if (h == 4 || h == 5 || h == 6) r.setBottom(snap(r.bottom() + delta.y()));
            // Lines are left unnormalized, so a reversed rectangle stays as dragged; other objects
            // are normalized when dragged past their opposite edge.
            if (!qobject_cast<Line *>(object))
                r = r.normalized();
        }
        object->setRect(r);
    }
    update();
    emit changed();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Create && m_pressBand) {
        QRectF mm(toMm(m_pressBand, m_rubber.topLeft()), toMm(m_pressBand, m_rubber.bottomRight()));
        // The rubber rectangle is converted to the pressed band's millimetres and each corner is
        // snapped before the object is inserted.
        mm = QRectF(QPointF(snap(mm.left()), snap(mm.top())), QPointF(snap(mm.right()), snap(mm.bottom())));
        insertObject(m_tool, m_pressBand, mm);
        setTool(Tool::Select);
        emit toolFinished();
        return;
    }
    // An object dropped over another band moves into it.
    auto *object = qobject_cast<ReportView *>(m_selected);
    // Only a move that actually changed something can carry the object into another band.
    if (drag == Drag::Move && object && m_changing) {
        ReportBand *target = bandAt(event->position());
        auto *from = qobject_cast<ReportBand *>(object->parentItem());
        if (target && from && target != from) {
            // The new position is the object's current canvas position in the target band's
            // coordinates. Top is kept at zero or more; left is not limited.
            const QPointF topLeft = toMm(target, objectRect(object).topLeft());
            object->left = snap(topLeft.x());
            object->top = std::max(0.0, snap(topLeft.y()));
            // The object is taken out of its old band and handed to the target, which now owns it.
            target->addChild(from->takeChild(object));
        }
    }
    if (m_changing)
        emit changed();
    m_changing = false;
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (ReportView *object = objectAt(event->position()))
        emit editRequested(object);
}

ReportView *DesignCanvas::insertObject(Tool tool, ReportBand *band, const QRectF &mm)
{
    std::unique_ptr<ReportView> object;
    QString base;
    // Each tool sets a class and a base for the new name; Select inserts nothing and returns null.
    switch (tool) {
    case Tool::Memo: object = std::make_unique<Memo>(); base = QStringLiteral("Memo"); break;
    case Tool::Picture: object = std::make_unique<Picture>(); base = QStringLiteral("Bild"); break;
    case Tool::Line: object = std::make_unique<Line>(); base = QStringLiteral("Linie"); break;
    case Tool::Rectangle: object = std::make_unique<Shape>(); base = QStringLiteral("Rahmen"); break;
    case Tool::Ellipse: {
        auto shape = std::make_unique<Shape>();
        shape->shape = Shape::Ellipse;
        object = std::move(shape);
        base = QStringLiteral("Ellipse");
        break;
    }
    case Tool::Ean13: object = std::make_unique<Barcode>(); base = QStringLiteral("Barcode"); break;
    case Tool::QrCode: {
        auto code = std::make_unique<Barcode>();
        code->symbology = Barcode::QRCode;
        code->width = code->height = 25;
        object = std::move(code);
        base = QStringLiteral("QRCode");
        break;
    }
    case Tool::QrBill: object = std::make_unique<QrBillObject>(); base = QStringLiteral("QrRechnung"); break;
    case Tool::Select: return nullptr;
    }
    // A click without dragging keeps the object's own size.
    QRectF rect = mm;
    // A click without movement gives a rectangle under 1 mm each way, so the object keeps its
    // default size at the clicked point.
    if (rect.width() < 1 && rect.height() < 1)
        rect.setSize(object->rect().size());
    // A line drawn less than 1 mm high becomes exactly horizontal.
    if (tool == Tool::Line && rect.height() < 1)
        rect.setHeight(0);
    if (tool == Tool::QrBill)
        rect = QRectF(-m_page->leftMargin, 0, QrBillObject::kWidth, QrBillObject::kHeight);
    object->setRect(rect);
    int n = 1;
    // Picks the first free number across the report: with Memo1 and Memo2 taken, the new object
    // becomes Memo3. A page without a parent always gives number 1.
    while (m_page->parentItem() && m_page->parentItem()->findItem(base + QString::number(n)))
        ++n;
    object->setName(base + QString::number(n));
    // Sent just before the band changes, so any saved state does not yet contain the new object.
    emit aboutToChange();
    auto *raw = static_cast<ReportView *>(band->addChild(std::move(object)));
    // The band grows when needed so the whole bill fits inside it.
    if (tool == Tool::QrBill && band->height < QrBillObject::kHeight)
        band->height = QrBillObject::kHeight;
    select(raw);
    updateGeometry();
    resize(sizeHint());
    emit changed();
    return raw;
}

void DesignCanvas::moveSelected(const QPointF &deltaMm, bool resize)
{
    auto *object = qobject_cast<ReportView *>(m_selected);
    // Only objects move with the keys; a selected band or page ignores them.
    if (!object)
        return;
    emit aboutToChange();
    if (resize) {
        // Resizing keeps width and height at zero or more; key moves are neither snapped nor
        // limited.
        object->width = std::max(0.0, object->width + deltaMm.x());
        object->height = std::max(0.0, object->height + deltaMm.y());
    } else {
        object->left += deltaMm.x();
        object->top += deltaMm.y();
    }
    update();
    emit changed();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    // Arrows step by one grid unit, 0.5 mm; with Shift held they change the size instead of the
    // position.
    case Qt::Key_Left: moveSelected(QPointF(-kGridMm, 0), resize); break;
    case Qt::Key_Right: moveSelected(QPointF(kGridMm, 0), resize); break;
    case Qt::Key_Up: moveSelected(QPointF(0, -kGridMm), resize); break;
    case Qt::Key_Down: moveSelected(QPointF(0, kGridMm), resize); break;
    // Escape drops the drawing tool; other keys are passed to QWidget and not accepted here.
    case Qt::Key_Escape: setTool(Tool::Select); emit toolFinished(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    // A field or variable from the designer's trees becomes a text object where it is dropped.
    bool onCaption = false;
    ReportBand *band = bandAt(event->position(), &onCaption);
    // Drops on a caption strip or outside every band are ignored.
    if (!band || onCaption)
        return;
    const QPointF at = toMm(band, event->position());
    // An empty size makes insertObject keep the memo's default size at the snapped drop point.
    auto *memo = static_cast<Memo *>(insertObject(Tool::Memo, band, QRectF(QPointF(snap(at.x()), snap(at.y())), QSizeF())));
    // The text is set after insertion, so changed is sent again below to cover it.
    memo->text = event->mimeData()->text();
    event->acceptProposedAction();
    update();
    emit changed();
}

} // namespace orvo::report
