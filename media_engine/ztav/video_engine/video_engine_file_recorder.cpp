/*
 * Writes one recording at a time from camera frames and processed microphone sound.
 * StartRecording() opens a writer and then hooks the voice engine; DeliverFrame() and Process()
 * feed that writer from their own threads until StopRecording() unhooks, takes the writer away and
 * closes the file. The lock guards the writer pointer, and a null pointer means that nothing
 * records, so late frames and samples are dropped.
 */
#include "media_engine/ztav/video_engine/video_engine_file_recorder.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

namespace ztav {
namespace {

/// The hook's place on the voice engine: the microphone after its processing.
constexpr int kMicrophoneProcessed = static_cast<int>(ProcessingType::RecordingAllChannelsMixed);

} // namespace

VideoEngineFileRecorder::~VideoEngineFileRecorder()
{
    StopRecording();
}

int VideoEngineFileRecorder::StartRecording(const char* fileNameUtf8, const AudioCodecInfo& audio, bool audioPresent,
                                            const VideoCodec& video)
{
    {
        const CriticalSectionScope lock(m_lock);
        if (m_writer)
            return -1;
        // The writer stays local until its file is open, so the other threads never see one that
        // is half prepared.
        auto writer = OutputWriter::Create();
        if (writer->Init() != 0 || writer->OpenFile(fileNameUtf8, audio, audioPresent, video) != 0)
            return -1;
        m_writer = std::move(writer);
    }
    // Runs after the lock is released, keeping the same order against the audio thread as
    // StopRecording(). A failed hook only warns, and the recording goes on without the microphone.
    if (m_voiceEngine && audioPresent) {
        VoiceEngineExternalMedia* media = VoiceEngineExternalMedia::GetInterface(m_voiceEngine);
        m_hooked = media && media->RegisterExternalMediaProcessing(kMicrophoneProcessed, *this) == 0;
        if (media)
            media->Release();
        if (!m_hooked)
            ZTAV_LOG(Warning) << "StartRecording: the recording gets no sound from the microphone.";
    }
    return 0;
}

int VideoEngineFileRecorder::StopRecording()
{
    // The hook goes first, outside the lock that the audio thread takes inside it.
    if (m_hooked.exchange(false)) {
        VoiceEngineExternalMedia* media = VoiceEngineExternalMedia::GetInterface(m_voiceEngine);
        media->DeRegisterExternalMediaProcessing(kMicrophoneProcessed);
        media->Release();
    }
    // Moving the writer out under the lock and closing it outside means that delivering threads
    // find null and return, rather than wait for the file to be completed.
    std::unique_ptr<OutputWriter> writer;
    {
        const CriticalSectionScope lock(m_lock);
        writer = std::move(m_writer);
    }
    if (writer) {
        writer->Close();
        writer->Terminate();
        OutputWriter::Destroy(std::move(writer));
    }
    return 0;
}

bool VideoEngineFileRecorder::IsRecording()
{
    const CriticalSectionScope lock(m_lock);
    return m_writer != nullptr;
}

std::int64_t VideoEngineFileRecorder::RecordingDuration()
{
    const CriticalSectionScope lock(m_lock);
    return m_writer ? m_writer->GetDurationMs() : 0;
}

int VideoEngineFileRecorder::Pause()
{
    const CriticalSectionScope lock(m_lock);
    return m_writer ? m_writer->Pause() : -1;
}

int VideoEngineFileRecorder::Resume()
{
    const CriticalSectionScope lock(m_lock);
    return m_writer ? m_writer->Resume() : -1;
}

bool VideoEngineFileRecorder::IsPaused()
{
    const CriticalSectionScope lock(m_lock);
    // The writer answers 0 for paused, hence the comparison; without a writer the result is false.
    return m_writer && m_writer->IsPaused() == 0;
}

void VideoEngineFileRecorder::DeliverFrame(int, I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_lock);
    if (m_writer)
        m_writer->WriteVideoFrame(frame);
}

void VideoEngineFileRecorder::ProviderDestroyed(int)
{
    StopRecording();
}

void VideoEngineFileRecorder::Process(int, ProcessingType, std::int16_t* samples, int samplesPerChannel, int,
                                      bool stereo)
{
    const CriticalSectionScope lock(m_lock);
    if (m_writer) {
        const int channels = stereo ? 2 : 1;
        // The writer takes a size in bytes, at 2 bytes a sample: 480 samples per channel in stereo
        // give 480 * 2 * 2 = 1920.
        m_writer->WriteAudioFrame(samples, static_cast<std::uint32_t>(samplesPerChannel * channels * 2));
    }
}

} // namespace ztav
