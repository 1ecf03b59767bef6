/*
 * Drives one program run from start to end. It sets up the identity and batch options, then either
 * dialogs or stderr tracing, the signal watcher and the single-instance check. startUp opens the
 * configuration, texts, start-up window and plug-ins; then come the modules, the main window and
 * the event loop. shutDown finally closes everything in reverse. A batch run has no dialogs and
 * executes its lines once the event loop is running. Exit codes: 1 for an exception, 2 for an
 * unreadable batch file, 3 for a refused second instance.
 */
#include "app/OrvoProgram.h"

#include "app/LinuxSystemControl.h"
#include "app/OrvoModules.h"
#include "app/Orvo_Pages.h"
#include "app/Orvo_Main.h"
#include "app/SignalWatcher.h"
#include "app/SingleInstance.h"
#include "core/Ob_Captions.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_ControllerUnit.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_DateSettings.h"
#include "core/Ob_DllController.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Files.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_MessageDialog.h"
#include "core/ui/Ob_StartupForm.h"
#include "dataentry/Ob_FrameDataLinks.h"
#include "masterdata/Orvo_LagerEinstellungen.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace {

const QString kSender = QStringLiteral("OrvoWin");

void traceToStandardError(const QString &line, tTraceLevel)
{
    // Batch runs send trace lines here instead of to a window, each written as one line in the
    // local encoding.
    std::fputs((line + '\n').toLocal8Bit().constData(), stderr);
}

// The window-less platform of batch runs reports what it cannot do with windows; that is no news.
void quietPlatformMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Every other message still reaches stderr, formatted by Qt's message pattern.
    std::fputs((qFormatLogMessage(type, context, message) + '\n').toLocal8Bit().constData(), stderr);
}

tOb_MemIniFile &mainIni()
{
    return *MainConfiguration();
}

} // namespace

TOrvoProgram::TOrvoProgram(QApplication &app)
    : app_(app)
{
}

TOrvoProgram::~TOrvoProgram() = default;

int TOrvoProgram::run()
{
    // 1. Workstation identity and paths.
    InitIdentity(app_.arguments());
    // The batch job is parsed before any user interface is chosen, because it decides whether
    // dialogs exist at all.
    batch_ = ParseBatchJob(Identity().arguments);
    if (batch_.active) {
        SetTraceSink(traceToStandardError); // no window may wait for a person
        qInstallMessageHandler(quietPlatformMessages);
    } else {
        dialogs_ = std::make_unique<TDialogUserInterface>();
        SetUserInterface(dialogs_.get());
    }
    systemControl_ = std::make_unique<TLinuxSystemControl>();
    SetSystemControl(systemControl_.get());

    // Log-out, shutdown of the machine or Ctrl+C end the program the normal way.
    TSignalWatcher signalWatcher([this](int signal) { terminate(signal); });

    // 2. Single instance.
    instance_ = std::make_unique<TSingleInstance>(TSingleInstance::NameFor(ApplicationTitle(), StationNumber()));

    try {
        startUp();
        // startUp runs first, so the MehrfachStart setting is read from the configuration that
        // startUp opened.
        if (refuseSecondInstance()) {
            exitCode_ = 3;
        } else if (!terminating_) {
            QApplication::setApplicationDisplayName(QStringLiteral("OrvoWin Zelmar-Tee AG"));
            modules_ = std::make_unique<TOrvoModules>();
            modules_->CreateAll();
            // A message from a second start only raises the main window; its text is not used.
            QObject::connect(instance_.get(), &TSingleInstance::messageReceived, modules_->mainWindow(),
                             [this](const QString &) { modules_->mainWindow()->bringToFront(); });
            modules_->mainWindow()->show();
            if (batch_.active)
                QTimer::singleShot(0, [this] { runBatchJob(); });
            if (!terminating_)
                app_.exec();
        }
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("MainError;") + QString::fromLocal8Bit(e.what()));
        exitCode_ = 1;
    }
    // shutDown runs on every path, including a refused second start, so the lock, configuration
    // and log are always closed.
    shutDown();
    return exitCode_;
}

void TOrvoProgram::terminate(int signal)
{
    WriteLog(0, QStringLiteral("Signal %1: Programm wird beendet").arg(signal), LOG_WARNING);
    // terminating_ keeps run() from creating modules or entering the event loop when the signal
    // arrives during start-up.
    terminating_ = true;
    // Open boxes and dialogs give way first (they answer as if cancelled); later ones no longer wait.
    SetUserInterface(nullptr);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isModal() && widget->isVisible())
            widget->close();
    }
    TBaseForm::CloseProgram();
}

void TOrvoProgram::startUp()
{
    // 3./4. Message texts, main configuration and the program log with its "started" line.
    EnsureMessageTextFiles();
    QStringList missingTextFiles;
    // Missing text files are collected here but warned about only after the main configuration and
    // the log directory are set up.
    LoadMessageTexts({}, &missingTextFiles);
    SetDateSettingsHandler([](const QString &date, const QString &time, const QString &dateTime) {
        ApplyDateSettings(date, time, dateTime);
    });
    OpenMainConfiguration();
    LogDirectory();
    for (const QString &file : missingTextFiles)
        WarnMissingTextFile(file);
    SetMasterPassword(ReadMasterPassword(mainIni()));
    InstallAdminCheck();
    InstallDataLinkLookup();
    // Restart delay in seconds, 3 when the key is missing.
    SetRestartDelaySeconds(mainIni().ReadInteger(QStringLiteral("DEFAULT"), QStringLiteral("RESTARTDELAY"), 3));
    SetPowerCommandsAllowed(
        mainIni().ReadBool(QStringLiteral("SECURITY"), QStringLiteral("AllowSystemShutdown"), false));
    // The stock settings first (their piece-unit list is the one the order rules share), then
    // the order rules': missing keys get their settled defaults written.
    orvo::masterdata::LeseLagerEinstellungen(mainIni());
    orvo::sales::LeseVerkaufEinstellungen(mainIni());

    // 5. Message controller with the trace settings; captions.
    InitMessageControllerUnit();
    OpenResourceStrings(FindFileNoCase(WorkDir() + mainIni().ReadString(QStringLiteral("DEFAULT"),
                                                                        QStringLiteral("RESOURESTRINGS"),
                                                                        QStringLiteral("ENGLISH.RS"))),
                        CoreSettings().rsDefaultSection, CoreSettings().createDefaultFieldSection);

    // 6. Start-up window.
    showStartupWindow();
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), QStringLiteral("Reading Inifile"));
    mainIni().ReadString(QStringLiteral("DEFAULT"), QStringLiteral("TABSHEETS"),
                         QStringLiteral("Aufträge:20,Adressen:30,Lager:40,FestTexte:50,Stammdaten:60,OP-Liste:80"));

    // 7. Plug-ins, and the pages the modules bring.
    loadPlugins();
    RegisterOrvoPages(plugins_.get());
}

void TOrvoProgram::showStartupWindow()
{
    if (!mainIni().ReadBool(QStringLiteral("STARTUPLOGO"), QStringLiteral("ENABLED"), true))
        return;
    const int viewDelay = mainIni().ReadInteger(QStringLiteral("STARTUPLOGO"), QStringLiteral("VIEWDELAY"), 0);
    const QFileInfo exe(QApplication::applicationFilePath());
    const QString version = QStringLiteral("Version ") + QApplication::applicationVersion() + QStringLiteral("  /  ")
                            + exe.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    ShowStartupForm(MessageText(2110), version, viewDelay);
}

void TOrvoProgram::loadPlugins()
{
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), QStringLiteral("Loading Plugins ..."));
    // Developer mode uses the Plugins folder beside the program. Otherwise the PLUGINS key is
    // used, and its backslash default is normalized on the next line.
    QString folder = DeveloperMode()
                         ? Identity().programDir + QStringLiteral("Plugins/")
                         : mainIni().ReadString(QStringLiteral("DEFAULT"), QStringLiteral("PLUGINS"), QStringLiteral("Plugins\\"));
    folder = NormalizePath(folder);
    // A relative plug-in folder is resolved against the work directory.
    if (QFileInfo(folder).isRelative())
        folder = WorkDir() + folder;
    plugins_ = std::make_unique<tDLLController>();
    plugins_->LoadPlugins(FindFileNoCase(folder));
}

bool TOrvoProgram::refuseSecondInstance()
{
    const bool severalAllowed = mainIni().ReadBool(QStringLiteral("DEFAULT"), QStringLiteral("MehrfachStart"), false);
    // The lock alone decides, unless MehrfachStart allows several instances.
    if (instance_->isFirst() || severalAllowed)
        return false;
    ShowInfoBox(0, QStringLiteral("Das Programm ist bereits einmal gestartet"));
    // The empty text still reaches the first instance, because sendToFirst sends it as a single
    // space; there it raises the main window.
    instance_->sendToFirst(QString());
    return true;
}

void TOrvoProgram::runBatchJob()
{
    QStringList lines;
    QString error;
    // When the file cannot be read, lines stays empty (the EXEC lines are never added), so nothing
    // runs and the program closes with exit code 2.
    if (!CollectBatchLines(batch_, lines, error)) {
        Trace(error, kSender, TRACE_ERROR);
        std::fputs((error + '\n').toLocal8Bit().constData(), stderr);
        exitCode_ = 2;
    }
    QTextStream out(stdout);
    RunBatchLines(lines, out);
    TBaseForm::CloseProgram();
}

void TOrvoProgram::shutDown()
{
    // Windows and modules in reverse order, then the units in reverse order of the start.
    modules_.reset();
    plugins_.reset();
    CloseResourceStrings();
    FinalizeMessageControllerUnit();
    CloseMainConfiguration();
    WriteLogTerminated();
    RestoreStartFolder();
    // The lock is released before the pending restart starts, so the new process finds itself the
    // first instance.
    instance_.reset();
    // systemControl_ is created before the try block in run(), so it exists on every path that
    // reaches here.
    systemControl_->startPendingRestart();
    SetSystemControl(nullptr);
    SetUserInterface(nullptr);
    SetTraceSink(nullptr);
}
