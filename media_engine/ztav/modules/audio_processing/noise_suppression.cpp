/*
 * Owns one Speex preprocessor per channel and runs each block through them. Process() first lets
 * Prepare() match the preprocessors to the block's format, then filters mono directly or splits
 * stereo through a scratch buffer. The chosen level is kept here and passed to whichever
 * preprocessors exist.
 */
#include "media_engine/ztav/modules/audio_processing/noise_suppression.h"

#include "media_engine/ztav/modules/audio_processing/audio_processing_types.h"

#include <speex/speex_preprocess.h>

namespace ztav {

namespace {

/// The greatest attenuation of noise at each level, in dB.
constexpr int kSuppressionDb[] = {-6, -10, -15, -20};

} // namespace

void NoiseSuppression::Deleter::operator()(SpeexPreprocessState_* state) const
{
    speex_preprocess_state_destroy(state);
}

NoiseSuppression::NoiseSuppression() = default;
NoiseSuppression::~NoiseSuppression() = default;

int NoiseSuppression::Enable(bool enable)
{
    m_enabled = enable;
    return kApmNoError;
}

int NoiseSuppression::set_level(int level)
{
    // The level indexes kSuppressionDb, so this check also keeps the lookup within the table.
    if (level < kLow || level > kVeryHigh)
        return kApmBadParameterError;
    m_level = level;
    ApplyLevel();
    return kApmNoError;
}

void NoiseSuppression::ApplyLevel()
{
    int suppression = kSuppressionDb[m_level];
    // Before the first block there are no states and nothing happens; Prepare() applies the stored
    // level once it has made them.
    for (auto& state : m_states)
        if (state)
            speex_preprocess_ctl(state.get(), SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &suppression);
}

bool NoiseSuppression::Prepare(int sampleRateHz, int channels, int samplesPerChannel)
{
    if (sampleRateHz == m_sampleRateHz && channels == m_channels && samplesPerChannel == m_samplesPerChannel)
        return true;
    m_states = {};
    // Forgets the old format first. If creation fails halfway, the zeros match no valid block, so
    // the next call tries again instead of running with a missing state.
    m_sampleRateHz = m_channels = m_samplesPerChannel = 0;
    for (int channel = 0; channel < channels; ++channel) {
        auto& state = m_states[static_cast<size_t>(channel)];
        // Speex fixes the frame size and rate at creation, so a different block length needs new
        // states too. Each channel has its own, because a state carries a noise estimate from
        // block to block.
        state.reset(speex_preprocess_state_init(samplesPerChannel, sampleRateHz));
        if (!state)
            return false;
        int on = 1;
        int off = 0;
        speex_preprocess_ctl(state.get(), SPEEX_PREPROCESS_SET_DENOISE, &on);
        speex_preprocess_ctl(state.get(), SPEEX_PREPROCESS_SET_AGC, &off);
        speex_preprocess_ctl(state.get(), SPEEX_PREPROCESS_SET_DEREVERB, &off);
    }
    m_sampleRateHz = sampleRateHz;
    m_channels = channels;
    m_samplesPerChannel = samplesPerChannel;
    ApplyLevel();
    return true;
}

int NoiseSuppression::Process(AudioFrame& frame)
{
    if (!m_enabled)
        return kApmNoError;
    // The scratch buffer holds one channel, so its size bounds the block length.
    if (frame.channels < 1 || frame.channels > 2 || frame.samplesPerChannel <= 0
        || frame.samplesPerChannel > static_cast<int>(m_scratch.size()))
        return kApmBadDataLengthError;
    if (!Prepare(frame.sampleRateHz, frame.channels, frame.samplesPerChannel))
        return kApmUnspecifiedError;

    if (frame.channels == 1) {
        speex_preprocess_run(m_states[0].get(), frame.samples.data());
        return kApmNoError;
    }
    for (int channel = 0; channel < 2; ++channel) {
        // Picks one channel out of the interleaved pairs: for channel 1, i = 3 reads sample 7.
        for (int i = 0; i < frame.samplesPerChannel; ++i)
            m_scratch[static_cast<size_t>(i)] = frame.samples[static_cast<size_t>(2 * i + channel)];
        speex_preprocess_run(m_states[static_cast<size_t>(channel)].get(), m_scratch.data());
        for (int i = 0; i < frame.samplesPerChannel; ++i)
            frame.samples[static_cast<size_t>(2 * i + channel)] = m_scratch[static_cast<size_t>(i)];
    }
    return kApmNoError;
}

} // namespace ztav
