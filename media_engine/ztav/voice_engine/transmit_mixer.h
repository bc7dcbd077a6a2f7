#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/push_resampler.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/voice_engine/speech_level_meter.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace ztav {

class AudioProcessing;
class FileRecorder;
class OutputWriter;
class VoiceEngineStatus;

/// The microphone path: each captured 10 ms block is brought to the send codec's format, processed, muted and
/// scaled, recorded while a recording runs, shown to the media hooks, metered, and encoded. The device's capture
/// thread calls PrepareDemux() and EncodeAndSend(); the API thread does the rest.
class TransmitMixer final : public AcmPacketCallback
{
public:
    static int Create(TransmitMixer*& mixer, std::int32_t instanceId);
    static void Destroy(TransmitMixer*& mixer);
    ~TransmitMixer() override;

    /// Both borrowed.
    int SetEngineInformation(VoiceEngineStatus& status);
    int SetAudioProcessingModule(AudioProcessing* audioProcessing);
    /// Once; -1 the second time.
    int Init();

    int PrepareDemux(const std::int16_t* samples, std::uint32_t samplesPerChannel, std::uint8_t channels,
                     std::uint32_t samplesPerSec, std::uint16_t totalDelayMs, std::int32_t clockDrift,
                     std::uint16_t currentMicLevel, bool keyPressed);
    /// The bytes of the packets that the block completed, or -1.
    int EncodeAndSend();
    /// The engine has no transport: the packets go nowhere.
    std::int32_t SendData(AcmFrameType frameType, std::uint8_t payloadType, std::uint32_t timestamp,
                          const std::uint8_t* payload, std::uint16_t length,
                          const AcmFragmentation* fragmentation) override;

    /// An MP3 file through the output writer; the format is not used.
    int StartRecordingMicrophone(const char* fileNameUtf8, FileFormat format, const AudioCodecInfo& codec);
    /// A mono file of the format through a file recorder. Borrows the stream and the callback.
    int StartRecordingMicrophone(WriteStream& stream, FileFormat format, const AudioCodecInfo* codec,
                                 FileCallback* callback);
    /// -1 when the file could not be finished; the recording has ended either way.
    int StopRecordingMicrophone();
    bool IsRecordingMicrophone();
    std::int64_t RecordingMicrophoneDurationMs();
    int PauseRecordingMicrophone();
    int ResumeRecordingMicrophone();
    bool IsRecordingMicrophonePaused();

    /// Types 2 and 3; borrows the hook.
    int RegisterExternalMediaProcessing(ExternalMediaProcess* hook, int type);
    int DeRegisterExternalMediaProcessing(int type);

    int SetMute(bool enable);
    bool Mute() const { return m_mute; }
    std::int8_t AudioLevel() const { return m_levelMeter.Level(); }
    std::int16_t AudioLevelFullRange() const { return m_levelMeter.LevelFullRange(); }
    int SetVolumeScaling(float scaling);
    int VolumeScaling(float& scaling) const;

    int SetSendCodec(const AudioCodecInfo& codec);
    int GetSendCodec(AudioCodecInfo& codec) const;
    int SetVADStatus(bool enable, int mode, bool disableDTX);
    int GetVADStatus(bool& enabled, int& mode, bool& disabledDTX);
    int SetSendCNPayloadType(int type, int frequencyHz);

private:
    explicit TransmitMixer(std::int32_t instanceId);
    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void ProcessAudio(std::uint16_t totalDelayMs, std::uint16_t currentMicLevel, bool keyPressed);
    void RecordBlock();
    void CallHook(ExternalMediaProcess* hook, ProcessingType type);
    /// -1 when a file was not finished.
    int DropRecorders();

    VoiceEngineStatus* m_status = nullptr;
    AudioProcessing* m_audioProcessing = nullptr;
    CriticalSection m_recordingLock;
    CriticalSection m_callbackLock;
    std::int32_t m_instanceId;
    bool m_initialized = false;
    AudioFrame m_captureFrame;
    SpeechLevelMeter m_levelMeter;
    std::atomic<bool> m_mute{false};
    std::unique_ptr<std::int16_t[]> m_monoBuffer;
    std::uint32_t m_timestamp = 0;
    std::int64_t m_lastSendTimeMs = 0;
    std::unique_ptr<Acm> m_acm;
    PushResampler m_resampler;
    ExternalMediaProcess* m_postProcessHook = nullptr;
    ExternalMediaProcess* m_preProcessHook = nullptr;
    std::unique_ptr<FileRecorder> m_fileRecorder;
    std::unique_ptr<OutputWriter> m_outputWriter;
    std::int32_t m_fileRecorderId;
    std::atomic<bool> m_recording{false};
    std::atomic<float> m_volumeScaling{1.0f};
};

} // namespace ztav
