/*
 * Checks two parts of video capture without a camera: the choice among a device's formats, and
 * what a capture module reports to its listeners. For the first, ListedFormats supplies a fixed
 * list and the test compares the index chosen. For the second, the fixture creates a module
 * together with its external input, pushes pictures through that input, calls Process by hand in
 * place of a process thread, and reads what Listener recorded.
 */
#include "media_engine/ztav/modules/video_capture/device_info_impl.h"
#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ztav {
namespace {

VideoCaptureCapability Format(int width, int height, int fps, RawVideoType type = RawVideoType::YUY2,
                              int codec = VideoCaptureCapability::kRawCodec)
{
    VideoCaptureCapability capability;
    capability.width = width;
    capability.height = height;
    capability.maxFPS = fps;
    capability.rawType = type;
    capability.codecType = codec;
    return capability;
}

// Replaces the device query with a given list. The matching under test is inherited from
// DeviceInfoImpl, and the index it returns is a position in this list.
class ListedFormats final : public DeviceInfoImpl
{
public:
    explicit ListedFormats(std::vector<VideoCaptureCapability> formats)
        : DeviceInfoImpl(0)
        , m_formats(std::move(formats))
    {}

    std::uint32_t NumberOfDevices() override { return 1; }
    std::int32_t GetDeviceName(std::uint32_t, char*, std::uint32_t, char*, std::uint32_t, char*, std::uint32_t) override
    {
        return 0;
    }

private:
    std::vector<VideoCaptureCapability> CreateCapabilityMap(const char*) override { return m_formats; }

    const std::vector<VideoCaptureCapability> m_formats;
};

struct MatchCase
{
    const char* name;
    std::vector<VideoCaptureCapability> formats;
    VideoCaptureCapability requested;
    // Index into formats, or -1 when nothing may be chosen; resulting is then not examined.
    int expected;
};

TEST(VideoCaptureDeviceInfo, PicksTheNearestFormatByHeightWidthRateAndType)
{
    // Order matters in these lists, since the answer is an index. For 960 x 540 the candidates are
    // 1920 x 1080, 1280 x 720 and 640 x 480: the last is too small, and 1280 x 720 is the smaller
    // of the two that cover the request, so 1 is expected.
    const MatchCase cases[] = {
        {"the exact size and rate",
         {Format(320, 240, 30), Format(640, 480, 15), Format(640, 480, 30), Format(1280, 720, 30)},
         Format(640, 480, 30),
         2},
        {"larger than every format: the largest",
         {Format(640, 480, 30), Format(1280, 720, 30), Format(320, 240, 30)},
         Format(1920, 1080, 30),
         1},
        {"the smallest that covers the request",
         {Format(1920, 1080, 30), Format(1280, 720, 30), Format(640, 480, 30)},
         Format(960, 540, 30),
         1},
        {"a plain raw type over a compressed one of the same size",
         {Format(1280, 720, 30, RawVideoType::MJPEG), Format(1280, 720, 30, RawVideoType::YUY2)},
         Format(1280, 720, 20, RawVideoType::I420),
         1},
        {"the first of two plain types",
         {Format(640, 480, 30, RawVideoType::NV12), Format(640, 480, 30)},
         Format(640, 480, 30, RawVideoType::NV12),
         0},
        {"no format of the codec type", {Format(640, 480, 30, RawVideoType::I420, 1)}, Format(640, 480, 30), -1},
        {"no formats", {}, Format(640, 480, 30), -1},
    };
    for (const MatchCase& entry : cases) {
        ListedFormats info(entry.formats);
        VideoCaptureCapability resulting;
        EXPECT_EQ(info.GetBestMatchedCapability("/dev/video0", entry.requested, resulting), entry.expected)
            << entry.name;
        if (entry.expected >= 0) {
            EXPECT_EQ(resulting.height, entry.formats[static_cast<size_t>(entry.expected)].height) << entry.name;
        }
    }
    ListedFormats info({Format(640, 480, 30)});
    VideoCaptureCapability resulting;
    // A null device name gives -1 even though the list holds an exact match.
    EXPECT_EQ(info.GetBestMatchedCapability(nullptr, Format(640, 480, 30), resulting), -1);
}

/// Records what a capture module tells.
struct Listener : VideoCaptureDataCallback, VideoCaptureFeedBack
{
    void OnIncomingCapturedFrame(std::int32_t, I420VideoFrame& frame) override
    {
        const std::lock_guard lock(mutex);
        sizes.emplace_back(frame.width(), frame.height());
    }
    void OnIncomingEncodedFrame(std::int32_t, const EncodedImage& image) override
    {
        const std::lock_guard lock(mutex);
        encoded.emplace_back(image.buffer, image.buffer + image.length);
        keyFrames.push_back(image.frameType == VideoFrameType::Key);
    }
    void OnCaptureDelayChanged(std::int32_t, std::int32_t) override {}
    void OnCaptureFrameRate(std::int32_t, std::uint32_t frameRate) override
    {
        const std::lock_guard lock(mutex);
        rates.push_back(frameRate);
    }
    void OnNoPictureAlarm(std::int32_t, Alarm alarm) override
    {
        const std::lock_guard lock(mutex);
        alarms.push_back(alarm);
    }

    // Guards the vectors below. It is not recursive, so a test must not hold it while calling into
    // the module, which may call the listener back on the same thread.
    std::mutex mutex;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::vector<std::uint8_t>> encoded;
    std::vector<bool> keyFrames;
    std::vector<std::uint32_t> rates;
    std::vector<Alarm> alarms;
};

class VideoCaptureModuleTest : public testing::Test
{
protected:
    VideoCaptureModuleTest()
    {
        module->AddRef();
        module->RegisterCaptureDataCallback(listener);
        module->RegisterCaptureCallback(listener);
    }
    // Runs before the members are destroyed, so the listener still exists while the module is
    // being released.
    ~VideoCaptureModuleTest() override { module->Release(); }

    /// A grey 64 x 36 picture in I420.
    int Push()
    {
        // One byte per luma pixel and half as many again for both chroma planes: 64 * 36 * 3 / 2 =
        // 3456 bytes.
        static const std::vector<std::uint8_t> grey(64 * 36 * 3 / 2, 128);
        return external->IncomingFrame(grey.data(), static_cast<int>(grey.size()),
                                       Format(64, 36, 30, RawVideoType::I420));
    }

    void ProcessWhenDue()
    {
        if (module->TimeUntilNextProcess() <= 0)
            module->Process();
    }

    Listener listener;
    // Must stay declared before module. Members are initialised in order, so the null is set first
    // and Create then fills the pointer in; the other way round, the null would overwrite it.
    VideoCaptureExternal* external = nullptr;
    VideoCaptureModule* module = VideoCaptureFactory::Create(7, external);
};

TEST_F(VideoCaptureModuleTest, RaisesTheNoPictureAlarmOnceAndClearsItWithTheNextPicture)
{
    using Alarm = VideoCaptureFeedBack::Alarm;
    EXPECT_GT(module->TimeUntilNextProcess(), 0);
    module->Process();
    EXPECT_TRUE(listener.alarms.empty()) << "alarms are off";
    ASSERT_EQ(module->EnableNoPictureAlarm(true), 0);
    // Process is called without waiting, so the outcome follows from the order of calls. The first
    // call raises the alarm and the second adds nothing. The first push and the two calls after it
    // give Cleared, then Raised again, as no new picture came between those calls. The last push
    // and call give the final Cleared.
    module->Process();
    module->Process();
    ASSERT_EQ(Push(), 0);
    module->Process();
    module->Process();
    ASSERT_EQ(Push(), 0);
    module->Process();
    const std::lock_guard lock(listener.mutex);
    EXPECT_THAT(listener.alarms, testing::ElementsAre(Alarm::Raised, Alarm::Cleared, Alarm::Raised, Alarm::Cleared));
}

TEST_F(VideoCaptureModuleTest, ReportsTheRateOfItsPicturesAboutOnceASecond)
{
    ASSERT_EQ(module->EnableFrameRateCallback(true), 0);
    const auto period = std::chrono::microseconds(1000000 / 30);
    auto next = std::chrono::steady_clock::now();
    ASSERT_TRUE(test_support::waitUntil([&] {
        Push();
        ProcessWhenDue();
        // Waiting for fixed points in time, not for a fixed span, keeps the time spent in Push and
        // Process from adding up and lowering the rate.
        next += period;
        std::this_thread::sleep_until(next);
        const std::lock_guard lock(listener.mutex);
        // The lock is taken only after Push and ProcessWhenDue, because both can end in a listener
        // method that takes it too.
        return listener.rates.size() >= 2;
    }));
    const std::lock_guard lock(listener.mutex);
    // The last report counts pictures of the whole window.
    EXPECT_GE(listener.rates.back(), 20u);
    // The bounds leave room around the nominal 30: a late wake-up loses pictures from a window,
    // and the loop then catches up without sleeping.
    EXPECT_LE(listener.rates.back(), 36u);
}

TEST_F(VideoCaptureModuleTest, PassesEncodedPicturesOnAsTheyAreAndRefusesOtherCodecs)
{
    const std::vector<std::uint8_t> nal{0, 0, 0, 1, 0x65, 0x88, 0x84};
    EXPECT_EQ(external->IncomingFrame(nal.data(), static_cast<int>(nal.size()),
                                      Format(1280, 720, 30, RawVideoType::Unknown, VideoCaptureCapability::kH264Codec),
                                      0, true),
              0);
    // The same bytes without the flag must arrive as a delta picture, though their NAL header 0x65
    // has type 5, a key slice. The frame type thus comes from the caller and not from the stream.
    EXPECT_EQ(external->IncomingFrame(nal.data(), static_cast<int>(nal.size()),
                                      Format(1280, 720, 30, RawVideoType::Unknown, VideoCaptureCapability::kH264Codec)),
              0);
    EXPECT_EQ(external->IncomingFrame(nal.data(), static_cast<int>(nal.size()),
                                      Format(1280, 720, 30, RawVideoType::Unknown, 3)),
              -1);
    const std::lock_guard lock(listener.mutex);
    EXPECT_THAT(listener.encoded, testing::ElementsAre(nal, nal));
    EXPECT_THAT(listener.keyFrames, testing::ElementsAre(true, false));
    // Encoded pictures must not also reach the callback for raw frames.
    EXPECT_TRUE(listener.sizes.empty());
}

} // namespace
} // namespace ztav
