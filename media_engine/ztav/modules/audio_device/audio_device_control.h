#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"

#include <cstdint>

namespace ztav {

/// What the audio device module offers its users and passes on to its platform device. Each direction is selected,
/// initialised, started and stopped, in that order. Integer results are 0, or -1 for failure.
class AudioDeviceControl
{
public:
    virtual ~AudioDeviceControl() = default;

    virtual int32_t AudioLayerInUse(AudioLayer& layer) const = 0;
    virtual int32_t Init() = 0;
    /// Refused while a direction runs. Afterwards the devices have to be selected again.
    virtual int32_t Terminate() = 0;
    virtual bool Initialized() const = 0;

    /// Index 0 is the system's default device, which is listed again among the others.
    virtual int16_t PlayoutDeviceCount() = 0;
    virtual int16_t RecordingDeviceCount() = 0;
    /// Both buffers hold kDeviceNameSize bytes; `guid` may be null.
    virtual int32_t PlayoutDeviceName(uint16_t index, char* name, char* guid) = 0;
    virtual int32_t RecordingDeviceName(uint16_t index, char* name, char* guid) = 0;
    virtual int32_t RefleshActiveDevice() = 0;
    virtual int32_t SetPlayoutDevice(uint16_t index) = 0;
    virtual int32_t SetPlayoutDevice(WindowsDeviceType device) = 0;
    virtual int32_t SetRecordingDevice(uint16_t index) = 0;
    virtual int32_t SetRecordingDevice(WindowsDeviceType device) = 0;

    /// Finds out by starting and stopping once.
    virtual int32_t PlayoutIsAvailable(bool& available) = 0;
    virtual int32_t InitPlayout() = 0;
    virtual bool PlayoutInitialized() const = 0;
    virtual int32_t StartPlayout() = 0;
    /// Waits for the block in flight, drops what is queued and undoes InitPlayout().
    virtual int32_t StopPlayout() = 0;
    virtual bool Playing() const = 0;

    virtual int32_t RecordingIsAvailable(bool& available) = 0;
    virtual int32_t InitRecording() = 0;
    virtual bool RecordingInitialized() const = 0;
    virtual int32_t StartRecording() = 0;
    virtual int32_t StopRecording() = 0;
    virtual bool Recording() const = 0;

    /// Lets the transport steer the microphone's volume.
    virtual int32_t SetAGC(bool enable) = 0;
    virtual bool AGC() const = 0;
    virtual int32_t SetWaveOutputVolume(uint16_t left, uint16_t right) = 0;
    virtual int32_t WaveOutputVolume(uint16_t& left, uint16_t& right) const = 0;

    /// Volume and mute need this, or InitPlayout(), first.
    virtual int32_t InitSpeaker() = 0;
    virtual bool SpeakerIsInitialized() const = 0;
    virtual int32_t SpeakerVolumeIsAvailable(bool& available) = 0;
    virtual int32_t SetSpeakerVolume(uint32_t volume) = 0;
    virtual int32_t SpeakerVolume(uint32_t& volume) const = 0;
    virtual int32_t MaxSpeakerVolume(uint32_t& volume) const = 0;
    virtual int32_t MinSpeakerVolume(uint32_t& volume) const = 0;
    virtual int32_t SpeakerVolumeStep(uint16_t& step) const = 0;
    virtual int32_t SpeakerMuteIsAvailable(bool& available) = 0;
    virtual int32_t SetSpeakerMute(bool enable) = 0;
    virtual int32_t SpeakerMute(bool& enabled) const = 0;

    virtual int32_t InitMicrophone() = 0;
    virtual bool MicrophoneIsInitialized() const = 0;
    virtual int32_t MicrophoneVolumeIsAvailable(bool& available) = 0;
    virtual int32_t SetMicrophoneVolume(uint32_t volume) = 0;
    virtual int32_t MicrophoneVolume(uint32_t& volume) const = 0;
    virtual int32_t MaxMicrophoneVolume(uint32_t& volume) const = 0;
    virtual int32_t MinMicrophoneVolume(uint32_t& volume) const = 0;
    virtual int32_t MicrophoneVolumeStep(uint16_t& step) const = 0;
    virtual int32_t MicrophoneMuteIsAvailable(bool& available) = 0;
    virtual int32_t SetMicrophoneMute(bool enable) = 0;
    virtual int32_t MicrophoneMute(bool& enabled) const = 0;
    virtual int32_t MicrophoneBoostIsAvailable(bool& available) = 0;
    virtual int32_t SetMicrophoneBoost(bool enable) = 0;
    virtual int32_t MicrophoneBoost(bool& enabled) const = 0;

    virtual int32_t StereoPlayoutIsAvailable(bool& available) = 0;
    virtual int32_t EnableStereoPlayout(bool enable) = 0;
    virtual int32_t StereoPlayoutEnabled(bool& enabled) const = 0;
    virtual int32_t StereoRecordingIsAvailable(bool& available) = 0;
    virtual int32_t EnableStereoRecording(bool enable) = 0;
    virtual int32_t StereoRecordingEnabled(bool& enabled) const = 0;

    virtual int32_t SetPlayoutBufferMode(PlayoutBufferType type, uint16_t sizeMs) = 0;
    virtual int32_t PlayoutBufferMode(PlayoutBufferType& type, uint16_t& sizeMs) const = 0;
    /// How long a block that the transport delivers now waits to be heard. The transport may ask.
    virtual int32_t PlayoutDelay(uint16_t& delayMs) const = 0;
    virtual int32_t RecordingDelay(uint16_t& delayMs) const = 0;
    virtual int32_t ProcessorLoad(uint16_t& load) const = 0;

    virtual int32_t SetRecordingSampleRate(uint32_t samplesPerSec) = 0;
    virtual int32_t SetPlayoutSampleRate(uint32_t samplesPerSec) = 0;
    virtual int32_t ResetAudioDevice() = 0;
    virtual int32_t SetLoudspeakerStatus(bool enable) = 0;
    virtual int32_t GetLoudspeakerStatus(bool& enabled) const = 0;
    virtual int32_t SetWindowsAEC(bool enable) = 0;
    virtual bool WindowsAEC() const = 0;
};

} // namespace ztav
