#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_control.h"

namespace ztav {

class AudioDeviceBuffer;

/// The device behind an audio device module.
class AudioDevicePlatform : public AudioDeviceControl
{
public:
    /// Called once, before anything else. The buffer outlives the device.
    virtual void AttachAudioBuffer(AudioDeviceBuffer& buffer) = 0;

    /// Trouble stays flagged until it is cleared. By default there is none.
    virtual bool PlayoutWarning() const { return false; }
    virtual bool PlayoutError() const { return false; }
    virtual bool RecordingWarning() const { return false; }
    virtual bool RecordingError() const { return false; }
    virtual void ClearPlayoutWarning() {}
    virtual void ClearPlayoutError() {}
    virtual void ClearRecordingWarning() {}
    virtual void ClearRecordingError() {}

    /// By default these trace that they are not supported, and fail.
    virtual int32_t SoundDeviceControl();
    int32_t SetRecordingSampleRate(uint32_t samplesPerSec) override;
    int32_t SetPlayoutSampleRate(uint32_t samplesPerSec) override;
    int32_t ResetAudioDevice() override;
    int32_t SetLoudspeakerStatus(bool enable) override;
    int32_t GetLoudspeakerStatus(bool& enabled) const override;
    int32_t SetWindowsAEC(bool enable) override;
    bool WindowsAEC() const override;
};

} // namespace ztav
