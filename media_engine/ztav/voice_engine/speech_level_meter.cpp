/*
 * Turns the peaks of audio frames into a 0-9 level and a full-range one. ComputeLevel() searches
 * the frame before it takes the lock, so a reader waits only for the short update.
 */
#include "media_engine/ztav/voice_engine/speech_level_meter.h"

#include "media_engine/ztav/modules/audio_processing/peak_value.h"

namespace ztav {

namespace {

/// The meter's level for each thousand of the peak.
constexpr std::int8_t kLevels[33] = {0, 1, 2, 3, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7,
                                     7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
constexpr std::uint16_t kBlocksPerUpdate = 10;
/// Peaks this small still show as level 1.
constexpr int kSmallestAudible = 251;

} // namespace

void SpeechLevelMeter::ComputeLevel(const AudioFrame& frame)
{
    const std::int16_t peak = frame.samplesPerChannel > 0
                                  ? MaxAbsValueW16(frame.samples.data(), static_cast<size_t>(frame.SampleCount()))
                                  : std::int16_t{0};
    CriticalSectionScope lock(m_lock);
    if (peak > m_absoluteMaximum)
        m_absoluteMaximum = peak;
    // The count is compared before it is raised: ten calls only collect, the eleventh refreshes.
    if (m_count++ == kBlocksPerUpdate) {
        m_fullRangeLevel = m_absoluteMaximum;
        m_count = 0;
        // At most 32767 / 1000 = 32, the table's last entry.
        int index = m_absoluteMaximum / 1000;
        if (index == 0 && m_absoluteMaximum >= kSmallestAudible)
            index = 1;
        m_level = kLevels[index];
        // After a peak of 8000 (level 5) 2000 stays; in silence the next refreshes show 2, then 1
        // from 500, then 0 from 125.
        m_absoluteMaximum = static_cast<std::int16_t>(m_absoluteMaximum >> 2);
    }
}

std::int8_t SpeechLevelMeter::Level() const
{
    CriticalSectionScope lock(m_lock);
    return m_level;
}

std::int16_t SpeechLevelMeter::LevelFullRange() const
{
    CriticalSectionScope lock(m_lock);
    return m_fullRangeLevel;
}

} // namespace ztav
