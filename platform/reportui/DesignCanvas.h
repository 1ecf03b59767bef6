#pragma once
// The page of the designer: bands one below the other, each under a caption strip, with
// their objects drawn as they will print. Objects are selected, moved and resized with the
// mouse or the arrow keys; a chosen tool draws a new object; a band's lower edge sets its height.

#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace orvo::report {

class ReportBand;
class ReportItem;
class ReportPage;
class ReportView;

class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    enum class Tool { Select, Memo, Picture, Line, Rectangle, Ellipse, Ean13, QrCode, QrBill };

    explicit DesignCanvas(QWidget *parent = nullptr);

    void setPage(ReportPage *page);
    ReportPage *page() const { return m_page; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    Tool tool() const { return m_tool; }
    void setTool(Tool tool);

    ReportItem *selected() const { return m_selected; }
    void select(ReportItem *item);

    // Where things are on the canvas (widget pixels).
    QRectF bandRect(const ReportBand *band) const;        // the band's body
    QRectF objectRect(const ReportView *object) const;
    QPointF toCanvas(const ReportBand *band, const QPointF &mm) const;

    QSize sizeHint() const override;

    // Inserts an object of the tool's kind into a band; returns it, now selected.
    ReportView *insertObject(Tool tool, ReportBand *band, const QRectF &mm);

signals:
    void selectionChanged(orvo::report::ReportItem *item);
    void aboutToChange(); // before a change, so the designer can keep the state for undo
    void changed();
    void editRequested(orvo::report::ReportItem *item);
    void toolFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Create };

    double ppm() const;                       // pixels per millimetre
    double bandTopMm(const ReportBand *band) const; // page millimetres of the band body
    double contentHeightMm() const;
    ReportBand *bandAt(const QPointF &pos, bool *onCaption = nullptr) const;
    ReportView *objectAt(const QPointF &pos) const;
    int handleAt(const QPointF &pos) const;   // 0-7, or -1
    QList<QRectF> handles(const QRectF &r) const;
    QPointF toMm(const ReportBand *band, const QPointF &pos) const;
    void beginChange();
    void moveSelected(const QPointF &deltaMm, bool resize);
    void paintBand(QPainter &p, ReportBand *band) const;

    ReportPage *m_page = nullptr;
    ReportItem *m_selected = nullptr;
    double m_zoom = 1.0;
    Tool m_tool = Tool::Select;

    Drag m_drag = Drag::None;
    bool m_changing = false;
    int m_handle = -1;
    QPointF m_pressPos;
    QRectF m_startRect;      // object in mm, or band height in width
    ReportBand *m_pressBand = nullptr;
    QRectF m_rubber;         // widget pixels while drawing a new object
};

} // namespace orvo::report
