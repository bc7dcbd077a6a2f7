#pragma once

#include "media_engine/ztav/modules/audio_device/audio_driver.h"

namespace ztav {

/// Adds to another driver that there always is a default output: the silent one, where none is listed or it does not
/// open. So media play and finish on a machine without sound.
class SilentFallbackDriver final : public AudioDriver
{
public:
    explicit SilentFallbackDriver(std::shared_ptr<AudioDriver> driver);

    std::vector<AudioDeviceInfo> Devices(AudioDirection direction) override;
    std::unique_ptr<AudioStream> Open(AudioDirection direction, const AudioDeviceInfo& device, int channels,
                                      AudioStreamClient& client) override;

private:
    const std::shared_ptr<AudioDriver> m_driver;
};

} // namespace ztav
