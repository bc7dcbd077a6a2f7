/*
 * Computes the time from an anchor, the moment it was set and the rate, cut off at the limit. The
 * setters go through `change`, which re-anchors, applies the change and wakes the waiters under
 * one mutex; `timeAt` must be called with that mutex held.
 */
#include "sdk/engine/core/clock.h"

#include <algorithm>

namespace ztmp {
namespace {

using Span = std::chrono::duration<double, std::micro>;

} // namespace

template <typename Change>
void Clock::change(Change apply)
{
    const std::lock_guard lock(m_mutex);
    const Steady::time_point moment = Steady::now();
    // Banks the time that passed under the old rate and mode. After 2 s at rate 1, a switch to
    // rate 2 reads 4 s one second later, if the limit allows; without this it would read 6 s.
    m_anchor = timeAt(moment);
    m_anchoredAt = moment;
    apply();
    m_changed.notify_all();
}

void Clock::restart(const Epoch& epoch)
{
    change([&] {
        m_serial = epoch.serial;
        // With the limit at the start, even a released clock stands still until `follow` or
        // `extend` raises it.
        m_anchor = m_limit = epoch.start;
        m_released = false;
    });
}

void Clock::release(int serial)
{
    change([&] { m_released = m_released || serial == m_serial; });
}

void Clock::setMode(Mode mode)
{
    change([&] { m_mode = mode; });
}

// The rate must be above zero, as `waitUntil` divides by it.
void Clock::setRate(double rate)
{
    change([&] { m_rate = rate; });
}

void Clock::abort()
{
    change([&] { m_aborted = true; });
}

void Clock::follow(int serial, Micros heard, Micros limit)
{
    change([&] {
        if (serial == m_serial) {
            // Sound reported slightly behind the clock does not turn the time back.
            m_anchor = std::max(m_anchor, heard);
            m_limit = std::max(m_anchor, limit);
        }
    });
}

void Clock::extend(int serial, Micros limit)
{
    follow(serial, 0, limit);
}

Micros Clock::now() const
{
    const std::lock_guard lock(m_mutex);
    return timeAt(Steady::now());
}

double Clock::rate() const
{
    const std::lock_guard lock(m_mutex);
    return m_rate;
}

bool Clock::isRunning() const
{
    const std::lock_guard lock(m_mutex);
    return runs();
}

Clock::Wake Clock::waitUntil(int serial, Micros time, bool mayPreview)
{
    std::unique_lock lock(m_mutex);
    while (!m_aborted && serial == m_serial) {
        if (mayPreview && m_mode == Mode::Previewing)
            return Wake::Preview;
        const Micros left = time - timeAt(Steady::now());
        if (runs() && left <= 0)
            return Wake::Due;
        // A time 400 ms ahead is slept for 200 ms at rate 2. Beyond the limit the clock cannot get
        // there yet, so only a change wakes the waiter.
        if (runs() && time <= m_limit)
            m_changed.wait_for(lock, Span(std::min(left, kSecond) / m_rate));
        else
            m_changed.wait(lock);
    }
    return Wake::Cancelled;
}

Micros Clock::timeAt(Steady::time_point moment) const
{
    if (!runs())
        return m_anchor;
    return std::min(m_limit, m_anchor + static_cast<Micros>(Span(moment - m_anchoredAt).count() * m_rate));
}

} // namespace ztmp
