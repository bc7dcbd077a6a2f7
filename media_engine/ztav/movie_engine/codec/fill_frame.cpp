/*
 * Makes and keeps one filler frame, a black picture or a stretch of silence depending on the kind
 * chosen at construction. Prepare() allocates and fills a new frame only when the wanted format
 * differs from that of the kept one.
 */
#include "media_engine/ztav/movie_engine/codec/fill_frame.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <cstddef>

namespace ztav {

int FillFrame::Prepare(const MediaInfo& info)
{
    return m_kind == Kind::Video ? PreparePicture(info) : PrepareSilence(info);
}

void FillFrame::FillBlack()
{
    if (m_kind != Kind::Video || !m_frame)
        return;
    // The fill function takes wider strides than the int values in the frame. Video range makes
    // black luma 16, not 0.
    const std::ptrdiff_t strides[4] = {m_frame->linesize[0], m_frame->linesize[1], m_frame->linesize[2], 0};
    av_image_fill_black(m_frame->data, strides, AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, m_frame->width, m_frame->height);
}

int FillFrame::PreparePicture(const MediaInfo& info)
{
    // A kept picture is not repainted, so whoever has drawn on it calls FillBlack() before using
    // it as black.
    if (m_frame && m_frame->width == info.width && m_frame->height == info.height)
        return 0;
    m_frame = AllocPicture(info.width, info.height);
    if (!m_frame)
        return TraceError("[avframe] alloc video out frame failed");
    FillBlack();
    return 0;
}

int FillFrame::PrepareSilence(const MediaInfo& info)
{
    if (m_frame && m_frame->sample_rate == info.sampleRate && m_frame->format == info.sampleFormat
        && m_frame->ch_layout.nb_channels == info.channels && m_frame->nb_samples == info.frameSize)
        return 0;
    m_frame = AllocAudioFrame(info.sampleFormat, MakeChannelLayout(info.channelLayout, info.channels), info.sampleRate,
                              info.frameSize);
    if (!m_frame)
        return TraceError("[avframe] alloc audio out frame failed");
    // New buffers hold undefined content. The extended pointers also reach the planes of planar
    // sound with more than 8 channels.
    av_samples_set_silence(m_frame->extended_data, 0, info.frameSize, info.channels, info.sampleFormat);
    return 0;
}

} // namespace ztav
