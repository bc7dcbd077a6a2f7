#pragma once

#include "media_engine/ztav/movie_engine/codec/audio_resampler.h"
#include "media_engine/ztav/movie_engine/codec/encoder.h"
#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/codec/fill_frame.h"
#include "media_engine/ztav/movie_engine/codec/video_resampler.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace ztav {

/// Writes a media file whose container follows its name: H.264 at a constant frame rate with AAC, or MP3 sound alone.
/// Call Init(), WriteHeader(), the writes, Flush() and WriteTrailer(), on one thread at a time. Results of type int are
/// 0 or -1, and failures are traced. What is written to a stream that the file lacks is ignored.
class FileOutput
{
public:
    /// While the borrowed flag is set, a write that stands for many pictures fails instead of going on.
    explicit FileOutput(const std::atomic<bool>* cancelled = nullptr);

    /// Settings for the next Init(). The size replaces that of its description, and Release() forgets it.
    void SetSampleRate(int sampleRate) { m_sampleRate = sampleRate; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }

    /// `wanted` describes both the output and the first source.
    int Init(const char* path, const MediaInfo& wanted);
    int Release();
    bool IsOpened() const { return m_muxer != nullptr; }
    /// What is really written.
    const MediaInfo& info() const { return m_info; }

    int WriteHeader();
    /// Writes all that is still held back. No frame may follow.
    int Flush();
    /// Also closes the file: 0 means that all of it has been written.
    int WriteTrailer();

    /// Prepares for a source of another format.
    int ResetResamplers(const MediaInfo& source);
    /// From now on the pictures of a source with a picture size are repeated or dropped so that each appears at its
    /// pts, which is output time in the source's video time base. Otherwise each picture is one frame. Drops the
    /// picture on show.
    int SetSourceInfo(const MediaInfo& source);
    /// What would take a stream beyond that position is dropped.
    void SetEnd(bool video, std::int64_t positionMs);

    int WriteFrame(bool video, AVFrame& frame) { return video ? WriteVideoFrame(frame) : WriteAudioFrame(frame); }
    /// Skips a frame whose format cannot be converted.
    int WriteAudioFrame(const AVFrame& sound);
    /// Takes pictures of any size and format; those that have the output's are not copied.
    int WriteVideoFrame(AVFrame& picture);
    int WriteBlankVideoFrame();
    int WriteSilentAudioFrame();
    /// Takes a stream to the position: sound with silence, video with the picture on show or else with black.
    int FillTo(bool video, std::int64_t positionMs);

    /// True for a stream that the file lacks.
    bool HasReached(bool video, std::int64_t positionMs) const;
    bool HasReachedBoth(std::int64_t positionMs) const;
    std::int64_t AudioDurationMs() const;
    std::int64_t VideoDurationMs() const;
    std::int64_t DurationMs() const;

private:
    struct MuxerDeleter
    {
        void operator()(AVFormatContext* muxer) const;
    };

    static constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

    int OpenFile(const char* path);
    int AddStreams(const MediaInfo& wanted);
    int EncodeWholeAudioFrames();
    int FillAudioTo(std::int64_t positionMs);
    int FillVideoTo(std::int64_t frameNumber);
    int AppendPicture(AVFrame* picture);
    int StartAudioAtVideo();
    AVFrame* BlackPicture();
    std::int64_t FrameAt(std::int64_t time, AVRational timeBase) const;
    std::int64_t SampleAt(std::int64_t positionMs) const;

    const std::atomic<bool>* m_cancelled;
    int m_sampleRate = 44100;
    int m_width = 0;
    int m_height = 0;

    std::unique_ptr<AVFormatContext, MuxerDeleter> m_muxer;
    bool m_writing = false; ///< From the header to the trailer.
    MediaInfo m_info;
    AudioResampler m_audioResampler;
    AudioEncoder m_audioEncoder;
    VideoResampler m_videoResampler;
    VideoEncoder m_videoEncoder;
    FillFrame m_black{FillFrame::Kind::Video};

    std::optional<AVRational> m_pictureTimeBase;
    AvPtr<AVFrame> m_pictureOnShow; ///< Written once the next picture tells for how long.
    std::int64_t m_endFrame = kNoEnd;
};

} // namespace ztav
