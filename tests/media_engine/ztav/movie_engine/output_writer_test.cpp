/*
 * Feeds the writer 10 ms blocks of sound and single pictures, and probes the finished file. The
 * fixture calls Init before each test, and Close and Destroy after it, so a test may close the
 * writer itself or leave it open. When a file has both, the sound written so far is the clock for
 * the pictures; with pictures alone it is real time. Pause and Resume cut a stretch out of both.
 */
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_codec.h"
#include "media_engine/ztav/movie_engine/output_writer.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/media_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace ztav {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// 48000 / 100 * 2 = 960 samples over both channels, which is 10 ms. Writes take the size in bytes,
// so twice that.
constexpr int kBlockSamples = kRate / 100 * kChannels;

AudioCodecInfo Sound(int rateHz = kRate, int channels = kChannels)
{
    AudioCodecInfo codec;
    codec.SetName("mp3");
    codec.plfreq = rateHz;
    codec.channels = channels;
    return codec;
}

VideoCodec Video(int width = 160, int height = 96, int fps = 25)
{
    VideoCodec codec;
    codec.width = static_cast<uint16_t>(width);
    codec.height = static_cast<uint16_t>(height);
    codec.maxFramerate = static_cast<uint8_t>(fps);
    return codec;
}

/// A grey or a white picture.
std::unique_ptr<I420VideoFrame> MakePicture(bool white, int width, int height)
{
    auto frame = std::make_unique<I420VideoFrame>();
    frame->CreateEmptyFrame(width, height);
    // The whole allocated plane is filled, any padding included, and 128 in both chroma planes
    // means no colour.
    std::memset(frame->buffer(PlaneType::Y), white ? 235 : 40,
                static_cast<size_t>(frame->allocated_size(PlaneType::Y)));
    std::memset(frame->buffer(PlaneType::U), 128, static_cast<size_t>(frame->allocated_size(PlaneType::U)));
    std::memset(frame->buffer(PlaneType::V), 128, static_cast<size_t>(frame->allocated_size(PlaneType::V)));
    return frame;
}

/// A grey or a white picture of the movie's size, or a grey one of twice that.
const I420VideoFrame& Picture(bool white, bool twiceTheSize = false)
{
    // Made once and kept until the program ends, so the references handed out stay valid.
    static const auto grey = MakePicture(false, 160, 96);
    static const auto bright = MakePicture(true, 160, 96);
    static const auto large = MakePicture(false, 320, 192);
    if (twiceTheSize)
        return *large;
    return white ? *bright : *grey;
}

class OutputWriterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(writer->Init(), 0); }
    void TearDown() override
    {
        writer->Close();
        // The pointer is handed over here, so the writer must not be used after this.
        OutputWriter::Destroy(std::move(writer));
    }

    std::unique_ptr<OutputWriter> writer = OutputWriter::Create();
};

TEST_F(OutputWriterTest, RefusesWritesWhileClosed)
{
    const test::Samples block(kBlockSamples);
    EXPECT_EQ(writer->WriteVideoFrame(Picture(false)), -1);
    EXPECT_EQ(writer->WriteAudioFrame(block.data(), kBlockSamples * 2), -1);
    EXPECT_EQ(writer->IsOpened(), -1);
    EXPECT_EQ(writer->GetDurationMs(), 0);
    EXPECT_EQ(writer->Close(), 0);
}

TEST_F(OutputWriterTest, SoundAloneMakesAnMp3ThatLeavesThePauseOut)
{
    const auto path = test_support::scratchDir() / "voice.mp3";
    ASSERT_EQ(writer->OpenFile(path.c_str(), Sound()), 0);
    EXPECT_EQ(writer->OpenFile(path.c_str(), Sound()), -1);
    EXPECT_EQ(writer->IsOpened(), 0);
    const test::Samples tone = test::Sine(440, kRate, 3.0, kChannels);
    for (int block = 0; block < 300; ++block) {
        if (block == 100) {
            ASSERT_EQ(writer->Pause(), 0);
        }
        if (block == 200) {
            ASSERT_EQ(writer->Resume(), 0);
        }
        EXPECT_EQ(writer->IsPaused(), block >= 100 && block < 200 ? 0 : -1);
        // Blocks 100 to 199 are accepted like the others but not recorded: 3 s go in and 2 s come
        // out.
        ASSERT_EQ(writer->WriteAudioFrame(tone.data() + block * kBlockSamples, kBlockSamples * 2), 0);
    }
    EXPECT_NEAR(writer->GetDurationMs(), 2000, 50);
    ASSERT_EQ(writer->Close(), 0);

    EXPECT_EQ(test_support::codecs(path), "mp3");
    const test::Samples decoded = test::DecodedSound(path, kRate, 1);
    EXPECT_NEAR(decoded.size(), 2 * kRate, kRate / 20);
    // From 0.5 s to 1.5 s, across the place where the pause was cut out. The second left out holds
    // 440 whole cycles, so the tone goes on without a jump.
    const test::Samples middle(decoded.begin() + kRate / 2, decoded.begin() + 3 * kRate / 2);
    EXPECT_NEAR(test::DominantFrequency(middle, kRate), 440, 2);
}

TEST_F(OutputWriterTest, PicturesFollowTheSoundAcrossAPause)
{
    // A second of grey pictures and silence, then every second a white picture with a beep from 0.5 s to 0.7 s.
    const auto path = test_support::scratchDir() / "camera.mp4";
    ASSERT_EQ(writer->OpenFile(path.c_str(), Sound(), true, Video()), 0);
    EXPECT_EQ(writer->WriteVideoFrame(Picture(false)), 0);
    // Ten whole cycles of 1000 Hz fit in a block, so blocks in a row make one steady tone.
    const test::Samples beep = test::Sine(1000, kRate, 0.01, kChannels, 20000);
    const test::Samples silence(kBlockSamples);
    for (int block = 0; block < 500; ++block) {
        // The pause lasts 100 blocks, one whole round of the pattern, so the rest stays in step:
        // the flash of block 350 lands at 3500 - 1000 = 2500 ms.
        if (block == 200)
            writer->Pause();
        if (block == 300)
            writer->Resume();
        const int inSecond = block % 100;
        const bool flash = inSecond >= 50 && inSecond < 70;
        const test::Samples& sound = flash ? beep : silence;
        // Sound goes first, as it moves the clock from which the next picture gets its time.
        ASSERT_EQ(writer->WriteAudioFrame(sound.data(), kBlockSamples * 2), 0);
        if (block % 4 == 0) {
            ASSERT_EQ(writer->WriteVideoFrame(Picture(flash)), 0);
        }
    }
    ASSERT_EQ(writer->Close(), 0);

    EXPECT_EQ(test_support::codecs(path), "aac,h264");
    const std::vector<int> flashes = test_support::flashStarts(path);
    const std::vector<int> beeps = test_support::beepStarts(path);
    EXPECT_TRUE(test::AreNear(flashes, {500, 1500, 2500, 3500}, 60));
    EXPECT_TRUE(test::AreNear(beeps, {500, 1500, 2500, 3500}, 60));
    EXPECT_NEAR(test_support::soundLengthMs(path), 4000, 100);
}

TEST_F(OutputWriterTest, PicturesBehindTheSoundAreRepeated)
{
    const auto path = test_support::scratchDir() / "behind.mp4";
    ASSERT_EQ(writer->OpenFile(path.c_str(), Sound(), true, Video()), 0);
    const test::Samples silence(kBlockSamples);
    // Pictures before any sound are dropped.
    EXPECT_EQ(writer->WriteVideoFrame(Picture(false)), 0);
    for (int block = 0; block < 100; ++block) {
        ASSERT_EQ(writer->WriteAudioFrame(silence.data(), kBlockSamples * 2), 0);
        // One picture at the start, and one after most of a second: that one stands for the pictures missed.
        if (block == 4 || block == 99) {
            ASSERT_EQ(writer->WriteVideoFrame(Picture(block == 99)), 0);
        }
    }
    ASSERT_EQ(writer->Close(), 0);
    // From the picture at about 50 ms to the end at 1000 ms there is room for 950 / 40, about 24
    // pictures, although two were handed in after the sound began.
    EXPECT_NEAR(test_support::pictureCount(path), 24, 2);
}

TEST_F(OutputWriterTest, WithoutSoundPicturesFasterThanTheFrameRateAreDropped)
{
    const auto path = test_support::scratchDir() / "clock.mp4";
    ASSERT_EQ(writer->OpenFile(path.c_str(), Sound(), false, Video()), 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(writer->WriteVideoFrame(Picture(false)), 0);
    // Taken before Close, so that the time for finishing the file does not raise the limit.
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(writer->Close(), 0);
    // At 25 pictures a second the clock owed one picture every 40 ms of the loop; the others were dropped.
    EXPECT_LE(test_support::pictureCount(path), elapsedMs / 40 + 2);
    // Needs a loop shorter than 1920 ms, since 1920 / 40 + 2 is 50; with a longer one all 50
    // pictures could be owed and nothing would be proved.
    EXPECT_LT(elapsedMs / 40 + 2, 50) << "too slow a machine to tell";
}

TEST_F(OutputWriterTest, PicturesOfAnotherSizeAreRefused)
{
    const auto path = test_support::scratchDir() / "sizes.mp4";
    ASSERT_EQ(writer->OpenFile(path.c_str(), Sound(), false, Video()), 0);
    EXPECT_EQ(writer->WriteVideoFrame(Picture(false)), 0);
    // The refusal concerns this picture alone: the file can still be closed with success.
    EXPECT_EQ(writer->WriteVideoFrame(Picture(false, true)), -1);
    ASSERT_EQ(writer->Close(), 0);
}

TEST_F(OutputWriterTest, AFullDiskFailsTheRecording)
{
    const auto path = test_support::fullDiskPath("full.mp3");
    // Buffers can hide a full disk for a while, so the error may show in OpenFile, in a write or
    // in Close. A single -1 joined by |= keeps result from being 0, whatever the later calls
    // answer.
    const bool opened = writer->OpenFile(path.c_str(), Sound()) == 0;
    const test::Samples tone = test::Sine(440, kRate, 1.0, kChannels);
    int result = 0;
    for (int block = 0; opened && block < 100; ++block)
        result |= writer->WriteAudioFrame(tone.data() + block * kBlockSamples, kBlockSamples * 2);
    if (opened)
        result |= writer->Close();
    EXPECT_TRUE(!opened || result != 0);
}

} // namespace
} // namespace ztav
