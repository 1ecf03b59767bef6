/*
 * Base behaviour of every window. On the first show it restores the saved placement or centres the
 * window, lays out its frames and translates its captions once; on destruction it saves the
 * placement only if it was restored. A 250 ms single-shot timer groups move events into one
 * moveStarted/moveEnded pair, which snaps the window to the main window or tells the other windows
 * to snap. ExecCommand handles the status, progress, snap, exit and power commands. The main
 * window pointer is kept process-wide.
 */
#include "core/ui/Ob_BaseForm.h"

#include "core/Ob_Captions.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_SystemControl.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_BaseFrame.h"
#include "core/ui/Ob_CaptionTranslator.h"
#include "core/ui/Ob_StatusPanels.h"
#include "core/ui/Ob_WindowLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>

namespace {

// QPointer becomes null when the main window is destroyed, so MainWindow() then returns nullptr
// instead of a dangling pointer.
QPointer<QWidget> gMainWindow;

} // namespace

void TBaseForm::SetMainWindow(QWidget *main) { gMainWindow = main; }
QWidget *TBaseForm::MainWindow() { return gMainWindow.data(); }

void TBaseForm::CloseProgram()
{
    // Closing the main window runs its close event, and with it BeforeClose; without a main window
    // only the event loop is ended.
    if (QWidget *main = MainWindow())
        main->close();
    else
        QApplication::quit();
}

TBaseForm::TBaseForm(QWidget *parent, const QString &name)
    : QMainWindow(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    moveEndTimer_.setSingleShot(true);
    moveEndTimer_.setInterval(250); // Qt reports no end of a move: a pause in move events ends it
    // moveEvent restarts the timer on every move, so moveEnded fires only once the moves have
    // paused for 250 ms.
    connect(&moveEndTimer_, &QTimer::timeout, this, &TBaseForm::moveEnded);
    const QString icon = WorkDir() + ProgramName() + QStringLiteral(".ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
}

TBaseForm::~TBaseForm()
{
    // Saving only after showEvent has restored the placement keeps a window that was never shown
    // from overwriting its stored placement with the geometry it had when built.
    if (FormSavePosition && placementRestored_)
        SaveWindow(placementSection(), this);
    trace(QStringLiteral("destroyed"), TRACE_INFO);
}

QString TBaseForm::GetHandlerClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString TBaseForm::GetHelpText() const
{
    // Describes the parameter syntax of the MAINPROGRESS and STATUS commands, with '|' between the
    // entries.
    return QStringLiteral("MAINPROGRESS <PanelD>,<Count>,<MaxCount>|STATUS    <PanelText,@Clear>;<PanelColor>;<PanelID>|");
}

void TBaseForm::trace(const QString &text, tTraceLevel level) const
{
    Trace(text, objectName(), level, LOG_NONE);
}

QString TBaseForm::caption(const QString &base)
{
    // An empty base keeps the previous one; if none was ever set, the application display name is
    // used, e.g. "Lager", version 2.1, station 3, user op give "Lager (V2.1)     Station: 3
    // User: op".
    if (!base.isEmpty())
        captionBase_ = base;
    QString text = captionBase_.isEmpty() ? QApplication::applicationDisplayName() : captionBase_;
    text += QStringLiteral(" (V") + QApplication::applicationVersion() + QStringLiteral(")     Station: ")
            + QString::number(StationNumber()) + QStringLiteral("    User: ") + UserName();
    setWindowTitle(text);
    return text;
}

void TBaseForm::restart(const QStringList &commandLine)
{
    // BeforeClose runs before the restart so the window's closing work is not skipped.
    BeforeClose();
    RestartProgram(commandLine);
}

void TBaseForm::initFrames()
{
    // Runs once per form; findChildren also returns frames nested deeper than the direct children.
    if (framesInitialised_)
        return;
    framesInitialised_ = true;
    for (TObBaseFrame *frame : findChildren<TObBaseFrame *>())
        frame->initBaseFrame();
}

void TBaseForm::layoutFrames()
{
    // showEvent and resizeEvent check this flag, so a non-maximized window lays out on its first
    // show and a maximized one on its first resize.
    layoutDone_ = true;
    for (TObBaseFrame *frame : findChildren<TObBaseFrame *>())
        frame->SetFrameLayout();
}

void TBaseForm::translateCaptions()
{
    TranslateWidgetCaptions(this, objectName());
    // The title is looked up with the object name as context and the current title as both key and
    // default.
    setWindowTitle(RemoveAmpersands(TranslateCaption(objectName(), windowTitle(), windowTitle())));
}

void TBaseForm::bringToFront()
{
    trace(QStringLiteral("BrintToFront"), TRACE_INVOC);
    show();
    // Clearing the minimized flag restores a minimized window before it is raised and activated.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TBaseForm::showEvent(QShowEvent *event)
{
    if (!placementRestored_) {
        placementRestored_ = true;
        // Suppresses moveEvent while the placement is restored or the window is centred, so these
        // programmatic moves do not start a drag and a snap.
        ignoreMoves_ = true;
        const bool restored = FormSavePosition && RestoreWindow(placementSection(), this);
        if (!restored && isWindow()) {
            // Centres top-level windows on the available screen area, e.g. an 800x600 window on a
            // 1920x1040 area whose centre() is (959,519) moves to (559,219).
            if (const QScreen *screen = this->screen())
                move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        }
        ignoreMoves_ = false;
        trace(QStringLiteral("created"), TRACE_INFO);
    }
    // Maximized windows wait for resizeEvent, which lays them out at their final size.
    if (!isMaximized() && !layoutDone_)
        layoutFrames();
    if (GetFormCaptions && !captionsTranslated_) {
        captionsTranslated_ = true;
        translateCaptions();
    }
    QMainWindow::showEvent(event);
}

void TBaseForm::closeEvent(QCloseEvent *event)
{
    BeforeClose();
    QMainWindow::closeEvent(event);
}

void TBaseForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isMaximized() && !layoutDone_)
        layoutFrames();
}

void TBaseForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Moves made while hidden or inside ignoreMoves_ sections are not treated as user drags.
    if (ignoreMoves_ || !isVisible())
        return;
    if (!moving_) {
        moving_ = true;
        moveStarted();
    }
    moveEndTimer_.start();
}

void TBaseForm::moveStarted()
{
    // Whether the main window itself is moving decides in moveEnded between telling the others to
    // snap and snapping this window.
    movingMain_ = MainWindow() == this;
    trace(QStringLiteral("Form moving starts: Top=%1   Left=%2").arg(y()).arg(x()), TRACE_INVOC);
}

void TBaseForm::moveEnded()
{
    moving_ = false;
    if (!snappingEnabled_)
        return;
    if (movingMain_) {
        // Each window that receives FORMSNAPIN runs applySnapMode against the main window's new
        // geometry.
        SendCommand(QStringLiteral("*"), QStringLiteral("FORMSNAPIN"));
    } else if (QWidget *main = MainWindow()) {
        // The snap mode comes from where the user left this window relative to the main window.
        snapMode_ = SnapModeFor(frameGeometry(), main->frameGeometry());
        applySnapMode();
    }
    trace(QStringLiteral("Form moving ends:   Top=%1   Left=%2").arg(y()).arg(x()), TRACE_INVOC);
}

void TBaseForm::applySnapMode()
{
    QWidget *main = MainWindow();
    if (!main || main == this || snapMode_ == TSnapMode::None)
        return;
    const QRect target = ApplySnapMode(frameGeometry(), main->frameGeometry(), snapMode_);
    // Without ignoreMoves_, the snapping move would start a new move cycle and snap again.
    ignoreMoves_ = true;
    move(target.topLeft());
    ignoreMoves_ = false;
}

bool TBaseForm::ExecCommand(const QString &command, const QString &params, QString &)
{
    if (command == QLatin1String("STATUS")) {
        if (MainStatusBar) {
            const TStatusParams p = ParseStatusParams(params);
            // The text is always set, but the colour only when one is given or a clear is asked
            // for, so a plain text update keeps the panel's colour.
            MainStatusBar->setPanelText(p.panel, p.text);
            if (!p.color.isEmpty() || p.clear)
                MainStatusBar->setPanelColor(p.panel, p.color);
        }
        return true;
    }
    if (command == QLatin1String("MAINPROGRESS")) {
        if (MainStatusBar) {
            const TProgressParams p = ParseProgressParams(params);
            // The panel index is capped at the last panel, e.g. panel 7 on a bar with 4 panels
            // goes to panel 3.
            MainStatusBar->setPanelProgress(std::min(p.panel, MainStatusBar->panelCount() - 1), p.count, p.max);
        }
        return true;
    }
    // STATUS and MAINPROGRESS return true even without a status bar; the commands below return
    // false, as unknown ones do.
    if (command == QLatin1String("FORMSNAPIN"))
        applySnapMode();
    else if (command == QLatin1String("EXIT"))
        close();
    else if (command == QLatin1String("RESTART"))
        restart(QApplication::arguments());
    else if (command == QLatin1String("REBOOT")) {
        // REBOOT runs the window's closing work first.
        BeforeClose();
        RequestSystemPower(TPowerAction::Reboot, PowerCommandsAllowed());
    } else if (command == QLatin1String("SHUTDOWN"))
        RequestSystemPower(TPowerAction::Shutdown, PowerCommandsAllowed());
    return false;
}
