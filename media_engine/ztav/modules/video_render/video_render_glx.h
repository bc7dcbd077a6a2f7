#pragma once

#include "media_engine/ztav/modules/video_render/glx_render_channel.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/event_timer.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <cstdint>
#include <map>
#include <memory>

// Xlib's macros would break the engine's headers, so its types are only declared here.
struct _XDisplay;
struct __GLXcontextRec;

namespace ztav {

/// An X11 window id.
using XWindowId = unsigned long;

/// Draws the streams of one render module into an X11 window with OpenGL: a drawing surface of its own fills the
/// caller's window (or, in full-screen mode, a borderless window over the screen), and a screen-update thread redraws
/// it, channel by channel in z-order, whenever a channel has a new picture. Any thread; one recursive lock guards
/// the back end, its channels and every GL call, and each locked section makes the context current for itself.
class VideoRenderGlx
{
public:
    /// Makes the context current on this thread for the scope; false when there is none.
    class CurrentContext
    {
    public:
        explicit CurrentContext(const VideoRenderGlx& owner);
        ~CurrentContext();
        CurrentContext(const CurrentContext&) = delete;
        CurrentContext& operator=(const CurrentContext&) = delete;
        explicit operator bool() const { return m_current; }

    private:
        const VideoRenderGlx& m_owner;
        bool m_current;
    };

    VideoRenderGlx(XWindowId window, bool fullScreen, int32_t id);
    ~VideoRenderGlx();
    VideoRenderGlx(const VideoRenderGlx&) = delete;
    VideoRenderGlx& operator=(const VideoRenderGlx&) = delete;

    /// Starts the screen-update thread and sets up GL on the window: 0, or -1 without a usable window.
    int32_t Init();
    int32_t ChangeWindow(XWindowId window);
    int32_t GetWindowSize(int32_t& width, int32_t& height) const;
    /// Null for an id that is taken. Lower z-orders are drawn last, so on top.
    GlxRenderChannel* CreateChannel(int32_t channelId, int32_t zOrder, float left, float top, float right,
                                    float bottom);
    int32_t DeleteChannel(int32_t channelId);
    /// The stream id counts on its low 16 bits.
    int32_t QueryChannel(uint32_t streamId, uint32_t& zOrder, float& left, float& top, float& right,
                         float& bottom) const;
    int32_t StartRender();
    int32_t StopRender();
    int32_t ChangeUniqueId(int32_t id);

    CriticalSection& lock() const { return m_lock; }

private:
    struct WindowRect
    {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
    };

    void ReleaseTextures();
    bool OpenDisplay();
    /// Makes the drawing surface and its context in the window, or in a full-screen window.
    bool SetUpSurface();
    void DestroySurface();
    void SetFixedState();
    /// Swaps buffers once a refresh; the context is current.
    void SyncToRefresh();
    bool ReadWindowRect(WindowRect& rect) const;
    bool ScreenUpdatePass();
    int DrawChannels();
    void Present();

    mutable CriticalSection m_lock;
    XWindowId m_window;
    const bool m_fullScreen;
    int32_t m_id;
    std::unique_ptr<PosixThread> m_thread;
    std::unique_ptr<EventTimer> m_event;
    _XDisplay* m_display = nullptr;
    XWindowId m_fullScreenWindow = 0;
    XWindowId m_surface = 0;
    __GLXcontextRec* m_context = nullptr;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    std::map<int32_t, std::unique_ptr<GlxRenderChannel>> m_channels;
    std::multimap<int32_t, int32_t> m_zOrder;
    bool m_paused = false;
};

} // namespace ztav
