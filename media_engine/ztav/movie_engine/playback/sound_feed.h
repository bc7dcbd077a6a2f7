#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/common_audio/byte_fifo.h"
#include "media_engine/ztav/common_audio/push_resampler.h"

#include <memory>
#include <optional>

namespace tempo {
class TempoChanger;
}

namespace ztav {

class AudioChunkQueue;

/// Turns queued chunks of sound into the device's 10 ms blocks at the playing speed, and knows the media time of each
/// block. It has no lock.
class SoundFeed
{
public:
    /// The format of the chunks, of which 10 ms must be whole frames that fit an AudioFrame.
    SoundFeed(AudioChunkQueue& queue, int sampleRate, int channels);
    ~SoundFeed();

    /// Drops the sound that it holds. What comes next belongs to this time.
    void Restart(double timeMs);
    void SetSpeed(double speed);
    double speed() const { return m_speed; }

    /// Fills `block` in the format set there and answers its time; nothing if too little sound is queued. With
    /// `fillWithSilence` time goes on without sound, which also brings out the last of it.
    std::optional<double> Read(AudioFrame& block, bool fillWithSilence);
    /// When all the sound taken from the queue so far will have been played.
    double SoundEndMs() const;

private:
    bool TakeInput(bool fillWithSilence);
    void Put(const std::int16_t* samples, int frames);
    double ToMs(double frames) const { return frames * 1000 / m_sourceFrame.sampleRateHz; }

    AudioChunkQueue& m_queue;
    AudioFrame m_sourceFrame;
    const int m_frameBytes;
    const std::unique_ptr<tempo::TempoChanger> m_tempo;
    PushResampler m_remixState;
    ByteFifo m_chunk;
    ByteFifo m_outFifo;

    double m_speed = 1;
    /// Sound at normal speed passes by the tempo changer, unless that may still hold some.
    bool m_stretching = false;
    double m_inputEndMs = 0;
    double m_soundEndMs = 0; ///< Without the silence that was added.
};

} // namespace ztav
