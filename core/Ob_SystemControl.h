#pragma once
// Restart of the program and reboot or shutdown of the machine. The program installs the
// real implementation; the default only logs, so nothing happens by accident in tests.

#include <QString>
#include <QStringList>

enum class TPowerAction { Reboot, Shutdown };

class ISystemControl
{
public:
    virtual ~ISystemControl() = default;
    // Restarts the program with its command line after delaySeconds (0: at once) and ends this process.
    virtual bool restartProgram(const QStringList &commandLine, int delaySeconds) = 0;
    // Asks the operating system politely; false (with reason) when refused.
    virtual bool requestPower(TPowerAction action, QString &reason) = 0;
    virtual void quitApplication() = 0;
};

ISystemControl *SystemControl();
void SetSystemControl(ISystemControl *control); // nullptr restores the logging default

// [DEFAULT] RESTARTDELAY (seconds) and whether this workstation lets REBOOT and SHUTDOWN
// reach the operating system ([SECURITY] AllowSystemShutdown, default off).
void SetRestartDelaySeconds(int seconds);
int RestartDelaySeconds();
void SetPowerCommandsAllowed(bool allowed);
bool PowerCommandsAllowed();

// Writes "Reboot Windows ..." / "Shutdown Windows ..." to the log and asks the operating system,
// only for an administrator and only when allowPower is set; a refusal is logged and shown.
bool RequestSystemPower(TPowerAction action, bool allowPower);
// Logs "AutoRestart Programm: " + command line and restarts, without the batch options.
bool RestartProgram(const QStringList &commandLine, int delaySeconds = RestartDelaySeconds());
