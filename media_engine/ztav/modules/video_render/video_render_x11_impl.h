#pragma once

#include "media_engine/ztav/modules/video_render/video_render_back_end.h"
#include "media_engine/ztav/modules/video_render/video_render_glx.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <memory>

namespace ztav {

/// The back end of window render modules: the window is an X11 window id, and drawing goes to a VideoRenderGlx,
/// made by Init(). What that drawer does not offer is answered here.
class VideoRenderX11Impl final : public VideoRenderBackEnd
{
public:
    VideoRenderX11Impl(int32_t id, void* window, bool fullScreen);
    ~VideoRenderX11Impl() override;

    int32_t Init() override;
    int32_t ChangeUniqueId(int32_t id) override;
    int32_t ChangeWindow(void* window) override;
    VideoRenderType BackEndType() const override { return VideoRenderType::Window; }
    int32_t QueryGraphicsMemory(uint64_t& total, uint64_t& available) const override;
    RenderFrameCallback* AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left, float top, float right,
                                                 float bottom) override;
    int32_t DeleteIncomingRenderStream(uint32_t streamId) override;
    int32_t StartRender() override;
    int32_t StopRender() override;

    int32_t GetWindowSize(int32_t& width, int32_t& height) const override;
    int32_t GetIncomingRenderStreamProperties(uint32_t streamId, uint32_t& zOrder, float& left, float& top,
                                              float& right, float& bottom) const override;
    RawVideoType PreferredFrameType() const override { return RawVideoType::I420; }
    /// False even in full-screen mode, which the window shows but the module does not switch.
    bool IsFullScreen() const override { return false; }
    int32_t GetScreenResolution(uint32_t& width, uint32_t& height) const override;
    uint32_t RenderFrameRate(uint32_t) override { return 0; }
    int32_t SetStreamCropping(uint32_t, float, float, float, float) override { return 0; }
    int32_t ConfigureRenderer(uint32_t, uint32_t, float, float, float, float) override { return 0; }
    int32_t SetTransparentBackground(bool) override { return 0; }
    int32_t SetBitmap(const void*, uint8_t, const void*, float, float, float, float) override { return 0; }
    /// Draws no text.
    int32_t SetText(uint8_t, const uint8_t*, int32_t, uint32_t, uint32_t, float, float, float, float) override
    {
        return 0;
    }

private:
    static XWindowId WindowId(void* window) { return static_cast<XWindowId>(reinterpret_cast<std::uintptr_t>(window)); }

    int32_t m_id;
    mutable CriticalSection m_lock;
    const bool m_fullScreen;
    void* m_window;
    std::unique_ptr<VideoRenderGlx> m_drawer;
};

} // namespace ztav
