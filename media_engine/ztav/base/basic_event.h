#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ztav {

/// A flag that threads wait for. Unless it is manual-reset, each successful wait clears it.
class BasicEvent
{
public:
    static constexpr int kForever = -1;

    BasicEvent(bool manualReset, bool initiallySignalled);

    void Set();
    void Reset();
    /// True when the event was or became signalled.
    bool Wait(int milliseconds);
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    bool Consume();

    std::mutex m_mutex;
    std::condition_variable m_condition;
    const bool m_manualReset;
    bool m_signalled;
};

} // namespace ztav
