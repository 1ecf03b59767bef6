/*
 * Tests the global message controller: handlers register names, ExecCommandLine parses addresses
 * and routes commands, and commands posted from other threads are queued and run on the
 * user-interface thread. Each test gets a fresh controller in SetUp and a trace sink that collects
 * its warnings; TearDown destroys the handlers before freeing the controller. TestHandler appends
 * every call to gCalls and records the calling thread. It runs an optional hook and answers with a
 * fixed result text and return value, so the order of calls and the routing stop rules can be read
 * from gCalls.
 */
#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

QStringList gCalls; // "name:COMMAND params" in call order

class TestHandler : public TAbstractHandler
{
public:
    TestHandler(QString id, bool answer) : id_(std::move(id)), answer_(answer) {}
    // The call is recorded before the hook runs, so a hook that throws still leaves its entry,
    // which the queue test relies on.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override
    {
        gCalls << id_ + ':' + command + (params.isEmpty() ? QString() : ' ' + params);
        threads << QThread::currentThread();
        if (onCall)
            onCall(command, params);
        result = resultText;
        return answer_;
    }
    QString GetHandlerClassName() const override { return QStringLiteral("TestHandler"); }

    std::function<void(const QString &, const QString &)> onCall;
    QString resultText;
    QList<QThread *> threads;

private:
    QString id_;
    bool answer_;
};

// Collects trace lines (warnings of the controller, help output).
QStringList gTraceLines;
void collectTrace(const QString &line, tTraceLevel) { gTraceLines << line; }

class MessageControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        gTraceLines.clear();
        CreateMessageController();
        SetTraceSink(collectTrace);
    }
    void TearDown() override
    {
        handlers.clear();
        FreeMessageController();
    }
    // The id defaults to the registered names, so gCalls shows the name unless a second handler
    // under the same name needs a distinct id.
    TestHandler *add(const QString &names, bool answer, const QString &id = QString())
    {
        handlers.push_back(std::make_unique<TestHandler>(id.isEmpty() ? names : id, answer));
        handlers.back()->RegisterNames(names);
        return handlers.back().get();
    }
    bool warned() const
    {
        return gTraceLines.filter(QStringLiteral("not found")).size() > 0;
    }
    // Pumps events for at most five seconds until the queue is empty, then once more so the work
    // posted by the last item also runs.
    void drainQueue()
    {
        QElapsedTimer t;
        t.start();
        while (MessageController()->QueueLength() > 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }

    TempWorkDir work;
    std::vector<std::unique_ptr<TestHandler>> handlers;
};

} // namespace

TEST_F(MessageControllerTest, UnaddressedCommandGoesInRegistrationOrderUntilOneAnswers)
{
    add("A", false);
    add("B", true);
    add("C", true);
    // Without an address, the command is upper-cased and the double blank is dropped. A answers
    // false, B answers true and ends the walk, so C is never called. The controller's own name
    // comes first in the registry.
    EXPECT_TRUE(ExecCommandLine("status  x y"));
    EXPECT_EQ(gCalls, (QStringList{"A:STATUS x y", "B:STATUS x y"}));
    EXPECT_EQ(MessageController()->RegisteredNames().first(), "MSGCTRL");
}

TEST_F(MessageControllerTest, AddressingForms)
{
    add("MAIN", true);
    add("OTHER", true);
    struct Case { QString line; bool handled; QStringList calls; };
    // Both "@name.cmd" and "{name}cmd" forms are accepted and names ignore case. A dot in the
    // parameters is kept. In a name list, routing stops at OTHER because it answers true. An empty
    // or unknown address returns false with no call.
    const Case cases[] = {
        {"@MAIN.STATUS a.b", true, {"MAIN:STATUS a.b"}},
        {"{main}status x", true, {"MAIN:STATUS x"}},
        {"@other,main.Go", true, {"OTHER:GO"}},
        {"{}X", false, {}},
        {"@NOBODY.X", false, {}},
    };
    for (const Case &c : cases) {
        gCalls.clear();
        EXPECT_EQ(ExecCommandLine(c.line), c.handled) << c.line.toStdString();
        EXPECT_EQ(gCalls, c.calls) << c.line.toStdString();
    }
    EXPECT_EQ(CommandAddress("MAIN", "STATUS"), "@MAIN.STATUS");
}

TEST_F(MessageControllerTest, HandlerListStopsAtFirstTrueAndTriesSameNameInTurn)
{
    add("A", false);
    add("B", true);
    // Names in a list are tried left to right and stop at the first true; the controller traces
    // the multi-handler call.
    ExecCommandLine("@A,B.CMD");
    EXPECT_EQ(gCalls, (QStringList{"A:CMD", "B:CMD"}));
    EXPECT_FALSE(gTraceLines.filter("MultiHandler Call:<A,B: CMD").isEmpty());

    gCalls.clear();
    add("A", true, "A2");
    // A second handler named A is tried right after the first, before B, and its true answer ends
    // the walk.
    ExecCommandLine("@A,B.CMD");
    EXPECT_EQ(gCalls, (QStringList{"A:CMD", "A2:CMD"}));

    // One handler under two names is called twice only while it answers false.
    gCalls.clear();
    add("X,Y", false, "XY");
    ExecCommandLine("@X,Y.Q");
    EXPECT_EQ(gCalls, (QStringList{"XY:Q", "XY:Q"}));
}

TEST_F(MessageControllerTest, PrefixPatternsReachAllMatchesWithoutNotFoundWarning)
{
    add("EDITADR", false);
    add("LAGER", false);
    add("EditArtikel", false);
    // "EDIT*" is a prefix matched ignoring case, so EditArtikel is reached and LAGER is not; the
    // result is false because every match answered false.
    EXPECT_FALSE(ExecCommandLine("@EDIT*.REFRESH"));
    EXPECT_EQ(gCalls, (QStringList{"EDITADR:REFRESH", "EditArtikel:REFRESH"}));
    gCalls.clear();
    gTraceLines.clear();
    ExecCommandLine("@NONE*.REFRESH");
    EXPECT_TRUE(gCalls.isEmpty());
    EXPECT_FALSE(warned());
    // Patterns and the TRACE address are exempt from the not-found warning; only a plain unknown
    // name warns.
    ExecCommandLine("@TRACE.TRACETIME x");
    EXPECT_FALSE(warned());
    ExecCommandLine("@NOBODY.X");
    EXPECT_TRUE(warned());
}

TEST_F(MessageControllerTest, DelayWaitsWholeTenthsWithoutCallingHandlers)
{
    add("A", false);
    QElapsedTimer timer;
    timer.start();
    // DELAY is handled by the controller itself, whatever the address, and waits in whole tenths:
    // 250 ms becomes 2 tenths, or 200 ms. The check allows 195 ms for timer granularity, and
    // handler A is never called.
    EXPECT_TRUE(ExecCommandLine("@NOBODY.DELAY 250"));
    EXPECT_GE(timer.elapsed(), 195);
    EXPECT_TRUE(gCalls.isEmpty());
}

TEST_F(MessageControllerTest, RegistrationDuringDeliveryIsSeen)
{
    TestHandler *first = add("A", false);
    TestHandler *second = add("A", false, "SECOND");
    std::unique_ptr<TestHandler> late;
    // A handler registered from inside a delivery is still reached in the same walk, after the
    // handlers that were already there.
    first->onCall = [&](const QString &, const QString &) {
        if (!late) {
            late = std::make_unique<TestHandler>("LATE", false);
            late->RegisterNames("A");
        }
    };
    ExecCommandLine("@A.PING");
    EXPECT_EQ(gCalls, (QStringList{"A:PING", "SECOND:PING", "LATE:PING"}));

    // A handler that leaves the registry during the walk is not called any more.
    first->onCall = nullptr;
    // Deleting LATE from within SECOND's call removes it from the registry, so the walk skips it.
    second->onCall = [&](const QString &, const QString &) { late.reset(); };
    gCalls.clear();
    ExecCommandLine("@A.PING");
    EXPECT_EQ(gCalls, (QStringList{"A:PING", "SECOND:PING"}));
}

TEST_F(MessageControllerTest, PostsFromWorkerThreadsRunOnUiThreadInOrderWithReplies)
{
    TestHandler *main = add("MAIN", true);
    TestHandler *calc = add("CALC", true);
    calc->resultText = "42";
    // Posting (second argument true) from a worker keeps the order of the posts. With a reply
    // target, a non-empty result such as "42" comes back as a SETRESULT command, while MAIN's
    // empty result sends nothing.
    QThread *worker = QThread::create([] {
        for (int i = 0; i < 50; ++i)
            ExecCommandLine(QStringLiteral("@MAIN.STEP %1").arg(i), true);
        ExecCommandLine("@CALC.ASK", true, true, 0, "MAIN.SETRESULT");
        ExecCommandLine("@MAIN.ASK", true, true, 0, "MAIN.SETRESULT"); // empty result: no reply
    });
    worker->start();
    worker->wait();
    delete worker;
    drainQueue();
    QStringList expected;
    for (int i = 0; i < 50; ++i)
        expected << QStringLiteral("MAIN:STEP %1").arg(i);
    expected << "CALC:ASK" << "MAIN:SETRESULT 42" << "MAIN:ASK";
    EXPECT_EQ(gCalls, expected);
    for (QThread *t : main->threads)
        EXPECT_EQ(t, QCoreApplication::instance()->thread());
}

TEST_F(MessageControllerTest, FailingQueuedCommandDoesNotStallTheQueue)
{
    TestHandler *bad = add("BAD", true);
    // The exception escapes the handler during queued execution; the queue still runs GOOD, ends
    // empty and accepts new posts.
    bad->onCall = [](const QString &, const QString &) { throw std::runtime_error("boom"); };
    add("GOOD", true);
    ExecCommandLine("@BAD.X", true);
    ExecCommandLine("@GOOD.Y", true);
    drainQueue();
    EXPECT_EQ(gCalls, (QStringList{"BAD:X", "GOOD:Y"}));
    EXPECT_EQ(MessageController()->QueueLength(), 0);
    ExecCommandLine("@GOOD.Z", true);
    drainQueue();
    EXPECT_EQ(gCalls.last(), "GOOD:Z");
}

TEST_F(MessageControllerTest, OwnCommandsAndHelp)
{
    RecordingUserInterface ui;
    add("A", false);
    // "-ALL" first clears every level, then ERROR and CMD are set; the levels text lists them with
    // a trailing comma.
    EXPECT_FALSE(ExecCommandLine("TRACELEVEL -ALL,ERROR,CMD"));
    EXPECT_EQ(TraceLevelsText(), "ERROR,CMD,");
    // Fields after the leading "0" become the lines of a single user-interface request.
    EXPECT_TRUE(ExecCommandLine("SHOWINFO 0;Hallo;Welt"));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().lines, (QStringList{"Hallo", "Welt"}));
    // "MSG" selects only the controller's help, not handler A's.
    EXPECT_FALSE(ExecCommandLine("HELP MSG"));
    EXPECT_FALSE(gTraceLines.filter("Help for handler:MSGCTRL  class:TMessageController").isEmpty());
    EXPECT_FALSE(gTraceLines.filter("   SHOWHANDLERLIST list all handlernames").isEmpty());
    EXPECT_TRUE(gTraceLines.filter("Help for handler:A ").isEmpty());
    SetTraceLevels("ALL");
    EXPECT_TRUE(ExecCommandLine("SHOWHANDLERLIST"));
    EXPECT_FALSE(gTraceLines.filter("<TestHandler").filter("> A").isEmpty());
}

TEST(MessageControllerAbsent, SendProceduresReturnFalse)
{
    // With no controller, each send procedure returns false.
    FreeMessageController();
    EXPECT_FALSE(SendCommand("*", "X"));
    EXPECT_FALSE(ExecCommandLine("X"));
    EXPECT_FALSE(ExecCommandLines("A|B", false, "|"));
}

TEST_F(MessageControllerTest, TraceLinesOfAWorkerThreadReachTheTraceWindowOnTheUserInterfaceThread)
{
    TestHandler *window = add("TRACE", true);
    // A positive count marks the trace window as open, so trace lines are routed to the TRACE
    // handler.
    ChangeTraceWindowRefCount(1);
    std::unique_ptr<QThread> worker(QThread::create([] { Trace(QStringLiteral("aus dem Hintergrund"), QStringLiteral("WORKER")); }));
    worker->start();
    worker->wait();
    // The worker's line is queued instead and reaches the window as a TRACETIME command on the
    // user-interface thread once the queue is drained.
    EXPECT_TRUE(window->threads.isEmpty()); // never delivered in the worker, under its registry lock
    drainQueue();
    ASSERT_EQ(window->threads.size(), 1);
    EXPECT_EQ(window->threads.first(), QThread::currentThread());
    EXPECT_TRUE(gCalls.first().startsWith("TRACE:TRACETIME ")) << gCalls.first().toStdString();
    EXPECT_TRUE(gCalls.first().endsWith("aus dem Hintergrund")) << gCalls.first().toStdString();

    Trace(QStringLiteral("im Vordergrund"), QStringLiteral("MAIN")); // on the user-interface thread: at once
    EXPECT_EQ(window->threads.size(), 2);
    ChangeTraceWindowRefCount(-1);
}
