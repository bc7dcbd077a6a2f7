/*
 * Converts a 10 ms block by plain copy when the rates match, and otherwise through a resampler
 * that is set up for the current rates and channel count first.
 */
#include "media_engine/ztav/modules/audio_coding/acm_resampler.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>

namespace ztav {

int AcmResampler::Resample10Msec(const int16_t* input, int inputRateHz, int outputRateHz, int channels, int capacity,
                                 int16_t* output)
{
    // Counts the samples of all channels: 48000 Hz stereo gives 480 * 2 = 960. The input must hold
    // that many.
    const int inputLength = inputRateHz / 100 * channels;
    if (inputRateHz == outputRateHz) {
        if (capacity < inputLength)
            return -1;
        // std::copy requires that the output does not start inside the input range.
        std::copy(input, input + inputLength, output);
        return inputRateHz / 100;
    }
    if (m_resampler.InitializeIfNeeded(inputRateHz, outputRateHz, channels) != 0) {
        ZTAV_LOG(Error) << "InitializeIfNeeded"
                        << " failed"
                        << ": "
                        << "in_freq_hz=" << inputRateHz << ", "
                        << "out_freq_hz=" << outputRateHz << ", "
                        << "num_audio_channels=" << channels;
        return -1;
    }
    const int written = m_resampler.Resample(input, inputLength, output, capacity);
    if (written < 0) {
        ZTAV_LOG(Error) << "Resample"
                        << " failed"
                        << ": "
                        << "in_audio=" << static_cast<const void*>(input) << ", "
                        << "in_length=" << inputLength << ", "
                        << "out_audio=" << static_cast<const void*>(output) << ", "
                        << "out_capacity_samples=" << capacity;
        return -1;
    }
    // The resampler's count covers all channels, while callers get samples per channel: 320
    // written for stereo returns 160.
    return written / channels;
}

} // namespace ztav
