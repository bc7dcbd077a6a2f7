#include "media_engine/ztav/system_wrappers/event_timer.h"

#include <algorithm>

namespace ztav {

EventTimer::~EventTimer()
{
    StopTimer();
}

bool EventTimer::StartTimer(bool periodic, uint64_t milliseconds)
{
    const std::lock_guard control(m_controlMutex);
    {
        const std::lock_guard lock(m_mutex);
        if (m_thread && m_periodic)
            return false;
        m_periodic = periodic && !m_thread;
        // A period of 0 would spin a real-time thread.
        m_period = std::chrono::milliseconds(std::max<uint64_t>(milliseconds, m_periodic ? 1 : 0));
        m_due = std::chrono::steady_clock::now() + m_period;
        m_stopping = false;
    }
    if (m_thread) {
        m_changed.notify_one();
        return true;
    }

    m_thread = PosixThread::Create([this] { return RunTimer(); }, "ZtAV_event_timer_thread");
    if (!m_thread->Start()) {
        m_thread.reset();
        return false;
    }
    m_thread->SetPriority(ThreadPriority::Realtime);
    return true;
}

bool EventTimer::StopTimer()
{
    const std::lock_guard control(m_controlMutex);
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.reset();
    return true;
}

bool EventTimer::RunTimer()
{
    std::unique_lock lock(m_mutex);
    if (m_stopping)
        return false;

    if (!m_due) {
        m_changed.wait(lock);
    } else if (const auto due = *m_due; std::chrono::steady_clock::now() < due) {
        m_changed.wait_until(lock, due);
    } else {
        Set();
        m_due = m_periodic ? std::optional(due + m_period) : std::nullopt;
    }
    return true;
}

} // namespace ztav
