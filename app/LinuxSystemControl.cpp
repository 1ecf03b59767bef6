/*
 * Carries out program restarts and machine reboot or power-off on Linux. A restart with a delay
 * writes a shell script into the current folder, starts it detached and then quits. A restart
 * without a delay only records the command line; startPendingRestart launches it during shutdown,
 * once the single-instance lock is released. Power requests go over the system D-Bus to
 * systemd-logind, and a refusal comes back to the caller as the reason text.
 */
#include "app/LinuxSystemControl.h"

#include "core/Ob_Files.h"
#include "core/Ob_RestartScript.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_BaseForm.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

bool TLinuxSystemControl::restartProgram(const QStringList &commandLine, int delaySeconds)
{
    if (commandLine.isEmpty())
        return false;
    // The program path is made absolute because the restarted process may start in another working
    // directory, such as the program's folder for a direct restart.
    const QString program = QFileInfo(commandLine.first()).absoluteFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    QStringList line = commandLine;
    line[0] = program;
    // A delay of zero or less skips the script entirely and only records the start; the caller
    // learns of success before anything has been launched.
    if (delaySeconds <= 0) {
        pendingStart_ = line;
        pendingFolder_ = folder;
        quitApplication();
        return true;
    }
    const QString script = QDir::current().absoluteFilePath(RestartScriptName(program));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Trace(QStringLiteral("Restart-Skript kann nicht geschrieben werden: ") + script, QStringLiteral("RESTART"), TRACE_ERROR,
              LOG_ERROR);
        return false;
    }
    file.write(RestartScriptText(line, folder, QApplication::applicationPid(), delaySeconds).toUtf8());
    file.close();
    // The script is readable, writable and executable by the owner only. It is run through
    // /bin/sh, so it starts without relying on the execute bit.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {script}, QDir::currentPath())) {
        Trace(QStringLiteral("Restart-Skript kann nicht gestartet werden: ") + script, QStringLiteral("RESTART"), TRACE_ERROR,
              LOG_ERROR);
        return false;
    }
    quitApplication();
    return true;
}

void TLinuxSystemControl::startPendingRestart()
{
    if (pendingStart_.isEmpty())
        return;
    // The new instance is started detached, so it outlives this process. Clearing the list makes a
    // second call start nothing.
    QProcess::startDetached(pendingStart_.first(), pendingStart_.mid(1), pendingFolder_);
    pendingStart_.clear();
}

bool TLinuxSystemControl::requestPower(TPowerAction action, QString &reason)
{
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!logind.isValid()) {
        reason = QStringLiteral("systemd-logind nicht erreichbar");
        return false;
    }
    // interactive = false: no forcing and no password prompt; inhibitors and policies apply.
    const QString method = action == TPowerAction::Reboot ? QStringLiteral("Reboot") : QStringLiteral("PowerOff");
    // A denial by policy or by an inhibitor arrives as an error reply, and its message becomes the
    // reason for the caller.
    const QDBusMessage reply = logind.call(method, false);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        reason = reply.errorMessage();
        return false;
    }
    return true;
}

void TLinuxSystemControl::quitApplication()
{
    // The call is queued, so the close runs from the event loop after the current caller has
    // returned, not inside it.
    QMetaObject::invokeMethod(qApp, &TBaseForm::CloseProgram, Qt::QueuedConnection);
}
