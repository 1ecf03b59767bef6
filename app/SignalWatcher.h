#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (log-out, shutdown of the machine, Ctrl+C) into the normal
// shutdown, so the configuration, the database and the log are closed properly.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TSignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TSignalWatcher(std::function<void(int signal)> onSignal, QObject *parent = nullptr);
    ~TSignalWatcher() override;

private:
    std::function<void(int)> onSignal_;
    QSocketNotifier *notifier_ = nullptr;
};
