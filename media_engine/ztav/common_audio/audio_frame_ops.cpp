#include "media_engine/ztav/common_audio/audio_frame_ops.h"

#include <algorithm>
#include <utility>

namespace ztav::AudioFrameOps {

void MonoToStereo(const std::int16_t* mono, int samplesPerChannel, std::int16_t* stereo)
{
    // Backwards, so that it works in place.
    for (int i = samplesPerChannel - 1; i >= 0; --i)
        stereo[2 * i] = stereo[2 * i + 1] = mono[i];
}

void StereoToMono(const std::int16_t* stereo, int samplesPerChannel, std::int16_t* mono)
{
    for (int i = 0; i < samplesPerChannel; ++i)
        mono[i] = static_cast<std::int16_t>((stereo[2 * i] + stereo[2 * i + 1]) >> 1);
}

int MonoToStereoFrame(AudioFrame& frame)
{
    if (frame.channels != 1 || 2 * frame.samplesPerChannel >= AudioFrame::kMaxSamples)
        return -1;
    MonoToStereo(frame.samples.data(), frame.samplesPerChannel, frame.samples.data());
    frame.channels = 2;
    return 0;
}

int StereoToMonoFrame(AudioFrame& frame)
{
    if (frame.channels != 2)
        return -1;
    StereoToMono(frame.samples.data(), frame.samplesPerChannel, frame.samples.data());
    frame.channels = 1;
    return 0;
}

void SwapStereoChannels(AudioFrame& frame)
{
    if (frame.channels != 2)
        return;
    std::int16_t* samples = frame.samples.data();
    for (int i = 0; i < frame.SampleCount(); i += 2)
        std::swap(samples[i], samples[i + 1]);
}

void Mute(AudioFrame& frame)
{
    std::fill_n(frame.samples.begin(), frame.SampleCount(), std::int16_t{0});
}

int Scale(float left, float right, AudioFrame& frame)
{
    if (frame.channels != 2)
        return -1;
    std::int16_t* samples = frame.samples.data();
    for (int i = 0; i < frame.SampleCount(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::int64_t>(samples[i] * (i % 2 == 0 ? left : right)));
    return 0;
}

int ScaleWithSat(float factor, AudioFrame& frame)
{
    std::int16_t* samples = frame.samples.data();
    for (int i = 0; i < frame.SampleCount(); ++i)
        samples[i] = static_cast<std::int16_t>(std::clamp<float>(samples[i] * factor, INT16_MIN, INT16_MAX));
    return 0;
}

} // namespace ztav::AudioFrameOps
