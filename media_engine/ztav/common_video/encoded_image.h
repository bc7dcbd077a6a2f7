#pragma once

#include <cstdint>

namespace ztav {

enum class VideoFrameType { Key = 0, Delta = 1 };

/// One compressed picture. The buffer belongs to whoever filled the record.
struct EncodedImage
{
    std::int8_t payloadType = 0;
    std::uint32_t encodedWidth = 0;
    std::uint32_t encodedHeight = 0;
    std::int64_t timestamp = 0;
    std::int64_t renderTimeMs = 0;
    VideoFrameType frameType = VideoFrameType::Delta;
    std::uint8_t* buffer = nullptr;
    std::uint32_t length = 0; ///< Bytes of encoded data.
    std::uint32_t size = 0;   ///< Capacity of the buffer.
    bool completeFrame = false;
};

} // namespace ztav
