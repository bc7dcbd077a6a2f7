#pragma once

#include "media_engine/ztav/common_video/external_renderer.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/scaler.h"
#include "media_engine/ztav/common_video/video_types.h"

#include <cstdint>
#include <vector>

namespace ztav {

/// Hands I420 pictures to an external renderer: scaled to the size that its window asks for, converted to its
/// format, their size announced whenever it changes. The converted buffer only grows, so steady rendering allocates
/// nothing. For one thread at a time, the render thread.
class ExternalFrameConverter
{
public:
    /// `owner` names the caller in the trace.
    explicit ExternalFrameConverter(const char* owner)
        : m_owner(owner)
    {}

    /// 0, or -1 for a picture that cannot be converted to `type`.
    int Render(ExternalRenderer& renderer, RawVideoType type, std::uint32_t streamId, const I420VideoFrame& frame);

private:
    const I420VideoFrame& FitToWindow(ExternalRenderer& renderer, const I420VideoFrame& frame);

    const char* const m_owner;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    Scaler m_scaler;
    I420VideoFrame m_scaledFrame;
    std::vector<std::uint8_t> m_buffer;
};

} // namespace ztav
