#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/modules/audio_processing/peak_value.h"
#include "media_engine/ztav/modules/audio_processing/wav_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace ztav {
namespace {

/// 10 ms of a sine at `amplitude`, continuing the phase of block `block`.
AudioFrame ToneBlock(int block, double frequency, double amplitude, int rateHz = 16000, int channels = 1)
{
    AudioFrame frame;
    frame.sampleRateHz = rateHz;
    frame.channels = channels;
    frame.samplesPerChannel = rateHz / 100;
    for (int i = 0; i < frame.samplesPerChannel; ++i) {
        const double t = double(block * frame.samplesPerChannel + i) / rateHz;
        const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * frequency * t)));
        for (int c = 0; c < channels; ++c)
            frame.samples[static_cast<size_t>(i * channels + c)] = value;
    }
    return frame;
}

double Rms(const AudioFrame& frame)
{
    double sum = 0;
    for (int i = 0; i < frame.SampleCount(); ++i)
        sum += double(frame.samples[static_cast<size_t>(i)]) * frame.samples[static_cast<size_t>(i)];
    return std::sqrt(sum / frame.SampleCount());
}

TEST(PeakValue, CountsTheMostNegativeSampleAsFullScale)
{
    const int16_t samples[] = {3, -600, 599, -32768};
    EXPECT_EQ(MaxAbsValueW16(samples, 3), 600);
    EXPECT_EQ(MaxAbsValueW16(samples, 4), 32767);
    EXPECT_EQ(MaxAbsValueW16(samples, 0), 0);
}

TEST(WavHeader, WritesTheCanonicalHeader)
{
    uint8_t header[kWavHeaderSize];
    ASSERT_TRUE(WriteWavHeader(header, sizeof header, 2, 16000, WavFormat::Pcm, 2, 480));
    const uint8_t expected[kWavHeaderSize] = {
        'R', 'I',  'F',  'F', 0xE4, 0x03, 0,    0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,    0,    0, 1, 0, 2,
        0,   0x80, 0x3E, 0,   0,    0x00, 0xFA, 0, 0,   4,   0,   16,  0,   'd', 'a', 't', 'a', 0xC0, 0x03, 0, 0};
    EXPECT_EQ(std::memcmp(header, expected, kWavHeaderSize), 0);
}

TEST(WavHeader, RefusesWhatTheHeaderCannotDescribe)
{
    uint8_t header[kWavHeaderSize];
    EXPECT_TRUE(WriteWavHeader(header, sizeof header, 1, 8000, WavFormat::MuLaw, 1, 0));
    EXPECT_FALSE(WriteWavHeader(header, sizeof header, 1, 8000, WavFormat::MuLaw, 2, 0));
    EXPECT_FALSE(WriteWavHeader(header, sizeof header, 2, 8000, WavFormat::Pcm, 2, 3));
    EXPECT_FALSE(WriteWavHeader(header, sizeof header, 3, 8000, WavFormat::Pcm, 2, 0));
    EXPECT_FALSE(WriteWavHeader(header, sizeof header, 1, 8000, WavFormat::Pcm, 3, 0));
    EXPECT_FALSE(WriteWavHeader(header, kWavHeaderSize - 1, 1, 8000, WavFormat::Pcm, 2, 0));
    EXPECT_FALSE(CheckWavParameters(1, 8000, static_cast<WavFormat>(3), 2, 0));
}

TEST(AudioProcessing, RefusesBlocksThatAreNotTenMilliseconds)
{
    auto apm = AudioProcessing::Create();
    AudioFrame frame = ToneBlock(0, 440, 1000);
    EXPECT_EQ(apm->ProcessStream(nullptr), kApmNullPointerError);
    frame.samplesPerChannel = 100;
    EXPECT_EQ(apm->ProcessStream(&frame), kApmBadDataLengthError);
    frame.sampleRateHz = 96000;
    EXPECT_EQ(apm->AnalyzeReverseStream(&frame), kApmBadSampleRateError);
    frame = ToneBlock(0, 440, 1000);
    frame.channels = 3;
    EXPECT_EQ(apm->ProcessStream(&frame), kApmBadNumberChannelsError);
}

TEST(AudioProcessing, ClampsTheStreamDelay)
{
    auto apm = AudioProcessing::Create();
    EXPECT_EQ(apm->set_stream_delay_ms(120), kApmNoError);
    EXPECT_EQ(apm->set_stream_delay_ms(900), kApmBadStreamParameterWarning);
    EXPECT_EQ(apm->stream_delay_ms(), 500);
    EXPECT_EQ(apm->set_stream_delay_ms(-3), kApmBadStreamParameterWarning);
    EXPECT_EQ(apm->stream_delay_ms(), 0);
}

TEST(HighPassFilter, RemovesAnOffsetAndKeepsTheVoice)
{
    auto apm = AudioProcessing::Create();
    apm->high_pass_filter()->Enable(true);
    AudioFrame offset;
    AudioFrame voice;
    for (int block = 0; block < 50; ++block) {
        offset = ToneBlock(block, 0, 0, 16000, 2);
        std::fill_n(offset.samples.begin(), offset.SampleCount(), int16_t{8000});
        ASSERT_EQ(apm->ProcessStream(&offset), kApmNoError);
    }
    EXPECT_LT(Rms(offset), 50);

    auto other = AudioProcessing::Create();
    other->high_pass_filter()->Enable(true);
    for (int block = 0; block < 50; ++block) {
        voice = ToneBlock(block, 440, 10000);
        ASSERT_EQ(other->ProcessStream(&voice), kApmNoError);
    }
    EXPECT_NEAR(Rms(voice), 10000 / std::sqrt(2.0), 300);
}

TEST(NoiseSuppression, LowersStationaryNoiseMoreAtHigherLevels)
{
    std::vector<double> remaining;
    for (int level : {NoiseSuppression::kLow, NoiseSuppression::kVeryHigh}) {
        auto apm = AudioProcessing::Create();
        apm->noise_suppression()->Enable(true);
        ASSERT_EQ(apm->noise_suppression()->set_level(level), kApmNoError);
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0, 1000);
        double rms = 0;
        for (int block = 0; block < 300; ++block) {
            AudioFrame frame = ToneBlock(block, 0, 0, 16000, 2);
            for (int i = 0; i < frame.SampleCount(); ++i)
                frame.samples[static_cast<size_t>(i)] = static_cast<int16_t>(noise(random));
            ASSERT_EQ(apm->ProcessStream(&frame), kApmNoError);
            rms = Rms(frame);
        }
        remaining.push_back(rms);
    }
    EXPECT_LT(remaining[0], 1000 * 0.8);
    EXPECT_LT(remaining[1], remaining[0] * 0.7);
    EXPECT_EQ(AudioProcessing::Create()->noise_suppression()->set_level(4), kApmBadParameterError);
}

TEST(GainControl, AnalogModeNeedsTheLevelAndRecommendsAnother)
{
    auto apm = AudioProcessing::Create();
    GainControl& agc = *apm->gain_control();
    ASSERT_EQ(agc.set_analog_level_limits(0, 255), kApmNoError);
    EXPECT_EQ(agc.set_analog_level_limits(10, 10), kApmBadParameterError);
    ASSERT_EQ(agc.Enable(true), kApmNoError);
    EXPECT_EQ(agc.set_mode(GainControl::kAdaptiveDigital), kApmBadParameterError);

    AudioFrame frame = ToneBlock(0, 440, 300);
    EXPECT_EQ(apm->ProcessStream(&frame), kApmStreamParameterNotSetError);
    EXPECT_EQ(agc.set_stream_analog_level(256), kApmBadParameterError);

    // Quiet speech raises the volume step by step; the samples stay as they were.
    int level = 100;
    for (int block = 0; block < 400; ++block) {
        frame = ToneBlock(block, 440, 300);
        const AudioFrame before = frame;
        ASSERT_EQ(agc.set_stream_analog_level(level), kApmNoError);
        ASSERT_EQ(apm->ProcessStream(&frame), kApmNoError);
        ASSERT_EQ(frame.samples, before.samples);
        level = agc.stream_analog_level();
    }
    EXPECT_GT(level, 100);

    // Clipping lowers it at once.
    frame = ToneBlock(0, 440, 32767);
    ASSERT_EQ(agc.set_stream_analog_level(level), kApmNoError);
    ASSERT_EQ(apm->ProcessStream(&frame), kApmNoError);
    EXPECT_LT(agc.stream_analog_level(), level);
}

TEST(GainControl, LimiterKeepsPeaksAtTheTargetAndPassesQuietSound)
{
    auto apm = AudioProcessing::Create();
    GainControl& agc = *apm->gain_control();
    ASSERT_EQ(agc.set_mode(GainControl::kFixedDigital), kApmNoError);
    ASSERT_EQ(agc.set_target_level_dbfs(7), kApmNoError);
    ASSERT_EQ(agc.set_compression_gain_db(0), kApmNoError);
    ASSERT_EQ(agc.enable_limiter(true), kApmNoError);
    ASSERT_EQ(agc.Enable(true), kApmNoError);
    const double ceiling = 32768 * std::pow(10.0, -7 / 20.0);

    for (int block = 0; block < 20; ++block) {
        AudioFrame loud = ToneBlock(block, 300, 32000, 48000, 2);
        ASSERT_EQ(apm->ProcessStream(&loud), kApmNoError);
        EXPECT_LE(MaxAbsValueW16(loud.samples.data(), static_cast<size_t>(loud.SampleCount())), ceiling + 1);
        EXPECT_GT(Rms(loud), 0.6 * ceiling / std::sqrt(2.0));
    }
    // The gain recovers within a few blocks once the sound is quiet again.
    AudioFrame quiet;
    for (int block = 0; block < 30; ++block) {
        quiet = ToneBlock(block, 300, 5000, 48000, 2);
        ASSERT_EQ(apm->ProcessStream(&quiet), kApmNoError);
    }
    EXPECT_NEAR(Rms(quiet), 5000 / std::sqrt(2.0), 40);
    EXPECT_EQ(agc.set_target_level_dbfs(32), kApmBadParameterError);
    EXPECT_EQ(agc.set_compression_gain_db(91), kApmBadParameterError);
}

TEST(AudioProcessing, FarEndSpeechHoldsOffRaisingTheVolume)
{
    auto apm = AudioProcessing::Create();
    GainControl& agc = *apm->gain_control();
    agc.Enable(true);
    int level = 100;
    for (int block = 0; block < 400; ++block) {
        AudioFrame far = ToneBlock(block, 500, 8000);
        ASSERT_EQ(apm->AnalyzeReverseStream(&far), kApmNoError);
        AudioFrame near = ToneBlock(block, 440, 300);
        ASSERT_EQ(agc.set_stream_analog_level(level), kApmNoError);
        ASSERT_EQ(apm->ProcessStream(&near), kApmNoError);
        level = agc.stream_analog_level();
    }
    EXPECT_EQ(apm->far_end_peak(), 8000);
    EXPECT_EQ(level, 100);
}

} // namespace
} // namespace ztav
