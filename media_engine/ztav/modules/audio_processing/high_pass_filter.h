#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"

#include <array>

namespace ztav {

/// Takes away what lies below the voice (hum, rumble, a DC offset) with a second-order Butterworth filter at 80 Hz.
/// Its state follows the stream from block to block.
class HighPassFilter
{
public:
    static constexpr double kCutoffHz = 80.0;

    int Enable(bool enable);
    bool is_enabled() const { return m_enabled; }

    /// Filters the frame in place; a change of rate or channels starts the filter afresh.
    void Process(AudioFrame& frame);

private:
    struct Section
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    void Design(int sampleRateHz, int channels);

    bool m_enabled = false;
    int m_sampleRateHz = 0;
    int m_channels = 0;
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    std::array<Section, 2> m_state{};
};

} // namespace ztav
