#pragma once

#include <cstdint>

namespace ztav {

/// A luma histogram over every 2^n-th column and row of a frame. The caller owns the record; a cleared one is
/// invalid.
struct FrameStats
{
    static constexpr int kLevels = 256;

    std::uint32_t histogram[kLevels] = {};
    std::uint32_t mean = 0;
    std::uint32_t sum = 0;
    /// 0 marks the record invalid.
    std::uint32_t numPixels = 0;
    std::uint8_t subSamplingWidth = 0;  ///< exponent of the column step
    std::uint8_t subSamplingHeight = 0; ///< exponent of the row step
};

} // namespace ztav
