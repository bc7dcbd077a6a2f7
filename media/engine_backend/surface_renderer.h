#pragma once

#include "media/video_frame_sink.h"
#include "media_engine/ztav/include/callbacks.h"

#include <memory>
#include <utility>

namespace ztcm {

/// Passes the engine's pictures to a video surface, and drops them once that is gone. Whoever attaches it to the engine
/// keeps it until it is detached.
class SurfaceRenderer final : public ztav::ZtExternalRenderer
{
public:
    explicit SurfaceRenderer(std::shared_ptr<VideoFrameSink> sink)
        : m_sink(std::move(sink))
    {}

    int FrameSizeChange(int width, int height, int) override
    {
        m_size = {width, height};
        return 0;
    }

    int DeliverFrame(std::uint8_t* buffer, int bufferSize, std::uint32_t, void*) override
    {
        // Another renderer may have fed the surface since the size was announced.
        m_sink->setFrameSize(m_size);
        m_sink->deliver(buffer, bufferSize);
        return 0;
    }

    bool IsTextureSupported() override { return false; }

    bool GetWindowSize(int& width, int& height) override
    {
        const QSize resolution = m_sink->resolution();
        if (!resolution.isValid())
            return false;
        width = resolution.width();
        height = resolution.height();
        return true;
    }

private:
    const std::shared_ptr<VideoFrameSink> m_sink;
    QSize m_size;
};

} // namespace ztcm
