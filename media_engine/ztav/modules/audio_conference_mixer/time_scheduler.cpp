#include "media_engine/ztav/modules/audio_conference_mixer/time_scheduler.h"

#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <algorithm>

namespace ztav {

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

} // namespace

TimeScheduler::TimeScheduler(int periodMs)
    : m_periodMs(periodMs)
    , m_periodNs(periodMs * kNsPerMs)
{}

void TimeScheduler::UpdateScheduler()
{
    CriticalSectionScope lock(m_lock);
    const int64_t now = TickNowNs();
    if (!m_started) {
        m_started = true;
        m_lastPeriodMarkNs = now;
        return;
    }
    if (m_missedPeriods > 0) {
        --m_missedPeriods;
        return;
    }
    const int64_t elapsed = std::max<int64_t>(1, (now - m_lastPeriodMarkNs) / m_periodNs);
    m_lastPeriodMarkNs += elapsed * m_periodNs;
    m_missedPeriods += elapsed - 1;
}

int32_t TimeScheduler::TimeToNextUpdate()
{
    CriticalSectionScope lock(m_lock);
    if (m_missedPeriods > 0)
        return 0;
    const int64_t elapsedMs = (TickNowNs() - m_lastPeriodMarkNs) / kNsPerMs;
    return static_cast<int32_t>(std::max<int64_t>(0, m_periodMs - elapsedMs));
}

} // namespace ztav
