#pragma once

#include <cstdint>

namespace ztmp {

/// The format of the shared device: interleaved signed 16-bit samples in the default layout of the channel count.
struct AudioFormat
{
    int channels = 2;
    int sampleRate = 44100;

    int bytesPerFrame() const { return channels * static_cast<int>(sizeof(int16_t)); }
};

} // namespace ztmp
