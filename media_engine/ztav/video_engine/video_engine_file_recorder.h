#pragma once

#include "media_engine/ztav/movie_engine/output_writer.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/frame_provider.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

#include <atomic>
#include <memory>

namespace ztav {

/// The engine's one camera recorder: a consumer of a capture device's frames and a hook on the voice engine's
/// processed microphone, both written through an output writer. Frames come on the capture thread, sound on the
/// audio thread; the writer lives from a start that opened it to the stop, or until its device goes.
class VideoEngineFileRecorder final : public VideoEngineFrameCallback, private ExternalMediaProcess
{
public:
    ~VideoEngineFileRecorder() override;

    /// Borrows the voice engine.
    void SetVoiceEngine(VoiceEngine* voiceEngine) { m_voiceEngine = voiceEngine; }

    /// Opens the file; -1 and nothing open when it cannot be.
    int StartRecording(const char* fileNameUtf8, const AudioCodecInfo& audio, bool audioPresent,
                       const VideoCodec& video);
    /// Completes the file; 0 also when nothing records.
    int StopRecording();
    bool IsRecording();
    std::int64_t RecordingDuration();
    int Pause();
    int Resume();
    bool IsPaused();

    void DeliverFrame(int providerId, I420VideoFrame& frame) override;
    void DelayChanged(int, int) override {}
    /// The recording ends with its camera, and its file is completed.
    void ProviderDestroyed(int providerId) override;

private:
    void Process(int channel, ProcessingType type, std::int16_t* samples, int samplesPerChannel, int sampleRateHz,
                 bool stereo) override;

    VoiceEngine* m_voiceEngine = nullptr;
    CriticalSection m_lock;
    std::unique_ptr<OutputWriter> m_writer;
    std::atomic<bool> m_hooked{false};
};

} // namespace ztav
