/*
 * Checks how audio frames are mixed, changed in place and converted to another rate and channel
 * count. MakeFrame builds a frame from interleaved samples and SamplesOf reads back the part in
 * use, so results can be compared as plain vectors. The conversion works in blocks of 10 ms, which
 * is a hundredth of the rate in samples per channel.
 */
#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/common_audio/remix_and_resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ztav {
namespace {

using Samples = std::vector<std::int16_t>;

// The number of samples must be a multiple of channels and fit the frame's array. An empty list
// gives a frame with no samples in use.
AudioFrame MakeFrame(const Samples& samples, int channels, int sampleRateHz = 0)
{
    AudioFrame frame;
    std::copy(samples.begin(), samples.end(), frame.samples.begin());
    frame.channels = channels;
    frame.samplesPerChannel = static_cast<int>(samples.size()) / channels;
    frame.sampleRateHz = sampleRateHz;
    return frame;
}

Samples SamplesOf(const AudioFrame& frame)
{
    return {frame.samples.begin(), frame.samples.begin() + frame.SampleCount()};
}

TEST(AudioFrame, MixesWithSaturationOnlyFramesOfItsShape)
{
    AudioFrame loud = MakeFrame({20000, -20000, 3}, 1);
    loud.vadActivity = AudioFrame::VadActivity::Active;
    AudioFrame mix = MakeFrame({}, 1);
    mix.Add(loud);
    // Doubles the mix: 20000 would become 40000 and is held at 32767, while 3 becomes 6.
    mix.Add(mix);
    // The mix has 3 samples in 1 channel. This frame has only 2 samples, and the next has 3 in
    // each of 2 channels, so neither may change it.
    mix.Add(MakeFrame({1, 1}, 1));
    mix.Add(MakeFrame({1, 1, 1, 1, 1, 1}, 2));
    EXPECT_EQ(SamplesOf(mix), (Samples{32767, -32768, 6}));
    EXPECT_EQ(mix.vadActivity, AudioFrame::VadActivity::Active);
}

TEST(AudioFrameOps, ChangeChannelsAndGainInPlace)
{
    AudioFrame frame = MakeFrame({20000, -3}, 1);
    EXPECT_EQ(AudioFrameOps::Scale(2, 1, frame), -1);
    ASSERT_EQ(AudioFrameOps::MonoToStereoFrame(frame), 0);
    ASSERT_EQ(AudioFrameOps::Scale(2, 1, frame), 0);
    // Scale does not saturate: 20000 * 2 is 40000, which wraps to 40000 - 65536 = -25536. Only the
    // left samples are doubled.
    EXPECT_EQ(SamplesOf(frame), (Samples{-25536, 20000, -6, -3}));
    AudioFrameOps::SwapStereoChannels(frame);
    AudioFrameOps::ScaleWithSat(2, frame);
    // The swap put -25536 on the right, and doubled it would be -51072, so this time it is held at
    // -32768.
    EXPECT_EQ(SamplesOf(frame), (Samples{32767, -32768, -6, -12}));
    ASSERT_EQ(AudioFrameOps::StereoToMonoFrame(frame), 0);
    // The mean of 32767 and -32768 is -0.5, which is rounded down to -1.
    EXPECT_EQ(SamplesOf(frame), (Samples{-1, -9}));

    // The frame is mono again, so it is the length that is refused here, not the channel count.
    frame.samplesPerChannel = 1920;
    EXPECT_EQ(AudioFrameOps::MonoToStereoFrame(frame), -1);
}

TEST(RemixAndResample, GivesOneSeamlessBlockForEachBlock)
{
    const struct
    {
        int sourceRate, sourceChannels, targetRate, targetChannels;
    } cases[] = {{44100, 2, 48000, 1}, {22050, 1, 48000, 2}, {11025, 2, 48000, 2},
                 {48000, 2, 22050, 2}, {96000, 1, 8000, 1},  {48000, 1, 48000, 2}};
    for (const auto& [sourceRate, sourceChannels, targetRate, targetChannels] : cases) {
        SCOPED_TRACE(std::to_string(sourceRate) + " to " + std::to_string(targetRate));
        // Three periods to a block, so that every block is the same.
        Samples tone;
        const int frames = sourceRate / 100;
        // The integer division i / sourceChannels gives all channels of one moment the same value.
        for (int i = 0; i < frames * sourceChannels; ++i)
            tone.push_back(static_cast<std::int16_t>(10000 * std::sin(6 * M_PI * (i / sourceChannels) / frames)));
        AudioFrame source = MakeFrame(tone, sourceChannels, sourceRate);
        source.timestamp = 77;

        PushResampler resampler;
        AudioFrame target = MakeFrame({}, targetChannels, targetRate);
        Samples previous;
        for (int block = 0; block < 50; ++block) {
            RemixAndResample(source, resampler, target);
            ASSERT_EQ(target.samplesPerChannel, targetRate / 100);
            const Samples samples = SamplesOf(target);
            // The first blocks still carry the resampler's start from silence. From block 4 on,
            // each must equal the one before.
            if (block > 3) {
                ASSERT_EQ(samples, previous) << block;
            }
            previous = samples;
        }
        EXPECT_NEAR(*std::max_element(previous.begin(), previous.end()), 10000, 300);
        EXPECT_EQ(target.channels, targetChannels);
        EXPECT_EQ(target.timestamp, 77u);
    }
}

TEST(RemixAndResample, GivesSilenceForAFrameThatIsNotOneBlock)
{
    PushResampler resampler;
    // At 44100 Hz a block is 441 samples, not 100. The target starts full of fives to show that
    // they are overwritten with zeros.
    AudioFrame target = MakeFrame(Samples(960, 5), 2, 48000);
    RemixAndResample(MakeFrame(Samples(100, 9), 1, 44100), resampler, target);
    EXPECT_EQ(SamplesOf(target), Samples(960, 0));
}

} // namespace
} // namespace ztav
