#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_render/video_render.h"
#include "media_engine/ztav/modules/video_render/video_render_glx.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// After the engine's headers, whose names Xlib's macros would break.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ztav {
namespace {

using test_support::waitUntil;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer unwinds the stack on every allocation, which deadlocks with llvmpipe's code generator: it
// allocates while it holds the unwinder's lock. Mesa's softpipe draws the same without generating code.
const bool kSoftpipe = setenv("GALLIUM_DRIVER", "softpipe", 1) == 0;
#endif

struct Yuv
{
    std::uint8_t y, u, v;
};
constexpr Yuv kBlue{41, 240, 110};
constexpr Yuv kGreen{145, 54, 34};
constexpr Yuv kRed{82, 90, 240};
constexpr Yuv kWhite{235, 128, 128};

std::unique_ptr<I420VideoFrame> Solid(Yuv colour, int width = 64, int height = 48)
{
    auto frame = std::make_unique<I420VideoFrame>();
    frame->CreateEmptyFrame(width, height);
    std::memset(frame->buffer(PlaneType::Y), colour.y, frame->allocated_size(PlaneType::Y));
    std::memset(frame->buffer(PlaneType::U), colour.u, frame->allocated_size(PlaneType::U));
    std::memset(frame->buffer(PlaneType::V), colour.v, frame->allocated_size(PlaneType::V));
    frame->set_render_time_ms(TickNowMs());
    return frame;
}

/// A mapped top-level window of the test's display, and a way to read what it shows.
class X11Window
{
public:
    X11Window(int x, int y, int width, int height)
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True; // placed where asked, without a frame of the window manager
        attributes.background_pixel = BlackPixel(m_display, screen);
        m_window = XCreateWindow(m_display, RootWindow(m_display, screen), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, m_window);
        XSync(m_display, False);
    }
    ~X11Window()
    {
        if (m_display) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }

    void* handle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_window)); }
    bool open() const { return m_display != nullptr; }

    /// 0xRRGGBB of the pixel as shown on the screen.
    unsigned long Pixel(int x, int y) const
    {
        XImage* image = XGetImage(m_display, m_window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel & 0xFFFFFF;
    }

    /// The strongest of red, green and blue, or 'w' when all are bright and 'k' when all are dark.
    char Colour(int x, int y) const
    {
        const unsigned long pixel = Pixel(x, y);
        const int r = static_cast<int>(pixel >> 16 & 0xFF);
        const int g = static_cast<int>(pixel >> 8 & 0xFF);
        const int b = static_cast<int>(pixel & 0xFF);
        if (r > 200 && g > 200 && b > 200)
            return 'w';
        if (r < 40 && g < 40 && b < 40)
            return 'k';
        return r > g && r > b ? 'r' : g > b ? 'g' : 'b';
    }

private:
    Display* m_display;
    Window m_window = 0;
};

TEST(GlxRender, ShowsStreamsInTheirZOrderWithStartAndTimeoutImages)
{
    X11Window window(10, 20, 320, 240);
    ASSERT_TRUE(window.open());
    auto module = VideoRender::CreateVideoRender(1, window.handle(), false);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_EQ(module->GetWindowSize(width, height), 0);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    // The whole window below, and its lower right quarter on top of it.
    RenderFrameCallback* below = module->AddIncomingRenderStream(1, 1, 0, 0, 1, 1);
    RenderFrameCallback* above = module->AddIncomingRenderStream(2, 0, 0.5f, 0.5f, 1, 1);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(module->AddIncomingRenderStream(2, 3, 0, 0, 1, 1), nullptr);
    ASSERT_EQ(module->SetStartImage(1, *Solid(kBlue)), 0);
    ASSERT_EQ(module->SetStartImage(2, *Solid(kGreen)), 0);
    ASSERT_EQ(module->SetTimeoutImage(2, *Solid(kRed), 300), 0);
    ASSERT_EQ(module->StartRender(1), 0);
    ASSERT_EQ(module->StartRender(2), 0);
    EXPECT_TRUE(waitUntil([&] { return window.Colour(80, 60) == 'b' && window.Colour(240, 180) == 'g'; }))
        << std::hex << window.Pixel(80, 60) << " " << window.Pixel(240, 180);
    EXPECT_EQ(window.Colour(100, 200), 'b');

    // Frames of the upper stream, at another size, until they show; then its timeout image once they stop.
    EXPECT_TRUE(waitUntil([&] {
        above->RenderFrame(2, *Solid(kWhite, 32, 32));
        return window.Colour(240, 180) == 'w';
    }));
    EXPECT_TRUE(waitUntil([&] { return window.Colour(240, 180) == 'r'; })) << std::hex << window.Pixel(240, 180);
    EXPECT_EQ(window.Colour(80, 60), 'b');

    uint32_t zOrder = 9;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    ASSERT_EQ(module->GetIncomingRenderStreamProperties(65538, zOrder, left, top, right, bottom), 0);
    EXPECT_EQ(zOrder, 0u);
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(bottom, 1.0f);
    EXPECT_EQ(module->DeleteIncomingRenderStream(2), 0);
    EXPECT_NE(module->GetIncomingRenderStreamProperties(2, zOrder, left, top, right, bottom), 0);
}

TEST(GlxRender, RefusesFramesBeyondTheTextureLimitAndWindowsThatAreNone)
{
    X11Window window(0, 0, 64, 64);
    ASSERT_TRUE(window.open());
    VideoRenderGlx drawer(static_cast<XWindowId>(reinterpret_cast<std::uintptr_t>(window.handle())), false, 1);
    ASSERT_EQ(drawer.Init(), 0);
    GlxRenderChannel* channel = drawer.CreateChannel(1, 0, 0, 0, 1, 1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(drawer.CreateChannel(1, 0, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(channel->RenderFrame(1, *Solid(kWhite, 40000, 2)), -1);
    EXPECT_EQ(channel->RenderFrame(1, *Solid(kWhite, 16, 16)), 0);
    EXPECT_EQ(drawer.StopRender(), 0);
    EXPECT_EQ(drawer.StartRender(), 0);
    EXPECT_EQ(drawer.DeleteChannel(7), -1);

    auto windowless = VideoRender::CreateVideoRender(2, nullptr, false, VideoRenderType::Window);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(windowless->GetWindowSize(width, height), -1);
    EXPECT_FALSE(windowless->IsFullScreen());

    // An id that names no window is refused, not fatal.
    VideoRenderGlx missing(0x7FFFFF, false, 3);
    EXPECT_EQ(missing.Init(), -1);
    EXPECT_EQ(missing.GetWindowSize(width, height), -1);

    auto fullScreen = VideoRender::CreateVideoRender(4, window.handle(), true, VideoRenderType::Window);
    EXPECT_FALSE(fullScreen->IsFullScreen());
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    ASSERT_EQ(fullScreen->GetScreenResolution(screenWidth, screenHeight), 0);
    ASSERT_EQ(fullScreen->GetWindowSize(width, height), 0);
    EXPECT_EQ(static_cast<uint32_t>(width), screenWidth);
    EXPECT_EQ(static_cast<uint32_t>(height), screenHeight);
    EXPECT_GT(screenWidth, 0u);
}

} // namespace
} // namespace ztav
