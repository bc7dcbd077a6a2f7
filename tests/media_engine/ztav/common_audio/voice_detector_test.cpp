/*
 * Feeds made-up sound to the voice detector and checks its answers: 1 for speech, 0 for silence
 * and -1 for input it refuses. Block supplies a 300 Hz tone as the voice, with random noise on
 * top, and the fixed seeds make the numbers the same on each run. Each mode gets a new detector,
 * so nothing learned in one mode reaches the next.
 */
#include "media_engine/ztav/common_audio/voice_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ztav {
namespace {

// 20 ms at 16000 Hz gives 16 * 20 = 320 samples; the rate must be a whole number of thousands, as
// the division drops the rest. noiseAmplitude is the standard deviation and must be above 0. The
// sum has to stay within 16 bits, because the cast does not clamp it.
std::vector<int16_t> Block(int rateHz, int ms, double toneAmplitude, double noiseAmplitude, std::mt19937& random)
{
    std::normal_distribution<double> noise(0, noiseAmplitude);
    std::vector<int16_t> block(static_cast<size_t>(rateHz / 1000 * ms));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<int16_t>(toneAmplitude * std::sin(2 * M_PI * 300 * double(i) / rateHz) + noise(random));
    return block;
}

TEST(VoiceDetector, CallsSilenceAndSteadyNoiseSilentAndSpeechActive)
{
    std::mt19937 random(3);
    for (int mode = 0; mode < VoiceDetector::kModes; ++mode) {
        VoiceDetector detector;
        ASSERT_EQ(detector.Init(), 0);
        ASSERT_EQ(detector.SetMode(mode), 0);
        const std::vector<int16_t> zeros(320, 0);
        EXPECT_EQ(detector.Process(16000, zeros.data(), zeros.size()), 0) << mode;
        int noisyActive = 0;
        for (int i = 0; i < 100; ++i) {
            const std::vector<int16_t> noise = Block(16000, 20, 0, 30, random);
            const int result = detector.Process(16000, noise.data(), noise.size());
            // Only blocks 50 to 99 count. The first 50 last a second and let the detector settle
            // on the background.
            noisyActive += i >= 50 ? result : 0;
        }
        EXPECT_LE(noisyActive, 2) << "after a second, a steady background is silence, mode " << mode;
        // Goes to the same detector, so the speech is judged after two seconds of the noise that
        // lies beneath it.
        const std::vector<int16_t> speech = Block(16000, 20, 3000, 30, random);
        EXPECT_EQ(detector.Process(16000, speech.data(), speech.size()), 1) << mode;
    }
}

TEST(VoiceDetector, HigherModesCallMoreBlocksSilent)
{
    // The generator runs on from mode to mode, so the modes hear different noise under the same
    // amplitudes, which lie between 10 and 70.
    std::mt19937 random(4);
    std::vector<int> active(VoiceDetector::kModes);
    for (int mode = 0; mode < VoiceDetector::kModes; ++mode) {
        VoiceDetector detector;
        detector.Init();
        detector.SetMode(mode);
        for (int i = 0; i < 200; ++i) {
            // A quiet voice that comes and goes over a faint background.
            const double amplitude = 10 + 60 * (0.5 + 0.5 * std::sin(i * 0.3));
            const std::vector<int16_t> block = Block(8000, 10, amplitude, 5, random);
            active[static_cast<size_t>(mode)] += detector.Process(8000, block.data(), block.size());
        }
    }
    for (size_t mode = 1; mode < active.size(); ++mode)
        EXPECT_LE(active[mode], active[mode - 1]) << mode;
    // Without this, a detector that ignored its mode would pass the loop above.
    EXPECT_GT(active[0], active[3]);
}

TEST(VoiceDetector, RefusesOtherRatesLengthsAndModes)
{
    VoiceDetector detector;
    detector.Init();
    // Long enough for the longest length passed below.
    const std::vector<int16_t> block(480);
    EXPECT_EQ(detector.Process(44100, block.data(), 441), -1);
    // 200 samples at 16000 Hz are 12.5 ms and are refused, while 480 at 48000 Hz are 10 ms and are
    // taken.
    EXPECT_EQ(detector.Process(16000, block.data(), 200), -1);
    EXPECT_EQ(detector.Process(48000, block.data(), 480), 0);
    EXPECT_EQ(detector.SetMode(4), -1);
    EXPECT_EQ(detector.SetMode(-1), -1);
}

} // namespace
} // namespace ztav
