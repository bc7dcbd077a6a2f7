#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/push_resampler.h"
#include "media_engine/ztav/modules/audio_conference_mixer/audio_conference_mixer.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/voice_engine/speech_level_meter.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace ztav {

class AudioProcessing;
class TransmitMixer;
class VoiceEngineStatus;

/// The playout path: every 10 ms the conference mixer's mix is scaled and muted, shown to the audio processing as the
/// far end, metered and brought to the device's format. No source is registered, so the mix is silence. The device's
/// render thread runs the mix; the API thread sets and asks the rest.
class OutputMixer final : public MixerOutputReceiver
{
public:
    static int Create(OutputMixer*& mixer, std::int32_t instanceId);
    static void Destroy(OutputMixer*& mixer);
    ~OutputMixer() override;

    /// Both borrowed.
    int SetEngineInformation(VoiceEngineStatus& status, TransmitMixer& transmitMixer);
    int SetAudioProcessingModule(AudioProcessing* audioProcessing);

    void RunMixer();
    void NewMixedAudio(std::int32_t id, const AudioFrame& frame, const AudioFrame** uniqueFrames,
                       std::uint32_t count) override;
    int DoOperationsOnCombinedSignal(bool feedToAudioProcessing);
    /// Converts the last mix to the rate and channels.
    int GetMixedAudio(int sampleRateHz, int channels, AudioFrame& out);

    int SetMute(bool enable);
    bool Mute() const { return m_mute; }
    int GetSpeechOutputLevel(std::uint32_t& level) const;
    int GetSpeechOutputLevelFullRange(std::uint32_t& level) const;
    int SetVolumeScaling(float scaling);
    int VolumeScaling(float& scaling) const;

    /// The hook is kept, but the playout path, which carries only silence, hands it nothing.
    int RegisterExternalMediaProcessing(ExternalMediaProcess& hook);
    int DeRegisterExternalMediaProcessing();

private:
    explicit OutputMixer(std::int32_t instanceId);
    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    VoiceEngineStatus* m_status = nullptr;
    TransmitMixer* m_transmitMixer = nullptr;
    std::atomic<AudioProcessing*> m_audioProcessing{nullptr};
    CriticalSection m_callbackLock;
    std::int32_t m_instanceId;
    std::atomic<bool> m_mute{false};
    int m_mixingFrequencyHz = 8000;
    std::unique_ptr<AudioConferenceMixer> m_mixer;
    AudioFrame m_mixedFrame;
    SpeechLevelMeter m_levelMeter;
    PushResampler m_resampler;
    ExternalMediaProcess* m_hook = nullptr;
    bool m_hookRegistered = false;
    std::atomic<float> m_volumeScaling{1.0f};
};

} // namespace ztav
