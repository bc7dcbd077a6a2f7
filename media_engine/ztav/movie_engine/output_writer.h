#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/movie_engine/movie_primitive.h"
#include "media_engine/ztav/movie_engine/output/output_writer_impl.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>
#include <memory>

namespace ztav {

class I420VideoFrame;
struct VideoCodec;

/// Turns live media into a file: 16-bit PCM from the microphone and, for a camera recording, I420 pictures kept in
/// step with it. Any thread: one lock serialises every call. Answers 0 or -1, and questions 0 for yes and -1 for no.
/// Close() before Destroy().
class OutputWriter final : public MoviePrimitive
{
public:
    static std::unique_ptr<OutputWriter> Create() { return std::unique_ptr<OutputWriter>(new OutputWriter()); }
    static void Destroy(std::unique_ptr<OutputWriter> writer) { writer.reset(); }

    /// H.264 with AAC at the sound's rate and channels, and at the picture size and maximum frame rate of `video`.
    /// Without `audioPresent` the pictures are paced by the clock; the file has sound either way.
    int OpenFile(const char* path, const AudioCodecInfo& audio, bool audioPresent, const VideoCodec& video);
    /// Sound alone; a name that ends in ".mp3" makes an MP3 file.
    int OpenFile(const char* path, const AudioCodecInfo& audio);
    int Close();
    int IsOpened() const;

    /// Pictures of another size than the first are refused.
    int WriteVideoFrame(const I420VideoFrame& frame);
    /// Interleaved samples of the opened channel count; pieces of any length.
    int WriteAudioFrame(const std::int16_t* samples, std::uint32_t lengthBytes);
    /// The longer of the sound and the video written, 0 while closed.
    std::int64_t GetDurationMs() const;

    /// What arrives while paused is dropped, so the file goes on after the pause without a gap.
    int Pause();
    int Resume();
    int IsPaused() const;

private:
    OutputWriter() = default;

    OutputWriterImpl m_impl;
    mutable CriticalSection m_lock;
};

} // namespace ztav
