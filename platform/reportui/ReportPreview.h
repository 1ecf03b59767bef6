#pragma once
// The preview of a prepared report: pages, zoom, page navigation, and the Print, Export and
// E-Mail buttons. The caller decides which buttons are on and what they do; without a
// handler of its own, Print and Export ask with the usual dialogs.

#include "platform/reportui/PageView.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;

namespace orvo::report {

class Report;

enum class PreviewButton { Print = 1, Export = 2, EMail = 4, All = 7 };

class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    // Shows the report's prepared pages; the report stays the caller's.
    void setReport(Report *report);
    Report *report() const { return m_report; }
    // Again after the report was prepared anew.
    void refresh();

    double zoom() const { return m_view->zoom(); }
    void setZoom(double zoom) { m_view->setZoom(zoom); }
    ZoomMode zoomMode() const { return m_view->zoomMode(); }
    void setZoomMode(ZoomMode mode) { m_view->setZoomMode(mode); }
    int currentPage() const { return m_view->currentPage(); }
    void showPage(int page) { m_view->showPage(page); }
    int pageCount() const { return m_view->pageCount(); }

    void setButtonEnabled(PreviewButton button, bool enabled);
    bool isButtonEnabled(PreviewButton button) const;

    std::function<void()> onPrint;
    std::function<void(const QString &format)> onExport;
    std::function<void()> onEmail; // without it the E-Mail button is hidden

    QToolBar *toolBar() const { return m_toolBar; }
    PageView *pageView() const { return m_view; }

private:
    void print();
    void exportAs(const QString &format);
    void showZoom();
    void zoomChosen(int index);
    QList<QAction *> actionsOf(PreviewButton button) const;

    Report *m_report = nullptr;
    PageView *m_view;
    QToolBar *m_toolBar;
    QAction *m_print, *m_export, *m_email;
    QSpinBox *m_page;
    QLabel *m_pageCount;
    QComboBox *m_zoom;
};

} // namespace orvo::report
