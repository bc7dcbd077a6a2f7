#include "media_engine/ztav/video_engine/video_engine.h"

#include "media_engine/ztav/video_engine/video_engine_capturer.h"
#include "tests/support/files.h"
#include "tests/support/media_probes.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <mutex>
#include <vector>

namespace ztav {
namespace {

using test_support::waitUntil;

constexpr int kWidth = 128;
constexpr int kHeight = 72;

/// Planes of a picture whose left half is red and right half green, with rows padded beyond the width.
struct SplitPicture
{
    static constexpr int kPadding = 16;

    SplitPicture()
    {
        const int chromaWidth = kWidth / 2;
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x)
                y[static_cast<size_t>(row * yPitch + x)] = x < kWidth / 2 ? 82 : 145;
        }
        for (int row = 0; row < kHeight / 2; ++row) {
            for (int x = 0; x < chromaWidth; ++x) {
                u[static_cast<size_t>(row * chromaPitch + x)] = x < chromaWidth / 2 ? 90 : 54;
                v[static_cast<size_t>(row * chromaPitch + x)] = x < chromaWidth / 2 ? 240 : 34;
            }
        }
    }

    VideoFrameI420 Frame() const
    {
        VideoFrameI420 frame;
        frame.yPlane = y.data();
        frame.uPlane = u.data();
        frame.vPlane = v.data();
        frame.yPitch = yPitch;
        frame.uPitch = frame.vPitch = chromaPitch;
        frame.width = kWidth;
        frame.height = kHeight;
        return frame;
    }

    const int yPitch = kWidth + kPadding;
    const int chromaPitch = kWidth / 2 + kPadding;
    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(static_cast<size_t>(yPitch * kHeight), 255);
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(static_cast<size_t>(chromaPitch * kHeight / 2), 255);
    std::vector<std::uint8_t> v = std::vector<std::uint8_t>(static_cast<size_t>(chromaPitch * kHeight / 2), 255);
};

/// Keeps the last ARGB picture.
struct Screen : ExternalRenderer
{
    int FrameSizeChange(int, int, int) override { return 0; }
    int DeliverFrame(std::uint8_t* buffer, int length, std::uint32_t, std::int64_t, std::int64_t, void*) override
    {
        const std::lock_guard lock(mutex);
        last.assign(buffer, buffer + length);
        ++frames;
        return 0;
    }
    bool IsTextureSupported() override { return false; }
    bool GetWindowSize(int&, int&) override { return false; }

    /// 'r', 'g' or '?' at a pixel of the 128 x 72 picture.
    char At(int x, int y)
    {
        const std::lock_guard lock(mutex);
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        if (last.size() < at + 4)
            return '?';
        const int blue = last[at];
        const int green = last[at + 1];
        const int red = last[at + 2];
        return red > 200 && green < 60 && blue < 60 ? 'r' : green > 100 && red < 60 && blue < 60 ? 'g' : '?';
    }

    std::mutex mutex;
    std::vector<std::uint8_t> last;
    std::atomic<int> frames{0};
};

class VideoEngineCaptureTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (auto release : {base->Release(), capture->Release(), render->Release(), file->Release()})
            (void)release;
        EXPECT_TRUE(VideoEngine::Delete(engine));
    }

    VideoEngine* engine = VideoEngine::Create();
    VideoEngineBase* base = VideoEngineBase::GetInterface(engine);
    VideoEngineCapture* capture = VideoEngineCapture::GetInterface(engine);
    VideoEngineRender* render = VideoEngineRender::GetInterface(engine);
    VideoEngineFile* file = VideoEngineFile::GetInterface(engine);
};

TEST_F(VideoEngineCaptureTest, PushedPlanesReachARendererAndTheRecorderEachUnchangedByTheOther)
{
    int id = 0;
    VideoEngineExternalCapture* external = nullptr;
    ASSERT_EQ(capture->AllocateExternalCaptureDevice(id, external), 0);
    Screen screen;
    ASSERT_EQ(render->AddRenderer(id, RawVideoType::ARGB, &screen), 0);
    // The preview shows the picture mirrored; the recording must not.
    ASSERT_EQ(render->MirrorRenderStream(id, true, false, true), 0);
    ASSERT_EQ(render->StartRender(id), 0);
    AudioCodecInfo audio;
    audio.SetName("MP3");
    audio.plfreq = 44100;
    audio.channels = 2;
    VideoCodec video;
    video.width = kWidth;
    video.height = kHeight;
    video.maxFramerate = 30;
    const auto movie = test_support::scratchDir() / "pushed.mp4";
    ASSERT_EQ(file->StartRecordingVideo(id, movie.c_str(), audio, false, video), 0);

    const SplitPicture picture;
    VideoFrameI420 broken = picture.Frame();
    broken.yPlane = nullptr;
    EXPECT_EQ(external->IncomingFrameI420(broken), -1);
    ASSERT_TRUE(waitUntil([&] {
        EXPECT_EQ(external->IncomingFrameI420(picture.Frame()), 0);
        return file->RecordingDuration(id) >= 1000 && screen.frames > 0;
    }));
    EXPECT_EQ(screen.At(10, 36), 'g');
    EXPECT_EQ(screen.At(118, 36), 'r');
    ASSERT_EQ(file->StopRecordingVideo(id), 0);
    EXPECT_EQ(test_support::colorAt(movie, 500, 10, 36), 'r');
    EXPECT_EQ(test_support::colorAt(movie, 500, 118, 36), 'g');

    // A frame handed over whole comes out with its times cleared.
    I420VideoFrame whole;
    ASSERT_EQ(whole.CreateEmptyFrame(kWidth, kHeight), 0);
    whole.set_render_time_ms(1234);
    whole.set_timestamp(99);
    const int shown = screen.frames;
    ASSERT_TRUE(waitUntil([&] {
        external->SwapFrame(whole);
        whole.set_render_time_ms(0);
        return screen.frames > shown;
    }));
    EXPECT_EQ(whole.render_time_ms(), 0);
    EXPECT_EQ(whole.timestamp(), 0u);
    EXPECT_EQ(render->RemoveRenderer(id), 0);
    EXPECT_EQ(capture->ReleaseCaptureDevice(id), 0);
}

/// Keeps what a device delivers: the render times of its frames, its encoded pictures and the delay it announced.
struct Sink : VideoEngineFrameCallback
{
    void DeliverFrame(int, I420VideoFrame& frame) override
    {
        const std::lock_guard lock(mutex);
        renderTimes.push_back(frame.render_time_ms());
    }
    void DeliverEncodedFrame(int, const EncodedImage& image) override
    {
        const std::lock_guard lock(mutex);
        images.emplace_back(image.buffer, image.buffer + image.length);
    }
    void DelayChanged(int, int delayMs) override { delay = delayMs; }
    void ProviderDestroyed(int) override {}

    std::vector<std::int64_t> times()
    {
        const std::lock_guard lock(mutex);
        return renderTimes;
    }
    std::vector<std::vector<std::uint8_t>> encoded()
    {
        const std::lock_guard lock(mutex);
        return images;
    }

    std::mutex mutex;
    std::vector<std::int64_t> renderTimes;
    std::vector<std::vector<std::uint8_t>> images;
    std::atomic<int> delay{0};
};

TEST(VideoEngineCapturer, HandsPicturesThatTheCameraEncodedToItsConsumers)
{
    Sink sink;
    VideoCaptureExternal* external = nullptr;
    VideoCaptureModule* module = VideoCaptureFactory::Create(3, external);
    auto capturer = VideoEngineCapturer::CreateForModule(-100, *module);
    ASSERT_EQ(capturer->RegisterFrameCallback(sink), 0);
    EXPECT_EQ(capturer->RegisterFrameCallback(sink), -1);
    const std::vector<std::uint8_t> nal{0, 0, 0, 1, 0x65, 0x88, 0x84, 0x21};
    VideoCaptureCapability h264;
    h264.width = 640;
    h264.height = 360;
    h264.codecType = VideoCaptureCapability::kH264Codec;
    ASSERT_EQ(external->IncomingFrame(nal.data(), static_cast<int>(nal.size()), h264, 0, true), 0);
    ASSERT_TRUE(waitUntil([&] { return !sink.encoded().empty(); }));
    EXPECT_EQ(sink.encoded().front(), nal);
    EXPECT_TRUE(sink.times().empty());
}

TEST(VideoEngineCapturer, AFrameIsTimedWhenItWasTakenBeforeTheCaptureDelay)
{
    Sink sink;
    VideoCaptureExternal* external = nullptr;
    VideoCaptureModule* module = VideoCaptureFactory::Create(3, external);
    auto capturer = VideoEngineCapturer::CreateForModule(-100, *module);
    ASSERT_EQ(capturer->RegisterFrameCallback(sink), 0);
    I420VideoFrame frame;
    ASSERT_EQ(frame.CreateEmptyFrame(kWidth, kHeight), 0);
    constexpr std::int64_t kTakenMs = 1'000'000;
    ASSERT_EQ(external->IncomingFrameI420(frame, kTakenMs), 0);
    ASSERT_TRUE(waitUntil([&] { return sink.times().size() == 1; }));

    ASSERT_EQ(capturer->SetCaptureDelay(40), 0);
    ASSERT_EQ(external->IncomingFrameI420(frame, kTakenMs + 100), 0);
    ASSERT_TRUE(waitUntil([&] { return sink.times().size() == 2; }));
    const std::vector<std::int64_t> times = sink.times();
    EXPECT_EQ(times[1] - times[0], 100 - 40);
    EXPECT_EQ(sink.delay, 40);
}

TEST_F(VideoEngineCaptureTest, QueriesThatThePlatformCannotAnswer)
{
    int degrees = 7;
    EXPECT_EQ(capture->GetOrientation("/dev/video0", degrees), -1);
    EXPECT_EQ(base->LastError(), 12310);
    CaptureCapability capability;
    EXPECT_EQ(capture->GetCaptureCapability("/dev/video0", 11, 0, capability), -1);
    EXPECT_EQ(base->LastError(), 12311);
    EXPECT_EQ(capture->ShowCaptureSettingsDialogBox("/dev/video0", 11, "Camera"), -1);
    EXPECT_EQ(base->LastError(), 12311);
}

} // namespace
} // namespace ztav
