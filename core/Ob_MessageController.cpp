/*
 * Routes text commands to handlers registered under names. AddHandler gives each name an Entry
 * with a rising sequence number, kept in entries_ and in the byKey_ index. DispatchCommand strips
 * the address syntax and tries the names in order until a handler reports the command handled,
 * using byKey_ for exact names and walking entries_ for '*' patterns. Handlers may add or remove
 * handlers while being called, so both walks resume by sequence number rather than by index.
 * PostCommand queues lines from any thread; the controller's timer runs the queue on the
 * controller's thread and can send each result to a reply address.
 */
#include "core/Ob_MessageController.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

namespace {

// Names are compared by at most this many upper-cased characters, so names that differ only after
// that count as one.
constexpr int kMaxMatchLength = 254;
const QString kSender = QStringLiteral("MSGCTRL");

// Atomic because toTraceWindow and the send functions may read it from threads other than the
// controller's.
std::atomic<TMessageController *> gController{nullptr};
std::atomic<int> gInstanceCount{0};

// Cuts the name to length characters and upper-cases it, skipping toUpper when the cut is already
// upper case; matchKey("Editor", 4) gives "EDIT".
QString matchKey(const QString &name, int length)
{
    const QString cut = name.size() > length ? name.left(length) : name;
    return cut.isUpper() ? cut : cut.toUpper();
}

// Commands too frequent to trace even with command logging on.
bool isQuietCommand(const QString &handlers, const QString &command, const QString &params)
{
    // Builds the traced line and splits it at '@', blank and '='; "@CLOCK.CLOCK 12:00" yields the
    // word CLOCK.CLOCK and is quiet, while "@CLOCK,X.CLOCK" is not.
    const QString line = QLatin1Char('@') + handlers + QLatin1Char('.') + command + QLatin1Char(' ') + params;
    const QStringList words = Items(line.toUpper(), QStringLiteral("@ ="));
    return words.contains(QLatin1String("CLOCK.CLOCK")) || words.contains(QLatin1String("TRACE.TRACETIME"));
}

void waitProcessingEvents(int milliseconds)
{
    // Waits in whole 100 ms steps, each a nested event loop so events keep being processed: 250
    // gives two steps (200 ms), and anything under 100 does not wait.
    for (int step = 0; step < milliseconds / 100; ++step) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

// ---- handler names and the abstract handler ----

THandlerNames::~THandlerNames()
{
    // Removes every entry of this handler so the controller keeps no pointer to it; nothing
    // happens when no controller exists or no name was registered.
    if (TMessageController *controller = MessageController(); controller && handler_)
        controller->DelHandler(handler_);
}

void THandlerNames::registerNames(ICommandHandler *handler, const QString &names, bool skipKnown)
{
    handler_ = handler;
    // Names are split at commas, semicolons and blanks; with skipKnown a name already held
    // (ignoring case) is skipped. handlerName_ ends as the last name added, and firstHandlerName_
    // keeps the first.
    for (const QString &name : Items(names, QStringLiteral(",; "))) {
        if (skipKnown && names_.contains(name, Qt::CaseInsensitive))
            continue;
        names_.append(name);
        handlerName_ = name;
        if (firstHandlerName_.isEmpty())
            firstHandlerName_ = name;
        if (TMessageController *controller = MessageController())
            controller->AddHandler(name, handler);
    }
}

bool TAbstractHandler::ExecCommand(const QString &, const QString &, QString &)
{
    // The default handles nothing, so a command sent to every handler goes on to the next one.
    return false;
}

// ---- controller ----

TMessageController::TMessageController()
{
    ++gInstanceCount;
    timer_.setObjectName(QStringLiteral("MessageControllerTimer"));
    // The timer drives ProcessCommandQueue and is only started through requestTimer once commands
    // are queued.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &TMessageController::ProcessCommandQueue);
    commandLogFile_ = QDir::currentPath() + QStringLiteral("/MessageCtrl.LOG");
    // Each new controller starts with an empty command log in the current directory.
    QFile::remove(commandLogFile_);
}

TMessageController::~TMessageController()
{
    // The timer stops first so no queue run starts during destruction; queued commands are dropped
    // without running.
    timer_.stop();
    QMutexLocker lock(&queueLock_);
    queue_.clear();
}

int TMessageController::InstanceCount() { return gInstanceCount.load(); }

void TMessageController::AddHandler(const QString &names, ICommandHandler *handler)
{
    if (!handler)
        return;
    QMutexLocker lock(&registryLock_);
    for (const QString &name : Items(names, QStringLiteral(","))) {
        const QString trimmed = name.trimmed();
        const QString key = matchKey(trimmed, kMaxMatchLength);
        // Sequence numbers only rise, so push_back keeps entries_ and each byKey_ list sorted,
        // which indexAfter and deliverToKey rely on.
        const quint64 seq = nextSeq_++;
        entries_.push_back(Entry{seq, trimmed, key, handler});
        byKey_[key].push_back(seq);
        // A changed generation tells a delivery walk in progress that indices in entries_ may have
        // shifted.
        ++generation_;
        if (commandLogging_)
            Trace(QStringLiteral("AddHandler(%1) %2 ").arg(entries_.size()).arg(trimmed), kSender, TRACE_CMD);
    }
}

void TMessageController::DelHandler(ICommandHandler *handler)
{
    QMutexLocker lock(&registryLock_);
    // i advances only when nothing was erased, because erasing moves the next entry to i. The
    // sequence number also leaves the name index, and a name left without entries is dropped from
    // it.
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].handler == handler) {
            if (commandLogging_)
                Trace(QStringLiteral("DelHandler(%1): %2").arg(i).arg(entries_[i].name), kSender, TRACE_CMD);
            auto it = byKey_.find(entries_[i].key);
            if (it != byKey_.end()) {
                std::erase(it.value(), entries_[i].seq);
                if (it.value().empty())
                    byKey_.erase(it);
            }
            entries_.erase(entries_.begin() + long(i));
            ++generation_;
        } else {
            ++i;
        }
    }
}

size_t TMessageController::indexAfter(quint64 seq) const
{
    // Binary search for the first entry with a seq above the given one: for seqs 1, 3, 7, seq 3
    // gives index 2 and seq 7 gives entries_.size().
    auto it = std::upper_bound(entries_.begin(), entries_.end(), seq,
                               [](quint64 s, const Entry &e) { return s < e.seq; });
    return size_t(it - entries_.begin());
}

bool TMessageController::callEntry(const Entry &entry, const QString &command, const QString &params,
                                   QString &result)
{
    // The entry may be gone after the call: keep what is needed before it.
    currentHandlerName_ = entry.name;
    ICommandHandler *handler = entry.handler;
    // An exception from a handler is traced and counted as not handled, so delivery goes on to the
    // next entry.
    try {
        return handler->ExecCommand(command, params, result);
    } catch (const std::exception &e) {
        Trace(QStringLiteral("Exception in %1.%2: %3").arg(currentHandlerName_, command, QString::fromLocal8Bit(e.what())),
              kSender, TRACE_ERROR, LOG_EXCEPTION);
    } catch (...) {
        Trace(QStringLiteral("Exception in %1.%2").arg(currentHandlerName_, command), kSender, TRACE_ERROR,
              LOG_EXCEPTION);
    }
    return false;
}

// Walks the registry in registration order. The registry may change during each call: the walk
// then continues after the sequence number of the entry just called.
bool TMessageController::deliverToName(const QString &name, const QString &command, const QString &params,
                                       QString &result, bool &found)
{
    // Without '*' the name is exact and goes through the index. Otherwise only the part before the
    // first '*' counts: "EDIT*" matches keys starting with EDIT, "*" (star 0) matches all entries,
    // and characters after the star are ignored.
    const int star = int(name.indexOf('*'));
    if (star < 0)
        return deliverToKey(matchKey(name, kMaxMatchLength), command, params, result, found);
    const QString key = matchKey(name, star);
    size_t i = 0;
    while (i < entries_.size()) {
        if (star > 0 && !entries_[i].key.startsWith(key)) {
            ++i;
            continue;
        }
        // found is set for any matching entry, handled or not, and is never reset here, so it
        // spans all names of one dispatch.
        found = true;
        const quint64 seq = entries_[i].seq;
        const quint64 generation = generation_;
        if (callEntry(entries_[i], command, params, result))
            return true;
        // With the registry unchanged the walk takes the next index; otherwise it resumes after
        // the called entry's seq, skipping removed entries and still reaching ones added later.
        i = generation == generation_ ? i + 1 : indexAfter(seq);
    }
    return false;
}

// An exact name: only the entries registered under it, found through the name index.
bool TMessageController::deliverToKey(const QString &key, const QString &command, const QString &params,
                                      QString &result, bool &found)
{
    // last holds the seq of the entry called most recently; each round looks the key up again
    // because the called handler may have changed the index.
    quint64 last = 0;
    for (;;) {
        auto it = byKey_.constFind(key);
        if (it == byKey_.constEnd())
            return false;
        const std::vector<quint64> &seqs = it.value();
        auto next = std::upper_bound(seqs.begin(), seqs.end(), last);
        if (next == seqs.end())
            return false;
        last = *next;
        // An entry with seq last exists, so the first entry above last - 1 is that entry; last is
        // at least 1 because numbering starts at 1.
        const size_t index = indexAfter(last - 1);
        found = true;
        if (callEntry(entries_[index], command, params, result))
            return true;
    }
}

bool TMessageController::DispatchCommand(const QString &handlers, const QString &commandIn, QString &result,
                                         const QString &paramsIn)
{
    if (handlers.isEmpty())
        return false;
    const QString params = paramsIn.trimmed();
    // Handlers always receive the command upper-cased, and result is cleared so nothing carries
    // over from an earlier call.
    const QString command = commandIn.isUpper() ? commandIn : commandIn.toUpper();
    result.clear();
    if (commandLogging_ && !isQuietCommand(handlers, command, params)) {
        const QString line = QLatin1Char('@') + handlers + QLatin1Char('.') + command + QLatin1Char(' ') + params;
        Trace(line, kSender, TRACE_CMD);
        WriteLog(0, line, LOG_TRACE, true, true, commandLogFile_);
    }
    // DELAY is handled here for any address, before the registry lock, and never reaches a
    // handler.
    if (command == QLatin1String("DELAY")) {
        waitProcessingEvents(TextToInt(params, 0));
        return true;
    }

    // The registry lock is recursive, so a handler may dispatch further commands from inside its
    // ExecCommand on the same thread.
    QMutexLocker lock(&registryLock_);
    static const QRegularExpression braces(QStringLiteral("[{}@]"));
    const bool plain = !handlers.contains('{') && !handlers.contains('}') && !handlers.contains('@');
    // Braces and '@' are removed, so "{A,B}" and "@A,B" both give "A,B"; the first name whose
    // delivery is handled ends the dispatch.
    const QString cleaned = plain ? handlers : QString(handlers).remove(braces);
    const QStringList names = cleaned.contains(',') ? cleaned.split(',') : QStringList{cleaned};
    bool handled = false;
    bool found = false;
    for (const QString &name : names) {
        if (deliverToName(name, command, params, result, found)) {
            handled = true;
            break;
        }
    }
    if (names.size() > 1)
        Trace(QStringLiteral("MultiHandler Call:<") + handlers + QStringLiteral(": ") + command, kSender, TRACE_CMD);
    // The warning is skipped when the last name is a pattern or TRACE; because found covers every
    // name, one match anywhere suppresses it.
    const QString &last = names.last();
    if (!found && !last.contains('*') && last.compare(QLatin1String("TRACE"), Qt::CaseInsensitive) != 0)
        Trace(QStringLiteral("Handler:<") + handlers + QStringLiteral("> not found, CMD:") + command, kSender,
              TRACE_WARNING);
    return handled;
}

void SplitCommandAddress(const QString &lineIn, QString &handlers, QString &rest)
{
    // Example: "{A,B}CMD" is rewritten to "@A,B.CMD", giving handlers "A,B" and rest "CMD". An
    // unaddressed line, or '@' without a later dot, keeps handlers "*" and the whole line as rest;
    // the handler list is cut to 255 characters.
    QString line = lineIn;
    handlers = QStringLiteral("*");
    if (line.startsWith('{')) {
        const int close = line.indexOf('}');
        if (close >= 1) {
            line[0] = '@';
            line[close] = '.';
        }
    }
    if (line.startsWith('@')) {
        const int dot = line.indexOf('.');
        if (dot >= 1) {
            handlers = line.mid(1, dot - 1).left(255);
            line = line.mid(dot + 1);
        }
    }
    rest = line;
}

void TMessageController::PostCommand(const QString &line, bool replyFlag, const QString &replyAddress)
{
    const QString trimmed = line.trimmed();
    // Only the first blank-separated token carries address and command; everything after it
    // becomes the trimmed parameters.
    const int blank = trimmed.indexOf(' ');
    const QString token = blank < 0 ? trimmed : trimmed.left(blank);
    TCMDDescriptor d;
    d.params = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    QString rest;
    SplitCommandAddress(token, d.handlers, rest);
    d.command = rest;
    d.replyFlag = replyFlag;
    // A reply address "H.C" names handler H and command C; without a dot it is only a command,
    // later sent to "*".
    const int dot = replyAddress.indexOf('.');
    if (dot >= 0) {
        d.replyHandler = replyAddress.left(dot);
        d.replyCommand = replyAddress.mid(dot + 1);
    } else {
        d.replyCommand = replyAddress;
    }
    {
        QMutexLocker lock(&queueLock_);
        queue_.push_back(std::move(d));
    }
    requestTimer();
}

void TMessageController::requestTimer()
{
    // Only the first request since the last queue run starts the timer. A QTimer is started on its
    // own thread, so other threads queue the start.
    if (timerRequested_.exchange(true))
        return;
    if (QThread::currentThread() == thread())
        timer_.start();
    else
        QMetaObject::invokeMethod(&timer_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

int TMessageController::QueueLength() const
{
    QMutexLocker lock(&queueLock_);
    return int(queue_.size());
}

void TMessageController::ProcessCommandQueue()
{
    // A handler may run a nested event loop (DELAY does), in which the timer can fire again; the
    // guard keeps two queue runs from overlapping.
    if (queueRunInProgress_)
        return;
    // Timer and request flag are reset before the run, so commands posted during it request the
    // timer again.
    timer_.stop();
    timerRequested_ = false;
    queueRunInProgress_ = true;
    for (;;) {
        TCMDDescriptor d;
        {
            QMutexLocker lock(&queueLock_);
            if (queue_.empty())
                break;
            // Off the queue before it runs: a failing command never blocks the ones after it.
            d = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            SendCommandResult(d.handlers, d.command, d.params, d.result);
            // A reply goes out only with replyFlag set, a reply command and a non-empty result,
            // which becomes the reply's parameters.
            if (d.replyFlag && !d.replyCommand.isEmpty() && !d.result.isEmpty())
                SendCommand(d.replyHandler.isEmpty() ? QStringLiteral("*") : d.replyHandler, d.replyCommand,
                            d.result);
        } catch (...) {
            Trace(QStringLiteral("Exception in queued command ") + d.command, kSender, TRACE_ERROR, LOG_EXCEPTION);
            // After an exception the run stops; the remaining commands stay queued and the check
            // below restarts the timer for them.
            break;
        }
    }
    queueRunInProgress_ = false;
    if (QueueLength() > 0)
        requestTimer();
}

QString TMessageController::CurrentHandlerName() const
{
    // Read under the registry lock because callEntry sets it while that lock is held.
    QMutexLocker lock(&registryLock_);
    return currentHandlerName_;
}

int TMessageController::RegistrySize() const
{
    QMutexLocker lock(&registryLock_);
    return int(entries_.size());
}

QStringList TMessageController::RegisteredNames() const
{
    QMutexLocker lock(&registryLock_);
    QStringList names;
    for (const Entry &e : entries_)
        names << e.name;
    return names;
}

QString TMessageController::GetHelpText() const
{
    return QStringLiteral("TRACELEVEL   <[-]Tracelevel>|SHOWERROR    <ErrorNr>;<ErrorText>|SHOWWARNING  "
                          "<WarnungNr>;<WarningText>|SHOWINFO     <InfoNr>;<InfoText>|HELP         [Topic]  show "
                          "help text|SHOWHANDLERLIST list all handlernames");
}

void TMessageController::ShowHandlerHelp(const QString &topic)
{
    const QString sender = QStringLiteral("Help");
    QMutexLocker lock(&registryLock_);
    // Loops over a copy of entries_ so the loop stays valid if a help call changes the registry. A
    // topic matches names starting with it, ignoring case, and '|' separates help lines.
    for (const Entry &copy : std::vector<Entry>(entries_)) {
        if (!topic.isEmpty() && !copy.name.startsWith(topic, Qt::CaseInsensitive))
            continue;
        Trace(QStringLiteral("Help for handler:") + copy.name + QStringLiteral("  class:")
                  + copy.handler->GetHandlerClassName(), sender, TRACE_CMD);
        Trace(QStringLiteral("--------------------------------------------"), sender, TRACE_CMD);
        for (const QString &line : copy.handler->GetHelpText().split('|', Qt::SkipEmptyParts))
            Trace(QStringLiteral("   ") + line, sender, TRACE_CMD);
        Trace(QString(), sender, TRACE_CMD);
    }
}

void TMessageController::ShowHandlerList()
{
    QMutexLocker lock(&registryLock_);
    Trace(QStringLiteral("------------- Handler List ---------------"), kSender, TRACE_INFO);
    // Each name is traced with its handler's class name as sender.
    for (const Entry &e : std::vector<Entry>(entries_))
        Trace(e.name, e.handler->GetHandlerClassName(), TRACE_INFO);
}

bool TMessageController::ExecCommand(const QString &command, const QString &params, QString &)
{
    // Parameters are "number;text" or "number|text": "12;Disk full" shows box 12 with text "Disk
    // full", and an unreadable number gives 0.
    auto box = [&](void (*show)(int, const QString &, QObject *, bool), bool beep) {
        QString rest = params;
        const int number = TextToInt(TakeFirstItem(rest, QStringLiteral(";|")), 0);
        show(number, rest, nullptr, beep);
        return true;
    };
    // TRACELEVEL, TRACEREF and HELP return false, so an unaddressed command still reaches other
    // handlers; the box commands and SHOWHANDLERLIST end the dispatch.
    if (command == QLatin1String("TRACELEVEL")) {
        SetTraceLevels(params);
        return false;
    }
    if (command == QLatin1String("TRACEREF")) {
        ChangeTraceWindowRefCount(TextToInt(params, 0));
        return false;
    }
    if (command == QLatin1String("SHOWERROR"))
        return box(ShowErrorBox, true);
    if (command == QLatin1String("SHOWWARNING"))
        return box(ShowWarningBox, true);
    if (command == QLatin1String("SHOWINFO"))
        return box(ShowInfoBox, false);
    if (command == QLatin1String("HELP")) {
        ShowHandlerHelp(params);
        return false;
    }
    if (command == QLatin1String("SHOWHANDLERLIST")) {
        ShowHandlerList();
        return true;
    }
    return false;
}

// ---- process-wide controller and send procedures ----

namespace {

// Trace lines reach an open trace window as commands. A line from another thread is posted:
// the window is touched on the user-interface thread only, never under a worker's delivery.
void toTraceWindow(const QString &line)
{
    TMessageController *controller = gController.load();
    if (!controller)
        return;
    if (QThread::currentThread() == controller->thread())
        SendCommand(QStringLiteral("TRACE"), QStringLiteral("TRACETIME"), line);
    else
        controller->PostCommand(QStringLiteral("@TRACE.TRACETIME ") + line, false, QString());
}

// The comma expression installs toTraceWindow as the trace window sink during static
// initialisation.
const bool gTraceWindowSinkInstalled = (SetTraceWindowSink(toTraceWindow), true);

} // namespace

TMessageController *MessageController() { return gController.load(); }

TMessageController *CreateMessageController()
{
    // Later calls return the existing controller instead of creating another.
    if (TMessageController *existing = gController.load())
        return existing;
    auto *controller = new TMessageController;
    gController = controller;
    controller->RegisterNames(QStringLiteral("MSGCTRL"));
    return controller;
}

void FreeMessageController()
{
    // The pointer is cleared before deletion, so MessageController() returns nullptr from then on
    // and a second call deletes nothing.
    TMessageController *controller = gController.exchange(nullptr);
    delete controller;
}

bool SendCommand(const QString &handlers, const QString &command, const QString &params)
{
    QString result;
    return SendCommandResult(handlers, command, params, result);
}

bool SendCommandResult(const QString &handlers, const QString &command, const QString &params, QString &result)
{
    TMessageController *controller = MessageController();
    // Without a controller nothing is delivered and the result is false.
    return controller && controller->DispatchCommand(handlers, command, result, params);
}

bool SendCommandLine(const QString &handlers, const QString &line)
{
    QString result;
    return SendCommandLineResult(handlers, line, result);
}

bool SendCommandLineResult(const QString &handlers, const QString &line, QString &result)
{
    const QString trimmed = line.trimmed();
    const int blank = trimmed.indexOf(' ');
    const QString command = blank < 0 ? trimmed : trimmed.left(blank);
    // The line splits at its first blank into command and parameters; the handler list comes from
    // the caller.
    const QString params = blank < 0 ? QString() : trimmed.mid(blank + 1);
    return SendCommandResult(handlers, command, params, result);
}

bool ExecCommandLineResult(const QString &line, QString &result)
{
    if (!MessageController())
        return false;
    QString handlers;
    QString rest;
    // The address comes from the line itself: "@A.CMD x" goes to A, and an unaddressed line goes
    // to every handler.
    SplitCommandAddress(line, handlers, rest);
    return SendCommandLineResult(handlers, rest, result);
}

bool ExecCommandLine(const QString &line, bool post, bool replyFlag, int delayMs, const QString &replyAddress)
{
    TMessageController *controller = MessageController();
    if (!controller)
        return false;
    if (!post) {
        QString result;
        return ExecCommandLineResult(line, result);
    }
    controller->PostCommand(line, replyFlag, replyAddress);
    // The delay sleeps the calling thread without processing events; a posted command returns true
    // before it has run.
    if (delayMs > 0)
        QThread::msleep(ulong(delayMs));
    return true;
}

bool ExecCommandLines(const QString &lines, bool post, const QString &delimiters, bool replyFlag)
{
    if (!MessageController())
        return false;
    // Each piece is run or posted separately, and their results are not collected; the return
    // value only tells whether a controller exists.
    for (const QString &line : Items(lines, delimiters))
        ExecCommandLine(line, post, replyFlag, 0, QString());
    return true;
}

QString CommandAddress(const QString &handler, const QString &command)
{
    // Builds the addressed form that SplitCommandAddress reads: ("A", "CMD") gives "@A.CMD".
    return QLatin1Char('@') + handler + QLatin1Char('.') + command;
}
