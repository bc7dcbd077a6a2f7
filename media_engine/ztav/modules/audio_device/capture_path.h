#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_buffer.h"
#include "media_engine/ztav/modules/audio_device/audio_path.h"

#include <atomic>

namespace ztav {

/// Cuts the microphone's sound into blocks for the transport. What does not fit into the ring is dropped.
class CapturePath final : public AudioPath
{
public:
    /// The transport is told the delay of `playout` too, and steers the volume while `agc` is set.
    CapturePath(const DeviceTrace& trace, AudioDeviceBuffer& buffer, const AudioPath& playout,
                const std::atomic<bool>& agc);
    ~CapturePath() override;

    void AnnounceFormat(int channels) override;

private:
    bool CanProcessBlock() const override;
    void ProcessBlock() override;
    bool CanTransfer(int samples) const override;
    void Transfer(int16_t* samples, int count) override;

    AudioDeviceBuffer& m_buffer;
    const AudioPath& m_playout;
    const std::atomic<bool>& m_agc;
};

} // namespace ztav
