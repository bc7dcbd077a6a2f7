#include "media_engine/ztav/movie_engine/playback/video_renderer.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/movie_engine/av_trace.h"
#include "media_engine/ztav/system_wrappers/trace.h"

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
    const I420VideoFrame& picture = FitToWindow(frame);
    const int length = CalcBufferSize(VideoType::ARGB, picture.width(), picture.height());
    if (length <= 0)
        return -1;
    m_outBuffer.resize(length);
    if (ConvertFromI420(picture, VideoType::ARGB, 0, m_outBuffer.data()) < 0)
        return -1;

    if (picture.width() != m_lastWidth || picture.height() != m_lastHeight) {
        m_lastWidth = picture.width();
        m_lastHeight = picture.height();
        m_external->FrameSizeChange(m_lastWidth, m_lastHeight, static_cast<int>(streamId));
    }
    m_external->DeliverFrame(m_outBuffer.data(), length, frame.timestamp(), frame.ntp_time_ms(), frame.render_time_ms(),
                             nullptr);
    return 0;
}

const I420VideoFrame& VideoRenderer::FitToWindow(const I420VideoFrame& frame)
{
    int width = 0;
    int height = 0;
    const bool known = m_external->GetWindowSize(width, height);
    Trace::Add(ZtTraceLevel::Stream, TraceModule::Video, -1, "VideoRenderer::RenderFrame, %dx%d, windows[%s]%dx%d",
               frame.width(), frame.height(), BoolName(known), width, height);
    if (!known || (width == frame.width() && height == frame.height()))
        return frame;

    const int set =
        m_scaler.Set(frame.width(), frame.height(), width, height, VideoType::I420, VideoType::I420, ScaleFilter::Box);
    return set == 0 && m_scaler.Scale(frame, m_scaledFrame) == 0 ? m_scaledFrame : frame;
}

} // namespace ztav
