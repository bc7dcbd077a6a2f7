#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>

namespace ztav {

/// Counts the periods of the engine's monotonic clock, and those that were missed.
class TimeScheduler
{
public:
    explicit TimeScheduler(int periodMs);

    void UpdateScheduler();
    /// In ms; 0 while periods were missed.
    int32_t TimeToNextUpdate();

private:
    CriticalSection m_lock;
    bool m_started = false;
    int64_t m_lastPeriodMarkNs = 0;
    const int64_t m_periodMs;
    const int64_t m_periodNs;
    int64_t m_missedPeriods = 0;
};

} // namespace ztav
