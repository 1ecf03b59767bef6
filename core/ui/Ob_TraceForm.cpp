/*
 * Keeps one trace window per process. ShowTraceWindow creates a TTraceForm on first use and
 * afterwards only shows and raises it. The form holds one TTraceFrame and handles CAPTION, ONTOP
 * and CLOSE, passing any other command to TBaseForm. Its stay-on-top state is read from the
 * TRACEFORM desktop section when it is built and written back when it closes.
 */
#include "core/ui/Ob_TraceForm.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_WindowPlacement.h"
#include "core/ui/Ob_TraceFrame.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
// A guarded pointer that turns null once the form is deleted on close, so the next ShowTraceWindow
// call builds a fresh form.
QPointer<TTraceForm> gTraceForm;
} // namespace

TTraceForm::TTraceForm(const QString &caption, const QString &frameHandlerName, const QString &saveFile)
    : TBaseForm(nullptr, QStringLiteral("TRACEFORM"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    GetFormCaptions = false;
    setWindowTitle(caption);
    frame_ = new TTraceFrame(this, frameHandlerName, saveFile, QStringLiteral("TRACEFORM"));
    setCentralWidget(frame_);
    resize(900, 500);
    // Any nonzero StayOnTop value in the TRACEFORM section turns it on.
    setStayOnTop(ReadDesktopInteger(QStringLiteral("TRACEFORM"), QStringLiteral("StayOnTop"), 0) != 0);
    RegisterNames(QStringLiteral("TRACEFORM"));
}

void TTraceForm::closeEvent(QCloseEvent *event)
{
    WriteDesktopInteger(QStringLiteral("TRACEFORM"), QStringLiteral("StayOnTop"),
                        windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 1 : 0);
    TBaseForm::closeEvent(event);
}

void TTraceForm::setStayOnTop(bool onTop)
{
    const bool visible = isVisible();
    // Changing a window flag hides a visible window, so it is shown again below.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    frame_->showStayOnTop(onTop);
    if (visible)
        show();
}

bool TTraceForm::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // CAPTION appends params to the current title instead of replacing it. ONTOP is on only when
    // the trimmed value is exactly "1".
    if (command == QLatin1String("CAPTION"))
        setWindowTitle(windowTitle() + params);
    else if (command == QLatin1String("ONTOP"))
        setStayOnTop(params.trimmed() == QLatin1String("1"));
    else if (command == QLatin1String("CLOSE"))
        close();
    else
        return TBaseForm::ExecCommand(command, params, result);
    return false;
}

TTraceForm *TraceWindow()
{
    return gTraceForm.data();
}

// The help-context argument is not used. stayOnTop applies only to a newly created window; an
// existing window keeps its current state.
TTraceForm *ShowTraceWindow(const QString &caption, const QString &handlerName, int, bool stayOnTop,
                            const QString &saveFile)
{
    if (!gTraceForm) {
        gTraceForm = new TTraceForm(caption, handlerName, saveFile);
        if (stayOnTop)
            gTraceForm->setStayOnTop(true);
    }
    gTraceForm->show();
    gTraceForm->raise();
    gTraceForm->activateWindow();
    return gTraceForm.data();
}
