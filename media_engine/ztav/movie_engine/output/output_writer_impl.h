#pragma once

#include "media_engine/ztav/common_audio/byte_fifo.h"
#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/file/file_output.h"
#include "media_engine/ztav/movie_engine/records/frame_pacer.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <atomic>
#include <cstdint>

namespace ztav {

class I420VideoFrame;

/// Writes live 16-bit PCM, and I420 pictures kept in step with it, to a file. Not locked: OutputWriter serialises
/// the calls. Results are 0 or -1.
class OutputWriterImpl
{
public:
    /// Sound for the microphone's format, pictures at up to `framesPerSecond`; without `audioPaced`, pictures are
    /// paced by the wall clock. H.264 with AAC, whatever the file's name.
    int OpenFile(const char* path, int sampleRate, int channels, int width, int height, int framesPerSecond,
                 bool audioPaced);
    /// MP3.
    int OpenFile(const char* path, int sampleRate, int channels);
    int Close();
    bool IsOpened() const { return m_opened; }

    int WriteVideoFrame(const I420VideoFrame& frame);
    /// Interleaved samples of the opened channel count.
    int WriteAudioFrame(const std::int16_t* samples, std::uint32_t lengthBytes);
    std::int64_t GetDurationMs() const;

    /// While paused, what arrives is dropped, so the file goes on after the pause without a gap.
    int Pause();
    int Resume();
    bool IsPaused() const { return m_paused; }

private:
    int Open(const char* path, const MediaInfo& wanted);
    bool MakeAudioFrame();
    bool MakePicture(int width, int height);
    int WritePicturePacedByAudio();
    int WritePicturePacedByClock();

    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_paused{false};
    AvPtr<AVFrame> m_picture;
    AvPtr<AVFrame> m_audioFrame;
    FileOutput m_output;
    ByteFifo m_pending;
    MediaInfo m_wanted;
    bool m_audioPaced = true;
    int m_frameSamples = 0; ///< Per channel, as the opened encoder takes them.
    FramePacer m_pacer;
    std::int64_t m_lastNoteMs = 0;
};

} // namespace ztav
