#pragma once

#include "media_engine/ztav/modules/audio_device/device_trace.h"

#include <atomic>
#include <cstdint>

namespace ztav {

/// Volume and mute of one direction, as a gain on its samples; for any thread. The controls answer -1 while no device
/// is open, and keep their settings from one device to the next.
class SoftwareMixer
{
public:
    /// Leaves the sound as it is.
    static constexpr uint32_t kMaxVolume = 255;

    explicit SoftwareMixer(const DeviceTrace& trace);

    void Open(int deviceChannels) { m_deviceChannels = deviceChannels; }
    void Close() { m_deviceChannels = 0; }
    bool IsOpen() const { return m_deviceChannels > 0; }
    /// IsOpen(), with a warning when it is not.
    bool RequireOpen() const;
    /// 0 while closed.
    int DeviceChannels() const { return m_deviceChannels; }

    int32_t SetVolume(uint32_t volume);
    int32_t Volume(uint32_t& volume) const { return Answer(volume, m_volume.load()); }
    int32_t MaxVolume(uint32_t& volume) const { return Answer(volume, kMaxVolume); }
    int32_t MinVolume(uint32_t& volume) const { return Answer(volume, uint32_t{0}); }
    int32_t VolumeStep(uint16_t& step) const { return Answer(step, uint16_t{1}); }
    int32_t SetMute(bool enable);
    int32_t Mute(bool& enabled) const { return Answer(enabled, m_muted.load()); }

    void Apply(int16_t* samples, int count) const;

private:
    template <typename Value>
    int32_t Answer(Value& out, Value value) const
    {
        if (!RequireOpen())
            return -1;
        out = value;
        return 0;
    }

    const DeviceTrace& m_trace;
    std::atomic<int> m_deviceChannels{0};
    std::atomic<uint32_t> m_volume{kMaxVolume};
    std::atomic<bool> m_muted{false};
};

} // namespace ztav
