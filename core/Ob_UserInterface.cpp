/*
 * Holds the installed user-interface service, falling back to a console implementation, and routes
 * messages and beeps to the thread that owns the application object. RunMessage and RunBeep call
 * the service directly on that thread and otherwise post to it. The console service writes boxes
 * and dialogs to stderr and answers with defaults.
 */
#include "core/Ob_UserInterface.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {

TConsoleUserInterface gConsole;
std::atomic<IUserInterface *> gUi{&gConsole};

// Without an application object every thread counts as the user-interface thread, so the
// invokeMethod calls below always have a target.
bool onUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

QString MsgKindName(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error: return QStringLiteral("ERROR");
    case TMsgKind::Warning: return QStringLiteral("WARNING");
    case TMsgKind::Info: return QStringLiteral("INFO");
    case TMsgKind::Question: return QStringLiteral("QUESTION");
    }
    return QString();
}

QString MsgButtonName(TMsgButton button)
{
    switch (button) {
    case TMsgButton::None: return QStringLiteral("None");
    case TMsgButton::Ok: return QStringLiteral("OK");
    case TMsgButton::Cancel: return QStringLiteral("Cancel");
    case TMsgButton::Yes: return QStringLiteral("Yes");
    case TMsgButton::No: return QStringLiteral("No");
    case TMsgButton::Abort: return QStringLiteral("Abort");
    case TMsgButton::Retry: return QStringLiteral("Retry");
    case TMsgButton::Ignore: return QStringLiteral("Ignore");
    case TMsgButton::All: return QStringLiteral("All");
    }
    return QString();
}

TMsgButton TConsoleUserInterface::showMessage(const TMessageRequest &request)
{
    QStringList lines;
    for (const QString &line : request.lines)
        lines << line.trimmed();
    // Trimming and simplified() drop the padding; e.g. Error 12 with '  Disk full  ' and 'Retry?'
    // prints '[ERROR 12] Disk full Retry?'.
    const QString text = QStringLiteral("[%1 %2] %3\n")
                             .arg(MsgKindName(request.kind))
                             .arg(request.number)
                             .arg(lines.join(' ').simplified());
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return request.defaultButton;
}

bool TConsoleUserInterface::runDialog(const TDialogRequest &request, const std::function<bool()> &)
{
    // show is never called, so the dialog counts as cancelled.
    std::fputs(QStringLiteral("[DIALOG 0] %1\n").arg(request.caption).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return false;
}

IUserInterface *UserInterface() { return gUi.load(); }

// nullptr reinstalls the console service.
void SetUserInterface(IUserInterface *ui) { gUi = ui ? ui : &gConsole; }

TMsgButton RunMessage(const TMessageRequest &request)
{
    if (onUiThread())
        return UserInterface()->showMessage(request);
    // Never show a window from a worker: boxes are queued, questions wait for the answer.
    QCoreApplication *app = QCoreApplication::instance();
    if (request.kind != TMsgKind::Question) {
        // The lambda copies the request because this thread returns before the lambda runs.
        QMetaObject::invokeMethod(app, [request] { UserInterface()->showMessage(request); }, Qt::QueuedConnection);
        return request.defaultButton;
    }
    TMsgButton answer = request.defaultButton;
    // Capturing by reference holds because the blocking connection keeps this thread waiting until
    // the answer is stored.
    QMetaObject::invokeMethod(app, [&answer, &request] { answer = UserInterface()->showMessage(request); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

void RunBeep(TMsgKind kind)
{
    if (onUiThread())
        UserInterface()->beep(kind);
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [kind] { UserInterface()->beep(kind); },
                                  Qt::QueuedConnection);
}
