#include "media_engine/ztav/video_engine/video_engine_renderer.h"

#include "media_engine/ztav/video_engine/video_engine_render_manager.h"

namespace ztav {

void VideoEngineExternalRendererImpl::SetExternalRenderer(ExternalRenderer& renderer, RawVideoType type)
{
    m_renderer = &renderer;
    m_type = type;
}

int32_t VideoEngineExternalRendererImpl::RenderFrame(uint32_t streamId, I420VideoFrame& frame)
{
    return m_renderer ? m_converter.Render(*m_renderer, m_type, streamId, frame) : -1;
}

VideoEngineRenderer::VideoEngineRenderer(int renderId, VideoRender& module, RenderFrameCallback& stream,
                                         VideoEngineRenderManager& manager)
    : m_renderId(renderId)
    , m_module(module)
    , m_stream(stream)
    , m_manager(manager)
{}

VideoEngineRenderer::~VideoEngineRenderer()
{
    // Waits for a picture on its way to the external renderer.
    m_module.DeleteIncomingRenderStream(static_cast<uint32_t>(m_renderId));
}

int VideoEngineRenderer::SetExternalRenderer(ExternalRenderer& renderer, RawVideoType type)
{
    m_external.SetExternalRenderer(renderer, type);
    return m_module.AddExternalRenderCallback(static_cast<uint32_t>(m_renderId), &m_external);
}

void VideoEngineRenderer::DeliverFrame(int, I420VideoFrame& frame)
{
    m_stream.RenderFrame(static_cast<uint32_t>(m_renderId), frame);
}

void VideoEngineRenderer::ProviderDestroyed(int)
{
    m_manager.RemoveRenderStream(m_renderId);
}

} // namespace ztav
