/*
 * Scales a picture to fit the output and centres it on a black canvas. Scale() returns a picture
 * that already matches as it is; otherwise Fit() computes the place, the converter scales to that
 * size and Paste() copies the result between the bars. The canvas is one reused frame, repainted
 * for each picture.
 */
#include "media_engine/ztav/movie_engine/codec/video_resampler.h"

#include "media_engine/ztav/common_video/video_types.h"
#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <cstdint>

namespace ztav {

namespace {

constexpr int kSizeStep = 8;

int RoundToStep(std::int64_t fitted, int available)
{
    // Rounds up to a multiple of 8, or down if that would not fit: 405 becomes 408 where 1280 are
    // available, but 400 where only 406 are. Where fewer than 8 are available, all are used.
    const int rounded = AlignUp(static_cast<int>(std::max<std::int64_t>(fitted, 1)), kSizeStep);
    if (rounded <= available)
        return rounded;
    return available < kSizeStep ? available : rounded - kSizeStep;
}

// Even, because a chroma sample covers two pixels.
int Margin(int size, int available)
{
    // A gap of 872 gives a margin of 436. A gap of 6 gives 2 before the picture and 4 after it.
    return (available - size) / 4 * 2;
}

void Paste(const AVFrame& picture, AVFrame& canvas, const VideoResampler::Rect& place)
{
    for (int plane = 0; plane < 3; ++plane) {
        // The two chroma planes have half the width and height, so offsets and sizes are halved
        // for them.
        const int shift = plane == 0 ? 0 : 1;
        std::uint8_t* corner =
            canvas.data[plane] + (place.top >> shift) * canvas.linesize[plane] + (place.left >> shift);
        av_image_copy_plane(corner, canvas.linesize[plane], picture.data[plane], picture.linesize[plane],
                            place.width >> shift, place.height >> shift);
    }
}

} // namespace

VideoResampler::Rect VideoResampler::Fit(int width, int height, int outputWidth, int outputHeight)
{
    // Without this, a 1278x718 picture in an output of the same size would be rounded down to
    // 1272x712 and get bars.
    if (width - width % 2 == outputWidth && height - height % 2 == outputHeight)
        return {0, 0, outputWidth, outputHeight};

    // For 1920x1080 in 720x1280, full height would need a width of 2275, which is capped at 720,
    // and full width needs a height of 405, rounded to 408. The picture lands at left 0, top 436.
    const std::int64_t widthAtFullHeight = std::int64_t{width} * outputHeight / height;
    const std::int64_t heightAtFullWidth = std::int64_t{height} * outputWidth / width;
    const int fittedWidth = RoundToStep(std::min<std::int64_t>(widthAtFullHeight, outputWidth), outputWidth);
    const int fittedHeight = RoundToStep(std::min<std::int64_t>(heightAtFullWidth, outputHeight), outputHeight);
    return {Margin(fittedWidth, outputWidth), Margin(fittedHeight, outputHeight), fittedWidth, fittedHeight};
}

int VideoResampler::Init(const MediaInfo& input, const MediaInfo& output)
{
    if (m_ready)
        return 0;
    // The input size is only checked here, because Scale() goes by the size of each picture.
    if (std::min({input.width, input.height, output.width, output.height}) <= 0)
        return TraceError("[video_resample] init failed");
    m_output = output;
    m_ready = true;
    return 0;
}

int VideoResampler::Release()
{
    *this = {};
    return 0;
}

AVFrame* VideoResampler::Scale(AVFrame& picture)
{
    if (!m_ready || picture.width <= 0 || picture.height <= 0)
        return nullptr;
    if (PictureConverter::Matches(picture, m_output.width, m_output.height))
        return &picture;

    // The scaler's vector code may write past the end of a row, so it is kept away from the bars.
    const Rect place = Fit(picture.width, picture.height, m_output.width, m_output.height);
    const AVFrame* fitted = m_converter.Convert(picture, place.width, place.height);
    // Someone may still hold a reference to the last result, such as an encoder that keeps frames
    // back. In that case the canvas gets its own buffers before it is painted over.
    if (!fitted || m_canvas.Prepare(m_output) != 0 || av_frame_make_writable(m_canvas.frame()) < 0)
        return nullptr;
    // The last picture may have covered a different area, and its edges would otherwise show in
    // the bars.
    m_canvas.FillBlack();
    Paste(*fitted, *m_canvas.frame(), place);
    m_canvas.frame()->pts = picture.pts;
    return m_canvas.frame();
}

} // namespace ztav
