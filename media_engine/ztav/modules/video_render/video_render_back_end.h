#pragma once

#include "media_engine/ztav/modules/video_render/render_frame_callback.h"
#include "media_engine/ztav/modules/video_render/video_render_target.h"

#include <cstdint>

namespace ztav {

/// Draws the streams of a render module, which serialises these calls.
class VideoRenderBackEnd : public VideoRenderTarget
{
public:
    virtual int32_t Init() = 0;
    virtual int32_t ChangeUniqueId(int32_t id) = 0;
    virtual int32_t ChangeWindow(void* window) = 0;
    virtual VideoRenderType BackEndType() const = 0;
    virtual int32_t QueryGraphicsMemory(uint64_t& total, uint64_t& available) const = 0;

    /// Answers the channel that the stream's thread draws into; null on failure.
    virtual RenderFrameCallback* AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left, float top,
                                                         float right, float bottom) = 0;
    virtual int32_t DeleteIncomingRenderStream(uint32_t streamId) = 0;
    virtual int32_t StartRender() = 0;
    virtual int32_t StopRender() = 0;
};

} // namespace ztav
