/*
 * Wraps a ReportPreview in a resizable dialog and adds a close action bound to Escape to its
 * toolbar. open() keeps at most one such window alive through the static guarded pointer, which Qt
 * clears once that window is deleted.
 */
#include "platform/reportui/ReportPreviewWindow.h"

#include "platform/report/Report.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvo::report {

QPointer<ReportPreviewWindow> ReportPreviewWindow::s_current;

ReportPreviewWindow *ReportPreviewWindow::open(Report &report, QWidget *parent)
{
    if (s_current)
        return nullptr;
    s_current = new ReportPreviewWindow(report, parent);
    return s_current;
}

ReportPreviewWindow::ReportPreviewWindow(Report &report, QWidget *parent)
    : QDialog(parent), m_preview(new ReportPreview(this))
{
    // Deleting on close is what lets s_current become null again, so that a later open() succeeds.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Vorschau – %1").arg(report.displayName()));
    resize(900, 1000);
    m_preview->toolBar()->addSeparator();
    QAction *close = m_preview->toolBar()->addAction(QStringLiteral("Schliessen"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->setReport(&report);
}

} // namespace orvo::report
