#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>

namespace ztav {

/// The level of a stream of 10 ms frames, as a meter shows it: refreshed every 110 ms from the peak since the last
/// refresh, which then decays. The audio thread computes; any thread reads.
class SpeechLevelMeter
{
public:
    void ComputeLevel(const AudioFrame& frame);
    /// 0-9.
    std::int8_t Level() const;
    /// 0-32767.
    std::int16_t LevelFullRange() const;

private:
    mutable CriticalSection m_lock;
    std::int16_t m_absoluteMaximum = 0;
    std::uint16_t m_count = 0;
    std::int8_t m_level = 0;
    std::int16_t m_fullRangeLevel = 0;
};

} // namespace ztav
