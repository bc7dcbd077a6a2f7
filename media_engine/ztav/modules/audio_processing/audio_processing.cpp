/*
 * Checks each block, then runs captured sound through the processing stages in place, or measures
 * the far end's peak. That peak is handed to the gain control, which is how the playout path
 * influences the capture path.
 */
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"

#include "media_engine/ztav/modules/audio_processing/peak_value.h"

#include <algorithm>

namespace ztav {

namespace {

constexpr int kMinRateHz = 8000;
constexpr int kMaxRateHz = 48000;

} // namespace

std::unique_ptr<AudioProcessing> AudioProcessing::Create()
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AudioProcessing>(new AudioProcessing());
}

int AudioProcessing::set_stream_delay_ms(int delayMs)
{
    // The clamped value is stored even when the warning is returned: 700 is kept as 500.
    m_streamDelayMs = std::clamp(delayMs, 0, kMaxStreamDelayMs);
    return m_streamDelayMs == delayMs ? kApmNoError : kApmBadStreamParameterWarning;
}

int AudioProcessing::CheckFrame(const AudioFrame* frame)
{
    if (!frame)
        return kApmNullPointerError;
    if (frame->sampleRateHz < kMinRateHz || frame->sampleRateHz > kMaxRateHz)
        return kApmBadSampleRateError;
    if (frame->channels < 1 || frame->channels > 2)
        return kApmBadNumberChannelsError;
    // Exactly 10 ms, by integer division: 441 samples per channel at 44100 Hz.
    if (frame->samplesPerChannel != frame->sampleRateHz / 100)
        return kApmBadDataLengthError;
    return kApmNoError;
}

int AudioProcessing::ProcessStream(AudioFrame* frame)
{
    if (const int result = CheckFrame(frame); result != kApmNoError)
        return result;
    m_highPassFilter.Process(*frame);
    // A failure here skips the gain control, but the block has already been high-pass filtered.
    if (const int result = m_noiseSuppression.Process(*frame); result != kApmNoError)
        return result;
    return m_gainControl.Process(*frame);
}

int AudioProcessing::AnalyzeReverseStream(AudioFrame* frame)
{
    if (const int result = CheckFrame(frame); result != kApmNoError)
        return result;
    m_farEndPeak = MaxAbsValueW16(frame->samples.data(), static_cast<size_t>(frame->SampleCount()));
    m_gainControl.NoteFarEndPeak(m_farEndPeak);
    return kApmNoError;
}

} // namespace ztav
