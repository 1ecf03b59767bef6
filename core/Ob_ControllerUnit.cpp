/*
 * Starts and ends the message controller along with its trace options. Init builds the three
 * [DEBUG] variables, passes the beep and the error and warning box choices to the trace module,
 * sets the trace levels from the main configuration and creates the controller with its command
 * logging. Finalize writes the active levels back, then frees the controller and the variables.
 * When no main configuration is open, the levels default to "ALL" and nothing is written back.
 */
#include "core/Ob_ControllerUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"
#include "core/Ob_iniVars.h"

#include <memory>

namespace {

struct ControllerSettings
{
    tBoolean messageCtrlLog{&IniVars(), false, true, false, QString(), QStringLiteral("0"),
                            QStringLiteral("MessageCtrlLog"), QStringLiteral("DEBUG")};
    tBoolean beepOnError{&IniVars(), false, true, false, QString(), QStringLiteral("0"), QStringLiteral("BeepOnError"),
                         QStringLiteral("DEBUG")};
    // Two flags in one value: index 0 switches the error box and index 1 the warning box, both off
    // by default.
    tBoolean showTraceError{&IniVars(), false, true, false, QString(), QStringLiteral("0,0"),
                            QStringLiteral("ShowTraceError"), QStringLiteral("DEBUG")};
};

std::unique_ptr<ControllerSettings> gSettings;

} // namespace

void InitMessageControllerUnit()
{
    WriteLog(0, QStringLiteral("--> Ob_MessageController Unit init()"), LOG_CREATE);
    gSettings = std::make_unique<ControllerSettings>();
    TTraceOptions options;
    options.beepOnError = gSettings->beepOnError.Value();
    options.showErrorBox = gSettings->showTraceError.AsBool(0);
    options.showWarningBox = gSettings->showTraceError.AsBool(1);
    SetTraceOptions(options);
    QString levels = QStringLiteral("ALL");
    if (tOb_MemIniFile *main = MainConfiguration())
        levels = main->ReadString(QStringLiteral("DEBUG"), QStringLiteral("TraceLevel"), QStringLiteral("ALL"));
    // The stored list always gets the "-ALL," prefix, so the default "ALL" becomes "-ALL,ALL".
    SetTraceLevels(QStringLiteral("-ALL,") + levels);
    CreateMessageController()->SetCommandLogging(gSettings->messageCtrlLog.Value());
    WriteLog(0, QStringLiteral("<-- Ob_MessageController Unit init()"), LOG_CREATE);
}

void FinalizeMessageControllerUnit()
{
    if (tOb_MemIniFile *main = MainConfiguration())
        main->WriteString(QStringLiteral("DEBUG"), QStringLiteral("TraceLevel"), TraceLevelsText());
    // The levels are saved while the controller still exists, and gSettings is released only after
    // the controller is freed.
    FreeMessageController();
    gSettings.reset();
}
