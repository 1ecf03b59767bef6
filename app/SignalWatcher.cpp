/*
 * Routes SIGTERM, SIGINT and SIGHUP through a socket pair into the Qt event loop. The handler
 * writes the signal number as one byte, and a socket notifier reads it and calls the callback
 * outside signal context. The destructor restores default handling and closes both ends.
 */
#include "app/SignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: hand the signal number to the event loop.
void forwardSignal(int signal)
{
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
}

} // namespace

TSignalWatcher::TSignalWatcher(std::function<void(int)> onSignal, QObject *parent)
    : QObject(parent)
    , onSignal_(std::move(onSignal))
{
    // If the pair cannot be made, no handler is installed and the signals keep their default
    // effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char number = 0;
        if (::read(gSignalPipe[0], &number, 1) == 1 && onSignal_)
            onSignal_(number);
    });
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupted instead of failing them.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TSignalWatcher::~TSignalWatcher()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    ::close(gSignalPipe[0]);
    ::close(gSignalPipe[1]);
    gSignalPipe[0] = gSignalPipe[1] = -1;
}
