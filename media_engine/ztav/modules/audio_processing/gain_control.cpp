/*
 * Steers the level of captured blocks in one of two ways. In the analog mode the caller supplies
 * the current volume before each block, Process() measures the block, and the caller reads back a
 * recommended volume; the samples stay untouched. In the digital mode the samples are amplified
 * and then limited. The playout thread takes part only through an atomic countdown that holds back
 * volume increases.
 */
#include "media_engine/ztav/modules/audio_processing/gain_control.h"

#include "media_engine/ztav/modules/audio_processing/audio_processing_types.h"
#include "media_engine/ztav/modules/audio_processing/peak_value.h"

#include <algorithm>
#include <cmath>

namespace ztav {

namespace {

constexpr double kFullScale = 32768.0;
/// Blocks quieter than this carry no speech for the analog adaptation.
constexpr double kSilenceDbfs = -50.0;
/// A block with a sample this large is taken as clipped.
constexpr int kClippingPeak = 32000;
/// The volume moves by this fraction of the range at a step up, and twice that down.
constexpr int kStepFraction = 32;
/// Steps up are at least a second apart; the echo of the far end holds them off for half a second more.
constexpr int kBlocksBetweenSteps = 100;
constexpr int kFarEndHangoverBlocks = 50;
constexpr int kFarEndActivePeak = 1000;
/// The limiter decides its gain for slices of a block, and recovers over about 20 ms.
constexpr int kLimiterSlices = 10;
constexpr double kReleasePerSlice = 0.05;

double DbToLinear(double db)
{
    // Divides by 20 because this is an amplitude ratio: -3 dB gives about 0.708.
    return std::pow(10.0, db / 20.0);
}

} // namespace

int GainControl::Enable(bool enable)
{
    m_enabled = enable;
    return kApmNoError;
}

int GainControl::set_mode(int mode)
{
    if (mode != kAdaptiveAnalog && mode != kFixedDigital)
        return kApmBadParameterError;
    m_mode = static_cast<Mode>(mode);
    return kApmNoError;
}

int GainControl::set_analog_level_limits(int minimum, int maximum)
{
    if (minimum < 0 || maximum > 65535 || maximum <= minimum)
        return kApmBadParameterError;
    m_minimumLevel = minimum;
    m_maximumLevel = maximum;
    // Pulls an earlier recommendation into the new range, so that the caller is never advised a
    // volume outside the limits.
    m_recommendedLevel = std::clamp(m_recommendedLevel, minimum, maximum);
    return kApmNoError;
}

int GainControl::set_target_level_dbfs(int level)
{
    if (level < 0 || level > 31)
        return kApmBadParameterError;
    m_targetLevelDbfs = level;
    return kApmNoError;
}

int GainControl::set_compression_gain_db(int gain)
{
    if (gain < 0 || gain > 90)
        return kApmBadParameterError;
    m_compressionGainDb = gain;
    return kApmNoError;
}

int GainControl::enable_limiter(bool enable)
{
    m_limiterEnabled = enable;
    return kApmNoError;
}

int GainControl::set_stream_analog_level(int level)
{
    // A refused level does not mark the block's volume as set, so Process() in the analog mode
    // still fails if no valid level came before it.
    if (level < m_minimumLevel || level > m_maximumLevel)
        return kApmBadParameterError;
    m_streamLevel = level;
    m_levelSet = true;
    return kApmNoError;
}

void GainControl::NoteFarEndPeak(int peak)
{
    // A quiet block does not clear the countdown; it runs out by itself, which covers the echo's
    // tail.
    if (peak >= kFarEndActivePeak)
        m_farEndHangoverBlocks = kFarEndHangoverBlocks;
}

int GainControl::Process(AudioFrame& frame)
{
    if (!m_enabled)
        return kApmNoError;
    if (m_mode == kAdaptiveAnalog) {
        if (!m_levelSet)
            return kApmStreamParameterNotSetError;
        AdaptAnalogLevel(frame);
        // Uses up the level, so that the next block cannot be judged against an outdated volume.
        m_levelSet = false;
        return kApmNoError;
    }
    ApplyDigitalGain(frame);
    if (m_limiterEnabled)
        Limit(frame);
    return kApmNoError;
}

void GainControl::AdaptAnalogLevel(const AudioFrame& frame)
{
    // Starts from the volume actually in use, so each early return below recommends no change.
    m_recommendedLevel = m_streamLevel;
    const int count = frame.SampleCount();
    if (count <= 0)
        return;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(frame.samples[static_cast<size_t>(i)]) * frame.samples[static_cast<size_t>(i)];
    const double meanSquare = sum / count;
    const int peak = MaxAbsValueW16(frame.samples.data(), static_cast<size_t>(count));
    ++m_blocksSinceChange;
    const bool farEndHeard = m_farEndHangoverBlocks.load() > 0;
    // Only this thread counts down, and only from above zero, so the count cannot go negative. If
    // the playout thread stores 50 after the load, the atomic decrement leaves 49 and the renewal
    // is not lost.
    if (farEndHeard)
        --m_farEndHangoverBlocks;

    const int range = m_maximumLevel - m_minimumLevel;
    if (peak >= kClippingPeak) {
        // Clipping acts at once, without regard to the waiting time or the far end. With limits
        // 0-255 the step is 2 * 255 / 32 = 15, so 200 becomes 185. The speech mean is dropped
        // because it was measured at the old volume.
        m_recommendedLevel = std::max(m_minimumLevel, m_streamLevel - std::max(1, 2 * range / kStepFraction));
        m_blocksSinceChange = 0;
        m_speechEnergy = 0;
        return;
    }
    // The small term keeps the logarithm finite for a block of zeros, which comes out at -120 dB.
    const double db = 10.0 * std::log10(meanSquare / (kFullScale * kFullScale) + 1e-12);
    if (db < kSilenceDbfs)
        return;
    // Zero means no history yet, so the first audible block sets the mean directly; later blocks
    // weigh 5% each.
    m_speechEnergy = m_speechEnergy == 0 ? meanSquare : 0.95 * m_speechEnergy + 0.05 * meanSquare;
    const double speechDb = 10.0 * std::log10(m_speechEnergy / (kFullScale * kFullScale) + 1e-12);
    // Speech peaks some 10 dB above its mean: aim the mean that far below the target.
    const double wantedDb = -double(m_targetLevelDbfs) - 10.0;
    // The 6 dB margin keeps the volume from hunting around the goal. With a target of 3, the
    // wanted mean is -13 dBFS and a step up needs speech below -19; on a range of 255 it adds 7.
    if (speechDb < wantedDb - 6.0 && m_blocksSinceChange >= kBlocksBetweenSteps && !farEndHeard) {
        m_recommendedLevel = std::min(m_maximumLevel, m_streamLevel + std::max(1, range / kStepFraction));
        m_blocksSinceChange = 0;
    }
}

void GainControl::ApplyDigitalGain(AudioFrame& frame)
{
    if (m_compressionGainDb == 0)
        return;
    const double gain = DbToLinear(m_compressionGainDb);
    for (int i = 0; i < frame.SampleCount(); ++i) {
        auto& sample = frame.samples[static_cast<size_t>(i)];
        // Clamps before narrowing, as the cast would otherwise wrap: at 9 dB, 20000 becomes about
        // 56000 and is stored as 32767.
        sample = static_cast<int16_t>(std::clamp(std::lround(sample * gain), -32768L, 32767L));
    }
}

void GainControl::Limit(AudioFrame& frame)
{
    const int frames = frame.samplesPerChannel;
    const int channels = frame.channels;
    if (frames <= 0 || channels < 1)
        return;
    const double ceiling = kFullScale * DbToLinear(-m_targetLevelDbfs);
    // At 48000 Hz a slice is 48 frames, or 1 ms. At 44100 Hz, 441 / 10 gives 44, and a last slice
    // of one frame takes the remainder.
    const int sliceFrames = std::max(1, frames / kLimiterSlices);

    for (int start = 0; start < frames; start += sliceFrames) {
        const int end = std::min(frames, start + sliceFrames);
        // Look one slice ahead, so that the gain is already down when a loud slice begins.
        const int lookEnd = std::min(frames, end + sliceFrames);
        const int peak =
            MaxAbsValueW16(frame.samples.data() + start * channels, static_cast<size_t>((lookEnd - start) * channels));
        const double wanted = peak > ceiling ? ceiling / peak : 1.0;
        const double from = m_limiterGain;
        // Falls to the wanted gain at once but recovers only 5% of the gap per slice: from 0.5
        // towards 1.0 the next gain is 0.525. The recovery is spread over the slice's frames, so
        // the gain does not jump.
        const double to = wanted < from ? wanted : from + (wanted - from) * kReleasePerSlice;
        for (int i = start; i < end; ++i) {
            const double gain = wanted < from ? to : from + (to - from) * (i - start + 1) / (end - start);
            for (int c = 0; c < channels; ++c) {
                auto& sample = frame.samples[static_cast<size_t>(i * channels + c)];
                // Catches what the gain alone lets through, such as -32768, whose peak was counted
                // as 32767.
                const double limited = std::clamp(sample * gain, -ceiling, ceiling);
                sample = static_cast<int16_t>(std::lround(limited));
            }
        }
        m_limiterGain = to;
    }
}

} // namespace ztav
