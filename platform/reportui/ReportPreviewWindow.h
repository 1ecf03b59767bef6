#pragma once
// The preview as a window of its own. Only one is open at a time.

#include "platform/reportui/ReportPreview.h"

#include <QDialog>
#include <QPointer>

namespace orvo::report {

class ReportPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    // Null while another preview is open.
    static ReportPreviewWindow *open(Report &report, QWidget *parent = nullptr);
    static ReportPreviewWindow *current() { return s_current.data(); }

    ReportPreview *preview() const { return m_preview; }

private:
    ReportPreviewWindow(Report &report, QWidget *parent);

    ReportPreview *m_preview;
    static QPointer<ReportPreviewWindow> s_current;
};

} // namespace orvo::report
