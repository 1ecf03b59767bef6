#pragma once
// The one process-wide dispatcher: modules send text commands to named handlers.
//   @A,B.CMD params   addressed form ("*" and prefix patterns "EDIT*" allowed)
//   {A,B}CMD params   the same
//   CMD params        to every handler, in registration order

#include "core/Ob_CommandHandler.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QTimer>
#include <atomic>
#include <deque>
#include <vector>

// One queued command.
struct TCMDDescriptor
{
    QString handlers;
    QString command;
    QString params;
    bool replyFlag = false;
    QString replyHandler; // empty means all handlers
    QString replyCommand;
    QString result;
};

class TMessageController : public QObject, public TAbstractHandler
{
    Q_OBJECT
public:
    TMessageController();
    ~TMessageController() override;

    void AddHandler(const QString &names, ICommandHandler *handler);
    void DelHandler(ICommandHandler *handler);
    bool DispatchCommand(const QString &handlers, const QString &command, QString &result, const QString &params);
    // Queues a command line for the timer; callable from any thread.
    void PostCommand(const QString &line, bool replyFlag, const QString &replyAddress);

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return QStringLiteral("TMessageController"); }
    QString GetHelpText() const override;

    // The name under which the handler being called was addressed.
    QString CurrentHandlerName() const;
    int RegistrySize() const;
    QStringList RegisteredNames() const;
    int QueueLength() const;
    static int InstanceCount();

    // [DEBUG] MessageCtrlLog: trace every command.
    void SetCommandLogging(bool on) { commandLogging_ = on; }
    bool CommandLogging() const { return commandLogging_; }
    QString CommandLogFile() const { return commandLogFile_; }

    void ShowHandlerHelp(const QString &topic);
    void ShowHandlerList();

public slots:
    void ProcessCommandQueue();

private:
    struct Entry
    {
        quint64 seq;
        QString name;
        QString key; // upper-cased name, cut to the match length
        ICommandHandler *handler;
    };

    bool deliverToName(const QString &name, const QString &command, const QString &params, QString &result,
                       bool &found);
    bool deliverToKey(const QString &key, const QString &command, const QString &params, QString &result,
                      bool &found);
    bool callEntry(const Entry &entry, const QString &command, const QString &params, QString &result);
    size_t indexAfter(quint64 seq) const;
    void requestTimer();

    mutable QRecursiveMutex registryLock_;
    std::vector<Entry> entries_; // registration order (seq ascending)
    // Sequence numbers of the entries of each full (upper-cased) name, ascending.
    QHash<QString, std::vector<quint64>> byKey_;
    quint64 nextSeq_ = 1;
    quint64 generation_ = 0; // changes with every registration and removal
    QString currentHandlerName_;

    mutable QMutex queueLock_;
    std::deque<TCMDDescriptor> queue_;
    QTimer timer_;
    std::atomic<bool> timerRequested_{false};
    bool queueRunInProgress_ = false;

    std::atomic<bool> commandLogging_{false};
    QString commandLogFile_;
};

// The controller of this process (created at start, freed at shutdown), or nullptr.
TMessageController *MessageController();
TMessageController *CreateMessageController();
void FreeMessageController();

bool SendCommand(const QString &handlers, const QString &command, const QString &params = QString());
bool SendCommandResult(const QString &handlers, const QString &command, const QString &params, QString &result);
bool SendCommandLine(const QString &handlers, const QString &line);
bool SendCommandLineResult(const QString &handlers, const QString &line, QString &result);
// post = false: delivers at once and returns the handled flag; post = true: queues it, then sleeps delay ms.
bool ExecCommandLine(const QString &line, bool post = false, bool replyFlag = false, int delayMs = 0,
                     const QString &replyAddress = QString());
bool ExecCommandLineResult(const QString &line, QString &result);
bool ExecCommandLines(const QString &lines, bool post, const QString &delimiters, bool replyFlag = false);
QString CommandAddress(const QString &handler, const QString &command);

// Splits an addressed line into handler list and the rest ("*" when unaddressed).
void SplitCommandAddress(const QString &line, QString &handlers, QString &rest);
