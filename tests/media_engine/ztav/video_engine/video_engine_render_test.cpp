/*
 * Drives a video engine through its public interfaces and checks what its renderers show and what
 * they refuse, both in an X11 window read back pixel by pixel and through a render module or
 * renderer of the caller's. The fixture makes one engine with its base, capture and render
 * interfaces, and the tests allocate external capture devices whose ids serve as render ids.
 * Renderers are attached to those ids, removed again, and the devices released before the teardown
 * gives up the interfaces and then the engine.
 */
#include "media_engine/ztav/video_engine/video_engine.h"

#include "media_engine/ztav/modules/video_render/video_render.h"

#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

// After the engine's headers, whose names Xlib's macros would break.
#include "tests/support/x11_window.h"

namespace ztav {
namespace {

using test_support::waitUntil;
using test_support::X11Window;

using test_support::kGreen;
using test_support::kRed;
using test_support::kWhite;
using test_support::Yuv;

/// A solid I420 picture, tightly packed.
std::vector<std::uint8_t> Solid(Yuv colour, int width, int height)
{
    // I420 holds a full Y plane, then U and V planes of a quarter of its size each. For 64 x 36,
    // luma is 2304 and each chroma plane 576, so the buffer has 3456 bytes. Both sides need to be
    // even for luma / 4 to be the size of a chroma plane.
    const size_t luma = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<std::uint8_t> bytes(luma + 2 * (luma / 4), colour.y);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(luma),
              bytes.begin() + static_cast<std::ptrdiff_t>(luma + luma / 4), colour.u);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(luma + luma / 4), bytes.end(), colour.v);
    return bytes;
}

// The picture points into bytes instead of owning a copy, so the vector has to outlive the use of
// the picture; a temporary one would leave data dangling.
VideoEnginePicture PictureOf(const std::vector<std::uint8_t>& bytes, int width, int height)
{
    VideoEnginePicture picture;
    picture.data = bytes.data();
    picture.size = static_cast<std::uint32_t>(bytes.size());
    picture.width = static_cast<std::uint32_t>(width);
    picture.height = static_cast<std::uint32_t>(height);
    return picture;
}

class VideoEngineRenderTest : public testing::Test
{
protected:
    // The interfaces go before the engine, because VideoEngine::Delete returns false while one is
    // still held. The counts that Release returns are dropped; the check on Delete is what shows
    // that they balanced.
    void TearDown() override
    {
        for (auto release : {base->Release(), capture->Release(), render->Release()})
            (void)release;
        EXPECT_TRUE(VideoEngine::Delete(engine));
    }

    // EXPECT is used since ASSERT cannot stand in a function that returns a value, so a failed
    // allocation marks the test but does not end it.
    int AllocateExternal(VideoEngineExternalCapture*& external)
    {
        int id = 0;
        EXPECT_EQ(capture->AllocateExternalCaptureDevice(id, external), 0);
        return id;
    }

    // Members are initialised in the order of their declaration, so engine has to stay above the
    // interfaces obtained from it.
    VideoEngine* engine = VideoEngine::Create();
    VideoEngineBase* base = VideoEngineBase::GetInterface(engine);
    VideoEngineCapture* capture = VideoEngineCapture::GetInterface(engine);
    VideoEngineRender* render = VideoEngineRender::GetInterface(engine);
};

TEST_F(VideoEngineRenderTest, AWindowShowsTwoCamerasInTheirZOrderWithStartAndTimeoutImages)
{
    X11Window window(10, 20, 320, 240);
    ASSERT_TRUE(window.open());
    const auto jpeg = test_support::scratchDir() / "blue.jpg";
    ASSERT_EQ(test_support::runCommand({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=blue:s=64x48",
                                        "-frames:v", "1", jpeg.string()})
                  .exitCode,
              0);
    VideoEngineExternalCapture* belowCamera = nullptr;
    VideoEngineExternalCapture* aboveCamera = nullptr;
    const int below = AllocateExternal(belowCamera);
    const int above = AllocateExternal(aboveCamera);

    // The whole window below, and its lower right quarter on top of it.
    ASSERT_EQ(render->AddRenderer(below, window.handle(), 1, 0, 0, 1, 1), 0);
    // The last four arguments are left, top, right and bottom as fractions of the window. Here
    // they cover x from 160 to 320 and y from 120 to 240, and z order 0 lies in front of 1.
    ASSERT_EQ(render->AddRenderer(above, window.handle(), 0, 0.5f, 0.5f, 1, 1), 0);
    // An id takes one renderer at a time, so another z order and area do not help.
    EXPECT_EQ(render->AddRenderer(above, window.handle(), 2, 0, 0, 1, 1), -1);
    EXPECT_EQ(base->LastError(), 12201);
    ASSERT_EQ(render->SetRenderStartImage(below, jpeg.c_str()), 0);
    const auto green = Solid(kGreen, 64, 36);
    const auto red = Solid(kRed, 64, 36);
    ASSERT_EQ(render->SetRenderStartImage(above, PictureOf(green, 64, 36)), 0);
    ASSERT_EQ(render->SetRenderTimeoutImage(above, PictureOf(red, 64, 36), 300), 0);
    ASSERT_EQ(render->StartRender(below), 0);
    ASSERT_EQ(render->StartRender(above), 0);
    // No frame has been pushed yet, so both colours come from start images: (80, 60) lies outside
    // the upper renderer, (240, 180) in its middle.
    EXPECT_TRUE(waitUntil([&] { return window.Colour(80, 60) == 'b' && window.Colour(240, 180) == 'g'; }))
        << std::hex << window.Pixel(80, 60) << " " << window.Pixel(240, 180);
    EXPECT_EQ(window.Colour(100, 200), 'b');
    window.Screenshot("camera_window_start_images");

    // The upper camera's pictures show until they stop; then its timeout image does.
    const auto white = Solid(kWhite, 64, 36);
    // The frame is pushed again at each poll until white is seen. After that no more come, which
    // lets the timeout of the next wait run out.
    EXPECT_TRUE(waitUntil([&] {
        aboveCamera->IncomingFrame(white.data(), static_cast<int>(white.size()), 64, 36, RawVideoType::I420);
        return window.Colour(240, 180) == 'w';
    }));
    window.Screenshot("camera_window_frames");
    EXPECT_TRUE(waitUntil([&] { return window.Colour(240, 180) == 'r'; })) << std::hex << window.Pixel(240, 180);
    EXPECT_EQ(window.Colour(80, 60), 'b');
    window.Screenshot("camera_window_timeout_image");

    EXPECT_EQ(render->RemoveAllRenderers(), 0);
    EXPECT_EQ(render->StartRender(below), -1);
    EXPECT_EQ(base->LastError(), 12200);
    EXPECT_EQ(capture->ReleaseCaptureDevice(below), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(above), 0);
}

TEST_F(VideoEngineRenderTest, AModuleOfTheCallersDrawsTheRenderersOfItsWindow)
{
    X11Window window(0, 0, 64, 64);
    ASSERT_TRUE(window.open());
    auto module = VideoRender::CreateVideoRender(5, window.handle(), false);
    // The window handle joins a module to its renderers. The second module differs in its first
    // argument but names the same window, and is refused.
    ASSERT_EQ(render->RegisterVideoRenderModule(*module), 0);
    auto sameWindow = VideoRender::CreateVideoRender(6, window.handle(), false);
    EXPECT_EQ(render->RegisterVideoRenderModule(*sameWindow), -1);
    EXPECT_EQ(base->LastError(), 12203);

    VideoEngineExternalCapture* first = nullptr;
    VideoEngineExternalCapture* second = nullptr;
    const int left = AllocateExternal(first);
    const int right = AllocateExternal(second);
    ASSERT_EQ(render->AddRenderer(left, window.handle(), 0, 0, 0, 0.5f, 1), 0);
    ASSERT_EQ(render->AddRenderer(right, window.handle(), 0, 0.5f, 0, 1, 1), 0);
    EXPECT_EQ(module->IncomingStreamCount(), 2u);
    // A module cannot go while renderers still feed it; once they are removed, it goes once, and a
    // second attempt finds nothing to deregister.
    EXPECT_EQ(render->DeRegisterVideoRenderModule(*module), -1);
    EXPECT_EQ(base->LastError(), 12203);
    EXPECT_EQ(render->RemoveAllRenderers(), 0);
    EXPECT_EQ(module->IncomingStreamCount(), 0u);
    EXPECT_EQ(render->DeRegisterVideoRenderModule(*module), 0);
    EXPECT_EQ(render->DeRegisterVideoRenderModule(*module), -1);
    EXPECT_EQ(capture->ReleaseCaptureDevice(left), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(right), 0);
}

TEST_F(VideoEngineRenderTest, BadImagesAreRefusedWithTheirCodes)
{
    VideoEngineExternalCapture* external = nullptr;
    const int id = AllocateExternal(external);
    const auto green = Solid(kGreen, 64, 36);
    const auto corrupt = test_support::scratchDir() / "corrupt.jpg";
    std::ofstream(corrupt, std::ios::binary) << "\xFF\xD8\xFF\xE0 not a picture at all";
    // Reading LastError also clears it, so a code left by an earlier call cannot satisfy a later
    // check.
    const auto expectError = [&](int result, int code) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(base->LastError(), code);
    };

    // Without a renderer.
    expectError(render->SetRenderStartImage(id, corrupt.c_str()), 12412);
    // The missing renderer is found before the image is read: the corrupt file gives 12412 here,
    // but 12413 once a renderer is attached.
    expectError(render->SetRenderTimeoutImage(id, PictureOf(green, 64, 36), 500), 12415);

    struct Sink : ExternalRenderer
    {
        int FrameSizeChange(int, int, int) override { return 0; }
        int DeliverFrame(std::uint8_t*, int, std::uint32_t, std::int64_t, std::int64_t, void*) override { return 0; }
        bool IsTextureSupported() override { return false; }
        bool GetWindowSize(int&, int&) override { return false; }
    } sink;
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &sink), 0);
    expectError(render->SetRenderStartImage(id, corrupt.c_str()), 12413);
    expectError(render->SetRenderStartImage(id, (test_support::scratchDir() / "none.jpg").c_str()), 12413);
    VideoEnginePicture argb = PictureOf(green, 64, 36);
    argb.type = 5;
    expectError(render->SetRenderStartImage(id, argb), 12401);
    expectError(render->SetRemoteRenderStartImage(argb), 12401);
    VideoEnginePicture shortPicture = PictureOf(green, 64, 36);
    // With 3455 bytes instead of the 3456 that 64 x 36 needs, one missing byte is enough for the
    // refusal.
    shortPicture.size -= 1;
    expectError(render->SetRenderStartImage(id, shortPicture), 12414);
    // Timeouts out of range are brought into it.
    EXPECT_EQ(render->SetRenderTimeoutImage(id, PictureOf(green, 64, 36), 10), 0);
    EXPECT_EQ(render->SetRenderTimeoutImage(id, PictureOf(green, 64, 36), 200000), 0);
    EXPECT_EQ(render->SetRemoteRenderTimeoutImage(PictureOf(green, 64, 36), 500), 0);

    // Render ids are capture ids, and only the types that can be converted are taken.
    EXPECT_EQ(render->AddRenderer(5, RawVideoType::ARGB, &sink), -1);
    EXPECT_EQ(base->LastError(), 0);
    // This id already has a renderer, yet the code is 12202 and not 12201: the type is checked
    // before the duplicate.
    expectError(render->AddRenderer(id, RawVideoType::MJPEG, &sink), 12202);
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
}

} // namespace
} // namespace ztav
