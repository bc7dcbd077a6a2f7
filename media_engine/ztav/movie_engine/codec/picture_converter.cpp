/*
 * Converts pictures with FFmpeg's scaler and passes those already in the wanted form through
 * untouched. Convert() lets Prepare() set up a scaler context and a result frame, which both serve
 * again as long as size, format and range of source and target stay the same.
 */
#include "media_engine/ztav/movie_engine/codec/picture_converter.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <utility>

namespace ztav {

namespace {

// The scaler wants to be told of full range by an option, not by the formats that imply it.
int WithoutImpliedRange(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        return AV_PIX_FMT_YUV444P;
    default:
        return format;
    }
}

bool IsFullRange(const AVFrame& picture)
{
    // Either sign is enough: a YUVJ420P picture counts as full range even if its range is
    // unspecified.
    return picture.color_range == AVCOL_RANGE_JPEG || WithoutImpliedRange(picture.format) != picture.format;
}

} // namespace

bool PictureConverter::Matches(const AVFrame& picture, int width, int height)
{
    // The range counts too: a full-range YUV420P picture of the right size still has to be
    // converted, or its levels would be taken for video range.
    return picture.format == AV_PIX_FMT_YUV420P && !IsFullRange(picture) && picture.width == width
           && picture.height == height;
}

const AVFrame* PictureConverter::Convert(const AVFrame& picture, int width, int height)
{
    if (Matches(picture, width, height))
        return &picture;
    if (!Prepare(picture, width, height)) {
        TraceError("[video_resample] init failed");
        return nullptr;
    }
    if (sws_scale(m_context.get(), picture.data, picture.linesize, 0, picture.height, m_result->data,
                  m_result->linesize)
        < 0) {
        TraceError("[video_resample] scale failed");
        return nullptr;
    }
    return m_result.get();
}

bool PictureConverter::Prepare(const AVFrame& picture, int width, int height)
{
    // All that the context and the result frame depend on. A stream of uniform pictures is set up
    // once, and a change of any value leads to a new setup.
    const Setup setup{picture.width, picture.height, picture.format, IsFullRange(picture), width, height};
    if (m_context && setup == m_setup)
        return true;

    // Dropped before anything can fail, so that after a failed setup the next call starts over
    // instead of pairing an old context with a new result frame.
    m_context.reset();
    AvPtr<SwsContext> context(sws_alloc_context());
    m_result = AllocPicture(width, height);
    if (!context || !m_result)
        return false;

    // The scaler reads these options when it is initialised, so they must all be set before
    // sws_init_context().
    const std::pair<const char*, int> options[] = {
        {"srcw", picture.width},
        {"srch", picture.height},
        {"src_format", WithoutImpliedRange(picture.format)},
        {"src_range", IsFullRange(picture)},
        {"dstw", width},
        {"dsth", height},
        {"dst_format", AV_PIX_FMT_YUV420P},
        {"sws_flags", SWS_BICUBIC},
    };
    for (const auto& [name, value] : options) {
        if (av_opt_set_int(context.get(), name, value, 0) < 0)
            return false;
    }
    if (sws_init_context(context.get(), nullptr, nullptr) < 0)
        return false;
    // Context and setup are stored together and only after success, so a context that is present
    // always belongs to m_setup.
    m_context = std::move(context);
    m_setup = setup;
    return true;
}

} // namespace ztav
