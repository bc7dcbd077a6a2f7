#pragma once

#include <cstdint>

namespace ztav {

/// The user of an audio device. A "sample" here is one frame: a 16-bit value for each channel.
class AudioTransport
{
public:
    virtual ~AudioTransport() = default;

    /// A recorded block, on the capture thread. `newMicLevel` may ask for another microphone volume (0: no change),
    /// and counts unless the answer is -1.
    virtual int32_t RecordedDataIsAvailable(const void* audioSamples, uint32_t nSamples, uint8_t nBytesPerSample,
                                            uint8_t nChannels, uint32_t samplesPerSec, uint32_t totalDelayMS,
                                            int32_t clockDrift, uint32_t currentMicLevel, bool keyPressed,
                                            uint32_t& newMicLevel) = 0;

    /// Asks for at most `nSamples` frames, on the render thread; what is not delivered is played as silence. Answers 0
    /// on success. The two times are not read.
    virtual int32_t NeedMorePlayData(uint32_t nSamples, uint8_t nBytesPerSample, uint8_t nChannels,
                                     uint32_t samplesPerSec, void* audioSamples, uint32_t& nSamplesOut,
                                     int64_t& elapsedTimeMs, int64_t& ntpTimeMs) = 0;
};

} // namespace ztav
