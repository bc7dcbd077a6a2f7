/*
 * Lets a render module run without a window: set-up, stream and drawing calls answer 0 and change
 * nothing, and each stream is handed the object itself as its frame sink. Queries about window
 * size and graphics memory answer -1. The one piece of state is the full-screen flag, fixed at
 * construction, so the calls need no particular order.
 */
#pragma once

#include "media_engine/ztav/modules/video_render/video_render_back_end.h"

namespace ztav {

/// The back end without a window. It accepts everything and draws nothing, so frames reach only the external
/// callbacks of the streams.
class VideoRenderExternalImpl final : public VideoRenderBackEnd, public RenderFrameCallback
{
public:
    explicit VideoRenderExternalImpl(bool fullScreen)
        : m_fullScreen(fullScreen)
    {}

    int32_t Init() override { return 0; }
    int32_t ChangeUniqueId(int32_t) override { return 0; }
    int32_t ChangeWindow(void*) override { return 0; }
    VideoRenderType BackEndType() const override { return VideoRenderType::External; }
    RenderFrameCallback* AddIncomingRenderStream(uint32_t, uint32_t, float, float, float, float) override
    {
        // One sink serves all streams. It must not be null, which the render module takes for a
        // failed creation, and it belongs to the back end, so it is valid for as long as that
        // lives.
        return this;
    }
    int32_t DeleteIncomingRenderStream(uint32_t) override { return 0; }
    int32_t StartRender() override { return 0; }
    int32_t StopRender() override { return 0; }
    int32_t RenderFrame(uint32_t, I420VideoFrame&) override { return 0; }

    // Leaves both outputs as they were, so the result has to be checked before they are read.
    int32_t GetWindowSize(int32_t&, int32_t&) const override { return -1; }
    RawVideoType PreferredFrameType() const override { return RawVideoType::I420; }
    bool IsFullScreen() const override { return m_fullScreen; }
    uint32_t RenderFrameRate(uint32_t) override { return 0; }
    int32_t SetStreamCropping(uint32_t, float, float, float, float) override { return 0; }
    int32_t ConfigureRenderer(uint32_t, uint32_t, float, float, float, float) override { return 0; }
    int32_t SetTransparentBackground(bool) override { return 0; }
    int32_t SetBitmap(const void*, uint8_t, const void*, float, float, float, float) override { return 0; }
    int32_t SetText(uint8_t, const uint8_t*, int32_t, uint32_t, uint32_t, float, float, float, float) override
    {
        return 0;
    }

    int32_t QueryGraphicsMemory(uint64_t& total, uint64_t& available) const override
    {
        total = available = 0;
        return -1;
    }

    int32_t GetIncomingRenderStreamProperties(uint32_t, uint32_t& zOrder, float& left, float& top, float& right,
                                              float& bottom) const override
    {
        // Any id gets an empty rectangle and success, even one that was not added.
        zOrder = 0;
        left = top = right = bottom = 0;
        return 0;
    }

    int32_t GetScreenResolution(uint32_t& width, uint32_t& height) const override
    {
        width = height = 0;
        return 0;
    }

private:
    const bool m_fullScreen;
};

} // namespace ztav
