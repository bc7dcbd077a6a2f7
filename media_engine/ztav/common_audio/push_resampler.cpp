#include "media_engine/ztav/common_audio/push_resampler.h"

#include <speex/speex_resampler.h>

#include <algorithm>

namespace ztav {

namespace {

constexpr int kBlocksPerSecond = 100;

} // namespace

void PushResampler::Deleter::operator()(SpeexResamplerState_* state) const
{
    speex_resampler_destroy(state);
}

int PushResampler::InitializeIfNeeded(int sourceRateHz, int targetRateHz, int channels)
{
    const int sourceFrames = sourceRateHz / kBlocksPerSecond;
    const int targetFrames = targetRateHz / kBlocksPerSecond;
    if (m_channels != 0 && channels == m_channels && sourceFrames == m_sourceFrames && targetFrames == m_targetFrames)
        return 0;

    m_state.reset();
    m_channels = 0;
    if (sourceFrames <= 0 || targetFrames <= 0 || channels < 1 || channels > 2)
        return -1;

    if (sourceFrames != targetFrames) {
        // With the ratio of the block sizes, not of the rates, every block ends on a whole output frame.
        m_state.reset(speex_resampler_init(
            static_cast<spx_uint32_t>(channels), static_cast<spx_uint32_t>(sourceFrames * kBlocksPerSecond),
            static_cast<spx_uint32_t>(targetFrames * kBlocksPerSecond), SPEEX_RESAMPLER_QUALITY_DESKTOP, nullptr));
        if (!m_state)
            return -1;
    }
    m_sourceFrames = sourceFrames;
    m_targetFrames = targetFrames;
    m_channels = channels;
    return 0;
}

int PushResampler::Resample(const std::int16_t* source, int sourceLength, std::int16_t* target, int targetCapacity)
{
    const int targetLength = m_targetFrames * m_channels;
    if (m_channels == 0 || sourceLength != m_sourceFrames * m_channels || targetCapacity < targetLength)
        return -1;

    if (!m_state) {
        std::copy_n(source, sourceLength, target);
        return targetLength;
    }
    auto consumed = static_cast<spx_uint32_t>(m_sourceFrames);
    auto produced = static_cast<spx_uint32_t>(m_targetFrames);
    const int result = speex_resampler_process_interleaved_int(m_state.get(), source, &consumed, target, &produced);
    return result == RESAMPLER_ERR_SUCCESS && static_cast<int>(produced) == m_targetFrames ? targetLength : -1;
}

} // namespace ztav
