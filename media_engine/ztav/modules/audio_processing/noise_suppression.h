#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"

#include <array>
#include <memory>

struct SpeexPreprocessState_;

namespace ztav {

/// Lowers stationary background noise, channel by channel, with SpeexDSP's spectral suppressor.
class NoiseSuppression
{
public:
    enum Level { kLow = 0, kModerate = 1, kHigh = 2, kVeryHigh = 3 };

    NoiseSuppression();
    ~NoiseSuppression();

    int Enable(bool enable);
    bool is_enabled() const { return m_enabled; }
    /// 0-3; kApmBadParameterError for another value.
    int set_level(int level);
    int level() const { return m_level; }

    /// In place. The suppressors are made again only when the rate or the channels change.
    int Process(AudioFrame& frame);

private:
    struct Deleter
    {
        void operator()(SpeexPreprocessState_* state) const;
    };

    bool Prepare(int sampleRateHz, int channels, int samplesPerChannel);
    void ApplyLevel();

    bool m_enabled = false;
    int m_level = kModerate;
    int m_sampleRateHz = 0;
    int m_channels = 0;
    int m_samplesPerChannel = 0;
    std::array<std::unique_ptr<SpeexPreprocessState_, Deleter>, 2> m_states;
    std::array<std::int16_t, AudioFrame::kMaxSamples / 2> m_scratch{};
};

} // namespace ztav
