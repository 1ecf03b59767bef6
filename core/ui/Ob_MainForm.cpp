/*
 * Builds and runs the main window. The constructor nests the page tab widget in a stacked widget
 * (pages or an empty-state view) inside a scroll area, then adds the status bar, actions, menus
 * and the pages from the configured page order. Menu actions either send a command to the database
 * handler or go straight to the active page's frame. showEvent does the first-show work once and
 * closeEvent the shutdown once, while ExecCommand answers the commands sent to the "MAIN" name.
 */
#include "core/ui/Ob_MainForm.h"

#include "core/Ob_Captions.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_PageOrder.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_WindowPlacement.h"
#include "core/ui/Ob_BaseFrame.h"
#include "core/ui/Ob_ExitForm.h"
#include "core/ui/Ob_LogViewForm.h"
#include "core/ui/Ob_Logo.h"
#include "core/ui/Ob_MainActions.h"
#include "core/ui/Ob_PageRegistry.h"
#include "core/ui/Ob_PrinterSetup.h"
#include "core/ui/Ob_ProgInfoForm.h"
#include "core/ui/Ob_SetupForm.h"
#include "core/ui/Ob_StatusPanels.h"
#include "core/ui/Ob_TraceForm.h"
#include "core/ui/Ob_TraceFrame.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Handler name that receives the backup, restore, pack and database-info commands through
// SendCommand.
const QString kDatabaseHandler = QStringLiteral("DBDATAMODUL");
const QString kTracePageCaption = QStringLiteral("Trace");

// The part of a tab caption in front of a record count ("Adressen [ 12 ]"), without '&'.
QString captionWithoutCount(const QString &text)
{
    // indexOf gives -1 without a bracket, so the whole text is used: "&Adressen [ 12 ]" gives
    // "Adressen", "Kunden" stays "Kunden".
    const int bracket = int(text.indexOf('['));
    return RemoveAmpersands(bracket < 0 ? text : text.left(bracket)).trimmed();
}

// Without a stored placement the window takes most of the screen: the data pages need the room.
QSize FirstRunSize()
{
    // primaryScreen can be null, e.g. with no display attached; the fixed minimum is used then.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize minimum(1100, 720);
    if (!screen)
        return minimum;
    const QSize available = screen->availableGeometry().size();
    // 92 % of the available area, at least 1100x720, never bigger than the screen: 1920x1040 gives
    // 1766x957; 1024x768 gives 942x707, raised to 1100x720, then clipped to 1024x720.
    return minimum.expandedTo(available * 0.92).boundedTo(available);
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : TBaseForm(parent, QStringLiteral("MainForm"))
{
    // Reports startup progress to the STARTUP handler while the window is being built.
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), QStringLiteral("MainForm..."));
    // Registers this as the main window; the destructor clears it again, but only if it is still
    // this window.
    SetMainWindow(this);
    setWindowTitle(QStringLiteral("Fa. Zelmar Tee"));
    pages_ = new QTabWidget;
    pages_->setDocumentMode(true);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    content_ = new QStackedWidget;
    content_->addWidget(pages_);
    // Index 1 of the stack: createPages switches to it when no page could be created.
    content_->addWidget(createEmptyView());
    scrollArea_ = new QScrollArea;
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size, and scroll bars appear only once setScrollRanges
    // gives the content a minimum size larger than the viewport.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(content_);
    setCentralWidget(scrollArea_);
    // The date panel is 220 pixels wide or as wide as its text needs at this font.
    const int dateWidth = std::max(220, fontMetrics().horizontalAdvance(QStringLiteral("Donnerstag, 30. September 2026  00:00:00")) + 12);
    MainStatusBar = new TMainStatusBar({dateWidth, 150, 50, 50, 0}, this);
    MainStatusBar->setObjectName(QStringLiteral("mxStatusBar1"));
    // A click on a panel clears that panel's text.
    connect(MainStatusBar, &TMainStatusBar::panelClicked, this,
            [this](int panel) { MainStatusBar->setPanelText(panel, QString()); });
    setStatusBar(MainStatusBar);
    // Actions must exist before createMenus, which looks them up by name in actions_.
    createActions();
    createMenus();
    resize(FirstRunSize());
    RegisterNames(QStringLiteral("MAIN"));
    createPages();
    // The stored ranges are read and then written back by setScrollRanges; 0 means no scrolling.
    setScrollRanges(ReadDesktopInteger(placementSection(), QStringLiteral("HorizScrollRange"), 0),
                    ReadDesktopInteger(placementSection(), QStringLiteral("VertScrollRange"), 0));
    // Applied now and again in showEvent, so gated actions are disabled from the start.
    applyAdministratorGate();
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &TMainForm::updateClock);
    // The clock runs when there are no core variables at all, or when enableClock says so.
    if (!CoreVariables() || CoreVariables()->enableClock.AsBool(0)) {
        clock_.start();
        // Fills the date panel at once instead of leaving it empty for the first second.
        updateClock();
    }
}

TMainForm::~TMainForm()
{
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

// ---- actions ----

void TMainForm::createActions()
{
    actions_ = CreateMainActions(this);
    for (const TMainActionDef &def : MainActionDefs()) {
        // Defs and actions share their names, so every administrator entry resolves to its action.
        if (def.administrator)
            adminOnly_ << action(QLatin1String(def.name));
    }
    // Adding the actions to the window makes their shortcuts work while no menu is open.
    addActions(actions_); // shortcuts work without the menu open
    connectActions();
}

void TMainForm::createMenus()
{
    BuildMainMenus(menuBar(), actions_);
}

void TMainForm::connectActions()
{
    // The name must be one of the defined actions; action() returns nullptr otherwise and the
    // connect fails.
    const auto on = [this](const char *name, auto slot) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    // The captured const char* points to a string literal with static storage, so the returned
    // lambda may outlive this call.
    const auto toDatabase = [](const char *command) {
        return [command] { SendCommand(kDatabaseHandler, QLatin1String(command)); };
    };
    const auto toPage = [this](const char *command) {
        return [this, command] { sendToActivePage(QLatin1String(command)); };
    };
    on("FilePrintSetup1", [this] { ShowPrinterSetup(this); });
    on("FileExit1", [this] { close(); });
    on("Action_Backup", toDatabase("BACKUPDATABASE"));
    on("Action_Restore", toDatabase("RESTOREDATABASE"));
    on("Action_Pack", toDatabase("PACKDATABASE"));
    on("Action_ShowDBInfo", toDatabase("DBSHOWINFO"));
    on("Action_Setup", [this] { openSetupDialog(); });
    on("Action_ImportData", [this] { openImportWindow(); });
    on("Action_ShowlogFile", [] { ShowLogViewer(); });
    on("Action_Trace", [] {
        ShowTraceWindow(QStringLiteral("OrvoWin Tracer"), QStringLiteral("TRACE"), 0, false, QStringLiteral("<app>"));
    });
    on("Action_ShowProgInfo", [this] { ShowProgramInfo(this); });
    on("Action_1024x768", [this] { resizeTo(1024, 768); });
    on("Action_1280x1024", [this] { resizeTo(1280, 1024); });
    on("Action_SetScrollBars", [this] { setScrollBars(); });
    on("Action_ShowHiddenFields", [this] { showHiddenFields(); });
    on("Action_Refresh", toPage("REFRESH"));
    on("Action_FR3Designer", toPage("PrintMenuEdit"));
    on("Action_PrintLabel", toPage("PrintLabelEdit"));
    on("Action_OptimizeView", toPage("OPTIMIZEFRAME"));
    on("Action_FilterBezahlt", [this] { sendToActivePage(QStringLiteral("HideAuftragData"), QStringLiteral("TRUE")); });
}

QAction *TMainForm::action(const QString &name) const
{
    for (QAction *a : actions_) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// A missing or non-numeric "Tag" property yields 0, the same as a null action.
int TMainForm::ActionTag(const QAction *action)
{
    return action ? action->property("Tag").toInt() : 0;
}

bool TMainForm::heldByAdministratorGate(const QAction *action) const
{
    // Held means: in the administrator list and the current user is not an administrator.
    return std::find(adminOnly_.begin(), adminOnly_.end(), action) != adminOnly_.end() && !IsAdmin();
}

void TMainForm::applyAdministratorGate()
{
    const bool admin = IsAdmin();
    for (QAction *gated : adminOnly_)
        gated->setEnabled(admin);
}

void TMainForm::enableActions(const QString &params)
{
    // params is "tags;flag": "80;0" disables every tag-80 action; "80" alone has an empty flag,
    // which TextToBool turns into its default true, so the actions are enabled.
    const QString tags = ItemAt(1, params, QStringLiteral(";"));
    const bool enable = TextToBool(ItemAt(2, params, QStringLiteral(";")).trimmed(), true);
    for (const QString &item : Items(tags, QStringLiteral(", "))) {
        const int tag = TextToInt(item, 0);
        // Items that do not parse give 0 and are skipped together with anything above 199.
        if (tag < 1 || tag > 199)
            continue;
        for (QAction *a : actions_) {
            // Enabling cannot free an action from the administrator gate: for a non-administrator
            // it stays disabled.
            if (ActionTag(a) == tag)
                a->setEnabled(enable && !heldByAdministratorGate(a));
        }
    }
}

void TMainForm::showHiddenFields()
{
    // The check mark changed with the click: it tells what the page is to show now.
    QAction *toggle = action(QStringLiteral("Action_ShowHiddenFields"));
    // The action must exist; it is one of the fixed definitions and is checkable, so isChecked
    // tracks each click.
    sendToActivePage(QStringLiteral("ShowHiddenFields"), toggle->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TMainForm::resizeTo(int width, int height)
{
    // A maximized window ignores resize, so it is first restored to normal.
    showNormal();
    resize(width, height);
}

void TMainForm::openSetupDialog()
{
    OpenSetupDialog([] { return new TSetupForm; });
}

void TMainForm::openImportWindow()
{
    ShowInfoBox(0, QStringLiteral("Import;Diese Funktion ist in dieser Version noch nicht verfügbar."), this);
}

// ---- pages ----

QWidget *TMainForm::createEmptyView()
{
    // Shown through the stack when the page list yields no page: logo, name and a greyed hint
    // (disabled label).
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("NoPagesView"));
    auto *logo = new QLabel;
    logo->setPixmap(OrvoLogoPixmap(96));
    logo->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("OrvoWin"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(QStringLiteral("Keine Datenseiten vorhanden.\nDie Seitenliste steht unter Optionen › Einstellungen › Allgemeines."));
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    auto *layout = new QVBoxLayout(view);
    layout->addStretch(1);
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addWidget(hint);
    // Stretch 1 above and 2 below places the block above the vertical centre.
    layout->addStretch(2);
    return view;
}

void TMainForm::createPages()
{
    // The built-in order with the sales page is used only when there is no main configuration.
    QString order = WithSalesPage(kDefaultTabSheets);
    if (tOb_MemIniFile *main = MainConfiguration())
        order = ReadMainPageOrder(*main);
    for (const TPageOrderItem &item : ParsePageOrder(order)) {
        const TPageFactory factory = MainPageFactory(item.code);
        // Codes without a factory, or factories that return no frame, are traced at debug level
        // and skipped.
        TObBaseFrame *frame = factory ? factory(pages_, item.name) : nullptr;
        if (!frame) {
            trace(QStringLiteral("no page for ") + item.name + ':' + QString::number(item.code), TRACE_DEBUG);
            continue;
        }
        pages_->addTab(frame, item.name);
    }
    if (CoreVariables() && CoreVariables()->traceFrame.Value())
        addTracePage();
    if (pages_->count() > 0)
        pages_->setCurrentIndex(0);
    else
        content_->setCurrentIndex(1);
    sizeToPage(pages_->currentIndex());
    // Connected after the first tab was selected, so adding tabs and the initial selection do not
    // send ACTIVATE_TS; showEvent sends it for the first page instead.
    connect(pages_, &QTabWidget::currentChanged, this, &TMainForm::pageChanged);
}

void TMainForm::addTracePage()
{
    auto *frame = new TTraceFrame(pages_, QStringLiteral("TRACE"), QString(), QStringLiteral("TRACEMAIN"));
    frame->closeButton()->hide(); // the page is part of the window
    pages_->addTab(frame, kTracePageCaption);
}

TObBaseFrame *TMainForm::pageFrame(int index) const
{
    // qobject_cast yields nullptr both for a widget that is not a frame and for an out-of-range
    // index.
    return qobject_cast<TObBaseFrame *>(pages_->widget(index));
}

QString TMainForm::pageCaption(int index) const
{
    return captionWithoutCount(pages_->tabText(index));
}

bool TMainForm::activatePage(const QString &caption)
{
    // Both sides drop the record count and '&' and are compared ignoring case, so "adressen" finds
    // "&Adressen [ 12 ]".
    const QString wanted = captionWithoutCount(caption);
    for (int i = 0; i < pages_->count(); ++i) {
        if (!SameText(pageCaption(i), wanted))
            continue;
        // setCurrentIndex on the current index emits no currentChanged, so pageChanged is called
        // directly.
        if (pages_->currentIndex() == i)
            pageChanged(i);
        else
            pages_->setCurrentIndex(i); // pageChanged tells the page
        return true;
    }
    return false;
}

void TMainForm::pageChanged(int index)
{
    sizeToPage(index);
    // index is -1 when the tab widget is empty; no page is told then.
    if (index >= 0)
        sendToPage(index, QStringLiteral("ACTIVATE_TS"), pageCaption(index));
}

void TMainForm::sizeToPage(int index)
{
    // Only the page in front sets the scrolled size: one tall page must not give every page a
    // scroll bar (the tab widget's stack ignores pages whose size policy is Ignored).
    for (int i = 0; i < pages_->count(); ++i) {
        const QSizePolicy::Policy policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages_->widget(i)->setSizePolicy(policy, policy);
    }
    // Makes the scroll area take the new size hint of the page in front.
    pages_->updateGeometry();
}

bool TMainForm::sendToActivePage(const QString &command, const QString &params)
{
    return sendToPage(pages_->currentIndex(), command, params);
}

bool TMainForm::sendToPage(int index, const QString &command, const QString &params)
{
    // The frame itself answers: a handler named like the caption may be somebody else
    // ("ET-VERKAUF" is the order rules').
    TObBaseFrame *frame = index >= 0 ? pageFrame(index) : nullptr;
    if (!frame)
        return false;
    trace(QStringLiteral("%1 %2 -> %3").arg(command, params, frame->HandlerName()), TRACE_CMD);
    QString result;
    // The command is upper-cased before it reaches the frame; the frame's result text is dropped
    // and only its return value is passed on.
    return frame->ExecCommand(command.toUpper(), params, result);
}

// ---- scroll ranges ----

void TMainForm::setScrollRanges(int horizontal, int vertical)
{
    // Negative values count as 0; a minimum size above the viewport's size is what produces scroll
    // bars. The values are stored on every call.
    content_->setMinimumSize(std::max(0, horizontal), std::max(0, vertical));
    WriteDesktopInteger(placementSection(), QStringLiteral("HorizScrollRange"), std::max(0, horizontal));
    WriteDesktopInteger(placementSection(), QStringLiteral("VertScrollRange"), std::max(0, vertical));
}

QSize TMainForm::scrollRanges() const
{
    return content_->minimumSize();
}

void TMainForm::setScrollBars()
{
    // Window size minus fixed margins: a 1280x1024 window gives ranges of 1251x987.
    setScrollRanges(width() - 29, height() - 37);
}

// ---- show, caption, close ----

void TMainForm::buildCaption(const QString &base)
{
    const QString text = caption(base);
    const QString server = databaseServerName();
    // Without a server name the title is left as it is.
    if (!server.isEmpty())
        setWindowTitle(text + QStringLiteral("     Server: ") + server);
}

void TMainForm::showEvent(QShowEvent *event)
{
    TBaseForm::showEvent(event);
    // The rest runs on the first show only; later shows (e.g. after minimizing) skip it.
    if (shown_)
        return;
    shown_ = true;
    pageChanged(pages_->currentIndex());
    const QString text = caption(QStringLiteral("OrvoWin"));
    // Free space of the current directory in decimal megabytes (bytes / 1e6), written to the start
    // log entry.
    const double freeMBytes = double(QStorageInfo(QDir::currentPath()).bytesAvailable()) / 1e6;
    WriteLog(0, QStringLiteral("***** <Version>: ") + text + QString::asprintf("   DiskFree: %0.3f MByte", freeMBytes),
             LOG_START);
    buildCaption(QStringLiteral("OrvoWin"));
    initFrames();
    RegisterNames(QStringLiteral("MAIN"));
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("CLOSEFORM"));
    // Reapplied once the frames were initialized and the startup window was told to close.
    applyAdministratorGate();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    TBaseForm::closeEvent(event);
    // The base class may refuse the close; closed_ keeps the shutdown from running twice.
    if (!event->isAccepted() || closed_)
        return;
    closed_ = true;
    // The program ends with its main window: an open trace, log or settings window would keep
    // it running without one.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    // Runs after the other windows were closed and after BeforeClose wrote the main configuration.
    closeDatabase();
}

void TMainForm::BeforeClose()
{
    // The main window writes the main configuration when it closes and before a restart.
    if (tOb_MemIniFile *main = MainConfiguration())
        main->UpdateFile();
}

void TMainForm::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Swiss German locale, so day and month names come out in German.
    const QLocale german(QLocale::German, QLocale::Switzerland);
    MainStatusBar->setPanelText(0, german.toString(now.date(), QStringLiteral("dddd, d. MMMM yyyy")) + QStringLiteral("  ")
                                       + now.time().toString(QStringLiteral("hh:mm:ss")));
}

// ---- commands ----

QString TMainForm::GetHelpText() const
{
    // Pipe-separated help entries appended to the base class's list.
    return TBaseForm::GetHelpText()
           + QStringLiteral("|CLOSEORVO  - Orvo mit Nachfrage und Timeout beenden|EXIT   - Orvo beenden|HORIZSCROLLBAR  "
                            "<Pixel>|VERTSCROLLBAR   <Pixel>|");
}

bool TMainForm::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (command == QLatin1String("ACTIVATE_TS")) {
        activatePage(params.trimmed());
        const int current = pages_->currentIndex();
        // Answers the caption of the current page whether or not one matched, and an empty string
        // when there are no pages.
        result = current >= 0 ? pageCaption(current) : QString();
        return true;
    }
    if (command == QLatin1String("CLOSEORVO")) {
        HandleCloseRequest(params);
        return true;
    }
    if (command == QLatin1String("EXIT")) {
        // EXIT without parameters closes at once; with parameters it goes through the same close
        // request as CLOSEORVO.
        if (params.trimmed().isEmpty())
            close();
        else
            HandleCloseRequest(params);
        return true;
    }
    if (command == QLatin1String("HORIZSCROLLBAR"))
        setScrollRanges(TextToInt(params.trimmed(), 0), scrollRanges().height());
    else if (command == QLatin1String("VERTSCROLLBAR"))
        setScrollRanges(scrollRanges().width(), TextToInt(params.trimmed(), 0));
    else if (command == QLatin1String("SHOWLOGFILE"))
        ShowLogViewer();
    else if (command == QLatin1String("SETMAINCAPTION"))
        buildCaption(params.trimmed());
    else if (command == QLatin1String("ENABLEACTIONS"))
        enableActions(params);
    else if (command != QLatin1String("MAINTABODER")) // accepted: the next start reads the new order
        return TBaseForm::ExecCommand(command, params, result);
    return false;
}
