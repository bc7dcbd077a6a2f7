#pragma once

#include "media_engine/ztav/modules/audio_device/audio_driver.h"

namespace ztav {

/// The sound cards that SDL2 finds. The first driver starts SDL2's audio, which then stays up: every player makes a
/// driver when it opens a file, and shutting the sound server's connection down in between is slow.
class SdlAudioDriver final : public AudioDriver
{
public:
    SdlAudioDriver();

    std::vector<AudioDeviceInfo> Devices(AudioDirection direction) override;
    std::unique_ptr<AudioStream> Open(AudioDirection direction, const AudioDeviceInfo& device, int channels,
                                      AudioStreamClient& client) override;
};

} // namespace ztav
