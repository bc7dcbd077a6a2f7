#include "media_engine/ztav/common_audio/remix_and_resample.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>
#include <array>

namespace ztav {

namespace {

void FillWithSilence(AudioFrame& frame)
{
    const int room = AudioFrame::kMaxSamples / std::max(frame.channels, 1);
    frame.samplesPerChannel = std::clamp(frame.sampleRateHz / 100, 0, room);
    frame.samples.fill(0);
}

/// Answers the samples per channel that `destination` got, or -1.
int Resample(const AudioFrame& source, const std::int16_t* samples, int channels, PushResampler& resampler,
             AudioFrame& destination)
{
    if (resampler.InitializeIfNeeded(source.sampleRateHz, destination.sampleRateHz, channels) != 0) {
        ZTAV_LOG(Error) << "InitializeIfNeeded failed: src_frame.sample_rate_hz_=" << source.sampleRateHz
                        << ", dst_frame->sample_rate_hz_=" << destination.sampleRateHz
                        << ", audio_ptr_num_receivers=" << channels;
    }
    const int sourceLength = source.samplesPerChannel * channels;
    const int length = resampler.Resample(samples, sourceLength, destination.samples.data(), AudioFrame::kMaxSamples);
    if (length < 0) {
        ZTAV_LOG(Error) << "Resample failed: audio_ptr=" << samples << ", src_length=" << sourceLength
                        << ", dst_frame->data_=" << destination.samples.data();
        return -1;
    }
    return length / channels;
}

bool Convert(const AudioFrame& source, PushResampler& resampler, AudioFrame& destination)
{
    if (source.SampleCount() > AudioFrame::kMaxSamples)
        return false;

    // Mixing down comes before the resampler and mixing up after it, so that it works on as few channels as possible.
    const bool mixDown = source.channels == 2 && destination.channels == 1;
    std::array<std::int16_t, AudioFrame::kMaxSamples> mono;
    if (mixDown)
        AudioFrameOps::StereoToMono(source.samples.data(), source.samplesPerChannel, mono.data());

    destination.samplesPerChannel = Resample(source, mixDown ? mono.data() : source.samples.data(),
                                             mixDown ? 1 : source.channels, resampler, destination);
    if (destination.samplesPerChannel < 0 || destination.SampleCount() > AudioFrame::kMaxSamples)
        return false;

    if (source.channels == 1 && destination.channels == 2) {
        std::int16_t* samples = destination.samples.data();
        AudioFrameOps::MonoToStereo(samples, destination.samplesPerChannel, samples);
    }
    return true;
}

} // namespace

void RemixAndResample(const AudioFrame& source, PushResampler& resampler, AudioFrame& destination)
{
    if (!Convert(source, resampler, destination))
        FillWithSilence(destination);
    destination.timestamp = source.timestamp;
    destination.elapsedTimeMs = source.elapsedTimeMs;
    destination.captureTimeMs = source.captureTimeMs;
}

} // namespace ztav
