/*
 * Benchmarks the message controller on several paths: a command sent straight to a handler name,
 * addressed and unaddressed command lines, lines posted from four threads and then drained, and
 * program log lines. Registry creates the controller and registers count handlers named HANDLER0
 * upward. Every handler answers PING except the last one, which answers LASTONE. Each benchmark
 * builds its own Registry, so the controller exists only for the length of that benchmark.
 */
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_SharedTextFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class NamedHandler : public TAbstractHandler
{
public:
    explicit NamedHandler(QString answerTo) : answerTo_(std::move(answerTo)) {}
    // Counts every call and answers true only to its own command.
    bool ExecCommand(const QString &command, const QString &, QString &) override
    {
        ++calls;
        return command == answerTo_;
    }
    QString answerTo_;
    long calls = 0;
};

struct Registry
{
    explicit Registry(int count)
    {
        CreateMessageController();
        for (int i = 0; i < count; ++i) {
            // Only the last handler answers LASTONE, so an unaddressed LASTONE line is answered by
            // that handler alone.
            handlers.push_back(std::make_unique<NamedHandler>(i == count - 1 ? QStringLiteral("LASTONE") : QStringLiteral("PING")));
            handlers.back()->RegisterNames(QStringLiteral("HANDLER%1").arg(i));
        }
    }
    ~Registry()
    {
        // The handlers are destroyed before the controller they registered with is freed.
        handlers.clear();
        FreeMessageController();
    }
    std::vector<std::unique_ptr<NamedHandler>> handlers;
};

void BM_AddressedDelivery(benchmark::State &state)
{
    Registry registry(200);
    const QString target = QStringLiteral("HANDLER137");
    const QString command = QStringLiteral("PING");
    const QString params = QStringLiteral("a b");
    for (auto _ : state)
        benchmark::DoNotOptimize(SendCommand(target, command, params));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddressedDelivery);

// Delivers one command line again and again among 200 registered names.
void RunCommandLine(benchmark::State &state, const QString &line)
{
    Registry registry(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExecCommandLine(line));
    state.SetItemsProcessed(state.iterations());
}

void BM_AddressedCommandLine(benchmark::State &state)
{
    RunCommandLine(state, QStringLiteral("@HANDLER137.PING a b"));
}
BENCHMARK(BM_AddressedCommandLine);

void BM_UnaddressedAnsweredByLast(benchmark::State &state)
{
    RunCommandLine(state, QStringLiteral("LASTONE x"));
}
BENCHMARK(BM_UnaddressedAnsweredByLast);

// Posting from four threads, then draining on this (the user-interface) thread.
void BM_PostFromFourThreadsAndDrain(benchmark::State &state)
{
    Registry registry(10);
    // Each of the four threads posts total / 4 lines (the true argument) to its own handler,
    // HANDLER0 to HANDLER3; for example, 10000 gives 2500 lines each. The threads are joined and
    // deleted before this thread drains the queue.
    const int total = int(state.range(0));
    for (auto _ : state) {
        std::vector<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads.push_back(QThread::create([t, total] {
                const QString line = QStringLiteral("@HANDLER%1.PING n").arg(t);
                for (int i = 0; i < total / 4; ++i)
                    ExecCommandLine(line, true);
            }));
            threads.back()->start();
        }
        for (QThread *t : threads) {
            t->wait();
            delete t;
        }
        MessageController()->ProcessCommandQueue();
    }
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_PostFromFourThreadsAndDrain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProgramLogLine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("OrvoWinZe_1.LOG"));
    const QString text = QStringLiteral("Datensatz gespeichert, Tabelle:<Verkauf>  Key:<123456>");
    for (auto _ : state)
        WriteLog(0, text, LOG_ERROR, true, true, file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgramLogLine);

} // namespace
