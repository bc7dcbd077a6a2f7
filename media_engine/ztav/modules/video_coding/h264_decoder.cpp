/*
 * Decodes H.264 with libavcodec and hands out I420 pictures. InitDecode() must succeed and a
 * callback must be registered before Decode() accepts data. Decode() copies the input into a
 * padded buffer, sends it as one packet and drains the decoder, copying each ready picture into
 * one reused frame that the callback receives. After Release(), InitDecode() can run again.
 */
#include "media_engine/ztav/modules/video_coding/h264_decoder.h"

#include "media_engine/ztav/common_video/yuv_call.h"
#include "media_engine/ztav/modules/video_coding/video_coding_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <libyuv.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>

namespace ztav {

H264Decoder::~H264Decoder()
{
    Release();
}

int H264Decoder::InitDecode(const VideoCodec* settings)
{
    if (!settings || m_initialized)
        return kVideoCodecError;
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) {
        TraceCodec(ZtTraceLevel::Error, "FFmpeg H.264 decoder not found");
        Release();
        return kVideoCodecError;
    }
    m_context = avcodec_alloc_context3(nullptr);
    m_packet = av_packet_alloc();
    m_picture = av_frame_alloc();
    if (!m_context || !m_packet || !m_picture) {
        Release();
        return kVideoCodecError;
    }
    m_context->codec_type = AVMEDIA_TYPE_VIDEO;
    m_context->codec_id = AV_CODEC_ID_H264;
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    // No extradata is given, so the SPS and PPS have to arrive in the stream itself.
    m_context->extradata = nullptr;
    m_context->extradata_size = 0;
    m_context->thread_count = 1;
    m_context->thread_type = FF_THREAD_SLICE;
    const int opened = avcodec_open2(m_context, codec, nullptr);
    if (opened < 0) {
        TraceCodec(ZtTraceLevel::Error, "avcodec_open2 error: %d", opened);
        Release();
        return kVideoCodecError;
    }
    // Reached only once everything is open; a failed attempt ends in Release(), and InitDecode()
    // may be tried again.
    m_settings = *settings;
    m_initialized = true;
    return kVideoCodecOk;
}

int H264Decoder::Decode(EncodedImage& image)
{
    if (!image.buffer)
        return kVideoCodecInvalidParameter;
    {
        // The lock covers this check but not the decoding, so DeliverPictures() looks at the
        // callback again before using it.
        CriticalSectionScope lock(m_callbackLock);
        if (!m_callback)
            return kVideoCodecUninitialized;
    }
    if (image.length == 0 || image.size < image.length)
        return kVideoCodecInvalidParameter;
    if (!m_initialized)
        return kVideoCodecUninitialized;

    m_input.resize(std::max<std::size_t>(m_input.size(), image.length + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(m_input.data(), image.buffer, image.length);
    // The buffer may still hold a longer earlier input: after 5000 bytes, a 1000-byte image leaves
    // old data from byte 1000 on. The padding is therefore zeroed right behind the new data.
    std::fill_n(m_input.begin() + image.length, AV_INPUT_BUFFER_PADDING_SIZE, 0);
    m_packet->data = m_input.data();
    m_packet->size = static_cast<int>(image.length);
    const int sent = avcodec_send_packet(m_context, m_packet);
    // The packet only points into m_input and owns nothing, so this clears its fields and leaves
    // the vector alone.
    av_packet_unref(m_packet);
    if (sent < 0) {
        TraceCodec(ZtTraceLevel::Error, "avcodec_send_packet error: %d", sent);
        return kVideoCodecError;
    }
    return DeliverPictures(image);
}

int H264Decoder::DeliverPictures(const EncodedImage& image)
{
    bool delivered = false;
    for (;;) {
        const int received = avcodec_receive_frame(m_context, m_picture);
        // The normal end: the decoder wants more input. One packet may yield no picture or
        // several, and draining to this point lets the next packet be accepted.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0) {
            TraceCodec(ZtTraceLevel::Error, "avcodec_receive_frame error: %d", received);
            return kVideoCodecError;
        }
        const int copied = CopyPicture();
        // Done before the result is checked, so that the decoder gets its buffers back on failure
        // too.
        av_frame_unref(m_picture);
        if (copied < 0)
            return kVideoCodecError;
        m_frame.set_timestamp(static_cast<std::uint32_t>(image.timestamp));
        m_frame.set_render_time_ms(TickNowMs());
        delivered = true;
        CriticalSectionScope lock(m_callbackLock);
        if (m_callback)
            m_callback->Decoded(m_frame);
    }
    if (!delivered)
        TraceCodec(ZtTraceLevel::StateInfo, "h264 decode NO output");
    return kVideoCodecOk;
}

int H264Decoder::CopyPicture()
{
    const int w = m_picture->width;
    const int h = m_picture->height;
    // Both formats have the same plane layout and differ in sample range; the samples are copied
    // without converting that range.
    if (m_picture->format != AV_PIX_FMT_YUV420P && m_picture->format != AV_PIX_FMT_YUVJ420P) {
        TraceCodec(ZtTraceLevel::Error, "ffmpeg-h264 decode, unsupported picture format %d", m_picture->format);
        return -1;
    }
    if (w != m_frame.width() || h != m_frame.height()) {
        if (m_frame.CreateEmptyFrame(w, h, w, ChromaSize(w), ChromaSize(w)) < 0) {
            TraceCodec(ZtTraceLevel::Error, "ffmpeg-h264 decode, create i420frame fail");
            return -1;
        }
        TraceCodec(ZtTraceLevel::StateInfo, "ffmpeg-h264 decode output: %dx%d", w, h);
    }
    YuvCall(libyuv::I420Copy,
            std::tuple(m_picture->data[0], m_picture->linesize[0], m_picture->data[1], m_picture->linesize[1],
                       m_picture->data[2], m_picture->linesize[2]),
            YuvPlanes(m_frame), std::tuple(w, h));
    return 0;
}

int H264Decoder::RegisterDecodeCompleteCallback(DecodedImageCallback* callback)
{
    CriticalSectionScope lock(m_callbackLock);
    m_callback = callback;
    return kVideoCodecOk;
}

int H264Decoder::Release()
{
    // The FFmpeg free functions accept null and reset the pointers, so this also works after a
    // partly failed InitDecode() and when called twice. The callback stays registered.
    avcodec_free_context(&m_context);
    av_frame_free(&m_picture);
    av_packet_free(&m_packet);
    m_initialized = false;
    return kVideoCodecOk;
}

} // namespace ztav
