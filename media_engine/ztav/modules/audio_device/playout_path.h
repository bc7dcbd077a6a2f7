#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_buffer.h"
#include "media_engine/ztav/modules/audio_device/audio_path.h"

namespace ztav {

/// Keeps up to 30 ms of the transport's sound ready for the speaker.
class PlayoutPath final : public AudioPath
{
public:
    PlayoutPath(const DeviceTrace& trace, AudioDeviceBuffer& buffer);
    ~PlayoutPath() override;

    void AnnounceFormat(int channels) override;

private:
    bool CanProcessBlock() const override;
    void ProcessBlock() override;
    bool CanTransfer(int samples) const override;
    void Transfer(int16_t* samples, int count) override;

    AudioDeviceBuffer& m_buffer;
};

} // namespace ztav
