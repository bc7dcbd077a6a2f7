/*
 * Works out media time as an anchor plus the real time since then, scaled by the speed; methods
 * call each other under the lock, which must be recursive.
 */
#include "media_engine/ztav/movie_engine/playback/playback_clock.h"

#include <algorithm>

namespace ztav {
namespace {

constexpr double kMaxUndrivenMs = 60;
constexpr double kMaxJitterMs = 400;
constexpr TickTime kNsPerMs = 1'000'000;

} // namespace

void PlaybackClock::Reset(double timeMs)
{
    const CriticalSectionScope lock(m_lock);
    m_anchorMs = m_lastMs = timeMs;
    m_speed = 0;
}

void PlaybackClock::Follow(double timeMs, int delayMs, double speed)
{
    const CriticalSectionScope lock(m_lock);
    m_anchorMs = timeMs;
    m_anchorTick = TickNowNs() + delayMs * kNsPerMs;
    m_speed = speed;
}

void PlaybackClock::KeepRunning()
{
    const CriticalSectionScope lock(m_lock);
    Follow(NowMs(), 0, 1);
}

double PlaybackClock::NowMs()
{
    const CriticalSectionScope lock(m_lock);
    const double elapsedMs = static_cast<double>(TickNowNs() - m_anchorTick) / kNsPerMs;
    // After Follow(5000, 80, 1) this gives 4920, reaches 5000 after 80 ms and stops at 5060.
    const double timeMs = m_anchorMs + std::min(elapsedMs, kMaxUndrivenMs) * m_speed;
    // After 1000, a time of 990 is ignored as jitter, but 500 is accepted.
    if (timeMs > m_lastMs || timeMs < m_lastMs - kMaxJitterMs)
        m_lastMs = timeMs;
    return m_lastMs;
}

} // namespace ztav
