#include "media_engine/ztav/movie_engine/playback/video_renderer.h"

#include <utility>

namespace ztav {

int VideoRenderer::Init(void* window, std::uint32_t zOrder, float left, float top, float right, float bottom)
{
    if (IsInitialized())
        return 0;
    m_module = VideoRender::CreateVideoRender(-1, window, /*fullScreen=*/false, VideoRenderType::Default);
    m_streamCallback = m_module->AddIncomingRenderStream(m_renderId, zOrder, left, top, right, bottom);
    if (m_streamCallback && m_module->StartRender(m_renderId) == 0)
        return 0;
    Terminate();
    return -1;
}

int VideoRenderer::SetExternalRenderer(ExternalRenderer* renderer)
{
    if (!m_module || !renderer)
        return -1;
    m_external = renderer;
    return m_module->AddExternalRenderCallback(m_renderId, this);
}

int VideoRenderer::Terminate()
{
    if (std::exchange(m_streamCallback, nullptr)) {
        m_module->StopRender(m_renderId);
        m_module->DeleteIncomingRenderStream(m_renderId);
    }
    m_module.reset();
    return 0;
}

int VideoRenderer::Mirror(bool enable, bool mirrorX, bool mirrorY)
{
    return m_module ? m_module->MirrorRenderStream(m_renderId, enable, mirrorX, mirrorY) : -1;
}

void VideoRenderer::DeliverFrame(I420VideoFrame& frame)
{
    if (m_streamCallback)
        m_streamCallback->RenderFrame(m_renderId, frame);
}

int32_t VideoRenderer::RenderFrame(uint32_t streamId, I420VideoFrame& frame)
{
    return m_external ? m_converter.Render(*m_external, RawVideoType::ARGB, streamId, frame) : -1;
}

} // namespace ztav
