/*
 * Runs a background thread that sets the engine's interrupt flag once a started script call passes
 * its deadline. start, stop, pause and resume only change shared state under the mutex and wake
 * the thread, which then works out what to wait for. fired and clearFired read and reset the
 * result.
 */
#include "platform/report/ScriptWatchdog.h"

#include <QJSEngine>

namespace orvo::report {

// m_thread is the last member, so every field the thread reads is initialised before it starts.
ScriptWatchdog::ScriptWatchdog(QJSEngine &engine, int budgetMs)
    : m_engine(engine), m_budget(budgetMs), m_thread([this] { watch(); })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScriptWatchdog::start()
{
    std::lock_guard lock(m_mutex);
    m_running = true;
    m_paused = 0;
    m_deadline = Clock::now() + m_budget;
    m_wake.notify_all();
}

void ScriptWatchdog::stop()
{
    std::lock_guard lock(m_mutex);
    m_running = false;
    m_wake.notify_all();
}

void ScriptWatchdog::pause()
{
    std::lock_guard lock(m_mutex);
    if (m_running && m_paused++ == 0)
        m_remaining = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
}

void ScriptWatchdog::resume()
{
    std::lock_guard lock(m_mutex);
    if (m_running && m_paused > 0 && --m_paused == 0) {
        // Only the outermost resume restores the deadline, with at least 1 ms, so an overspent
        // budget fires right after.
        m_deadline = Clock::now() + std::max(m_remaining, std::chrono::milliseconds(1));
        m_wake.notify_all();
    }
}

bool ScriptWatchdog::fired() const
{
    std::lock_guard lock(m_mutex);
    return m_fired;
}

void ScriptWatchdog::clearFired()
{
    std::lock_guard lock(m_mutex);
    m_fired = false;
    m_engine.setInterrupted(false);
}

void ScriptWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (!m_running || m_paused > 0) {
            m_wake.wait(lock);
            continue;
        }
        if (Clock::now() >= m_deadline) {
            m_fired = true;
            m_running = false;
            m_engine.setInterrupted(true);
            continue;
        }
        m_wake.wait_until(lock, m_deadline);
    }
}

} // namespace orvo::report
