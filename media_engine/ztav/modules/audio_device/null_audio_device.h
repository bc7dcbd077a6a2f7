/*
 * Answers the whole audio device interface without touching any sound hardware. Init() and
 * Terminate() succeed, while selecting devices, streaming, volume, mute, stereo and delay calls
 * answer -1. The class has no fields, so no call changes what a later one answers and no order of
 * calls is needed. State queries that return a bool answer false, apart from Initialized().
 * Queries with a reference parameter leave it unwritten, so the caller's variable keeps its old
 * value.
 */
#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_platform.h"

namespace ztav {

/// The device of the dummy layer: it initialises, and refuses everything else.
class NullAudioDevice final : public AudioDevicePlatform
{
public:
    // Keeps no reference to the buffer, so the buffer may go away before this object does.
    void AttachAudioBuffer(AudioDeviceBuffer&) override {}

    int32_t AudioLayerInUse(AudioLayer&) const override { return -1; }
    int32_t Init() override { return 0; }
    int32_t Terminate() override { return 0; }
    // True before Init() and after Terminate() as well, since neither records anything; it does
    // not tell whether Init() has run.
    bool Initialized() const override { return true; }

    // An error, not an empty list: a loop with a signed index below the count runs zero times, but
    // the value converted to uint16_t would be 65535.
    int16_t PlayoutDeviceCount() override { return -1; }
    int16_t RecordingDeviceCount() override { return -1; }
    // Neither character buffer is written, not even with a terminator, so they must not be read as
    // strings after the -1.
    int32_t PlayoutDeviceName(uint16_t, char*, char*) override { return -1; }
    int32_t RecordingDeviceName(uint16_t, char*, char*) override { return -1; }
    int32_t RefleshActiveDevice() override { return -1; }
    int32_t SetPlayoutDevice(uint16_t) override { return -1; }
    int32_t SetPlayoutDevice(WindowsDeviceType) override { return -1; }
    int32_t SetRecordingDevice(uint16_t) override { return -1; }
    int32_t SetRecordingDevice(WindowsDeviceType) override { return -1; }

    // The flag is not set to false: a caller that ignores the -1 reads whatever it put there.
    int32_t PlayoutIsAvailable(bool&) override { return -1; }
    int32_t InitPlayout() override { return -1; }
    bool PlayoutInitialized() const override { return false; }
    int32_t StartPlayout() override { return -1; }
    // Stopping fails too, although nothing is playing, so a caller that stops unconditionally has
    // to put up with a -1.
    int32_t StopPlayout() override { return -1; }
    bool Playing() const override { return false; }

    int32_t RecordingIsAvailable(bool&) override { return -1; }
    int32_t InitRecording() override { return -1; }
    bool RecordingInitialized() const override { return false; }
    int32_t StartRecording() override { return -1; }
    int32_t StopRecording() override { return -1; }
    bool Recording() const override { return false; }

    // Refused for false as well as for true.
    int32_t SetAGC(bool) override { return -1; }
    bool AGC() const override { return false; }
    int32_t SetWaveOutputVolume(uint16_t, uint16_t) override { return -1; }
    int32_t WaveOutputVolume(uint16_t&, uint16_t&) const override { return -1; }

    int32_t InitSpeaker() override { return -1; }
    bool SpeakerIsInitialized() const override { return false; }
    int32_t SpeakerVolumeIsAvailable(bool&) override { return -1; }
    int32_t SetSpeakerVolume(uint32_t) override { return -1; }
    int32_t SpeakerVolume(uint32_t&) const override { return -1; }
    // Neither end of the range is written; a caller that presets both to 0 and scales by their
    // difference would divide by zero.
    int32_t MaxSpeakerVolume(uint32_t&) const override { return -1; }
    int32_t MinSpeakerVolume(uint32_t&) const override { return -1; }
    int32_t SpeakerVolumeStep(uint16_t&) const override { return -1; }
    int32_t SpeakerMuteIsAvailable(bool&) override { return -1; }
    int32_t SetSpeakerMute(bool) override { return -1; }
    int32_t SpeakerMute(bool&) const override { return -1; }

    int32_t InitMicrophone() override { return -1; }
    bool MicrophoneIsInitialized() const override { return false; }
    int32_t MicrophoneVolumeIsAvailable(bool&) override { return -1; }
    int32_t SetMicrophoneVolume(uint32_t) override { return -1; }
    int32_t MicrophoneVolume(uint32_t&) const override { return -1; }
    int32_t MaxMicrophoneVolume(uint32_t&) const override { return -1; }
    int32_t MinMicrophoneVolume(uint32_t&) const override { return -1; }
    int32_t MicrophoneVolumeStep(uint16_t&) const override { return -1; }
    int32_t MicrophoneMuteIsAvailable(bool&) override { return -1; }
    int32_t SetMicrophoneMute(bool) override { return -1; }
    int32_t MicrophoneMute(bool&) const override { return -1; }
    int32_t MicrophoneBoostIsAvailable(bool&) override { return -1; }
    int32_t SetMicrophoneBoost(bool) override { return -1; }
    int32_t MicrophoneBoost(bool&) const override { return -1; }

    int32_t StereoPlayoutIsAvailable(bool&) override { return -1; }
    int32_t EnableStereoPlayout(bool) override { return -1; }
    int32_t StereoPlayoutEnabled(bool&) const override { return -1; }
    int32_t StereoRecordingIsAvailable(bool&) override { return -1; }
    int32_t EnableStereoRecording(bool) override { return -1; }
    int32_t StereoRecordingEnabled(bool&) const override { return -1; }

    int32_t SetPlayoutBufferMode(PlayoutBufferType, uint16_t) override { return -1; }
    int32_t PlayoutBufferMode(PlayoutBufferType&, uint16_t&) const override { return -1; }
    // A refusal, which differs from a delay of 0 ms.
    int32_t PlayoutDelay(uint16_t&) const override { return -1; }
    int32_t RecordingDelay(uint16_t&) const override { return -1; }
    int32_t ProcessorLoad(uint16_t&) const override { return -1; }
};

} // namespace ztav
