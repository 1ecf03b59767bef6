#pragma once
// The single trace window with one trace frame.

#include "core/ui/Ob_BaseForm.h"

class TTraceFrame;

class TTraceForm : public TBaseForm
{
    Q_OBJECT
public:
    TTraceForm(const QString &caption, const QString &frameHandlerName, const QString &saveFile);
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override { return QStringLiteral("CAPTION <Text>|ONTOP 1/0|CLOSE"); }

    TTraceFrame *frame() const { return frame_; }
    void setStayOnTop(bool onTop);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TTraceFrame *frame_ = nullptr;
};

// Opens the trace window (creates it on the first call, then only shows it).
TTraceForm *ShowTraceWindow(const QString &caption = QStringLiteral("OrvoWin Tracer"),
                            const QString &handlerName = QStringLiteral("TRACE"), int helpContext = 0,
                            bool stayOnTop = false, const QString &saveFile = QString());
TTraceForm *TraceWindow();
