/*
 * Each picture goes through three steps: an optional resize to the renderer's window, a conversion
 * into one reused buffer, and the delivery. FitToWindow supplies the picture to convert, which is
 * either the caller's frame or the member m_scaledFrame, overwritten by the next resize.
 */
#include "media_engine/ztav/common_video/external_frame_converter.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {

int ExternalFrameConverter::Render(ExternalRenderer& renderer, RawVideoType type, std::uint32_t streamId,
                                   const I420VideoFrame& frame)
{
    const I420VideoFrame& picture = FitToWindow(renderer, frame);
    const int size = CalcBufferSize(RawVideoTypeToVideoType(type), picture.width(), picture.height());
    if (size < 1)
        return -1;
    if (m_buffer.size() < static_cast<size_t>(size))
        m_buffer.resize(static_cast<size_t>(size));
    int length = size;
    if (type == RawVideoType::I420) {
        length = ExtractBuffer(picture, static_cast<int>(m_buffer.size()), m_buffer.data());
        if (length < 0)
            return -1;
    } else if (ConvertFromI420(picture, RawVideoTypeToVideoType(type), 0, m_buffer.data()) < 0) {
        return -1;
    }
    // Comes after the conversion, so a picture that failed is not announced. The remembered size
    // starts at 0x0, so the first picture is announced.
    if (picture.width() != m_lastWidth || picture.height() != m_lastHeight) {
        m_lastWidth = picture.width();
        m_lastHeight = picture.height();
        renderer.FrameSizeChange(m_lastWidth, m_lastHeight, static_cast<int>(streamId));
    }
    // `length` marks the valid bytes, as the buffer may be larger from an earlier picture. The
    // times come from `frame`, so they do not depend on what the scaler does with them.
    renderer.DeliverFrame(m_buffer.data(), length, frame.timestamp(), frame.ntp_time_ms(), frame.render_time_ms(),
                          nullptr);
    return 0;
}

const I420VideoFrame& ExternalFrameConverter::FitToWindow(ExternalRenderer& renderer, const I420VideoFrame& frame)
{
    int width = 0;
    int height = 0;
    const bool known = renderer.GetWindowSize(width, height);
    Trace::Add(ZtTraceLevel::Stream, TraceModule::Video, -1, "%s::RenderFrame, %dx%d, windows[%s]%dx%d", m_owner,
               frame.width(), frame.height(), known ? "true" : "false", width, height);
    if (!known || (width == frame.width() && height == frame.height()))
        return frame;
    const int set =
        m_scaler.Set(frame.width(), frame.height(), width, height, VideoType::I420, VideoType::I420, ScaleFilter::Box);
    // If scaling fails, the original goes out at its own size rather than no picture at all.
    return set == 0 && m_scaler.Scale(frame, m_scaledFrame) == 0 ? m_scaledFrame : frame;
}

} // namespace ztav
