#pragma once

#include "media_engine/ztav/common_video/external_frame_converter.h"
#include "media_engine/ztav/modules/video_render/video_render.h"
#include "media_engine/ztav/video_engine/frame_provider.h"

#include <atomic>

namespace ztav {

class VideoEngineRenderManager;

/// Converts a render stream's pictures for an external renderer, on the stream's render thread.
class VideoEngineExternalRendererImpl final : public RenderFrameCallback
{
public:
    /// Borrows the renderer.
    void SetExternalRenderer(ExternalRenderer& renderer, RawVideoType type);
    int32_t RenderFrame(uint32_t streamId, I420VideoFrame& frame) override;

private:
    ExternalRenderer* m_renderer = nullptr;
    RawVideoType m_type = RawVideoType::Unknown;
    ExternalFrameConverter m_converter{"VideoEngineExternalRendererImpl"};
};

/// Shows one capture device's frames: a consumer of the device that feeds a render module's stream of the same id.
/// The stream goes with the renderer; the module belongs to the render manager.
class VideoEngineRenderer final : public VideoEngineFrameCallback
{
public:
    VideoEngineRenderer(int renderId, VideoRender& module, RenderFrameCallback& stream,
                        VideoEngineRenderManager& manager);
    ~VideoEngineRenderer() override;
    VideoEngineRenderer(const VideoEngineRenderer&) = delete;
    VideoEngineRenderer& operator=(const VideoEngineRenderer&) = delete;

    int RenderId() const { return m_renderId; }
    VideoRender& Module() const { return m_module; }
    /// The stream's pictures go to the renderer, converted to `type`, in place of the module's window.
    int SetExternalRenderer(ExternalRenderer& renderer, RawVideoType type);

    void DeliverFrame(int providerId, I420VideoFrame& frame) override;
    void DelayChanged(int, int) override {}
    /// The renderer leaves its manager, which destroys it.
    void ProviderDestroyed(int providerId) override;

private:
    const int m_renderId;
    VideoRender& m_module;
    RenderFrameCallback& m_stream;
    VideoEngineRenderManager& m_manager;
    VideoEngineExternalRendererImpl m_external;
};

} // namespace ztav
