#pragma once

#include "sdk/engine/core/audio_pull.h"
#include "sdk/engine/core/audio_track.h"
#include "sdk/engine/core/video_track.h"
#include "sdk/engine/input/source.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace ztmp {

struct PlayerSetup : InputSetup
{
    AudioFormat format;
    /// False when no device will pull the sound.
    bool withSound = true;
    VideoOutput::Display display;
};

/// The threads that play one medium, and what lies between them:
///
///     read thread ─┬─ packets ─ audio thread ─ ring ─ device's pull ─ sets the clock
///                  └─ packets ─ video thread ─ waits for the clock ─ video output
///
/// It knows nothing of which calls are in order when; that is `Player`'s business, which also serialises them.
class Playback
{
public:
    Playback(PlayerSetup setup, MessageQueue& messages);
    ~Playback();

    /// Starts the read thread, which posts `Prepared` or `OpenFailed`.
    void open(DataSource source, Micros start);
    /// Interrupts the threads and waits for them.
    void shutdown();

    void setMode(Clock::Mode mode);
    void setRate(double rate) { m_clock.setRate(rate); }
    void setVideoOutputSize(int width, int height) { m_videoOutput.setSize(width, height); }
    /// With `announce`, `SeekComplete` is posted when the input has moved.
    void seek(Micros target, bool announce);
    /// Only after `Prepared`. Leaves as they are the frames for which there is no sound.
    void pull(int16_t* samples, int frames);

    const PlayerSetup& setup() const { return m_setup; }
    int serial() const { return m_videoPackets.serial(); }
    Micros position() const { return m_clock.now(); }
    Micros duration() const { return m_duration; }
    Micros bufferedUntil() const { return m_bufferedUntil; }

private:
    void run();
    int prepare(Source& source);
    void startTracks(const Source& source);
    void reposition(Source& source);
    void readPacket(Source& source);
    void endInput(int result, Micros reached);
    bool isBufferFull() const;
    void watchForGaps(bool bufferFull);
    void watchForEnd();
    void idle();

    void setBuffering(bool buffering);
    void onFirstRendering(Message::Type type);

    const PlayerSetup m_setup;
    MessageQueue& m_messages;
    DataSource m_source;

    Clock m_clock;
    PacketQueue m_audioPackets;
    PacketQueue m_videoPackets;
    PcmRing m_ring;
    VideoOutput m_videoOutput;
    Decoder m_audioDecoder;
    Decoder m_videoDecoder;
    std::optional<AudioTrack> m_audioTrack;
    std::optional<AudioPull> m_audioPull;
    std::optional<VideoTrack> m_videoTrack;

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    Epoch m_wantedEpoch;
    bool m_announceSeek = false;
    bool m_buffering = false;
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_endReported{false};
    std::atomic<Micros> m_duration{0};
    std::atomic<Micros> m_bufferedUntil{0};

    std::chrono::steady_clock::time_point m_openedAt;
    int m_openUs = 0;
    std::atomic<int> m_firstRenderingUs{0};

    // These belong to the read thread.
    Epoch m_epoch{-1};
    bool m_videoGapMarked = false;
    int m_endResult = 0; ///< Negative once the input has ended.
    Micros m_endTime = 0;

    std::thread m_readThread;
    std::thread m_audioThread;
    std::thread m_videoThread;
};

} // namespace ztmp
