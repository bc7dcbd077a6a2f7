/*
 * Forwards the audio device interface to two AudioEndpoint objects, one for playout and one for
 * recording, so most of its methods are a single call. Device selection, start, stop and errors go
 * to the endpoint itself, while volume and mute go to the endpoint's Mixer(). The object itself
 * keeps little more than three atomic settings and a trace. The inline methods use both endpoint
 * pointers without a null check, so both must be set before any of them is called.
 */
#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_platform.h"
#include "media_engine/ztav/modules/audio_device/audio_endpoint.h"
#include "media_engine/ztav/modules/audio_device/device_trace.h"

#include <atomic>
#include <memory>

namespace ztav {

/// The computer's speaker and microphone, reached through the current AudioDriver. Playout device 0 always exists: it
/// is the silent output where no default device opens. Volume and mute are gains on this device's own sound.
class SystemAudioDevice final : public AudioDevicePlatform
{
public:
    explicit SystemAudioDevice(int32_t id);
    ~SystemAudioDevice() override;

    void AttachAudioBuffer(AudioDeviceBuffer& buffer) override;
    // Errors are kept per endpoint: playout and recording are asked about and cleared separately,
    // so a caller that watches the whole device has to query both.
    bool PlayoutError() const override { return m_speaker->HasError(); }
    bool RecordingError() const override { return m_microphone->HasError(); }
    void ClearPlayoutError() override { m_speaker->ClearError(); }
    void ClearRecordingError() override { m_microphone->ClearError(); }
    // Not part of the overridden interface, so it is reachable only through this class. It makes
    // the same call as the volume and mute availability queries further down.
    int32_t SpeakerIsAvailable(bool& available) { return m_speaker->IsAvailable(available); }
    int32_t MicrophoneIsAvailable(bool& available) { return m_microphone->IsAvailable(available); }

    int32_t AudioLayerInUse(AudioLayer& layer) const override;
    int32_t Init() override;
    int32_t Terminate() override;
    // Reads this object's own flag and asks neither endpoint. Whether playout or recording is
    // ready is a separate question, answered by PlayoutInitialized() and RecordingInitialized().
    bool Initialized() const override { return m_initialized; }

    int16_t PlayoutDeviceCount() override { return m_speaker->DeviceCount(); }
    int16_t RecordingDeviceCount() override { return m_microphone->DeviceCount(); }
    // Both text pointers travel on without a length, so the caller has to provide buffers as large
    // as the endpoint expects.
    int32_t PlayoutDeviceName(uint16_t index, char* name, char* guid) override
    {
        return m_speaker->DeviceName(index, name, guid);
    }
    int32_t RecordingDeviceName(uint16_t index, char* name, char* guid) override
    {
        return m_microphone->DeviceName(index, name, guid);
    }
    // Answers -1 at once and touches neither endpoint, so the selected devices stay as they are.
    int32_t RefleshActiveDevice() override { return -1; }
    // The index overload goes straight to the endpoint's Select(); the WindowsDeviceType overload
    // is a separate function, so a change to how devices are chosen has to consider both.
    int32_t SetPlayoutDevice(uint16_t index) override { return m_speaker->Select(index); }
    int32_t SetPlayoutDevice(WindowsDeviceType device) override;
    int32_t SetRecordingDevice(uint16_t index) override { return m_microphone->Select(index); }
    int32_t SetRecordingDevice(WindowsDeviceType device) override;

    // Asks CanRun(), whereas SpeakerIsAvailable() asks IsAvailable(). They are two different
    // questions to the endpoint, and the answer to one must not be used for the other.
    int32_t PlayoutIsAvailable(bool& available) override { return m_speaker->CanRun(available); }
    int32_t InitPlayout() override { return m_speaker->Init(); }
    bool PlayoutInitialized() const override { return m_speaker->IsInitialized(); }
    int32_t StartPlayout() override { return m_speaker->Start(); }
    int32_t StopPlayout() override { return m_speaker->Stop(); }
    bool Playing() const override { return m_speaker->IsRunning(); }

    int32_t RecordingIsAvailable(bool& available) override { return m_microphone->CanRun(available); }
    int32_t InitRecording() override { return m_microphone->Init(); }
    bool RecordingInitialized() const override { return m_microphone->IsInitialized(); }
    int32_t StartRecording() override { return m_microphone->Start(); }
    int32_t StopRecording() override { return m_microphone->Stop(); }
    bool Recording() const override { return m_microphone->IsRunning(); }

    int32_t SetAGC(bool enable) override;
    bool AGC() const override { return m_agc; }
    // The arguments are ignored. In the getter below, the references are left unwritten, so a
    // caller must look at the result before it reads them.
    int32_t SetWaveOutputVolume(uint16_t, uint16_t) override { return NotSupported(); }
    int32_t WaveOutputVolume(uint16_t&, uint16_t&) const override { return NotSupported(); }

    // Opens the mixer only. Playout is prepared by InitPlayout(), and the two states are reported
    // apart: SpeakerIsInitialized() looks at the mixer, PlayoutInitialized() at the endpoint.
    int32_t InitSpeaker() override { return m_speaker->OpenMixer(); }
    bool SpeakerIsInitialized() const override { return m_speaker->Mixer().IsOpen(); }
    // Volume and mute share one availability query, here and for the microphone: the endpoint is
    // not asked about each control by itself.
    int32_t SpeakerVolumeIsAvailable(bool& available) override { return m_speaker->IsAvailable(available); }
    int32_t SetSpeakerVolume(uint32_t volume) override { return m_speaker->Mixer().SetVolume(volume); }
    int32_t SpeakerVolume(uint32_t& volume) const override { return m_speaker->Mixer().Volume(volume); }
    int32_t MaxSpeakerVolume(uint32_t& volume) const override { return m_speaker->Mixer().MaxVolume(volume); }
    int32_t MinSpeakerVolume(uint32_t& volume) const override { return m_speaker->Mixer().MinVolume(volume); }
    int32_t SpeakerVolumeStep(uint16_t& step) const override { return m_speaker->Mixer().VolumeStep(step); }
    int32_t SpeakerMuteIsAvailable(bool& available) override { return m_speaker->IsAvailable(available); }
    int32_t SetSpeakerMute(bool enable) override { return m_speaker->Mixer().SetMute(enable); }
    int32_t SpeakerMute(bool& enabled) const override { return m_speaker->Mixer().Mute(enabled); }

    // Mirrors InitSpeaker(): this opens the microphone's mixer, and InitRecording() is still the
    // call that initializes the endpoint for capture.
    int32_t InitMicrophone() override { return m_microphone->OpenMixer(); }
    bool MicrophoneIsInitialized() const override { return m_microphone->Mixer().IsOpen(); }
    int32_t MicrophoneVolumeIsAvailable(bool& available) override { return m_microphone->IsAvailable(available); }
    int32_t SetMicrophoneVolume(uint32_t volume) override { return m_microphone->Mixer().SetVolume(volume); }
    int32_t MicrophoneVolume(uint32_t& volume) const override { return m_microphone->Mixer().Volume(volume); }
    int32_t MaxMicrophoneVolume(uint32_t& volume) const override { return m_microphone->Mixer().MaxVolume(volume); }
    int32_t MinMicrophoneVolume(uint32_t& volume) const override { return m_microphone->Mixer().MinVolume(volume); }
    int32_t MicrophoneVolumeStep(uint16_t& step) const override { return m_microphone->Mixer().VolumeStep(step); }
    int32_t MicrophoneMuteIsAvailable(bool& available) override { return m_microphone->IsAvailable(available); }
    int32_t SetMicrophoneMute(bool enable) override { return m_microphone->Mixer().SetMute(enable); }
    int32_t MicrophoneMute(bool& enabled) const override { return m_microphone->Mixer().Mute(enabled); }
    int32_t MicrophoneBoostIsAvailable(bool& available) override;
    int32_t SetMicrophoneBoost(bool enable) override;
    int32_t MicrophoneBoost(bool& enabled) const override;

    int32_t StereoPlayoutIsAvailable(bool& available) override { return m_speaker->StereoIsAvailable(available); }
    int32_t EnableStereoPlayout(bool enable) override;
    int32_t StereoPlayoutEnabled(bool& enabled) const override;
    int32_t StereoRecordingIsAvailable(bool& available) override { return m_microphone->StereoIsAvailable(available); }
    int32_t EnableStereoRecording(bool enable) override;
    int32_t StereoRecordingEnabled(bool& enabled) const override;

    int32_t SetPlayoutBufferMode(PlayoutBufferType type, uint16_t sizeMs) override;
    int32_t PlayoutBufferMode(PlayoutBufferType& type, uint16_t& sizeMs) const override;
    int32_t PlayoutDelay(uint16_t& delayMs) const override;
    int32_t RecordingDelay(uint16_t& delayMs) const override;
    int32_t ProcessorLoad(uint16_t&) const override { return NotSupported(); }

private:
    // Const, because const getters such as WaveOutputVolume() and ProcessorLoad() return its
    // result.
    int32_t NotSupported() const;

    // Declared before the endpoints, so it is constructed ahead of them and destroyed after them.
    const DeviceTrace m_trace;
    // The settings are atomic, so a getter can read one while another thread stores it. Each is
    // atomic by itself only; no two of them can be read as one consistent set.
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_agc{false};
    std::atomic<uint16_t> m_playoutBufferMs{20};
    // Members are destroyed in reverse order of declaration, so the microphone goes first and the
    // speaker still exists while the microphone shuts down. Swapping the two declarations would
    // let the microphone's thread read a destroyed speaker.
    std::unique_ptr<AudioEndpoint> m_speaker;
    /// After the speaker, whose delay its thread reads.
    std::unique_ptr<AudioEndpoint> m_microphone;
};

} // namespace ztav
