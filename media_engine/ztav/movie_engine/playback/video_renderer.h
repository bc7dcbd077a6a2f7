#pragma once

#include "media_engine/ztav/common_video/external_frame_converter.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_render/video_render.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Brings a player's pictures through a render module, on whose thread they are scaled and converted to ARGB, to an
/// external renderer. Operations answer 0 or -1.
class VideoRenderer final : public RenderFrameCallback
{
public:
    explicit VideoRenderer(int renderId)
        : m_renderId(renderId)
    {}
    ~VideoRenderer() override { Terminate(); }

    int Init(void* window, std::uint32_t zOrder, float left, float top, float right, float bottom);
    /// Borrows the renderer until Terminate().
    int SetExternalRenderer(ExternalRenderer* renderer);
    /// Waits for a picture that is being delivered.
    int Terminate();
    bool IsInitialized() const { return m_module != nullptr; }
    int Mirror(bool enable, bool mirrorX, bool mirrorY);
    /// Takes the picture out of the frame.
    void DeliverFrame(I420VideoFrame& frame);

    int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) override;

private:
    const int m_renderId;
    std::unique_ptr<VideoRender> m_module;
    RenderFrameCallback* m_streamCallback = nullptr;
    ExternalRenderer* m_external = nullptr;
    ExternalFrameConverter m_converter{"VideoRenderer"};
};

} // namespace ztav
