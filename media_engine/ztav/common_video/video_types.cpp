/*
 * Answers what the conversions need to know of a pixel format: its libyuv code, its buffer size,
 * its strides. The facts lie in two tables read by enum value, so the order of their rows must
 * follow the enums, and a new member needs its row at the same position. A value beyond a table
 * counts as Unknown.
 */
#include "media_engine/ztav/common_video/video_types.h"

#include <libyuv/video_common.h>

#include <cstddef>
#include <iterator>

namespace ztav {

namespace {

// These two stand in the place of a byte count, and as neither is positive they cannot be mistaken
// for one.
constexpr int kNoFixedSize = 0;
constexpr int kPlanar420 = -1;

struct Format
{
    std::uint32_t fourCC;
    int bytesPerPixel;
};

constexpr auto kAnyFourCC = static_cast<std::uint32_t>(libyuv::FOURCC_ANY);

// Indexed by VideoType.
constexpr Format kFormats[] = {
    {kAnyFourCC, kNoFixedSize},
    {libyuv::FOURCC_I420, kPlanar420},
    {libyuv::FOURCC_YV12, kPlanar420},
    {libyuv::FOURCC_24BG, 3},
    {libyuv::FOURCC_ABGR, kNoFixedSize},
    {libyuv::FOURCC_ARGB, 4},
    {libyuv::FOURCC_R444, 2},
    {libyuv::FOURCC_RGBP, 2},
    {libyuv::FOURCC_RGBO, 2},
    {libyuv::FOURCC_YUY2, 2},
    {libyuv::FOURCC_YV12, kPlanar420},
    {libyuv::FOURCC_UYVY, 2},
    {libyuv::FOURCC_MJPG, kNoFixedSize},
    {libyuv::FOURCC_NV21, kPlanar420},
    {libyuv::FOURCC_NV12, kPlanar420},
    {libyuv::FOURCC_BGRA, 4},
};

// Indexed by RawVideoType.
constexpr VideoType kRawTypes[] = {
    VideoType::I420, VideoType::YV12,  VideoType::YUY2,   VideoType::UYVY,     VideoType::IYUV,
    VideoType::ARGB, VideoType::RGB24, VideoType::RGB565, VideoType::ARGB4444, VideoType::ARGB1555,
    VideoType::MJPG, VideoType::NV12,  VideoType::NV21,   VideoType::BGRA,
};

const Format& FormatOf(VideoType type)
{
    // As an unsigned index a negative value becomes huge, so the one comparison catches both ends.
    const auto index = static_cast<std::size_t>(type);
    return kFormats[index < std::size(kFormats) ? index : 0];
}

} // namespace

void AlignedStrides(int width, int& strideY, int& strideUV)
{
    // A width of 100 gives 112 for Y; its chroma width of 50 gives 64.
    strideY = AlignUp(width, 16);
    strideUV = AlignUp(ChromaSize(width), 16);
}

int CalcBufferSize(VideoType type, int width, int height)
{
    const auto columns = static_cast<std::uint32_t>(width);
    const auto rows = static_cast<std::uint32_t>(height);
    switch (const int bytesPerPixel = FormatOf(type).bytesPerPixel) {
    case kNoFixedSize:
        return -1;
    case kPlanar420:
        // Odd sides round up for chroma: 5 x 3 takes 15 + 2 * 3 * 2 = 27 bytes.
        return static_cast<int>(columns * rows + 2 * ((columns + 1) / 2) * ((rows + 1) / 2));
    default:
        return static_cast<int>(columns * rows * static_cast<std::uint32_t>(bytesPerPixel));
    }
}

VideoType RawVideoTypeToVideoType(RawVideoType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kRawTypes) ? kRawTypes[index] : VideoType::Unknown;
}

int VideoTypeToFourCC(VideoType type)
{
    return static_cast<int>(FormatOf(type).fourCC);
}

int ValidRotation(int degrees)
{
    return degrees == 90 || degrees == 180 || degrees == 270 ? degrees : 0;
}

} // namespace ztav
