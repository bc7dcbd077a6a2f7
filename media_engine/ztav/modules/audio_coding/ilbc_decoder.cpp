/*
 * Decodes iLBC through two FFmpeg contexts, one for each frame size, opened together and sharing
 * one packet and one frame. The payload's length alone picks the context; the payload is then cut
 * into frames that are decoded one after another into the caller's buffer. Opening is all or
 * nothing, so a non-null first context means that everything else is there too.
 */
#include "media_engine/ztav/modules/audio_coding/ilbc_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>

namespace ztav {
namespace {

constexpr int kRateHz = 8000;

int16_t FloatToSample(float value)
{
    // Full scale maps to 32768, so 1.0 would overflow and is held at 32767, while -1.0 fits
    // exactly as -32768.
    return static_cast<int16_t>(std::clamp(std::lround(value * 32768.0f), -32768L, 32767L));
}

} // namespace

IlbcDecoder::IlbcDecoder()
    : AcmDecoder(kPayloadType, kRateHz, 1)
{
    // A failure here is not reported; it leaves the contexts null, and Decode answers -1 until an
    // Init succeeds.
    Open();
}

IlbcDecoder::~IlbcDecoder()
{
    Close();
}

bool IlbcDecoder::Open()
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ILBC);
    if (codec == nullptr)
        return false;
    for (size_t i = 0; i < kModes.size(); ++i) {
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (context == nullptr) {
            Close();
            return false;
        }
        // FFmpeg's decoder tells the 20 ms from the 30 ms mode by this block size, so it must be
        // set before the context is opened.
        context->block_align = kModes[i].frameBytes;
        context->sample_rate = kRateHz;
        context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
        // Stored before opening, so that Close frees it if opening fails.
        m_contexts[i] = context;
        if (avcodec_open2(context, codec, nullptr) < 0) {
            Close();
            return false;
        }
    }
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (m_packet == nullptr || m_frame == nullptr) {
        Close();
        return false;
    }
    return true;
}

void IlbcDecoder::Close()
{
    for (AVCodecContext*& context : m_contexts)
        avcodec_free_context(&context);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
}

int IlbcDecoder::Init()
{
    Close();
    return Open() ? 0 : -1;
}

int IlbcDecoder::DecodeFrame(int mode, const uint8_t* frame, int16_t* samples)
{
    m_packet->data = const_cast<uint8_t*>(frame);
    m_packet->size = kModes[mode].frameBytes;
    AVCodecContext* context = m_contexts[mode];
    const int sent = avcodec_send_packet(context, m_packet);
    // The packet only borrows the caller's bytes, so it lets go of them before any return.
    m_packet->data = nullptr;
    m_packet->size = 0;
    if (sent < 0 || avcodec_receive_frame(context, m_frame) < 0)
        return -1;
    // Held to the mode's frame size, because Decode checked the buffer for just that many samples.
    const int count = std::min(m_frame->nb_samples, kModes[mode].frameSamples);
    if (m_frame->format == AV_SAMPLE_FMT_S16) {
        const auto* decoded = reinterpret_cast<const int16_t*>(m_frame->data[0]);
        std::copy(decoded, decoded + count, samples);
    } else if (m_frame->format == AV_SAMPLE_FMT_FLT) {
        const auto* decoded = reinterpret_cast<const float*>(m_frame->data[0]);
        std::transform(decoded, decoded + count, samples, FloatToSample);
    } else {
        av_frame_unref(m_frame);
        return -1;
    }
    av_frame_unref(m_frame);
    return count;
}

int IlbcDecoder::Decode(const uint8_t* payload, int length, int16_t* samples, int capacity)
{
    if (m_contexts[0] == nullptr || payload == nullptr || samples == nullptr || length <= 0)
        return -1;
    // A length of 76 selects the first mode with two frames, 320 samples. If both sizes divide the
    // length the later one wins: 950 bytes are read as nineteen 50-byte frames.
    int mode = -1;
    for (size_t i = 0; i < kModes.size(); ++i) {
        if (length % kModes[i].frameBytes == 0)
            mode = static_cast<int>(i);
    }
    if (mode < 0)
        return -1;
    const int frames = length / kModes[mode].frameBytes;
    if (frames * kModes[mode].frameSamples > capacity)
        return -1;
    int written = 0;
    for (int i = 0; i < frames; ++i) {
        const int decoded = DecodeFrame(mode, payload + i * kModes[mode].frameBytes, samples + written);
        // One bad frame fails the whole payload, although the samples of earlier frames are
        // already in the buffer.
        if (decoded < 0)
            return -1;
        written += decoded;
    }
    return written;
}

int IlbcDecoder::DecodePlc(int, int16_t*, int)
{
    return m_contexts[0] == nullptr ? -1 : 0;
}

} // namespace ztav
