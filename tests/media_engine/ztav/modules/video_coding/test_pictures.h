/*
 * Fills frames with predictable content for the codec tests: smooth gradients that compress well,
 * or seeded noise that does not. Both functions recreate the frame first, so one frame can be
 * reused for pictures of different sizes.
 */
#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"

#include <cstdint>
#include <random>

namespace ztav::test_pictures {

/// Diagonal gradients that move with `index`; the rows are padded by `padding` bytes, as camera pictures are.
inline void FillMoving(I420VideoFrame& frame, int width, int height, int index, int padding = 0)
{
    const int chromaWidth = (width + 1) / 2;
    frame.CreateEmptyFrame(width, height, width + padding, chromaWidth + padding, chromaWidth + padding);
    // Sums wrap at 256, so 300 is stored as 44. One step of index shifts the luma pattern by four
    // pixels, while the chroma stays still.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            frame.buffer(PlaneType::Y)[y * frame.stride(PlaneType::Y) + x] =
                static_cast<std::uint8_t>(x + y + 4 * index);
    }
    for (int y = 0; y < (height + 1) / 2; ++y) {
        for (int x = 0; x < chromaWidth; ++x) {
            frame.buffer(PlaneType::U)[y * frame.stride(PlaneType::U) + x] = static_cast<std::uint8_t>(64 + x);
            frame.buffer(PlaneType::V)[y * frame.stride(PlaneType::V) + x] = static_cast<std::uint8_t>(192 - y);
        }
    }
}

/// Noise, which no encoder compresses well.
inline void FillNoise(I420VideoFrame& frame, int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    frame.CreateEmptyFrame(width, height);
    for (const PlaneType plane : {PlaneType::Y, PlaneType::U, PlaneType::V}) {
        // Covers the whole allocation; the same seed repeats the same picture.
        for (int i = 0; i < frame.allocated_size(plane); ++i)
            frame.buffer(plane)[i] = static_cast<std::uint8_t>(random());
    }
}

} // namespace ztav::test_pictures
