#pragma once
// Interrupts a script that runs longer than its budget. The budget counts script time only:
// time spent in the program's own functions (a question to the user, a database write)
// is paused.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace orvo::report {

class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine &engine, int budgetMs);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

    void start();  // a script call begins with the whole budget
    void stop();
    void pause();  // nested calls of the program's functions
    void resume();
    bool fired() const;
    void clearFired();

private:
    using Clock = std::chrono::steady_clock;
    void watch();

    QJSEngine &m_engine;
    const std::chrono::milliseconds m_budget;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    int m_paused = 0;
    bool m_fired = false;
    bool m_quit = false;
    Clock::time_point m_deadline;
    std::chrono::milliseconds m_remaining{0};
    std::thread m_thread;
};

} // namespace orvo::report
