#include "media_engine/ztav/base/basic_event.h"

#include <utility>

namespace ztav {

BasicEvent::BasicEvent(bool manualReset, bool initiallySignalled)
    : m_manualReset(manualReset)
    , m_signalled(initiallySignalled)
{}

void BasicEvent::Set()
{
    // Notified under the lock, so that a woken waiter may destroy the event.
    const std::lock_guard lock(m_mutex);
    m_signalled = true;
    m_condition.notify_all();
}

void BasicEvent::Reset()
{
    const std::lock_guard lock(m_mutex);
    m_signalled = false;
}

bool BasicEvent::Wait(int milliseconds)
{
    if (milliseconds != kForever)
        return WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));

    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return m_signalled; });
    return Consume();
}

bool BasicEvent::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    m_condition.wait_until(lock, deadline, [this] { return m_signalled; });
    return Consume();
}

bool BasicEvent::Consume()
{
    return m_manualReset ? m_signalled : std::exchange(m_signalled, false);
}

} // namespace ztav
