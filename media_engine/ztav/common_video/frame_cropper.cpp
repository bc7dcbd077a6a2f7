/*
 * Cuts a centred part out of an I420 picture so that its shape comes close to that of a wanted
 * size; nothing is scaled. ComputeCrop finds the rectangle, CropToAspect adds a tolerance for
 * similar shapes, and Crop copies the rectangle into the member frame that the caller receives by
 * pointer.
 */
#include "media_engine/ztav/common_video/frame_cropper.h"

#include "media_engine/ztav/common_video/yuv_call.h"

#include <libyuv/convert.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace ztav {

namespace {

// Cropped sizes are whole macroblocks, and sizes within one block of each other count as equal.
constexpr int kBlockSize = 16;
constexpr float kAspectTolerance = 0.2f;

float Aspect(int width, int height)
{
    return static_cast<float>(width) / static_cast<float>(height);
}

} // namespace

int FrameCropper::ComputeCrop(int sourceWidth, int sourceHeight, int wantedWidth, int wantedHeight, int& x, int& y,
                              int& width, int& height)
{
    x = y = 0;
    width = sourceWidth;
    height = sourceHeight;
    if (wantedWidth <= kBlockSize || wantedHeight <= kBlockSize)
        return -1;
    if (std::abs(wantedWidth - sourceWidth) <= kBlockSize && std::abs(wantedHeight - sourceHeight) <= kBlockSize)
        return -1;
    if (Aspect(wantedWidth, wantedHeight) == Aspect(sourceWidth, sourceHeight))
        return -1;

    // Cross-multiplying compares the two shapes in 64 bits. For 640x480 wanted as 1280x720, 640 *
    // 720 = 460800 is below 480 * 1280 = 614400, so the source is too tall and its height becomes
    // 460800 / 1280 = 360.
    const std::int64_t sourceSpan = std::int64_t{sourceWidth} * wantedHeight;
    const std::int64_t wantedSpan = std::int64_t{sourceHeight} * wantedWidth;
    if (sourceSpan > wantedSpan)
        width = static_cast<int>(wantedSpan / wantedHeight);
    else
        height = static_cast<int>(sourceSpan / wantedWidth);

    // The 360 rows of that example drop to 352, and y becomes (480 - 352) / 2 = 64.
    width -= width % kBlockSize;
    height -= height % kBlockSize;
    x = (sourceWidth - width) / 2;
    y = (sourceHeight - height) / 2;
    return 0;
}

int FrameCropper::CropToAspect(const I420VideoFrame& source, I420VideoFrame** cropped, int wantedWidth,
                               int wantedHeight)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (ComputeCrop(source.width(), source.height(), wantedWidth, wantedHeight, x, y, width, height) != 0)
        return -1;
    // 16:9 against 4:3 differs by 0.44 and is cropped; 16:9 against 16:10 differs by 0.18 and is
    // not.
    if (std::abs(Aspect(wantedWidth, wantedHeight) - Aspect(source.width(), source.height())) < kAspectTolerance)
        return -1;
    return Crop(source, cropped, width, height, x, y);
}

int FrameCropper::Crop(const I420VideoFrame& source, I420VideoFrame** cropped, int width, int height, int x, int y)
{
    if (x < 0 || y < 0)
        return -1;
    // A chroma sample covers two columns and two rows, so an odd corner would shift colour against
    // brightness. The bounds check below then tests the corner really used.
    x -= x % 2;
    y -= y % 2;
    if (width > source.width() - x || height > source.height() - y || m_frame.CreateEmptyFrame(width, height) != 0)
        return -1;

    const auto [lumaPlane, strideY, uPlane, strideU, vPlane, strideV] = YuvPlanes(source);
    const std::tuple corner(lumaPlane + y * strideY + x, strideY, uPlane + y / 2 * strideU + x / 2, strideU,
                            vPlane + y / 2 * strideV + x / 2, strideV);
    if (YuvCall(libyuv::I420Copy, corner, YuvPlanes(m_frame), std::tuple(width, height)) != 0)
        return -1;
    // CreateEmptyFrame has cleared the times.
    m_frame.CopyTimes(source);
    *cropped = &m_frame;
    return 0;
}

} // namespace ztav
