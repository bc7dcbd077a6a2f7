#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

namespace ztav {

/// The media time, in ms, that is being heard and seen. It runs on for only a moment after it was last driven, so it
/// waits for media that are late. Thread-safe.
class PlaybackClock
{
public:
    /// Stands still at this time.
    void Reset(double timeMs);
    /// Sound of this time will be heard after `delayMs`.
    void Follow(double timeMs, int delayMs, double speed);
    /// Drives the clock at normal speed where there is no sound to follow.
    void KeepRunning();

    /// Goes back only when the media do, not with the jitter of the device.
    double NowMs();

private:
    CriticalSection m_lock;
    double m_anchorMs = 0;
    TickTime m_anchorTick = 0;
    double m_speed = 0;
    double m_lastMs = 0;
};

} // namespace ztav
