#pragma once

#include <cstdint>

namespace ztav {

/// The engine's pixel formats.
enum class VideoType {
    Unknown = 0,
    I420 = 1,
    IYUV = 2, ///< Planar 4:2:0, converted like YV12.
    RGB24 = 3,
    ABGR = 4,
    ARGB = 5, ///< Blue, green, red, alpha in memory.
    ARGB4444 = 6,
    RGB565 = 7,
    ARGB1555 = 8,
    YUY2 = 9,
    YV12 = 10,
    UYVY = 11,
    MJPG = 12,
    NV21 = 13,
    NV12 = 14,
    BGRA = 15,
};

/// Pixel formats as capture devices and external renderers name them.
enum class RawVideoType {
    I420 = 0,
    YV12 = 1,
    YUY2 = 2,
    UYVY = 3,
    IYUV = 4,
    ARGB = 5,
    RGB24 = 6,
    RGB565 = 7,
    ARGB4444 = 8,
    ARGB1555 = 9,
    MJPEG = 10,
    NV12 = 11,
    NV21 = 12,
    BGRA = 13,
    Unknown = 99,
};

enum class PlaneType { Y = 0, U = 1, V = 2 };

/// Width or height of a 4:2:0 chroma plane.
constexpr int ChromaSize(int lumaSize)
{
    return (lumaSize + 1) / 2;
}

/// `alignment` is a power of two.
constexpr int AlignUp(int value, int alignment)
{
    return (value + alignment - 1) & -alignment;
}

/// Strides of an I420 picture whose rows start at multiples of 16 bytes.
void AlignedStrides(int width, int& strideY, int& strideUV);

/// Bytes of a tightly packed picture; -1 for formats without a fixed size.
int CalcBufferSize(VideoType type, int width, int height);

VideoType RawVideoTypeToVideoType(RawVideoType type);

/// libyuv's name of the format; -1, "any format", for an unknown one.
int VideoTypeToFourCC(VideoType type);

/// `degrees` if it is 0, 90, 180 or 270, otherwise 0.
int ValidRotation(int degrees);

} // namespace ztav
