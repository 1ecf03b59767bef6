#pragma once
// Shows prepared pages one below the other, zoomed, painted only where they are visible.

#include "platform/report/PreparedReport.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

namespace orvo::report {

enum class ZoomMode { Zoom = 0, WholePage = 1, PageWidth = 2 };

class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setPages(const PreparedReport *report);
    int pageCount() const;

    // 1.0 shows a page at its real size on the screen.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);

    int currentPage() const { return m_current; } // 0-based: the page at the top of the view
    void showPage(int page);

signals:
    void zoomChanged(double zoom);
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double pixelsPerMm() const;
    QRect pageRect(int page) const; // in content coordinates
    void layoutPages();
    void fitZoom();
    const QImage &pageImage(int page);

    const PreparedReport *m_report = nullptr;
    double m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::WholePage;
    int m_current = 0;
    QList<QRect> m_rects;
    QSize m_contentSize;
    QHash<int, QImage> m_cache; // images at the current zoom
};

} // namespace orvo::report
