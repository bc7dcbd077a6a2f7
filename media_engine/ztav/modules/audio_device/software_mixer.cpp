/*
 * Scales 16-bit samples by a volume that other threads may change meanwhile. The setters store
 * atomics, which Apply() reads once per call, so one gain holds for the whole block.
 */
#include "media_engine/ztav/modules/audio_device/software_mixer.h"

#include <algorithm>

namespace ztav {

SoftwareMixer::SoftwareMixer(const DeviceTrace& trace)
    : m_trace(trace)
{}

bool SoftwareMixer::RequireOpen() const
{
    if (IsOpen())
        return true;
    m_trace(ZtTraceLevel::Warning, "  device ID has not been set");
    return false;
}

int32_t SoftwareMixer::SetVolume(uint32_t volume)
{
    m_trace(ZtTraceLevel::Info, "SoftwareMixer::SetVolume(volume=%u)", volume);
    if (!RequireOpen())
        return -1;
    // The cap keeps the gain at or below unity, so Apply() cannot overflow a sample.
    m_volume = std::min(volume, kMaxVolume);
    return 0;
}

int32_t SoftwareMixer::SetMute(bool enable)
{
    m_trace(ZtTraceLevel::Info, "SoftwareMixer::SetMute(enable=%d)", enable);
    if (!RequireOpen())
        return -1;
    m_muted = enable;
    return 0;
}

void SoftwareMixer::Apply(int16_t* samples, int count) const
{
    constexpr int kUnity = kMaxVolume;
    // Muting leaves m_volume alone, so unmuting brings the old volume back.
    const int gain = m_muted ? 0 : static_cast<int>(m_volume);
    if (gain == kUnity)
        return;
    // At volume 128 a sample of 1000 becomes 128000 / 255 = 501.
    std::transform(samples, samples + count, samples,
                   [gain](int16_t sample) { return static_cast<int16_t>(sample * gain / kUnity); });
}

} // namespace ztav
