#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <cstdint>

namespace ztav {

/// Encodes one stream of an output and hands the packets to its muxer. Holding frames back is no failure.
class Encoder
{
public:
    int Close();
    /// Writes the packets still held back. No frame may follow.
    int Flush() { return Send(nullptr); }

    /// Frames or samples encoded so far, which is the time of the next in the stream.
    std::int64_t position() const { return m_position; }

protected:
    explicit Encoder(const char* kind)
        : m_kind(kind)
    {}

    /// Opens the configured `context` and adds a stream for it to `muxer`, which must outlive the encoder's use.
    /// Answers an FFmpeg result.
    int Attach(AvPtr<AVCodecContext> context, AVFormatContext& muxer);
    /// Stamps the frame with the position, which then advances by `duration`.
    int Append(AVFrame& frame, int duration);

    std::int64_t m_position = 0;

private:
    int Send(const AVFrame* frame);
    int WritePacket();

    const char* m_kind;
    AvPtr<AVCodecContext> m_context;
    AvPtr<AVPacket> m_packet;
    AVFormatContext* m_muxer = nullptr;
    AVStream* m_stream = nullptr;
};

/// AAC for an output with video, MP3 for one without.
class AudioEncoder : public Encoder
{
public:
    AudioEncoder()
        : Encoder("audio")
    {}

    /// Changes `info` to what is really written, with the sample format and frame size that Encode() takes.
    int Open(AVFormatContext& muxer, MediaInfo& info);
    /// Only the last frame may be short.
    int Encode(AVFrame& frame) { return Append(frame, frame.nb_samples); }
};

/// H.264 at a constant frame rate.
class VideoEncoder : public Encoder
{
public:
    VideoEncoder()
        : Encoder("video")
    {}

    /// Changes `info` to what is really written.
    int Open(AVFormatContext& muxer, MediaInfo& info);
    int Encode(AVFrame& picture);
    /// Leaves the frames before `position` out.
    void StartAt(std::int64_t position) { m_position = position; }
};

} // namespace ztav
