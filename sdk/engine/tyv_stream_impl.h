#pragma once

#include "sdk/engine/app_event.h"
#include "sdk/engine/audio_format.h"
#include "sdk/engine/dozerovez_engine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ztmp {
class Player;
struct Message;
} // namespace ztmp

/// One stream of the engine: a player, and the observer that hears of it. The engine serialises the public calls.
class TYVStreamImpl
{
public:
    /// Without `hasAudioDevice` nobody pulls the sound, so the medium is played without it.
    TYVStreamImpl(int streamId, ztmp::AudioFormat format, bool hasAudioDevice);
    ~TYVStreamImpl();

    bool init(TYVStreamObserver* observer, DOZErovezEngineUser user, int positionIntervalMs);
    bool setDataSource(const char* source, const unsigned char* data, int dataLength, int seekAtStartMs,
                       bool startOnPrepared, const char* hlsKey, int hlsKeySize);
    bool start();
    bool setPlaybackRate(float rate);
    bool pause();
    /// Interrupts the stream's threads and waits for them.
    bool stop();
    bool seek(int positionMs);
    int getDuration();
    int getPlayableDuration();
    int getCurrentPosition();
    int getState();
    bool setVideoOutputParam(int width, int height, DOZErovezEngineVideoFormat format);
    bool setStreamMute(bool mute);
    /// Fills the buffer and returns `length`; -1 unless the stream is prepared or playing.
    int getPcmData(unsigned char* buffer, int length);

    /// Turns a report of the player or its input into a notification. Any thread.
    void onHandleAVAppEvent(ztmp::AppEvent what, void* data, size_t size);

private:
    /// Logs the absence of the player in the name of `worker`.
    bool hasPlayer(const char* worker) const;
    void playerSetup();
    bool playerStop();
    TYVStreamState playerGetState() const;

    void playerSetupNotifyCurPosThread();
    void playerExitNotifyCurPosThread();
    void onNotifyCurrentPosition();

    void onHandlePlayerMessager(const ztmp::Message& message);
    void onReport(ztmp::AppEvent what, const ztmp::EventRecord& record);
    void onRtmpReport(ztmp::AppEvent what, const ztmp::EventRecord& record);
    void onHttpOpened(const ztmp::HttpEvent& event);
    void displayVideoFrame(int width, int height, unsigned char* pixels);

    const int m_id;
    const ztmp::AudioFormat m_format;
    const bool m_hasAudioDevice;
    TYVStreamObserver* m_observer = nullptr;
    DOZErovezEngineUser m_user = TYVUserOther;

    std::mutex m_mutex;
    std::unique_ptr<ztmp::Player> m_player;
    /// Follows the calls on the stream; the player's own state also knows of completion and errors.
    std::atomic<TYVStreamState> m_state{TYVStateNone};

    std::mutex m_hostMutex;
    std::string m_host; ///< The peer of the latest HTTP request.

    std::mutex m_positionMutex;
    std::condition_variable m_positionWakeUp;
    std::chrono::milliseconds m_positionPeriod{};
    bool m_positionExit = false;
    std::thread m_positionThread;
};
