#include "core/ui/Ob_MainForm.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/ui/Ob_ExitForm.h"
#include "core/ui/Ob_LogViewForm.h"
#include "core/ui/Ob_StatusPanels.h"
#include "core/ui/Ob_TraceForm.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenuBar>
#include <QTabWidget>

TMainForm::TMainForm(QWidget *parent)
    : TBaseForm(parent, QStringLiteral("MainForm"))
{
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), QStringLiteral("MainForm..."));
    SetMainWindow(this);
    setWindowTitle(QStringLiteral("Fa. Zelmar Tee"));
    pages_ = new QTabWidget;
    pages_->setDocumentMode(true);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(pages_);
    // The date panel is 220 pixels wide or as wide as its text needs at this font.
    const int dateWidth = std::max(220, fontMetrics().horizontalAdvance(QStringLiteral("Donnerstag, 30. September 2026  00:00:00")) + 12);
    MainStatusBar = new TMainStatusBar({dateWidth, 150, 50, 50, 0}, this);
    MainStatusBar->setObjectName(QStringLiteral("mxStatusBar1"));
    connect(MainStatusBar, &TMainStatusBar::panelClicked, this,
            [this](int panel) { MainStatusBar->setPanelText(panel, QString()); });
    setStatusBar(MainStatusBar);
    createMenus();
    resize(1100, 720);
    RegisterNames(QStringLiteral("MAIN"));
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &TMainForm::updateClock);
    if (!CoreVariables() || CoreVariables()->enableClock.AsBool(0)) {
        clock_.start();
        updateClock();
    }
}

TMainForm::~TMainForm()
{
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

void TMainForm::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction *exit = file->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("FileExit1"));
    QMenu *options = menuBar()->addMenu(QStringLiteral("&Optionen"));
    QAction *log = options->addAction(QStringLiteral("&Programm-Logdatei"), this, [] { ShowLogViewer(); });
    log->setObjectName(QStringLiteral("Action_ShowlogFile"));
    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    QAction *trace = view->addAction(QStringLiteral("&Trace"), this,
                                     [] { ShowTraceWindow(QStringLiteral("OrvoWin Tracer"), QStringLiteral("TRACE"), 0, false,
                                                          QStringLiteral("<app>")); });
    trace->setObjectName(QStringLiteral("Action_Trace"));
    trace->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
}

QAction *TMainForm::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void TMainForm::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale german(QLocale::German, QLocale::Switzerland);
    MainStatusBar->setPanelText(0, german.toString(now.date(), QStringLiteral("dddd, d. MMMM yyyy")) + QStringLiteral("  ")
                                       + now.time().toString(QStringLiteral("hh:mm:ss")));
}

QString TMainForm::GetHelpText() const
{
    return TBaseForm::GetHelpText()
           + QStringLiteral("|CLOSEORVO  - Orvo mit Nachfrage und Timeout beenden|EXIT   - Orvo beenden|HORIZSCROLLBAR  "
                            "<Pixel>|VERTSCROLLBAR   <Pixel>|");
}

void TMainForm::BeforeClose()
{
    // The main window writes the main configuration when it closes and before a restart.
    if (tOb_MemIniFile *main = MainConfiguration())
        main->UpdateFile();
}

void TMainForm::showEvent(QShowEvent *event)
{
    TBaseForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    const QString text = caption(QStringLiteral("OrvoWin"));
    WriteLog(0, QStringLiteral("***** <Version>: ") + text, LOG_START);
    initFrames();
    RegisterNames(QStringLiteral("MAIN"));
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("CLOSEFORM"));
}

bool TMainForm::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (command == QLatin1String("CLOSEORVO")) {
        HandleCloseRequest(params);
        return true;
    }
    if (command == QLatin1String("EXIT")) {
        if (params.trimmed().isEmpty())
            close();
        else
            HandleCloseRequest(params);
        return true;
    }
    return TBaseForm::ExecCommand(command, params, result);
}
