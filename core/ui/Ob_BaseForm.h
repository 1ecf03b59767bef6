#pragma once
// Base of every window: registers as command handler, remembers its placement, translates its
// captions, answers the window commands and snaps to the main window.

#include "core/Ob_CommandHandler.h"
#include "core/Ob_LogCategories.h"
#include "core/Ob_WindowRules.h"

#include <QMainWindow>
#include <QPoint>
#include <QTimer>

class TMainStatusBar;

class TBaseForm : public QMainWindow, public ICommandHandler
{
    Q_OBJECT
public:
    explicit TBaseForm(QWidget *parent = nullptr, const QString &name = QString());
    ~TBaseForm() override;

    // Published properties.
    bool FormSavePosition = true;
    bool GetFormCaptions = true;
    tTraceLevel TraceLevel = TRACE_INFO;
    TMainStatusBar *MainStatusBar = nullptr;

    void RegisterNames(const QString &names) { names_.registerNames(this, names, true); }
    const QString &HandlerName() const { return names_.handlerName(); }
    const QString &FirstHandlerName() const { return names_.firstHandlerName(); }
    QString RegisteredNameList() const { return names_.registeredNames().join(';'); }

    // Builds and sets the caption: base + " (V" + version + ")     Station: " + n + "    User: " + user.
    virtual QString caption(const QString &base = QString());
    // Runs when the window closes and before a restart.
    virtual void BeforeClose() {}
    virtual void restart(const QStringList &commandLine);
    void initFrames();
    void layoutFrames();

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override;
    QString GetHelpText() const override;

    void bringToFront();
    void trace(const QString &text, tTraceLevel level = TRACE_INFO) const;
    QString placementSection() const { return objectName().toUpper(); }
    TSnapMode snapMode() const { return snapMode_; }
    void applySnapMode();
    // Translates the captions of the window now (also done on the first show).
    void translateCaptions();

    // The main window, for snapping and centring (set by the main window).
    static void SetMainWindow(QWidget *main);
    static QWidget *MainWindow();
    // The normal way out: the main window closes and the shutdown sequence runs
    // (without a main window the event loop just ends).
    static void CloseProgram();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void moveStarted();
    virtual void moveEnded();

private:
    THandlerNames names_;
    bool framesInitialised_ = false;
    bool layoutDone_ = false;
    bool placementRestored_ = false;
    bool captionsTranslated_ = false;
    bool snappingEnabled_ = true;
    bool moving_ = false;
    bool movingMain_ = false;
    bool ignoreMoves_ = false;
    TSnapMode snapMode_ = TSnapMode::None;
    QTimer moveEndTimer_;
    QString captionBase_;
};
