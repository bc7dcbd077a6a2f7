/*
 * Keeps an X connection, a child window and a GL context for one render module and redraws them
 * from a screen-update thread. CreateChannel enters a channel by id in m_channels and by z-order
 * in m_zOrder; a pass of the thread compares the window's size with the last one seen, asks the
 * channels for new pictures and, if one has any, draws them all and swaps the buffers.
 * ChangeWindow builds a new surface and context but keeps the connection and the channels. X
 * errors, which arrive late and through one process-wide handler, are counted per connection and
 * read through ErrorTrap.
 */
#include "media_engine/ztav/modules/video_render/video_render_glx.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

// After the engine's headers, whose names Xlib's macros would break.
#include <GL/glext.h>
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xutil.h>

namespace ztav {

namespace {

constexpr uint32_t kPassWaitMs = 10;
// The period of the timer that wakes the screen-update thread: 1000 / 16 gives about 62 ticks a
// second.
constexpr uint64_t kRefreshMs = 16;

/// Xlib ends the program on an error unless a handler takes it. One handler, installed once, counts the errors of
/// the back ends' own connections and passes those of any other connection to the handler it replaced.
class XErrorCounter
{
public:
    static XErrorCounter& Instance()
    {
        static XErrorCounter counter;
        return counter;
    }

    void Watch(Display* display)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_errors[display] = 0;
    }
    void Forget(Display* display)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.erase(display);
    }
    /// The errors since the last call.
    int Take(Display* display)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Reads and clears in one step, so an error is reported once. The index operator adds a
        // missing display, which would then count as watched; call Watch first and do not call
        // this after Forget.
        return std::exchange(m_errors[display], 0);
    }

private:
    XErrorCounter() { m_previous = XSetErrorHandler(Handle); }

    static int Handle(Display* display, XErrorEvent* event)
    {
        XErrorCounter& self = Instance();
        {
            // The lock ends before the previous handler is called, since that handler may end the
            // program or run code of its own.
            const std::lock_guard<std::mutex> lock(self.m_mutex);
            const auto found = self.m_errors.find(display);
            if (found != self.m_errors.end()) {
                ++found->second;
                return 0;
            }
        }
        return self.m_previous ? self.m_previous(display, event) : 0;
    }

    std::mutex m_mutex;
    std::map<Display*, int> m_errors;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

/// Whether the requests made on a connection during its life failed. The connection is used under one lock.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display)
        : m_display(display)
    {
        // X requests are queued and their errors come back later. The sync brings in the errors of
        // earlier requests, and Take throws them away, so that they are not charged to this trap.
        // Passing False keeps the waiting events in the queue.
        XSync(m_display, False);
        XErrorCounter::Instance().Take(m_display);
    }

    bool failed()
    {
        // Without this round trip, the error of a request made just before could still be on its
        // way and would be missed. The count is cleared, so a second call reports only what failed
        // after the first.
        XSync(m_display, False);
        return XErrorCounter::Instance().Take(m_display) != 0;
    }

private:
    Display* m_display;
};

void TraceRender(ZtTraceLevel level, int32_t id, const char* text)
{
    // The text goes through "%s", so a percent sign in it is not read as a format.
    Trace::Add(level, TraceModule::VideoRender, id, "%s", text);
}

} // namespace

// A missing context ends the test before GLX is called, so this works before the display is open.
// Scopes must not be nested: the end of the inner one would leave the outer one without a context.
VideoRenderGlx::CurrentContext::CurrentContext(const VideoRenderGlx& owner)
    : m_owner(owner)
    , m_current(owner.m_context && glXMakeCurrent(owner.m_display, owner.m_surface, owner.m_context))
{}

VideoRenderGlx::CurrentContext::~CurrentContext()
{
    // A context can be current on one thread only; the next section may run on another.
    if (m_current)
        glXMakeCurrent(m_owner.m_display, None, nullptr);
}

// The thread is created here but started in Init. Its pass uses m_event, which is initialised
// after m_thread, so it must not run any earlier.
VideoRenderGlx::VideoRenderGlx(XWindowId window, bool fullScreen, int32_t id)
    : m_window(window)
    , m_fullScreen(fullScreen)
    , m_id(id)
    , m_thread(PosixThread::Create([this] { return ScreenUpdatePass(); }, "screen_update_thread"))
    , m_event(EventTimer::Create())
{}

VideoRenderGlx::~VideoRenderGlx()
{
    // The thread's passes take the lock, so it is stopped without it.
    if (m_thread) {
        m_thread->SetNotAlive();
        // Wakes a pass that is waiting on the event, so that Stop need not sit out the wait.
        m_event->Set();
        m_event->StopTimer();
        m_thread->Stop();
    }
    const CriticalSectionScope lock(m_lock);
    // Textures can be deleted only while their context exists, so they go first, then the
    // channels, then the surface with its context, and the connection last.
    ReleaseTextures();
    m_channels.clear();
    m_zOrder.clear();
    DestroySurface();
    if (m_display) {
        XCloseDisplay(m_display);
        XErrorCounter::Instance().Forget(m_display);
    }
}

int32_t VideoRenderGlx::Init()
{
    const CriticalSectionScope lock(m_lock);
    if (!m_thread)
        return -1;
    // The thread starts before there is a display, but its first pass blocks on the lock held
    // here. If the set-up fails the thread keeps running, and its passes do nothing until
    // ChangeWindow succeeds.
    m_thread->Start();
    m_thread->SetPriority(ThreadPriority::Realtime);
    m_event->StartTimer(true, kRefreshMs);
    return OpenDisplay() && SetUpSurface() ? 0 : -1;
}

int32_t VideoRenderGlx::ChangeWindow(XWindowId window)
{
    const CriticalSectionScope lock(m_lock);
    m_window = window;
    // The textures go with the old context; each channel makes a new one with its next frame.
    ReleaseTextures();
    return OpenDisplay() && SetUpSurface() ? 0 : -1;
}

void VideoRenderGlx::ReleaseTextures()
{
    const CurrentContext current(*this);
    if (!current)
        return;
    for (auto& [channelId, channel] : m_channels)
        channel->ReleaseTexture();
}

bool VideoRenderGlx::OpenDisplay()
{
    // The connection is opened once and kept across window changes. A failed attempt leaves
    // m_display null, so the next call tries again. Watching starts at once, before a request on
    // the connection can raise an error that would end the program.
    if (!m_display) {
        m_display = XOpenDisplay(nullptr);
        if (m_display)
            XErrorCounter::Instance().Watch(m_display);
    }
    if (!m_display)
        TraceRender(ZtTraceLevel::Error, m_id, "cannot open the X display");
    return m_display != nullptr;
}

bool VideoRenderGlx::SetUpSurface()
{
    // The old surface goes first, so a set-up that fails early leaves no context, and the passes
    // then draw nothing.
    DestroySurface();
    if (!m_window)
        return false;
    WindowRect rect;
    ErrorTrap trap(m_display);
    if (!ReadWindowRect(rect))
        return false;

    // No alpha: the surface keeps the depth of ordinary windows, so that what it shows can be read back with theirs.
    int attributes[] = {GLX_RGBA, GLX_RED_SIZE,   8,  GLX_GREEN_SIZE,   8,   GLX_BLUE_SIZE,
                        8,        GLX_DEPTH_SIZE, 16, GLX_DOUBLEBUFFER, None};
    XVisualInfo* visual = glXChooseVisual(m_display, DefaultScreen(m_display), attributes);
    if (!visual) {
        TraceRender(ZtTraceLevel::Error, m_id, "no GLX visual");
        return false;
    }
    const Window root = RootWindow(m_display, visual->screen);
    XSetWindowAttributes settings{};
    // A window whose visual differs from its parent's needs its own colormap and border pixel;
    // with the inherited ones the server refuses it with BadMatch.
    settings.colormap = XCreateColormap(m_display, root, visual->visual, AllocNone);
    settings.background_pixel = BlackPixel(m_display, visual->screen);
    settings.border_pixel = 0;
    Window parent = m_window;
    if (m_fullScreen) {
        XSetWindowAttributes cover{};
        // Keeps the window manager from framing, moving or resizing the window.
        cover.override_redirect = True;
        cover.background_pixel = BlackPixel(m_display, visual->screen);
        m_fullScreenWindow = XCreateWindow(m_display, root, 0, 0, static_cast<unsigned>(rect.width()),
                                           static_cast<unsigned>(rect.height()), 0, CopyFromParent, InputOutput,
                                           CopyFromParent, CWOverrideRedirect | CWBackPixel, &cover);
        XMapRaised(m_display, m_fullScreenWindow);
        parent = m_fullScreenWindow;
    }
    // X refuses a window with a side of zero, so an empty parent gets a surface of at least 1 by
    // 1.
    m_surface = XCreateWindow(m_display, parent, 0, 0, static_cast<unsigned>(std::max(rect.width(), 1)),
                              static_cast<unsigned>(std::max(rect.height(), 1)), 0, visual->depth, InputOutput,
                              visual->visual, CWColormap | CWBackPixel | CWBorderPixel, &settings);
    XMapWindow(m_display, m_surface);
    m_context = glXCreateContext(m_display, visual, nullptr, True);
    XFree(visual);
    // The windows are created without waiting for the server, so a refusal shows only here, after
    // the trap's sync. It covers a caller's window that has gone away in the meantime.
    if (trap.failed() || !m_context) {
        TraceRender(ZtTraceLevel::Error, m_id, "cannot draw into the window");
        DestroySurface();
        return false;
    }

    const CurrentContext current(*this);
    if (!current)
        return false;
    // Puts a black picture on the screen before the first frame, in place of whatever the new
    // buffers hold.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Present();
    SetFixedState();
    m_windowWidth = rect.width();
    m_windowHeight = rect.height();
    glViewport(0, 0, m_windowWidth, m_windowHeight);
    SyncToRefresh();
    Present();
    // Drops an error that the set-up may have left, so that a later check does not take it for its
    // own.
    glGetError();
    return true;
}

void VideoRenderGlx::SyncToRefresh()
{
    // Pictures change with the screen's refresh, not halfway through it, where the server offers that.
    const std::string extensions = glXQueryExtensionsString(m_display, DefaultScreen(m_display));
    const auto offers = [&extensions](const char* name) {
        // The spaces make the name match as a whole word: a plain search for GLX_EXT_swap_control
        // would also find GLX_EXT_swap_control_tear in the list.
        return (" " + extensions + " ").find(std::string(" ") + name + " ") != std::string::npos;
    };
    // The EXT call names the surface, while the MESA call acts on the current context, so a
    // context must be current by now.
    if (offers("GLX_EXT_swap_control")) {
        if (const auto swapInterval = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(
                glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT"))))
            swapInterval(m_display, m_surface, 1);
    } else if (offers("GLX_MESA_swap_control")) {
        if (const auto swapInterval = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(
                glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA"))))
            swapInterval(1);
    }
}

void VideoRenderGlx::DestroySurface()
{
    if (!m_display)
        return;
    if (m_context)
        glXDestroyContext(m_display, m_context);
    // If the caller has already destroyed its window, the server has destroyed this child too and
    // answers with an error. XErrorCounter counts it, and the next ErrorTrap discards it.
    if (m_surface)
        XDestroyWindow(m_display, m_surface);
    if (m_fullScreenWindow)
        XDestroyWindow(m_display, m_fullScreenWindow);
    XFlush(m_display);
    // Cleared so that a second call does nothing and CurrentContext is false until a new context
    // exists.
    m_context = nullptr;
    m_surface = 0;
    m_fullScreenWindow = 0;
}

// This state belongs to the context, so it is set again for each new one. Texture colours are
// multiplied by the current colour, and white (1, 1, 1, 1) leaves them unchanged.
void VideoRenderGlx::SetFixedState()
{
    for (const GLenum capability :
         {GL_DITHER, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_FOG, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE})
        glDisable(capability);
    glPixelZoom(1, 1);
    glDepthMask(GL_FALSE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Rows of pixels are read without padding. With GL's default alignment of 4, a row of 6 bytes
    // would be taken to fill 8, and the picture would be skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glColor4f(1, 1, 1, 1);
}

bool VideoRenderGlx::ReadWindowRect(WindowRect& rect) const
{
    if (!m_display || !m_window)
        return false;
    if (m_fullScreen) {
        const Screen* screen = DefaultScreenOfDisplay(m_display);
        // The order is top, left, bottom, right: a 1920 by 1080 screen gives {0, 0, 1080, 1920},
        // so width() is 1920 and height() is 1080.
        rect = {0, 0, HeightOfScreen(screen), WidthOfScreen(screen)};
        return true;
    }
    XWindowAttributes attributes{};
    // The window is the caller's and may vanish at any time; the trap turns the resulting X error
    // into false.
    ErrorTrap trap(m_display);
    if (!XGetWindowAttributes(m_display, m_window, &attributes) || trap.failed())
        return false;
    rect = {attributes.y, attributes.x, attributes.y + attributes.height, attributes.x + attributes.width};
    return true;
}

int32_t VideoRenderGlx::GetWindowSize(int32_t& width, int32_t& height) const
{
    const CriticalSectionScope lock(m_lock);
    WindowRect rect;
    if (!ReadWindowRect(rect))
        return -1;
    width = rect.width();
    height = rect.height();
    return 0;
}

GlxRenderChannel* VideoRenderGlx::CreateChannel(int32_t channelId, int32_t zOrder, float left, float top, float right,
                                                float bottom)
{
    const CriticalSectionScope lock(m_lock);
    if (m_channels.count(channelId))
        return nullptr;
    auto channel = std::make_unique<GlxRenderChannel>(*this, m_id);
    channel->SetRectangle(left, top, right, bottom);
    GlxRenderChannel* created = channel.get();
    m_channels.emplace(channelId, std::move(channel));
    // Several channels may share a z-order. Drawing runs backwards through the map, so among
    // equals the one added first is drawn last and ends up on top.
    m_zOrder.emplace(zOrder, channelId);
    Trace::Add(ZtTraceLevel::Info, TraceModule::VideoRender, m_id, "%s successfully created GLX channel number %d",
               __func__, channelId);
    return created;
}

int32_t VideoRenderGlx::DeleteChannel(int32_t channelId)
{
    const CriticalSectionScope lock(m_lock);
    const auto found = m_channels.find(channelId);
    if (found == m_channels.end())
        return -1;
    {
        const CurrentContext current(*this);
        if (current)
            found->second->ReleaseTexture();
    }
    m_channels.erase(found);
    // The map is keyed by z-order, so the channel's single entry has to be searched for by value.
    // The loop must end after the erase, which invalidates the iterator.
    for (auto entry = m_zOrder.begin(); entry != m_zOrder.end(); ++entry) {
        if (entry->second == channelId) {
            m_zOrder.erase(entry);
            break;
        }
    }
    return 0;
}

int32_t VideoRenderGlx::QueryChannel(uint32_t streamId, uint32_t& zOrder, float& left, float& top, float& right,
                                     float& bottom) const
{
    const CriticalSectionScope lock(m_lock);
    // A stream id of 0x00050002, for example, asks for channel 2.
    const auto channelId = static_cast<int32_t>(streamId & 0xFFFF);
    for (auto entry = m_zOrder.rbegin(); entry != m_zOrder.rend(); ++entry) {
        if (entry->second != channelId)
            continue;
        const auto channel = m_channels.find(channelId);
        if (channel == m_channels.end())
            return -1;
        zOrder = static_cast<uint32_t>(entry->first);
        channel->second->GetRectangle(left, top, right, bottom);
        return 0;
    }
    return -1;
}

int32_t VideoRenderGlx::StartRender()
{
    const CriticalSectionScope lock(m_lock);
    // Init has already started the thread, so unless StopRender has paused it there is nothing to
    // do.
    if (!m_paused) {
        if (m_thread)
            return 0;
        Trace::Add(ZtTraceLevel::Debug, TraceModule::VideoRender, m_id, "failed start screenUpdateThread");
        return -1;
    }
    Trace::Add(ZtTraceLevel::Debug, TraceModule::VideoRender, m_id, "Restarting screenUpdateThread");
    if (!m_thread->Start() || !m_event->StartTimer(true, kRefreshMs)) {
        TraceRender(ZtTraceLevel::Error, m_id, "Failed to restart screenUpdateThread or screenUpdateEvent");
        return -1;
    }
    m_thread->SetPriority(ThreadPriority::Realtime);
    // Cleared only once both thread and timer run; after a failure it stays set, so the next call
    // tries again instead of answering 0.
    m_paused = false;
    return 0;
}

int32_t VideoRenderGlx::StopRender()
{
    {
        const CriticalSectionScope lock(m_lock);
        if (!m_thread || !m_event) {
            m_paused = true;
            return 0;
        }
    }
    // The thread's passes take the lock, so it is waited for without it.
    const bool threadStopped = m_thread->Stop();
    // Called on a line of its own so that the timer is stopped even when stopping the thread
    // failed; inside the && below it would be skipped.
    const bool timerStopped = m_event->StopTimer();
    const bool stopped = threadStopped && timerStopped;
    const CriticalSectionScope lock(m_lock);
    m_paused = stopped;
    return stopped ? 0 : -1;
}

int32_t VideoRenderGlx::ChangeUniqueId(int32_t id)
{
    const CriticalSectionScope lock(m_lock);
    m_id = id;
    return 0;
}

bool VideoRenderGlx::ScreenUpdatePass()
{
    // Waits for the timer's tick, but no longer than 10 ms, and does so without the lock so that
    // other callers can get in between passes.
    m_event->Wait(kPassWaitMs);
    const CriticalSectionScope lock(m_lock);
    WindowRect rect;
    if (!ReadWindowRect(rect))
        return true;
    const CurrentContext current(*this);
    if (!current)
        return true;
    // A child window does not follow its parent's size. When the parent grows from 640 by 480 to
    // 800 by 600, the surface and the viewport are both brought to 800 by 600 here.
    if (rect.width() != m_windowWidth || rect.height() != m_windowHeight) {
        m_windowWidth = rect.width();
        m_windowHeight = rect.height();
        XResizeWindow(m_display, m_surface, static_cast<unsigned>(std::max(m_windowWidth, 1)),
                      static_cast<unsigned>(std::max(m_windowHeight, 1)));
        glViewport(0, 0, m_windowWidth, m_windowHeight);
    }
    // One new picture is enough to redraw every channel, because DrawChannels clears the whole
    // surface first.
    for (const auto& [channelId, channel] : m_channels) {
        if (channel->updated()) {
            DrawChannels();
            break;
        }
    }
    return true;
}

int VideoRenderGlx::DrawChannels()
{
    glClear(GL_COLOR_BUFFER_BIT);
    // Backwards from the highest z-order to the lowest: with orders 0, 1 and 5 the channel at 5 is
    // drawn first and the one at 0 covers it. Depth testing is off, so this order alone decides
    // what is on top.
    for (auto entry = m_zOrder.rbegin(); entry != m_zOrder.rend(); ++entry) {
        const auto channel = m_channels.find(entry->second);
        if (channel != m_channels.end())
            channel->second->Draw();
    }
    Present();
    return 0;
}

void VideoRenderGlx::Present()
{
    // Waits until GL has carried out the drawing, so that the swap shows a finished picture.
    glFinish();
    glXSwapBuffers(m_display, m_surface);
    Trace::Add(ZtTraceLevel::Debug, TraceModule::VideoRender, m_id, "%s glFinish and glXSwapBuffers", __func__);
}

} // namespace ztav
