#pragma once

#include <cstdint>

namespace ztav {

/// The engine's own picture sink; the facade adapts it to the caller's ZtExternalRenderer.
class ExternalRenderer
{
public:
    virtual ~ExternalRenderer() = default;

    /// Announces the size of the pictures that follow.
    virtual int FrameSizeChange(int width, int height, int numberOfStreams) = 0;
    /// `buffer` is valid only during the call.
    virtual int DeliverFrame(std::uint8_t* buffer, int bufferSize, std::uint32_t timestamp, std::int64_t ntpTimeMs,
                             std::int64_t renderTimeMs, void* nativeHandle) = 0;
    virtual bool IsTextureSupported() = 0;
    /// The size at which pictures are wanted; false while the sink does not know it.
    virtual bool GetWindowSize(int& width, int& height) = 0;
};

} // namespace ztav
