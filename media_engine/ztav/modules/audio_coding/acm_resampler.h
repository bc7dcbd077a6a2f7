#pragma once

#include "media_engine/ztav/common_audio/push_resampler.h"

#include <cstdint>

namespace ztav {

/// Converts one 10 ms block to another rate.
class AcmResampler
{
public:
    /// Samples per channel written, or -1. `capacity` counts the samples of all channels.
    int Resample10Msec(const int16_t* input, int inputRateHz, int outputRateHz, int channels, int capacity,
                       int16_t* output);

private:
    PushResampler m_resampler;
};

} // namespace ztav
