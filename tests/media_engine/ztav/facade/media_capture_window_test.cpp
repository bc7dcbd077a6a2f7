#include "media_engine/ztav/include/media_capture.h"
#include "media_engine/ztav/include/media_engine.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/stand_in_camera.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <fstream>

// After the engine's headers, whose names Xlib's macros would break.
#include "tests/support/x11_window.h"

namespace ztav {
namespace {

using test_support::waitUntil;

TEST(MediaCaptureWindow, ShowsTheCameraInAWindowWithItsStartImage)
{
    test_support::X11Window window(0, 0, 160, 90);
    ASSERT_TRUE(window.open());
    const auto scratch = test_support::scratchDir();
    VideoCaptureFactory::Replace(std::make_shared<test_support::StandInCamera>(test_support::makeRawClip(
        scratch / "camera.nv12", "color=c=red:s=640x360:r=30", 640, 360, RawVideoType::NV12, 32)));
    const auto jpeg = scratch / "start.jpg";
    ASSERT_EQ(test_support::runCommand({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=blue:s=64x36",
                                        "-frames:v", "1", jpeg.string()})
                  .exitCode,
              0);
    const auto corrupt = scratch / "corrupt.jpg";
    // Begins like a JPEG and then breaks off into text, so the decoder has to notice. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk.
    std::ofstream(corrupt, std::ios::binary) << "\xFF\xD8 nothing more";

    MediaEngine* engine = MediaEngine::Create();
    MediaCapture* capture = nullptr;
    ASSERT_EQ(engine->GetCapture(&capture), 0);
    ASSERT_EQ(capture->Init(), 0);
    ASSERT_EQ(capture->StartVideoCapture(640, 360), 0);
    // Before a renderer there is nothing to show it on.
    EXPECT_EQ(capture->SetVideoPreviewJPG(jpeg.c_str()), -1);
    ASSERT_EQ(capture->AddVideoRenderer(1, window.handle(), 0, 0, 0, 1, 1), 0);
    // A refused image does not spoil the renderer: the good one is accepted right after it.
    EXPECT_EQ(capture->SetVideoPreviewJPG(corrupt.c_str()), -1);
    EXPECT_EQ(capture->SetVideoPreviewJPG(jpeg.c_str()), 0);
    // The middle of the 160 x 90 window. Waiting for red shows that the camera's picture takes
    // over from the blue start image.
    EXPECT_TRUE(waitUntil([&] { return window.Colour(80, 45) == 'r'; })) << std::hex << window.Pixel(80, 45);
    window.Screenshot("camera_in_a_window");
    EXPECT_EQ(capture->RemoveVideoRenderer(1), 0);
    EXPECT_EQ(capture->StopVideoCapture(), 0);
    capture->Terminate();
    capture->Release();
    MediaEngine::Delete(engine);
    VideoCaptureFactory::Replace(nullptr);
}

} // namespace
} // namespace ztav
