/*
 * Routes program restarts and machine reboots or shutdowns through one replaceable ISystemControl.
 * It is held in an atomic pointer that falls back to a built-in object refusing every request.
 * RequestSystemPower logs the attempt, then checks the caller's permission flag and IsAdmin before
 * it delegates. RestartProgram logs the full command line and delegates it without batch options.
 * The restart delay and the power permission are atomics, so their setters and getters may run on
 * different threads.
 */
#include "core/Ob_SystemControl.h"

#include "core/Ob_BatchOptions.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Trace.h"

#include <atomic>

namespace {

class LoggingSystemControl : public ISystemControl
{
public:
    // The fallback refuses restarts and power requests, and it ignores quit requests.
    bool restartProgram(const QStringList &, int) override { return false; }
    bool requestPower(TPowerAction, QString &reason) override
    {
        reason = QStringLiteral("not available");
        return false;
    }
    void quitApplication() override {}
};

LoggingSystemControl gDefault;
std::atomic<int> gRestartDelay{3};
std::atomic<bool> gPowerAllowed{false};
std::atomic<ISystemControl *> gControl{&gDefault};

} // namespace

ISystemControl *SystemControl() { return gControl.load(); }
// Passing null reinstalls the fallback, so SystemControl never returns null.
void SetSystemControl(ISystemControl *control) { gControl = control ? control : &gDefault; }

void SetRestartDelaySeconds(int seconds) { gRestartDelay = seconds; }
int RestartDelaySeconds() { return gRestartDelay.load(); }
void SetPowerCommandsAllowed(bool allowed) { gPowerAllowed = allowed; }
bool PowerCommandsAllowed() { return gPowerAllowed.load(); }

bool RequestSystemPower(TPowerAction action, bool allowPower)
{
    const QString what = action == TPowerAction::Reboot ? QStringLiteral("Reboot") : QStringLiteral("Shutdown");
    WriteLog(0, what + QStringLiteral(" Windows ..."), LOG_WARNING);
    // The command may come from another workstation: only an administrator's program, and only
    // where the firm allowed it, may ask the machine to go down.
    if (!allowPower || !IsAdmin()) {
        // When both checks fail, the missing permission is the reason given.
        const QString reason = !allowPower ? QStringLiteral("nicht freigegeben") : QStringLiteral("keine Administratorrechte");
        WriteLog(0, what + QStringLiteral(" abgelehnt: ") + reason, LOG_WARNING);
        Trace(what + QStringLiteral(" abgelehnt: ") + reason, QStringLiteral("SYSTEM"), TRACE_WARNING);
        return false;
    }
    QString reason;
    // The delegate fills reason only when it refuses, and that reason is then shown to the user.
    if (SystemControl()->requestPower(action, reason))
        return true;
    ShowWarningBox(0, what + QStringLiteral(" wurde vom System abgelehnt;") + reason);
    return false;
}

bool RestartProgram(const QStringList &commandLine, int delaySeconds)
{
    WriteLog(0, QStringLiteral("AutoRestart Programm: ") + commandLine.join(' '), LOG_WARNING);
    // The log line shows the full command line, while the delegate receives it without batch
    // options, together with the caller's delay.
    return SystemControl()->restartProgram(WithoutBatchOptions(commandLine), delaySeconds);
}
