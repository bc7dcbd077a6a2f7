/*
 * Draws solid coloured frames into real X11 windows through GLX and reads single pixels back to
 * see which picture is showing, so it needs a running X server. Frames go in through the callback
 * that adding a stream returns, and come out as a colour letter read from the window. Drawing does
 * not happen within the call that hands over a frame, so the tests poll with waitUntil. The last
 * test mostly leaves the module aside and drives the drawer and its channel directly.
 */
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_render/video_render.h"
#include "media_engine/ztav/modules/video_render/video_render_glx.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// After the engine's headers, whose names Xlib's macros would break.
#include "tests/support/x11_window.h"

namespace ztav {
namespace {

using test_support::waitUntil;
using test_support::X11Window;

using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::kWhite;
using test_support::Yuv;

// The render time is the present, so the frame is due at once. Callers pass *Solid(...), a
// temporary that dies at the end of the statement, so the receiver cannot hold on to a reference
// to it.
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
    // The lower z order lies on top: this stream has 0 and the full-window one has 1. It starts at
    // 160, 120 in the 320 x 240 window.
    RenderFrameCallback* above = module->AddIncomingRenderStream(2, 0, 0.5f, 0.5f, 1, 1);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    // The id alone makes it a duplicate, although z order and position differ.
    EXPECT_EQ(module->AddIncomingRenderStream(2, 3, 0, 0, 1, 1), nullptr);
    ASSERT_EQ(module->SetStartImage(1, *Solid(kBlue)), 0);
    ASSERT_EQ(module->SetStartImage(2, *Solid(kGreen)), 0);
    ASSERT_EQ(module->SetTimeoutImage(2, *Solid(kRed), 300), 0);
    ASSERT_EQ(module->StartRender(1), 0);
    ASSERT_EQ(module->StartRender(2), 0);
    EXPECT_TRUE(waitUntil([&] { return window.Colour(80, 60) == 'b' && window.Colour(240, 180) == 'g'; }))
        << std::hex << window.Pixel(80, 60) << " " << window.Pixel(240, 180);
    // This point is below the middle but left of x = 160, so it still belongs to the lower stream.
    EXPECT_EQ(window.Colour(100, 200), 'b');
    window.Screenshot("window_streams_start_images");

    // Frames of the upper stream, at another size, until they show; then its timeout image once they stop.
    EXPECT_TRUE(waitUntil([&] {
        // Each poll sends a new frame, so the 300 ms timeout does not run out while waiting for
        // white. Once polling ends no more frames come, and the red image has to appear.
        above->RenderFrame(2, *Solid(kWhite, 32, 32));
        return window.Colour(240, 180) == 'w';
    }));
    EXPECT_TRUE(waitUntil([&] { return window.Colour(240, 180) == 'r'; })) << std::hex << window.Pixel(240, 180);
    EXPECT_EQ(window.Colour(80, 60), 'b');
    window.Screenshot("window_streams_timeout_image");

    // Preset to a value that neither stream has, so the 0 read later must come from the call.
    uint32_t zOrder = 9;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // 65538 is 65536 + 2 and is answered with the properties of stream 2, as if only the low
    // sixteen bits of the id counted.
    ASSERT_EQ(module->GetIncomingRenderStreamProperties(65538, zOrder, left, top, right, bottom), 0);
    EXPECT_EQ(zOrder, 0u);
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(bottom, 1.0f);
    EXPECT_EQ(module->DeleteIncomingRenderStream(2), 0);
    EXPECT_NE(module->GetIncomingRenderStreamProperties(2, zOrder, left, top, right, bottom), 0);
}

TEST(GlxRender, AModuleMovesItsStreamsToAnotherWindow)
{
    X11Window first(0, 0, 64, 64);
    X11Window second(100, 0, 64, 64);
    ASSERT_TRUE(first.open() && second.open());
    auto module = VideoRender::CreateVideoRender(1, first.handle(), false);
    RenderFrameCallback* stream = module->AddIncomingRenderStream(1, 0, 0, 0, 1, 1);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(module->StartRender(1), 0);
    EXPECT_TRUE(waitUntil([&] {
        stream->RenderFrame(1, *Solid(kWhite, 32, 32));
        return first.Colour(32, 32) == 'w';
    }));
    // The stream is neither added nor started again: the callback obtained before the move has to
    // go on working and draw into the new window.
    ASSERT_EQ(module->ChangeWindow(second.handle()), 0);
    EXPECT_EQ(module->GetWindow(), second.handle());
    EXPECT_TRUE(waitUntil([&] {
        // Green instead of the earlier white, so that a picture left over from the first window
        // cannot pass for a new one.
        stream->RenderFrame(1, *Solid(kGreen, 32, 32));
        return second.Colour(32, 32) == 'g';
    })) << std::hex
        << second.Pixel(32, 32);
    EXPECT_EQ(module->ChangeWindow(nullptr), -1);
    EXPECT_EQ(module->GetWindow(), second.handle());
}

TEST(GlxRender, RefusesFramesBeyondTheTextureLimitAndWindowsThatAreNone)
{
    X11Window window(0, 0, 64, 64);
    ASSERT_TRUE(window.open());
    // The handle is a pointer type that carries the X window id as its value, hence the cast
    // through an integer of pointer width.
    VideoRenderGlx drawer(static_cast<XWindowId>(reinterpret_cast<std::uintptr_t>(window.handle())), false, 1);
    ASSERT_EQ(drawer.Init(), 0);
    GlxRenderChannel* channel = drawer.CreateChannel(1, 0, 0, 0, 1, 1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(drawer.CreateChannel(1, 0, 0, 0, 1, 1), nullptr);
    // The oversized frame is refused without spoiling the channel, which accepts a small one right
    // after.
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
    // Xlib's default error handler ends the process on a bad window id, so merely getting -1 back
    // shows that the error was caught.
    EXPECT_EQ(missing.Init(), -1);
    EXPECT_EQ(missing.GetWindowSize(width, height), -1);

    auto fullScreen = VideoRender::CreateVideoRender(4, window.handle(), true, VideoRenderType::Window);
    EXPECT_FALSE(fullScreen->IsFullScreen());
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    ASSERT_EQ(fullScreen->GetScreenResolution(screenWidth, screenHeight), 0);
    // The window was opened at 64 x 64, so matching the screen size shows that creating the module
    // in full screen resized it.
    ASSERT_EQ(fullScreen->GetWindowSize(width, height), 0);
    EXPECT_EQ(static_cast<uint32_t>(width), screenWidth);
    EXPECT_EQ(static_cast<uint32_t>(height), screenHeight);
    // Without this, two sizes of zero would pass as equal.
    EXPECT_GT(screenWidth, 0u);
}

} // namespace
} // namespace ztav
