#pragma once

#include <cstdint>
#include <memory>

struct SpeexResamplerState_;

namespace ztav {

/// Turns each 10 ms block of interleaved sound into exactly one block at another rate. A block is rate / 100 frames,
/// rounded down, so a source at 22050 or 11025 Hz counts as 22000 or 11000 Hz.
class PushResampler
{
public:
    /// Keeps the filter's history if nothing changes. Takes one or two channels. Answers 0 or -1.
    int InitializeIfNeeded(int sourceRateHz, int targetRateHz, int channels);

    /// Lengths count the samples of all channels. Answers the target's length, or -1 if the source is not one block or
    /// the target has no room for one. Allocates nothing.
    int Resample(const std::int16_t* source, int sourceLength, std::int16_t* target, int targetCapacity);

private:
    struct Deleter
    {
        void operator()(SpeexResamplerState_* state) const;
    };

    std::unique_ptr<SpeexResamplerState_, Deleter> m_state; ///< Null while the rates are equal.
    int m_sourceFrames = 0;
    int m_targetFrames = 0;
    int m_channels = 0; ///< 0 while not initialised.
};

} // namespace ztav
