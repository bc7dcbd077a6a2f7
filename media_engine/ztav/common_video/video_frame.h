#pragma once

#include <cstdint>

namespace ztav {

/// A picture in one contiguous, borrowed buffer.
struct VideoFrame
{
    std::uint8_t* buffer = nullptr;
    std::uint32_t capacity = 0;
    std::uint32_t length = 0; ///< Bytes of picture data.
    std::uint32_t timestamp = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int64_t renderTimeMs = 0;
};

} // namespace ztav
