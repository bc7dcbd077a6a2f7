#include "media_engine/ztav/video_engine/video_engine.h"

#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "tests/support/stand_in_camera.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace ztav {
namespace {

class VideoEngineCodecTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VideoCaptureFactory::Replace(std::make_shared<test_support::StandInCamera>());
        ASSERT_EQ(base->Init(), 0);
    }

    void TearDown() override
    {
        for (auto release : {base->Release(), capture->Release(), codec->Release()})
            (void)release;
        EXPECT_TRUE(VideoEngine::Delete(engine));
        VideoCaptureFactory::Replace(nullptr);
    }

    VideoCodec H264() const
    {
        VideoCodec settings;
        EXPECT_EQ(codec->GetCodec(1, settings), 0);
        EXPECT_STREQ(settings.plName, "H264");
        return settings;
    }

    VideoEngine* engine = VideoEngine::Create();
    VideoEngineBase* base = VideoEngineBase::GetInterface(engine);
    VideoEngineCapture* capture = VideoEngineCapture::GetInterface(engine);
    VideoEngineCodec* codec = VideoEngineCodec::GetInterface(engine);
};

constexpr int kValid = 0;
constexpr int kInvalid = 12103;
constexpr int kRefused = 12107;

struct SettingsCase
{
    const char* name;
    std::function<void(VideoCodec&)> change;
    int error;
};

void Sized(VideoCodec& settings, int width, int height, int fps)
{
    settings.width = static_cast<std::uint16_t>(width);
    settings.height = static_cast<std::uint16_t>(height);
    settings.maxFramerate = static_cast<std::uint8_t>(fps);
}

TEST_F(VideoEngineCodecTest, SettingsAreCheckedBeforeTheEncoderGetsThem)
{
    const SettingsCase cases[] = {
        {"H.264 defaults", [](VideoCodec&) {}, kValid},
        {"VP8 named VP80",
         [](VideoCodec& s) {
             s.codecType = VideoCodecType::VP8;
             std::strcpy(s.plName, "VP80");
         },
         kInvalid},
        {"H.264 named I420", [](VideoCodec& s) { std::strcpy(s.plName, "I420"); }, kInvalid},
        {"a type without a codec", [](VideoCodec& s) { s.codecType = VideoCodecType::Unknown; }, kInvalid},
        {"RED in small letters: nothing else is checked, but no encoder makes it",
         [](VideoCodec& s) {
             s.codecType = VideoCodecType::RED;
             std::strcpy(s.plName, "red");
             s.plType = 0;
         },
         kRefused},
        {"payload type 0", [](VideoCodec& s) { s.plType = 0; }, kInvalid},
        {"payload type 200", [](VideoCodec& s) { s.plType = static_cast<std::int8_t>(200); }, kInvalid},
        {"payload type 127", [](VideoCodec& s) { s.plType = 127; }, kValid},
        {"4097 wide", [](VideoCodec& s) { s.width = 4097; }, kInvalid},
        {"3073 high", [](VideoCodec& s) { s.height = 3073; }, kInvalid},
        {"start bit rate 20", [](VideoCodec& s) { s.startBitrate = 20; }, kInvalid},
        {"target bit rate 20", [](VideoCodec& s) { s.targetBitrate = 20; }, kInvalid},
        {"target bit rate 1601", [](VideoCodec& s) { s.targetBitrate = 1601; }, kInvalid},
        {"I420 without bit rates, as large as allowed",
         [](VideoCodec& s) {
             s.codecType = VideoCodecType::I420;
             std::strcpy(s.plName, "I420");
             s.startBitrate = s.targetBitrate = 0;
             Sized(s, 4096, 3072, 5);
         },
         kValid},
    };
    for (const SettingsCase& entry : cases) {
        VideoCodec settings = H264();
        entry.change(settings);
        EXPECT_EQ(codec->SetSendCodec(settings), entry.error == kValid ? 0 : -1) << entry.name;
        EXPECT_EQ(base->LastError(), entry.error) << entry.name;
    }
}

TEST_F(VideoEngineCodecTest, AMissingMaxBitRateFollowsFromSizeAndRateAndBoundsTheStart)
{
    struct RateCase
    {
        int width, height, fps;
        std::uint32_t start, min, max;
        std::uint32_t expectedMax, expectedStart;
    };
    const RateCase cases[] = {
        {640, 480, 15, 240, 30, 0, 4608, 240},
        {320, 240, 30, 40, 100, 0, 2304, 100},
        {320, 240, 30, 3000, 30, 2000, 2000, 2000},
    };
    for (const RateCase& entry : cases) {
        VideoCodec settings = H264();
        Sized(settings, entry.width, entry.height, entry.fps);
        settings.startBitrate = entry.start;
        settings.minBitrate = entry.min;
        settings.maxBitrate = entry.max;
        settings.targetBitrate = 200;
        ASSERT_EQ(codec->SetSendCodec(settings), 0);
        VideoCodec stored;
        ASSERT_EQ(codec->GetSendCodec(stored), 0);
        EXPECT_EQ(stored.codecType, VideoCodecType::H264);
        EXPECT_EQ(stored.width, entry.width);
        EXPECT_EQ(stored.maxBitrate, entry.expectedMax);
        EXPECT_EQ(stored.startBitrate, entry.expectedStart);
    }
}

TEST_F(VideoEngineCodecTest, TheListAndTheSettingsBeforeAndAfterInit)
{
    EXPECT_EQ(codec->NumberOfCodecs(), 2);
    VideoCodec settings;
    EXPECT_EQ(codec->GetCodec(2, settings), -1);
    EXPECT_EQ(base->LastError(), 12100);
    ASSERT_EQ(codec->GetSendCodec(settings), 0);
    EXPECT_EQ(settings.codecType, VideoCodecType::I420);
    EXPECT_EQ(base->Init(), -1);

    VideoEngine* fresh = VideoEngine::Create();
    VideoEngineCodec* uninitialised = VideoEngineCodec::GetInterface(fresh);
    EXPECT_EQ(uninitialised->GetSendCodec(settings), -1);
    EXPECT_EQ(uninitialised->SetSendCodec(H264()), -1);
    EXPECT_FALSE(VideoEngine::Delete(fresh));
    EXPECT_EQ(uninitialised->Release(), 0);
    EXPECT_EQ(uninitialised->Release(), -1);
    VideoEngineBase* freshBase = VideoEngineBase::GetInterface(fresh);
    EXPECT_EQ(freshBase->LastError(), 12004);
    EXPECT_EQ(freshBase->Release(), 0);
    EXPECT_TRUE(VideoEngine::Delete(fresh));

    EXPECT_EQ(codec->SetImageScaleStatus(true), -1);
    EXPECT_EQ(codec->SetImageScaleStatus(false), 0);
    struct Silent : VideoEngineEncoderObserver
    {
        void OutgoingRate(int, unsigned int, unsigned int) override {}
    } first, second;
    EXPECT_EQ(codec->RegisterEncoderObserver(first), 0);
    EXPECT_EQ(codec->RegisterEncoderObserver(second), -1);
    EXPECT_EQ(codec->DeregisterEncoderObserver(), 0);
    EXPECT_EQ(codec->RegisterEncoderObserver(second), 0);
}

TEST_F(VideoEngineCodecTest, TheEncoderTakesOneDeviceAtATime)
{
    EXPECT_EQ(capture->DisconnectCaptureDevice(), -1);
    EXPECT_EQ(base->LastError(), 12303);
    EXPECT_EQ(capture->ConnectCaptureDevice(-100), -1);
    EXPECT_EQ(base->LastError(), 12301);
    int first = 0;
    int second = 0;
    VideoEngineExternalCapture* external = nullptr;
    ASSERT_EQ(capture->AllocateExternalCaptureDevice(first, external), 0);
    ASSERT_EQ(capture->AllocateExternalCaptureDevice(second, external), 0);
    ASSERT_EQ(capture->ConnectCaptureDevice(first), 0);
    EXPECT_EQ(capture->ConnectCaptureDevice(second), -1);
    EXPECT_EQ(base->LastError(), 12300);
    // A new send codec tells the connected device, whose consumers want nothing of it.
    EXPECT_EQ(codec->SetSendCodec(H264()), 0);
    EXPECT_EQ(capture->DisconnectCaptureDevice(), 0);
    EXPECT_EQ(capture->ConnectCaptureDevice(second), 0);
    // Releasing the device lets the encoder go with it.
    EXPECT_EQ(capture->ReleaseCaptureDevice(second), 0);
    EXPECT_EQ(capture->DisconnectCaptureDevice(), -1);
    EXPECT_EQ(capture->ReleaseCaptureDevice(first), 0);
}

} // namespace
} // namespace ztav
