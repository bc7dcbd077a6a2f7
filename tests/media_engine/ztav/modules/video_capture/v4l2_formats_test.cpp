#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_capture/v4l2/v4l2_device.h"

#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <vector>

namespace ztav {
namespace {

/// The chroma of a 4 x 4 picture of one colour, given as a pixel's bytes in memory, read as the kernel's format.
std::pair<int, int> ChromaOf(std::uint32_t pixelFormat, const std::vector<std::uint8_t>& pixel)
{
    constexpr int kSide = 4;
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < kSide * kSide; ++i)
        picture.insert(picture.end(), pixel.begin(), pixel.end());
    I420VideoFrame frame;
    frame.CreateEmptyFrame(kSide, kSide, kSide, kSide / 2, kSide / 2);
    const VideoType type = RawVideoTypeToVideoType(v4l2::RawTypeOf(pixelFormat));
    EXPECT_EQ(ConvertToI420(type, picture.data(), 0, 0, kSide, kSide, picture.size(), 0, frame), 0);
    return {frame.buffer(PlaneType::U)[0], frame.buffer(PlaneType::V)[0]};
}

TEST(V4l2Formats, PackedRgbCamerasShowTheirColours)
{
    struct Case
    {
        const char* name;
        std::uint32_t format;
        std::vector<std::uint8_t> red;
        std::vector<std::uint8_t> blue;
    };
    // Bytes in memory, as the kernel's documentation of each format lays them out.
    const Case cases[] = {
        {"BGR24", V4L2_PIX_FMT_BGR24, {0, 0, 255}, {255, 0, 0}},
        {"ABGR32", V4L2_PIX_FMT_ABGR32, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"ARGB32", V4L2_PIX_FMT_ARGB32, {255, 255, 0, 0}, {255, 0, 0, 255}},
    };
    for (const Case& entry : cases) {
        ASSERT_NE(v4l2::RawTypeOf(entry.format), RawVideoType::Unknown) << entry.name;
        const auto [redU, redV] = ChromaOf(entry.format, entry.red);
        EXPECT_GT(redV, 200) << entry.name;
        EXPECT_LT(redU, 128) << entry.name;
        const auto [blueU, blueV] = ChromaOf(entry.format, entry.blue);
        EXPECT_GT(blueU, 200) << entry.name;
        EXPECT_LT(blueV, 128) << entry.name;
        EXPECT_EQ(v4l2::PixelFormatOf(v4l2::RawTypeOf(entry.format)), entry.format) << entry.name;
    }
}

TEST(V4l2Formats, YuvAndCompressedFormatsMapToTheirRawTypes)
{
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_NV12), RawVideoType::NV12);
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_YUYV), RawVideoType::YUY2);
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_UYVY), RawVideoType::UYVY);
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_YUV420), RawVideoType::I420);
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_MJPEG), RawVideoType::MJPEG);
    // Red, green, blue in memory: no raw type of the engine reads that order.
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_RGB24), RawVideoType::Unknown);
    EXPECT_EQ(v4l2::RawTypeOf(V4L2_PIX_FMT_H264), RawVideoType::Unknown);
}

} // namespace
} // namespace ztav
