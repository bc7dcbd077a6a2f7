#include "media_engine/ztav/common_audio/voice_detector.h"

#include <algorithm>
#include <array>

namespace ztav {
namespace {

struct ModeThresholds
{
    double overFloor;    ///< How many times the noise floor's power a block must have.
    double minimumPower; ///< Below this mean square a block is silent whatever the floor.
};

// From the most forgiving to the most aggressive.
constexpr std::array<ModeThresholds, VoiceDetector::kModes> kThresholds{{
    {2.0, 40.0},
    {3.0, 160.0},
    {4.5, 640.0},
    {7.0, 2500.0},
}};

// The floor follows a quieter background at once and a louder one by at most 0.4 dB each 10 ms, so that a steady
// background is found within a second while a syllable barely moves it. It never rises above a level that speech
// keeps: a loud steady sound stays speech.
constexpr std::array<double, 3> kFloorRise{1.1, 1.21, 1.331}; // For blocks of 10, 20 and 30 ms.
constexpr double kFloorCeiling = 1.0e6;                       // A mean square of about -30 dB below full scale.
constexpr double kInitialFloor = 100.0;
constexpr double kLowestFloor = 1.0;

bool AcceptedRate(int rateHz)
{
    return rateHz == 8000 || rateHz == 16000 || rateHz == 32000 || rateHz == 48000;
}

} // namespace

int VoiceDetector::Init()
{
    m_noiseFloor = kInitialFloor;
    return 0;
}

int VoiceDetector::SetMode(int mode)
{
    if (mode < 0 || mode >= kModes)
        return -1;
    m_mode = mode;
    return 0;
}

int VoiceDetector::Process(int rateHz, const int16_t* samples, size_t length)
{
    if (!AcceptedRate(rateHz) || samples == nullptr)
        return -1;
    const size_t per10Ms = static_cast<size_t>(rateHz / 100);
    if (length != per10Ms && length != 2 * per10Ms && length != 3 * per10Ms)
        return -1;

    // Power of the block without its DC offset, which a microphone may add.
    double sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum += samples[i];
    const double mean = sum / static_cast<double>(length);
    double power = 0;
    for (size_t i = 0; i < length; ++i) {
        const double centred = samples[i] - mean;
        power += centred * centred;
    }
    power /= static_cast<double>(length);

    const ModeThresholds& thresholds = kThresholds[static_cast<size_t>(m_mode)];
    const bool speech = power >= thresholds.minimumPower && power >= m_noiseFloor * thresholds.overFloor;

    const double rise = kFloorRise[length / per10Ms - 1];
    m_noiseFloor = std::clamp(std::min(power, m_noiseFloor * rise), kLowestFloor, kFloorCeiling);
    return speech ? 1 : 0;
}

} // namespace ztav
