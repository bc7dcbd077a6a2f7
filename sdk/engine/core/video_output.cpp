/*
 * Turns decoded frames into tightly packed RGBA pictures and hands them to the display callback.
 * prepare() does the costly work: it announces a changed size or aspect, converts the frame and,
 * where needed, centres it in a frame of the wanted size. display() then only passes on the pixels
 * that the last prepare() left, so it must follow one that succeeded. Only the wanted size is
 * shared between threads and locked.
 */
#include "sdk/engine/core/video_output.h"

#include "sdk/engine/core/statistics.h"
#include "sdk/engine/engine_log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ztmp {
namespace {

constexpr int64_t kMostPixels = 4096 * 2160;
/// The converter works on whole groups of pixels, and leaves out a last group for which the row has no room.
constexpr int kPixelGroup = 16;
constexpr int kNeutral = 1 << 16;

} // namespace

VideoOutput::VideoOutput(Display display, MessageQueue& messages)
    : m_display(std::move(display))
    , m_messages(messages)
{}

void VideoOutput::setSize(int width, int height)
{
    const std::lock_guard lock(m_mutex);
    m_wantedSize = {width, height};
}

bool VideoOutput::prepare(const AVFrame& frame)
{
    // Comes first because frameSizeFor() and centre() use the picture size and aspect that it
    // stores.
    announce(frame);
    const Size size = frameSizeFor(frame);
    // The product is taken in 64 bits, since two large int sides could overflow. The limit is
    // 8847360 pixels.
    if (int64_t{size.width} * size.height > kMostPixels) {
        ZT_LOG_ERROR("error this size is large func_display_overlay_l wxh:%dx%d\n", size.width, size.height);
        return false;
    }
    if (!convert(frame))
        return false;

    m_frameSize = size;
    const bool fits = size.width == frame.width && size.height == frame.height;
    // The converted picture can be shown as it is only if its rows have no padding. A width of
    // 1280 is a multiple of 16 and passes; 1000 is padded to 1008, so its rows must be copied
    // together.
    if (fits && m_stride == size.width * kBytesPerPixel) {
        m_pixels = m_picture.data();
        return true;
    }
    const size_t bytes = static_cast<size_t>(size.width) * size.height * kBytesPerPixel;
    if (m_frame.size() < bytes) {
        ZT_LOG_ERROR("func_display_overlay_l show w %d  h %d hxw:%d %d\n", size.width, size.height, frame.width,
                     frame.height);
        m_frame.resize(bytes);
    }
    m_pixels = m_frame.data();
    // Clears the borders, where an earlier picture may remain. A picture that fits overwrites
    // every pixel anyway.
    if (!fits)
        std::memset(m_pixels, 0, bytes);
    centre();
    return true;
}

void VideoOutput::display()
{
    if (m_display)
        m_display(m_frameSize.width, m_frameSize.height, m_pixels);
    kit_statistic(false, 1);
}

void VideoOutput::announce(const AVFrame& frame)
{
    if (frame.width != m_pictureSize.width || frame.height != m_pictureSize.height) {
        m_pictureSize = {frame.width, frame.height};
        m_messages.post({Message::Type::VideoSizeChanged, frame.width, frame.height});
    }
    if (frame.sample_aspect_ratio.num != m_aspect.num || frame.sample_aspect_ratio.den != m_aspect.den) {
        m_aspect = frame.sample_aspect_ratio;
        m_messages.post({Message::Type::SarChanged, m_aspect.num, m_aspect.den});
    }
}

VideoOutput::Size VideoOutput::frameSizeFor(const AVFrame& frame)
{
    const std::lock_guard lock(m_mutex);
    // Pixels wider than high widen the frame: 720 at 16:11 gives 1047. The result replaces the
    // size set by setSize() and stays for later frames.
    if (m_aspect.den > 0 && m_aspect.num > m_aspect.den) {
        const int64_t width = int64_t{frame.width} * m_aspect.num / m_aspect.den;
        m_wantedSize = {static_cast<int>(std::min<int64_t>(width, INT_MAX)), frame.height};
    }
    return m_wantedSize.width > 0 ? m_wantedSize : m_pictureSize;
}

bool VideoOutput::convert(const AVFrame& frame)
{
    // The call reuses the old context or frees it and makes a new one, so the owner must let go of
    // it first.
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                        static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return false;
    const int* matrix = sws_getCoefficients(frame.colorspace);
    // The source range follows the frame, and the 1 asks for full-range output.
    sws_setColorspaceDetails(m_scaler.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, kNeutral,
                             kNeutral);

    m_stride = FFALIGN(frame.width, kPixelGroup) * kBytesPerPixel;
    // The converter may also touch the row after the last.
    m_picture.resize(static_cast<size_t>(m_stride) * (frame.height + 1));
    uint8_t* const planes[4] = {m_picture.data()};
    const int strides[4] = {m_stride};
    return sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) > 0;
}

void VideoOutput::centre()
{
    // The picture is copied, not scaled. In a 1920 wide frame a 1280 wide picture starts at 320;
    // one larger than the frame starts at 0 and loses its right and bottom edges.
    const size_t left = std::max(0, (m_frameSize.width - m_pictureSize.width) / 2);
    const size_t top = std::max(0, (m_frameSize.height - m_pictureSize.height) / 2);
    const size_t width = std::min(m_frameSize.width, m_pictureSize.width);
    const size_t height = std::min(m_frameSize.height, m_pictureSize.height);
    for (size_t row = 0; row < height; ++row)
        std::memcpy(&m_frame[((top + row) * m_frameSize.width + left) * kBytesPerPixel], &m_picture[row * m_stride],
                    width * kBytesPerPixel);
}

} // namespace ztmp
