/*
 * Runs each channel through a second-order recursive section and writes the rounded result back in
 * place. Coefficients and history are rebuilt when the format differs from the last one; the
 * stored rate starts at 0, so the first block always triggers this.
 */
#include "media_engine/ztav/modules/audio_processing/high_pass_filter.h"

#include "media_engine/ztav/modules/audio_processing/audio_processing_types.h"

#include <algorithm>
#include <cmath>

namespace ztav {

int HighPassFilter::Enable(bool enable)
{
    m_enabled = enable;
    return kApmNoError;
}

void HighPassFilter::Design(int sampleRateHz, int channels)
{
    // The bilinear transform of a Butterworth section, with the cut-off pre-warped.
    const double k = std::tan(M_PI * kCutoffHz / sampleRateHz);
    const double q = M_SQRT1_2;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    // The three feed-forward factors are in the ratio 1, -2, 1 and add up to zero, so a constant
    // offset is cancelled completely.
    m_b0 = norm;
    m_b1 = -2.0 * norm;
    m_b2 = norm;
    m_a1 = 2.0 * (k * k - 1.0) * norm;
    m_a2 = (1.0 - k / q + k * k) * norm;
    m_state = {};
    m_sampleRateHz = sampleRateHz;
    m_channels = channels;
}

void HighPassFilter::Process(AudioFrame& frame)
{
    if (!m_enabled || frame.sampleRateHz <= 0 || frame.channels < 1 || frame.channels > 2)
        return;
    if (frame.sampleRateHz != m_sampleRateHz || frame.channels != m_channels)
        Design(frame.sampleRateHz, frame.channels);

    for (int channel = 0; channel < frame.channels; ++channel) {
        Section& s = m_state[static_cast<size_t>(channel)];
        // Samples are interleaved, so the step is the channel count.
        for (int i = channel; i < frame.SampleCount(); i += frame.channels) {
            const double x = frame.samples[static_cast<size_t>(i)];
            const double y = m_b0 * x + m_b1 * s.x1 + m_b2 * s.x2 - m_a1 * s.y1 - m_a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            // Keeps the unrounded, unclamped output, so rounding errors do not feed back into the
            // recursion.
            s.y1 = y;
            frame.samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(std::lround(y), -32768L, 32767L));
        }
    }
}

} // namespace ztav
