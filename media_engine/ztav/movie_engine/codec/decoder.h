#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"

namespace ztav {

/// Decodes one stream of an input. After each packet, take frames until there is none. A packet that cannot be decoded
/// is traced and yields nothing.
class Decoder
{
public:
    int Open(const AVStream& stream);
    int Close();
    /// Null while closed.
    const AVCodecContext* context() const { return m_context.get(); }

    /// Null announces the end of the stream, which releases the frames held back.
    int Decode(const AVPacket* packet);
    bool TakeFrame(AVFrame& frame);
    /// Forgets everything decoded so far, as after a seek.
    void Flush();

protected:
    Decoder(const char* kind, int threads)
        : m_kind(kind)
        , m_threads(threads)
    {}

private:
    int TraceFailure(int error) const;

    const char* m_kind;
    int m_threads;
    AvPtr<AVCodecContext> m_context;
};

class AudioDecoder : public Decoder
{
public:
    AudioDecoder();
};

class VideoDecoder : public Decoder
{
public:
    VideoDecoder();
};

} // namespace ztav
