/*
 * Passes render requests on to a drawer bound to an X11 window, turning stream ids and z orders
 * into the signed numbers it takes. The drawer is made by Init(); before that, adding a stream
 * answers null and starting or stopping answers -1, while a new id or window is stored for Init()
 * to pick up. The calls that replace the id, the window or the drawer hold m_lock.
 */
#include "media_engine/ztav/modules/video_render/video_render_x11_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

// After the engine's headers, whose names Xlib's macros would break.
#include <X11/Xlib.h>

namespace ztav {

namespace {

/// A line naming the operation that is called.
void TraceCall(ZtTraceLevel level, int32_t id, const char* operation)
{
    Trace::Add(level, TraceModule::VideoRender, id, "%s", operation);
}

} // namespace

// Only stores its arguments. The drawer is left to Init(), which can report failure by its result.
VideoRenderX11Impl::VideoRenderX11Impl(int32_t id, void* window, bool fullScreen)
    : m_id(id)
    , m_fullScreen(fullScreen)
    , m_window(window)
{
    Trace::Add(ZtTraceLevel::Info, TraceModule::VideoRender, m_id, "Constructor %s", "VideoRenderX11Impl");
}

VideoRenderX11Impl::~VideoRenderX11Impl()
{
    Trace::Add(ZtTraceLevel::Info, TraceModule::VideoRender, m_id, "Destructor %s", "~VideoRenderX11Impl");
}

// The drawer is made before the window is checked, so it exists even when this answers -1, and a
// later ChangeWindow() reaches it. A non-null m_drawer therefore tells that Init() was called, not
// that it succeeded.
int32_t VideoRenderX11Impl::Init()
{
    const CriticalSectionScope lock(m_lock);
    TraceCall(ZtTraceLevel::Info, m_id, __func__);
    m_drawer = std::make_unique<VideoRenderGlx>(WindowId(m_window), m_fullScreen, m_id);
    if (!m_window) {
        Trace::Add(ZtTraceLevel::StateInfo, TraceModule::VideoRender, m_id, "%s, the window is null", __func__);
        return -1;
    }
    if (m_drawer->Init() != 0) {
        Trace::Add(ZtTraceLevel::Info, TraceModule::VideoRender, m_id, "Failed to init %s", __func__);
        return -1;
    }
    return 0;
}

// The drawer has its own copy of the id, given at construction, and both are changed under one
// lock to stay in step. The trace line still carries the old id.
int32_t VideoRenderX11Impl::ChangeUniqueId(int32_t id)
{
    const CriticalSectionScope lock(m_lock);
    TraceCall(ZtTraceLevel::Info, m_id, __func__);
    m_id = id;
    if (m_drawer)
        m_drawer->ChangeUniqueId(id);
    return 0;
}

int32_t VideoRenderX11Impl::ChangeWindow(void* window)
{
    const CriticalSectionScope lock(m_lock);
    TraceCall(ZtTraceLevel::Info, m_id, __func__);
    // Refused before anything is stored, so the earlier window stays in use.
    if (!window)
        return -1;
    m_window = window;
    if (m_drawer)
        m_drawer->ChangeWindow(WindowId(window));
    return 0;
}

// Zeroes both figures and reports success, so a caller never reads them unset, but 0 here means
// unknown rather than full.
int32_t VideoRenderX11Impl::QueryGraphicsMemory(uint64_t& total, uint64_t& available) const
{
    total = available = 0;
    return 0;
}

RenderFrameCallback* VideoRenderX11Impl::AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left,
                                                                 float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_lock);
    TraceCall(ZtTraceLevel::Debug, m_id, __func__);
    return m_drawer ? m_drawer->CreateChannel(static_cast<int32_t>(streamId), static_cast<int32_t>(zOrder), left, top,
                                              right, bottom)
                    : nullptr;
}

// Answers 0 in each case, also when there is no drawer and so nothing to delete.
int32_t VideoRenderX11Impl::DeleteIncomingRenderStream(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    if (m_drawer)
        m_drawer->DeleteChannel(static_cast<int32_t>(streamId));
    return 0;
}

int32_t VideoRenderX11Impl::StartRender()
{
    return m_drawer ? m_drawer->StartRender() : -1;
}

int32_t VideoRenderX11Impl::StopRender()
{
    return m_drawer ? m_drawer->StopRender() : -1;
}

int32_t VideoRenderX11Impl::GetWindowSize(int32_t& width, int32_t& height) const
{
    const CriticalSectionScope lock(m_lock);
    TraceCall(ZtTraceLevel::Info, m_id, __func__);
    // Without a window or a drawer, width and height keep the values the caller gave them.
    return m_window && m_drawer ? m_drawer->GetWindowSize(width, height) : -1;
}

int32_t VideoRenderX11Impl::GetIncomingRenderStreamProperties(uint32_t streamId, uint32_t& zOrder, float& left,
                                                              float& top, float& right, float& bottom) const
{
    return m_drawer ? m_drawer->QueryChannel(streamId, zOrder, left, top, right, bottom) : -1;
}

// Opens its own short connection to the default display, so it needs neither Init() nor a window.
// If no display can be opened the result is still 0 and the size is 0 x 0, which the caller has to
// check for.
int32_t VideoRenderX11Impl::GetScreenResolution(uint32_t& width, uint32_t& height) const
{
    const CriticalSectionScope lock(m_lock);
    width = height = 0;
    if (Display* display = XOpenDisplay(nullptr)) {
        width = static_cast<uint32_t>(DisplayWidth(display, DefaultScreen(display)));
        height = static_cast<uint32_t>(DisplayHeight(display, DefaultScreen(display)));
        XCloseDisplay(display);
    }
    return 0;
}

} // namespace ztav
