#include "media_engine/ztav/voice_engine/convert_capture.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>

namespace ztav {

void ConvertCaptureToCodecFormat(const std::int16_t* samples, int samplesPerChannel, int channels, int sampleRateHz,
                                 int codecChannels, int codecRateHz, std::int16_t* monoBuffer, PushResampler& resampler,
                                 AudioFrame& destination)
{
    destination = AudioFrame();
    const int destinationRate = std::min(sampleRateHz, codecRateHz);
    const std::int16_t* source = samples;
    int sourceChannels = channels;
    if (channels == 2 && codecChannels == 1) {
        AudioFrameOps::StereoToMono(samples, samplesPerChannel, monoBuffer);
        source = monoBuffer;
        sourceChannels = 1;
    }
    if (resampler.InitializeIfNeeded(sampleRateHz, destinationRate, sourceChannels) != 0)
        ZTAV_LOG(Error) << "InitializeIfNeeded failed: sample_rate_hz=" << sampleRateHz
                        << ", destination_rate=" << destinationRate << ", num_channels=" << sourceChannels;
    int length = resampler.Resample(source, samplesPerChannel * sourceChannels, destination.samples.data(),
                                    AudioFrame::kMaxSamples);
    if (length == -1) {
        ZTAV_LOG(Error) << "Resample failed: src_data=" << (source != nullptr)
                        << ", in_length=" << samplesPerChannel * sourceChannels << ", dst_af->data_=1";
        length = 0;
    }
    destination.samplesPerChannel = length / std::max(1, sourceChannels);
    destination.sampleRateHz = destinationRate;
    destination.channels = sourceChannels;
    if (sourceChannels == 1 && codecChannels == 2)
        AudioFrameOps::MonoToStereoFrame(destination);
}

} // namespace ztav
