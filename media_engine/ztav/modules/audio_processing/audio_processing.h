#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing_types.h"
#include "media_engine/ztav/modules/audio_processing/echo_cancellation.h"
#include "media_engine/ztav/modules/audio_processing/gain_control.h"
#include "media_engine/ztav/modules/audio_processing/high_pass_filter.h"
#include "media_engine/ztav/modules/audio_processing/noise_suppression.h"

#include <atomic>
#include <memory>

namespace ztav {

/// The near end's sound on its way to be recorded or sent: high-pass filter, noise suppression and gain control, in
/// that order, on 10 ms blocks of one or two channels at 8000-48000 Hz. The far end's sound is only analysed. The
/// capture path calls ProcessStream() and the playout path AnalyzeReverseStream(), each from its own thread; the
/// settings are for the thread that owns the object while neither runs. Results are ApmResult values.
class AudioProcessing
{
public:
    static constexpr int kMaxStreamDelayMs = 500;

    static std::unique_ptr<AudioProcessing> Create();

    HighPassFilter* high_pass_filter() { return &m_highPassFilter; }
    EchoCancellation* echo_cancellation() { return &m_echoCancellation; }
    NoiseSuppression* noise_suppression() { return &m_noiseSuppression; }
    GainControl* gain_control() { return &m_gainControl; }

    /// The delay between the far end's sound leaving and its echo arriving. Outside 0-500 ms it is clamped and
    /// kApmBadStreamParameterWarning answered.
    int set_stream_delay_ms(int delayMs);
    int stream_delay_ms() const { return m_streamDelayMs; }
    void set_stream_key_pressed(bool pressed) { m_keyPressed = pressed; }

    int ProcessStream(AudioFrame* frame);
    int AnalyzeReverseStream(AudioFrame* frame);

    /// The peak of the last far-end block. Any thread.
    int far_end_peak() const { return m_farEndPeak; }

private:
    AudioProcessing() = default;
    static int CheckFrame(const AudioFrame* frame);

    HighPassFilter m_highPassFilter;
    EchoCancellation m_echoCancellation;
    NoiseSuppression m_noiseSuppression;
    GainControl m_gainControl;
    int m_streamDelayMs = 0;
    bool m_keyPressed = false;
    std::atomic<int> m_farEndPeak{0};
};

} // namespace ztav
