#pragma once

#include "sdk/engine/core/message_queue.h"
#include "sdk/engine/core/playback.h"

#include <functional>
#include <mutex>
#include <thread>

namespace ztmp {

/// Plays one medium: the states that its owner sees, over a `Playback`. Thread-safe, and only `shutdown` waits. An int
/// result is 0 or a negative code.
class Player
{
public:
    enum class State {
        Idle = 0,
        Initialised = 1,
        Preparing = 2,
        Prepared = 3,
        Started = 4,
        Paused = 5,
        Completed = 6,
        Stopped = 7,
        Error = 8,
    };
    /// Called on the player's message thread, after the state has followed the message.
    using MessageHandler = std::function<void(const Message&)>;

    static constexpr int kNoAddress = -1;
    static constexpr int kWrongState = -3;

    Player(PlayerSetup setup, MessageHandler handler);
    ~Player();

    /// Reads a descriptor. One whose medium is missing is no failure here: the player stays idle and cannot prepare.
    int setDataSource(const char* descriptor, const char* data, int dataLength);
    /// `keyText` is the Base64 text of the segment key, or null.
    int prepareAsync(const char* keyText, int keySize, int startMs, bool startOnPrepared);
    int start();
    int pause();
    /// Also while preparing. A completed player is paused afterwards.
    int seekTo(int positionMs);
    /// Ends the threads; no callback is called afterwards.
    void shutdown();

    /// False for a rate that is not positive.
    bool setPlaybackRate(float rate);
    void setAudioMute(bool mute) { m_muted = mute; }
    void setVideoOutputSize(int width, int height) { m_playback.setVideoOutputSize(width, height); }
    /// Always fills the buffer, with silence where there is no sound. For the device's thread.
    void getPcmData(unsigned char* buffer, int length);

    State state() const { return m_state; }
    /// The address under which the medium is opened. It does not change once it is set.
    const char* sourceName() const { return m_source.address.c_str(); }
    int positionMs() const;
    int durationMs() const;
    int playableMs() const;

private:
    void runMessageLoop();
    /// Lets the state follow the message. False when the message is no longer true.
    bool accept(const Message& message);
    void onPreparedHandled();
    bool isReady() const;
    void enter(State state);
    int refuse(const char* function);

    const MessageHandler m_handler;
    MessageQueue m_messages;
    Playback m_playback;

    mutable std::mutex m_mutex;
    std::atomic<State> m_state{State::Idle};
    DataSource m_source;
    bool m_startOnPrepared = false;
    std::atomic<bool> m_muted{false};
    std::thread m_messageThread;
};

} // namespace ztmp
