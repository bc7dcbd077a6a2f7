#pragma once

#include <cstdint>

namespace ztav {

class I420VideoFrame;

/// A sink on the render path.
class RenderFrameCallback
{
public:
    virtual ~RenderFrameCallback() = default;

    /// May take the picture out of the frame instead of copying it. Answers 0 or -1.
    virtual int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) = 0;
};

} // namespace ztav
