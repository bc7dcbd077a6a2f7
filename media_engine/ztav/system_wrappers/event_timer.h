#pragma once

#include "media_engine/ztav/system_wrappers/event.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace ztav {

/// An event that a periodic or one-shot timer can set as well, from a thread of its own.
class EventTimer : public Event
{
public:
    static std::unique_ptr<EventTimer> Create() { return std::make_unique<EventTimer>(); }
    ~EventTimer() override;

    /// Periods are counted from this call, so they do not drift. Until StopTimer(), a periodic timer refuses further
    /// calls, and a one-shot timer is restarted by them and stays one-shot.
    bool StartTimer(bool periodic, uint64_t milliseconds);
    bool StopTimer();

private:
    bool RunTimer();

    /// Serialises starting and stopping, and guards the thread.
    std::mutex m_controlMutex;
    std::unique_ptr<PosixThread> m_thread;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_due;
    std::chrono::milliseconds m_period{0};
    bool m_periodic = false;
    bool m_stopping = false;
};

} // namespace ztav
