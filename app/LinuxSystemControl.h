#pragma once
// Restart through a shell script and reboot/shutdown through systemd-logind.

#include "core/Ob_SystemControl.h"

class TLinuxSystemControl : public ISystemControl
{
public:
    bool restartProgram(const QStringList &commandLine, int delaySeconds) override;
    bool requestPower(TPowerAction action, QString &reason) override;
    void quitApplication() override;

    // A direct restart (delay 0) waits until this process has released its single-instance lock.
    bool restartPending() const { return !pendingStart_.isEmpty(); }
    void startPendingRestart();

private:
    QStringList pendingStart_;
    QString pendingFolder_;
};
