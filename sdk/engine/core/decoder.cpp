/*
 * Drives an FFmpeg codec and hands back one result per call of `next`, which needs a successful
 * `open` first. `next` asks the codec for a frame and takes an entry from the queue only when
 * there is none to be had; an entry of another epoch flushes the codec. Errors from receiving and
 * sending both go to `tolerate`.
 */
#include "sdk/engine/core/decoder.h"

#include <algorithm>
#include <thread>

namespace ztmp {
namespace {

/// Every thread holds a picture back, which delays the first one after a seek.
constexpr unsigned kMostThreads = 6;
constexpr int kMostFailuresInARow = 50;

} // namespace

Decoder::Decoder(PacketQueue& packets, MessageQueue& messages, std::function<void()> onStarved)
    : m_packets(packets)
    , m_messages(messages)
    , m_onStarved(std::move(onStarved))
{}

bool Decoder::open(const AVStream& stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    m_codec.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    int result = m_codec ? avcodec_parameters_to_context(m_codec.get(), stream.codecpar) : AVERROR_DECODER_NOT_FOUND;
    if (result >= 0) {
        // Frame timestamps come out in the unit declared here, so the packets must carry theirs in
        // it too.
        m_codec->pkt_timebase = kMicrosBase;
        // `hardware_concurrency` may return 0 when the number is unknown, hence the lower bound of
        // 1.
        if (codec->type == AVMEDIA_TYPE_VIDEO)
            m_codec->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
        result = avcodec_open2(m_codec.get(), codec, nullptr);
    }
    if (result < 0)
        m_messages.post({Message::Type::CodecError, result});
    return result >= 0;
}

Decoder::Result Decoder::next(AVFrame& frame)
{
    for (;;) {
        // After a seek the queue is ahead of the codec, and the frames that the codec still holds
        // are passed over.
        if (m_epoch.serial == m_packets.serial()) {
            const int result = avcodec_receive_frame(m_codec.get(), &frame);
            if (result >= 0) {
                m_failuresInARow = 0;
                return Result::Frame;
            }
            if (result == AVERROR_EOF) {
                // A drained codec accepts no more packets until it is flushed, and a seek may
                // still follow the end.
                avcodec_flush_buffers(m_codec.get());
                return Result::End;
            }
            if (result != AVERROR(EAGAIN)) {
                if (!tolerate(result))
                    return Result::Stopped;
                continue;
            }
        }

        const std::optional<PacketQueue::Entry> entry = m_packets.pop(m_onStarved);
        if (!entry)
            return Result::Stopped;
        if (entry->epoch.serial != m_epoch.serial) {
            avcodec_flush_buffers(m_codec.get());
            m_epoch = entry->epoch;
        }
        if (entry->kind == PacketQueue::Kind::Gap)
            return Result::Gap;
        // The end has no packet, which makes the codec give up the frames that it holds.
        const int result = avcodec_send_packet(m_codec.get(), entry->packet.get());
        if (result < 0 && !tolerate(result))
            return Result::Stopped;
    }
}

bool Decoder::tolerate(int error)
{
    if (++m_failuresInARow == 1)
        m_messages.post({Message::Type::CodecError, error});
    // Failures 1 to 49 are tolerated, with only the first reported; the 50th posts an error and
    // stops the decoding. Only a decoded frame resets the count, a seek does not.
    if (m_failuresInARow < kMostFailuresInARow)
        return true;
    m_messages.post({Message::Type::Error, error});
    return false;
}

} // namespace ztmp
