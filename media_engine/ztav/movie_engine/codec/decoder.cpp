/*
 * Turns one stream's packets into frames through an FFmpeg context that Open() builds from the
 * stream's parameters. Decode() feeds a packet in, and TakeFrame() hands out what has become
 * ready, until it answers false. The presence of the context marks the decoder as open: without it
 * Decode() fails, while TakeFrame() and Flush() have no effect.
 */
#include "media_engine/ztav/movie_engine/codec/decoder.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace ztav {

namespace {

// Each thread holds back one picture and its buffers, so more would only cost memory and time after a seek.
constexpr unsigned kMaxVideoThreads = 4;

// Each failure uses up one packet inside the decoder, which holds only a few.
constexpr int kMaxFailuresInARow = 32;

} // namespace

int Decoder::Open(const AVStream& stream)
{
    const AVCodecID id = stream.codecpar->codec_id;
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec)
        return TraceError("[%s decoder] find decode failed,codec id(%d)", m_kind, id);

    AvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
    if (context && avcodec_parameters_to_context(context.get(), stream.codecpar) >= 0) {
        context->pkt_timebase = stream.time_base;
        // The thread count takes effect only if it is set before avcodec_open2().
        context->thread_count = m_threads;
        if (avcodec_open2(context.get(), codec, nullptr) >= 0) {
            // The member is replaced only after the new context has opened, so a failed Open()
            // leaves an earlier one in use.
            m_context = std::move(context);
            return 0;
        }
    }
    return TraceError("[%s decoder] open decode failed,codec id(%d)", m_kind, id);
}

int Decoder::Close()
{
    m_context.reset();
    return 0;
}

int Decoder::Decode(const AVPacket* packet)
{
    if (!m_context)
        return TraceError("[%s_decode] decode failed, avctx is null", m_kind);
    const int result = avcodec_send_packet(m_context.get(), packet);
    // The end-of-file result means that the end was already announced, so announcing it twice does
    // no harm.
    return result >= 0 || result == AVERROR_EOF ? 0 : TraceFailure(result);
}

bool Decoder::TakeFrame(AVFrame& frame)
{
    // An error belongs to one packet, and good frames may follow it, so the loop asks again
    // instead of stopping.
    for (int failures = 0; m_context && failures < kMaxFailuresInARow; ++failures) {
        const int result = avcodec_receive_frame(m_context.get(), &frame);
        if (result >= 0 || result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return result >= 0;
        TraceFailure(result);
    }
    return false;
}

void Decoder::Flush()
{
    if (m_context)
        avcodec_flush_buffers(m_context.get());
}

int Decoder::TraceFailure(int error) const
{
    return TraceError("[%s_decode] decode failed, %s", m_kind, AvErrorString(error).c_str());
}

AudioDecoder::AudioDecoder()
    : Decoder("audio", 1)
{}

// hardware_concurrency() may answer 0 when the count is unknown, which becomes 1; 16 cores become
// 4.
VideoDecoder::VideoDecoder()
    : Decoder("video", static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxVideoThreads)))
{}

} // namespace ztav
