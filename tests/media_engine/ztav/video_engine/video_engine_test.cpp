#include "media_engine/ztav/video_engine/video_engine.h"

#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "tests/support/stand_in_camera.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <mutex>

namespace ztav {
namespace {

using test_support::RawClip;
using test_support::StandInCamera;

/// An ARGB picture as the engine hands it over.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> argb;

    /// Blue, green, red at a pixel.
    std::array<int, 3> At(int x, int y) const
    {
        // Rows follow each other without padding, four bytes to a pixel. In a picture 1280 wide,
        // (2, 1) starts at (1280 + 2) * 4 = 5128. The coordinates are not checked, so they have to
        // lie inside the picture.
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {argb[at], argb[at + 1], argb[at + 2]};
    }
};

// Keeps the latest frame for the test to look at. The size arrives by FrameSizeChange and is
// joined to the pixels in DeliverFrame, so it has to be announced before the first frame, or that
// picture would be stored as 0 x 0.
struct Screen : ExternalRenderer
{
    int FrameSizeChange(int width, int height, int) override
    {
        const std::lock_guard lock(mutex);
        size = {width, height};
        return 0;
    }
    int DeliverFrame(std::uint8_t* buffer, int length, std::uint32_t, std::int64_t, std::int64_t, void*) override
    {
        const std::lock_guard lock(mutex);
        // The pixels are copied under the lock, so the stored picture stays whole whatever happens
        // to the buffer after the call.
        last = {size.first, size.second, std::vector<std::uint8_t>(buffer, buffer + length)};
        // Counted after the picture is stored, so a test that has seen the count rise finds a
        // picture in last. The counter is atomic because tests read it without the lock.
        ++frames;
        return 0;
    }
    bool IsTextureSupported() override { return false; }
    bool GetWindowSize(int&, int&) override { return false; }

    Picture picture()
    {
        const std::lock_guard lock(mutex);
        return last;
    }

    std::mutex mutex;
    std::pair<int, int> size;
    Picture last;
    std::atomic<int> frames{0};
};

/// Red in the middle 16:9 band of a 640 x 480 picture, green above and below it.
std::string Banded()
{
    // The green bands cover rows 0 to 59 and 420 to 479. That leaves 360 red rows, and 640 x 360
    // is exactly 16:9, so a centred crop removes all the green and no red.
    return "color=c=red:s=640x480:r=30,drawbox=y=0:w=640:h=60:c=green:t=fill,"
           "drawbox=y=420:w=640:h=60:c=green:t=fill";
}

bool IsRed(const std::array<int, 3>& bgr)
{
    // Limits are used instead of exact values because the trip through YUV and back does not
    // return pure red exactly.
    return bgr[2] > 200 && bgr[1] < 60 && bgr[0] < 60;
}

class VideoEngineTest : public testing::Test
{
protected:
    // Swaps the empty camera for one with a clip. The engine exists by then, so this works because
    // the factory is consulted when devices are listed or allocated; call it before Allocate.
    void Install(RawClip clip)
    {
        camera = std::make_shared<StandInCamera>(std::move(clip));
        VideoCaptureFactory::Replace(camera);
    }

    // The factory is reset last, so that the camera stays in place until the engine that uses it
    // has been deleted.
    void TearDown() override
    {
        for (auto release : {base->Release(), capture->Release(), render->Release()})
            (void)release;
        EXPECT_TRUE(VideoEngine::Delete(engine));
        VideoCaptureFactory::Replace(nullptr);
    }

    int Allocate()
    {
        int id = 0;
        EXPECT_EQ(capture->AllocateCaptureDevice(StandInCamera::kUniqueId, 128, id), 0);
        return id;
    }

    std::shared_ptr<StandInCamera> camera = [] {
        auto none = std::make_shared<StandInCamera>();
        VideoCaptureFactory::Replace(none);
        return none;
    }();
    VideoEngine* engine = VideoEngine::Create();
    VideoEngineBase* base = VideoEngineBase::GetInterface(engine);
    VideoEngineCapture* capture = VideoEngineCapture::GetInterface(engine);
    VideoEngineRender* render = VideoEngineRender::GetInterface(engine);
};

struct ClipCase
{
    const char* name;
    RawVideoType type;
    // Passed on to the clip maker. Above 0, the clip carries an extra blue area beside the
    // picture, which the preview must leave out.
    int padding;
};

class CameraPreview : public VideoEngineTest, public testing::WithParamInterface<ClipCase>
{
};

TEST_P(CameraPreview, ShowsTheCentred16By9BandAtTheRequestedSize)
{
    const ClipCase& clip = GetParam();
    Install(test_support::makeRawClip(test_support::scratchDir() / "camera.raw", Banded(), 640, 480, clip.type,
                                      clip.padding));
    ASSERT_EQ(capture->NumberOfCaptureDevices(), 1);
    char name[64]{};
    char uniqueId[128]{};
    ASSERT_EQ(capture->GetCaptureDevice(0, name, sizeof name, uniqueId, sizeof uniqueId), 0);
    EXPECT_STREQ(name, StandInCamera::kName);
    // Valid indices run from 0 to the number of devices less one, so 1 is already out of range
    // with a single camera.
    EXPECT_EQ(capture->GetCaptureDevice(1, name, sizeof name, uniqueId, sizeof uniqueId), -1);

    const int id = Allocate();
    EXPECT_EQ(id, -100);
    Screen screen;
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    // The renderer is attached and running before the capture starts, so the camera's first frames
    // already have somewhere to go.
    ASSERT_EQ(render->StartRender(id), 0);
    CaptureCapability wanted;
    // The request is larger than the clip: the engine has to cut 640 x 480 down to 640 x 360 and
    // then double it.
    wanted.width = 1280;
    wanted.height = 720;
    wanted.maxFPS = 20;
    ASSERT_EQ(capture->StartCapture(id, wanted), 0);
    // The answer is 0 for started and -1 for not started, so it must not be read as a bool.
    EXPECT_EQ(capture->IsCaptureStarted(id), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return screen.frames >= 5; }));

    // The points below sit in the centre and close to the corners and edges, where a wrong crop
    // shows first. Output row 2 comes from clip row 60 + 1 = 61, and row 717 from row 60 + 358 =
    // 418, both just inside the red band of rows 60 to 419.
    const Picture picture = screen.picture();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // The green bands are cut off and the blue padding never shows.
    for (const auto& [x, y] : {std::pair{640, 360}, {4, 4}, {1275, 4}, {4, 715}, {1275, 715}, {640, 2}, {640, 717}})
        EXPECT_TRUE(IsRed(picture.At(x, y))) << clip.name << " at " << x << ", " << y;

    EXPECT_EQ(capture->StopCapture(id), 0);
    EXPECT_EQ(capture->IsCaptureStarted(id), -1);
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, CameraPreview,
                         testing::Values(ClipCase{"NV12", RawVideoType::NV12, 0},
                                         ClipCase{"padded NV12", RawVideoType::NV12, 64},
                                         ClipCase{"padded YUYV", RawVideoType::YUY2, 32}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "padded NV12" becomes "padded_NV12".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(VideoEngineTest, CaptureIdsRunFromMinus100AndWholeIdsAreCompared)
{
    Install(test_support::makeRawClip(test_support::scratchDir() / "camera.raw", Banded(), 640, 480, RawVideoType::NV12,
                                      0, 30, 0.2));
    const int first = Allocate();
    EXPECT_EQ(first, -100);
    int again = 0;
    // A camera that is already allocated is not handed out a second time.
    EXPECT_EQ(capture->AllocateCaptureDevice(StandInCamera::kUniqueId, 128, again), -1);
    EXPECT_EQ(base->LastError(), 12306);
    // The first read has cleared the code. The expectError helper further down depends on this to
    // tie each code to its own call.
    EXPECT_EQ(base->LastError(), 0);
    // A shorter id is another camera, which does not exist.
    EXPECT_EQ(capture->AllocateCaptureDevice("/dev/video-stand", 128, again), -1);
    EXPECT_EQ(base->LastError(), 12301);

    std::vector<int> ids;
    VideoEngineExternalCapture* external = nullptr;
    // Ids -100 to -1 make 100 places. The camera holds -100, the 99 external devices take -99 to
    // -1, and the next request finds no room and leaves 12307.
    for (int i = 0; i < 99; ++i) {
        int id = 0;
        ASSERT_EQ(capture->AllocateExternalCaptureDevice(id, external), 0);
        ids.push_back(id);
    }
    EXPECT_EQ(ids.front(), -99);
    EXPECT_EQ(ids.back(), -1);
    int full = 0;
    EXPECT_EQ(capture->AllocateExternalCaptureDevice(full, external), -1);
    EXPECT_EQ(base->LastError(), 12307);
    ASSERT_EQ(capture->ReleaseCaptureDevice(first), 0);
    // Every other id is still taken, so the camera can only get -100 back. It is not released
    // here, and the teardown still expects Delete to succeed: an allocated device does not keep
    // the engine alive as an interface does.
    EXPECT_EQ(Allocate(), -100);
    for (int id : ids)
        EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(5), -1);
    EXPECT_EQ(base->LastError(), 12301);
}

TEST_F(VideoEngineTest, RefusedOperationsLeaveTheirCodes)
{
    Install(test_support::makeRawClip(test_support::scratchDir() / "camera.raw", Banded(), 640, 480, RawVideoType::NV12,
                                      0, 30, 0.2));
    const int id = Allocate();
    const auto expectError = [&](int result, int code) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(base->LastError(), code);
    };
    CaptureCapability capability;
    ASSERT_EQ(capture->StartCapture(id, capability), 0);
    expectError(capture->StartCapture(id, capability), 12305);
    EXPECT_EQ(capture->StopCapture(id), 0);
    // Stopping a stopped camera returns 0 but still leaves 12304, which is why it cannot go
    // through expectError, where -1 is demanded.
    EXPECT_EQ(capture->StopCapture(id), 0);
    EXPECT_EQ(base->LastError(), 12304);
    expectError(capture->StartCapture(-42, capability), 12301);
    expectError(capture->NumberOfCapabilities(StandInCamera::kUniqueId, 128), 12311);
    expectError(base->GetVersion(nullptr), 12005);
    // GetVersion takes no length, so the caller has to bring enough room. The text after "Build: "
    // is left open by the check.
    char version[1024]{};
    EXPECT_EQ(base->GetVersion(version), 0);
    EXPECT_THAT(version, testing::StartsWith("VideoEngine 38\nBuild: "));

    Screen screen;
    // Each refusal is provoked with the other arguments in order: first the type, then the id,
    // then a second renderer on an id that has one.
    expectError(render->AddRenderer(id, RawVideoType::IYUV, &screen), 12202);
    expectError(render->AddRenderer(-42, RawVideoType::ARGB, &screen), 12200);
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    expectError(render->AddRenderer(id, RawVideoType::ARGB, &screen), 12201);
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    expectError(render->RemoveRenderer(id), 12200);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);

    // Releasing more often than obtained is refused and counted.
    VideoEngineCapture* second = VideoEngineCapture::GetInterface(engine);
    // The fixture and this test each obtained the capture interface, so one Release leaves a count
    // of 1. With interfaces still held, Delete returns false and keeps the pointer, which the
    // teardown needs to delete the engine for good.
    EXPECT_EQ(second->Release(), 1);
    EXPECT_FALSE(VideoEngine::Delete(engine));
    EXPECT_NE(engine, nullptr);
}

TEST_F(VideoEngineTest, PushedFramesOfTheRightLengthReachTheRenderer)
{
    int id = 0;
    VideoEngineExternalCapture* external = nullptr;
    ASSERT_EQ(capture->AllocateExternalCaptureDevice(id, external), 0);
    Screen screen;
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    ASSERT_EQ(render->StartRender(id), 0);
    // A 320 x 180 picture of solid red in I420.
    std::vector<std::uint8_t> i420(320 * 180 * 3 / 2);
    // 81, 90 and 240 are Y, U and V of red in limited-range BT.601. The planes take 57600, 14400
    // and 14400 bytes, 86400 in all.
    std::fill(i420.begin(), i420.begin() + 320 * 180, 81);
    std::fill(i420.begin() + 320 * 180, i420.begin() + 320 * 180 * 5 / 4, 90);
    std::fill(i420.begin() + 320 * 180 * 5 / 4, i420.end(), 240);
    EXPECT_EQ(external->IncomingFrame(i420.data(), static_cast<int>(i420.size()) - 1, 320, 180, RawVideoType::I420),
              -1);
    // A missing buffer is refused even though the length given with it is right.
    EXPECT_EQ(external->IncomingFrame(nullptr, static_cast<int>(i420.size()), 320, 180, RawVideoType::I420), -1);
    // One pushed frame is not relied on to reach the renderer: the same one is offered up to three
    // times, with up to two seconds of waiting each, until the first delivery.
    for (int i = 0; i < 3 && screen.frames == 0; ++i) {
        ASSERT_EQ(external->IncomingFrame(i420.data(), static_cast<int>(i420.size()), 320, 180, RawVideoType::I420), 0);
        (void)test_support::waitUntil([&] { return screen.frames > 0; }, std::chrono::seconds(2));
    }
    ASSERT_GT(screen.frames, 0);
    const Picture picture = screen.picture();
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 180);
    EXPECT_TRUE(IsRed(picture.At(160, 90)));
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
}

TEST_F(VideoEngineTest, ReleasingACameraWithItsRendererStillAttachedEndsThePreview)
{
    Install(
        test_support::makeRawClip(test_support::scratchDir() / "camera.raw", Banded(), 640, 480, RawVideoType::NV12));
    const int id = Allocate();
    Screen screen;
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    ASSERT_EQ(render->StartRender(id), 0);
    ASSERT_EQ(capture->StartCapture(id, {640, 360, 30}), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return screen.frames >= 2; }));
    // Neither StopCapture nor RemoveRenderer came before this, so the release alone has to end the
    // capture and detach the renderer. Had the renderer stayed, AddRenderer below would be refused
    // as a duplicate.
    ASSERT_EQ(capture->ReleaseCaptureDevice(id), 0);
    const int shown = screen.frames;
    // The id is free again, and so is its renderer's place.
    EXPECT_EQ(Allocate(), id);
    EXPECT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
    // One extra frame is allowed for, as a delivery may have been under way when the count was
    // taken.
    EXPECT_LE(screen.frames, shown + 1);
}

TEST_F(VideoEngineTest, OneRecordingAtATimeAndAFailedStartLeavesNothing)
{
    Install(
        test_support::makeRawClip(test_support::scratchDir() / "camera.raw", Banded(), 640, 480, RawVideoType::NV12));
    // This interface is not one of the fixture's, so the test has to release it itself; otherwise
    // the Delete in the teardown would fail.
    VideoEngineFile* file = VideoEngineFile::GetInterface(engine);
    AudioCodecInfo audio;
    audio.SetName("MP3");
    audio.plfreq = 44100;
    audio.channels = 2;
    VideoCodec video;
    video.width = 640;
    video.height = 360;
    video.maxFramerate = 30;
    // Asking before anything is recorded is harmless: the pause is refused, and the duration is 0
    // even for an id without a device.
    EXPECT_EQ(file->PauseRecording(), -1);
    EXPECT_FALSE(file->IsRecordingPaused());
    EXPECT_EQ(file->RecordingDuration(-100), 0);
    const auto path = test_support::scratchDir() / "camera.mp4";
    EXPECT_EQ(file->StartRecordingVideo(-100, path.c_str(), audio, false, video), -1);
    // The same code stands for an id without a device here and for a second recording below.
    EXPECT_EQ(base->LastError(), 12402);

    const int id = Allocate();
    ASSERT_EQ(capture->StartCapture(id, {640, 360, 30}), 0);
    // A file that cannot be written starts nothing, and the next start works.
    EXPECT_EQ(file->StartRecordingVideo(id, "/proc/none/camera.mp4", audio, false, video), -1);
    // Nothing can be created under /proc/none, whatever rights the test runs with. Had the failed
    // start left a recording behind, the next start would be refused.
    EXPECT_FALSE(file->IsRecordingVideo(id));
    ASSERT_EQ(file->StartRecordingVideo(id, path.c_str(), audio, false, video), 0);
    EXPECT_TRUE(file->IsRecordingVideo(id));
    EXPECT_EQ(file->StartRecordingVideo(id, path.c_str(), audio, false, video), -1);
    EXPECT_EQ(base->LastError(), 12402);
    // Waits for some recorded length, so that the file has content when its size is checked at the
    // end.
    ASSERT_TRUE(test_support::waitUntil([&] { return file->RecordingDuration(id) >= 500; }));
    // Stopping a device that is not the recorded one leaves the recording alone.
    int other = 0;
    VideoEngineExternalCapture* external = nullptr;
    ASSERT_EQ(capture->AllocateExternalCaptureDevice(other, external), 0);
    // Another allocated device is refused without a code, whereas the unknown id -42 below leaves
    // 12412.
    EXPECT_EQ(file->StopRecordingVideo(other), -1);
    EXPECT_EQ(base->LastError(), 0);
    EXPECT_TRUE(file->IsRecordingVideo(id));
    EXPECT_EQ(capture->ReleaseCaptureDevice(other), 0);
    EXPECT_EQ(file->StopRecordingVideo(id), 0);
    EXPECT_FALSE(file->IsRecordingVideo(id));
    EXPECT_EQ(file->StopRecordingVideo(-42), -1);
    EXPECT_EQ(base->LastError(), 12412);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
    EXPECT_EQ(file->Release(), 0);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

/// What a capture device's observer hears.
struct CaptureWatch : VideoEngineCaptureObserver
{
    void BrightnessAlarm(int captureId, Brightness brightness) override
    {
        const std::lock_guard lock(mutex);
        alarms.emplace_back(captureId, brightness);
    }
    // Keeps the last reported rate alone, in an atomic, so this callback needs no lock; the alarms
    // go into vectors and do.
    void CapturedFrameRate(int, std::uint8_t frameRate) override { lastRate = frameRate; }
    void NoPictureAlarm(int, NoPicture alarm) override
    {
        const std::lock_guard lock(mutex);
        noPicture.push_back(alarm);
    }
    std::vector<std::pair<int, Brightness>> all()
    {
        const std::lock_guard lock(mutex);
        return alarms;
    }
    std::vector<NoPicture> noPictureAlarms()
    {
        const std::lock_guard lock(mutex);
        return noPicture;
    }

    std::mutex mutex;
    std::vector<std::pair<int, Brightness>> alarms;
    std::vector<NoPicture> noPicture;
    // -1 stands for no report yet, so the wait for a rate of at least 20 cannot pass on the
    // starting value.
    std::atomic<int> lastRate{-1};
};

TEST_F(VideoEngineTest, ADarkStreamRaisesOneBrightnessAlarmAndAStoppedOneANoPictureAlarm)
{
    Install(test_support::makeRawClip(test_support::scratchDir() / "dark.raw", "color=c=0x080808:s=640x480:r=30", 640,
                                      480, RawVideoType::NV12));
    const int id = Allocate();
    CaptureWatch watch;
    // Switching off an alarm that is not on is refused, and so are removing an observer that was
    // never set and setting a second one. Each leaves its own code.
    EXPECT_EQ(capture->EnableBrightnessAlarm(id, false), -1);
    EXPECT_EQ(base->LastError(), 12310);
    ASSERT_EQ(capture->EnableBrightnessAlarm(id, true), 0);
    EXPECT_EQ(capture->DeregisterObserver(id), -1);
    EXPECT_EQ(base->LastError(), 12309);
    ASSERT_EQ(capture->RegisterObserver(id, watch), 0);
    EXPECT_EQ(capture->RegisterObserver(id, watch), -1);
    EXPECT_EQ(base->LastError(), 12308);
    ASSERT_EQ(capture->StartCapture(id, {640, 360, 30}), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return !watch.all().empty(); }));
    const int delivered = camera->delivered();
    // At least 15 more dark frames, half a second at 30 a second, go by after the first alarm. An
    // alarm repeated for each dark frame would then show up as further entries.
    ASSERT_TRUE(test_support::waitUntil([&] { return camera->delivered() >= delivered + 15; }));
    EXPECT_THAT(watch.all(), testing::ElementsAre(std::pair{id, VideoEngineCaptureObserver::Brightness::Dark}));
    // The camera's rate is reported, and when it stops, that no pictures come.
    ASSERT_TRUE(test_support::waitUntil([&] { return watch.lastRate >= 20; }));
    // The clip runs at 30 frames a second; 20 to 36 leaves room for the measured rate to waver.
    EXPECT_LE(watch.lastRate, 36);
    EXPECT_TRUE(watch.noPictureAlarms().empty());
    ASSERT_EQ(capture->StopCapture(id), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return !watch.noPictureAlarms().empty(); }));
    EXPECT_THAT(watch.noPictureAlarms(), testing::ElementsAre(VideoEngineCaptureObserver::NoPicture::Raised));
    // The watch lives on this test's stack while the engine lives on until the teardown, so it is
    // taken out before the test ends.
    EXPECT_EQ(capture->DeregisterObserver(id), 0);
    EXPECT_EQ(capture->EnableBrightnessAlarm(id, false), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
}

TEST_F(VideoEngineTest, WithoutACameraNothingIsListed)
{
    VideoCaptureFactory::Replace(nullptr);
    VideoEngine* plain = VideoEngine::Create();
    VideoEngineCapture* v4l2 = VideoEngineCapture::GetInterface(plain);
    char name[64]{};
    char uniqueId[128]{};
    // This machine has no capture device node.
    EXPECT_EQ(v4l2->NumberOfCaptureDevices(), 0);
    EXPECT_EQ(v4l2->GetCaptureDevice(0, name, sizeof name, uniqueId, sizeof uniqueId), -1);
    int id = 0;
    EXPECT_EQ(v4l2->AllocateCaptureDevice("/dev/video0", 128, id), -1);
    EXPECT_EQ(v4l2->Release(), 0);
    EXPECT_TRUE(VideoEngine::Delete(plain));
}

} // namespace
} // namespace ztav
