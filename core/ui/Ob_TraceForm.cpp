#include "core/ui/Ob_TraceForm.h"

#include "core/Ob_MessageController.h"
#include "core/ui/Ob_TraceFrame.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<TTraceForm> gTraceForm;
} // namespace

TTraceForm::TTraceForm(const QString &caption, const QString &frameHandlerName, const QString &saveFile)
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("TraceForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    frame_ = new TTraceFrame(this, frameHandlerName, saveFile);
    connect(frame_, &TTraceFrame::closeRequested, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(frame_);
    resize(900, 500);
    names_.registerNames(this, QStringLiteral("TRACEFORM"), true);
}

TTraceForm::~TTraceForm()
{
    if (TMessageController *controller = MessageController())
        controller->DelHandler(this);
}

void TTraceForm::setStayOnTop(bool onTop)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

bool TTraceForm::ExecCommand(const QString &command, const QString &params, QString &)
{
    if (command == QLatin1String("CAPTION"))
        setWindowTitle(windowTitle() + params);
    else if (command == QLatin1String("ONTOP"))
        setStayOnTop(params.trimmed() == QLatin1String("1"));
    else if (command == QLatin1String("CLOSE"))
        close();
    return false;
}

TTraceForm *TraceWindow()
{
    return gTraceForm.data();
}

TTraceForm *ShowTraceWindow(const QString &caption, const QString &handlerName, int, bool stayOnTop,
                            const QString &saveFile)
{
    if (!gTraceForm) {
        gTraceForm = new TTraceForm(caption, handlerName, saveFile);
        gTraceForm->setStayOnTop(stayOnTop);
    }
    gTraceForm->show();
    gTraceForm->raise();
    gTraceForm->activateWindow();
    return gTraceForm.data();
}
