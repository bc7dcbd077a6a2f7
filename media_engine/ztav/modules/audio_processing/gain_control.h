#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"

#include <atomic>

namespace ztav {

/// Keeps the microphone's level in range. In the adaptive analog mode it leaves the samples alone and recommends the
/// microphone volume for the next block; in the fixed digital mode it applies a fixed gain and, with the limiter on,
/// keeps every peak at or below the target level. Volumes are on the caller's scale between the analog limits.
class GainControl
{
public:
    enum Mode { kAdaptiveAnalog = 0, kAdaptiveDigital = 1, kFixedDigital = 2 };

    int Enable(bool enable);
    bool is_enabled() const { return m_enabled; }
    /// The adaptive digital mode is not offered: kApmBadParameterError.
    int set_mode(int mode);
    Mode mode() const { return m_mode; }
    /// 0 ≤ minimum < maximum ≤ 65535.
    int set_analog_level_limits(int minimum, int maximum);
    /// dB below full scale, 0-31.
    int set_target_level_dbfs(int level);
    /// 0-90 dB.
    int set_compression_gain_db(int gain);
    int enable_limiter(bool enable);

    /// The microphone volume of the block to be processed; the adaptive analog mode needs it for every block.
    int set_stream_analog_level(int level);
    /// The volume recommended after the last block.
    int stream_analog_level() const { return m_recommendedLevel; }

    /// Tells the gain control that the far end speaks, so that its echo does not make the volume go up. Any thread.
    void NoteFarEndPeak(int peak);
    int Process(AudioFrame& frame);

private:
    void AdaptAnalogLevel(const AudioFrame& frame);
    void ApplyDigitalGain(AudioFrame& frame);
    void Limit(AudioFrame& frame);

    bool m_enabled = false;
    Mode m_mode = kAdaptiveAnalog;
    int m_minimumLevel = 0;
    int m_maximumLevel = 255;
    int m_targetLevelDbfs = 3;
    int m_compressionGainDb = 9;
    bool m_limiterEnabled = true;

    bool m_levelSet = false;
    int m_streamLevel = 0;
    int m_recommendedLevel = 0;
    double m_speechEnergy = 0; ///< A running mean of the mean square of blocks that carry sound.
    int m_blocksSinceChange = 0;
    /// Set by the playout thread, counted down by the capture thread.
    std::atomic<int> m_farEndHangoverBlocks{0};

    double m_limiterGain = 1.0; ///< Carried from block to block.
};

} // namespace ztav
