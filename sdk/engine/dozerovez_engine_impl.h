/*
 * Declares the engine behind the public interface, with the state that three kinds of threads
 * share: the host's callers, the device's callback and whichever thread logs. Each group of
 * members has its own mutex, so that a line may be logged while the streams are locked.
 */
#pragma once

#include "sdk/engine/audio_device.h"
#include "sdk/engine/dozerovez_engine.h"
#include "sdk/engine/engine_log.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Incomplete here, which is why the constructor and destructor are defined in the source file:
// destroying the map needs the full type.
class TYVStreamImpl;

/// Keeps the streams, mixes their sound in the device's callback and passes the log on. Its mutex is always taken
/// before a stream's.
class DOZErovezEngineImpl final : public DOZErovezEngine
{
public:
    DOZErovezEngineImpl();
    ~DOZErovezEngineImpl() override;

    int init() override;
    bool registerCallBack(DOZErovezEngineObserver* observer) override;
    bool unregisterCallBack() override;
    int createStream(TYVStreamObserver* observer, DOZErovezEngineUser user, int positionIntervalMs) override;
    bool setDataSource(int streamId, const char* source, unsigned char* data, int dataLength, int seekAtStartMs,
                       bool startOnPrepared, char* hlsKey, int hlsKeySize) override;
    bool start(int streamId) override;
    bool setPlaybackRate(int streamId, float rate) override;
    bool pause(int streamId) override;
    bool stop(int streamId) override;
    bool seek(int streamId, int positionMs) override;
    int getDuration(int streamId) override;
    int getPlayableDuration(int streamId) override;
    int getCurrentPosition(int streamId) override;
    int getState(int streamId) override;
    bool setVideoOutputParam(int streamId, int width, int height, DOZErovezEngineVideoFormat format) override;
    bool setStreamMute(int streamId, bool mute) override;

private:
    /// Calls `operation` on the stream under the mutex; `missing` is the result for an unknown id.
    template <typename Result, typename... Parameters, typename... Arguments>
    Result forward(int streamId, Result missing, Result (TYVStreamImpl::*operation)(Parameters...),
                   Arguments... arguments);
    // Null for an unknown id. The caller must hold `m_mutex` for as long as it uses the pointer.
    TYVStreamImpl* findTYVStreamIntoList(int id) const;
    int insertTYVStreamIntoList(std::unique_ptr<TYVStreamImpl> stream);
    std::unique_ptr<TYVStreamImpl> extractTYVStreamFromList(int id);

    bool openAudioDevice();
    bool startAudioDevice();
    void closeAduioDevice();
    static int audioPlayThread(void* opaque, unsigned char* buffer, int length);
    int onAudioPlayThread(unsigned char* buffer, int length);

    static void logCallbackFunc(void* opaque, DOZErovezLogLeveltag level, const char* text);
    void onLogCallbackFunc(const char* text);

    // Guards the observer and the filter. It cannot be `m_mutex`, since `createStream` logs while
    // holding that one and would lock it twice.
    std::mutex m_logMutex;
    DOZErovezEngineObserver* m_observer = nullptr;
    ztmp::RepeatFilter m_repeatFilter;

    std::mutex m_initMutex;
    // Guards the streams, the next id, the mix buffer and `m_deviceFailed`.
    std::mutex m_mutex;
    std::map<int, std::unique_ptr<TYVStreamImpl>> m_streams;
    int m_nextId = 0;
    ztmp::AudioFormat m_format;
    // Holds one stream's samples at a time before they are added to the device's buffer; sized
    // when the device opens.
    std::vector<unsigned char> m_mixBuffer;
    ztmp::AudioDevice m_device;
    bool m_initialised = false;
    bool m_deviceFailed = false;
    // Atomic because the callback reads it before it takes the mutex.
    std::atomic<bool> m_closing{false};
};
