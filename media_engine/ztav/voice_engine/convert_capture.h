#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/push_resampler.h"

#include <cstdint>

namespace ztav {

/// Brings a captured block to the codec's channels and to the codec's rate, or keeps its own when that is lower: the
/// capture is never upsampled. `monoBuffer` holds a block's down-mix, 1920 samples.
void ConvertCaptureToCodecFormat(const std::int16_t* samples, int samplesPerChannel, int channels, int sampleRateHz,
                                 int codecChannels, int codecRateHz, std::int16_t* monoBuffer, PushResampler& resampler,
                                 AudioFrame& destination);

} // namespace ztav
