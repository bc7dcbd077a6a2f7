#pragma once

/// The player library's media engine, as its hosts see it.

enum DOZErovezEngineUser : int {
    TYVUserPlayer = 1000, ///< The stream reports its position every period.
    TYVUserOther = 2000,
};

enum DOZErovezEngineVideoFormat : int { TYVVideoFormatRGBA = 4 };

enum DOZErovezLogLeveltag : int {
    TYVLogVerbose = 2,
    TYVLogDebug = 3,
    TYVLogInfo = 4,
    TYVLogWarn = 5,
    TYVLogError = 6,
    TYVLogFatal = 7,
};

enum TYVStreamState : int {
    TYVStateNone = 0, ///< No such stream, or stopped.
    TYVStateIdle = 1,
    TYVStatePreparing = 2,
    TYVStatePrepared = 3,
    TYVStatePlaying = 4,
    TYVStatePaused = 5,
    TYVStateCompleted = 6,
    TYVStateError = 8,
};

/// Hears of one stream, always on the engine's threads. A notification must return quickly and must not stop its own
/// stream; `onVideoFrame` and `onLagging` run under the engine's locks and must not call the engine at all. The results
/// are ignored.
class TYVStreamObserver
{
public:
    virtual ~TYVStreamObserver() = default;

    virtual bool onFlush(int) { return true; }
    virtual bool onError(int /*code*/) { return true; }
    /// `TYVStatePrepared`, or `TYVStateError` when the medium could not be opened.
    virtual bool onPrepared(int /*state*/) { return true; }
    virtual bool onCompleted(bool /*finished*/) { return true; }
    virtual bool onVideoSizeChanged(int /*width*/, int /*height*/) { return true; }
    virtual bool onSarChanged(int /*numerator*/, int /*denominator*/) { return true; }
    virtual bool onVideoRenderingStart(int /*delayUs*/) { return true; }
    virtual bool onAudioRenderingStart(int /*delayUs*/) { return true; }
    virtual bool onBufferingStart() { return true; }
    virtual bool onBufferingEnd() { return true; }
    virtual bool onSeekComplete() { return true; }
    virtual bool onCodecError(int /*code*/) { return true; }
    /// An HTTP request failed; the code is 0 when no answer came.
    virtual bool onHttpOpen(const char* /*source*/, const char* /*url*/, const char* /*ip*/, int /*httpCode*/)
    {
        return true;
    }
    virtual bool onFirstRenderTime(const char* /*source*/, const char* /*url*/, int /*openUs*/) { return true; }
    /// The sound ran dry for more than 200 ms.
    virtual bool onLagging(const char* /*source*/, const char* /*ip*/, int /*startSeconds*/) { return true; }
    virtual bool onAppError(const char* /*source*/) { return true; }
    /// The pixels are valid only during the call.
    virtual bool onVideoFrame(int /*width*/, int /*height*/, DOZErovezEngineVideoFormat, unsigned char** /*planes*/,
                              int* /*lineSizes*/)
    {
        return true;
    }
    virtual bool onCurrentPosition(int /*positionMs*/) { return true; }
};

/// Receives the log lines of the whole engine, on whichever thread logs. It must not call the engine.
class DOZErovezEngineObserver
{
public:
    virtual ~DOZErovezEngineObserver() = default;

    virtual bool onPrintLog(DOZErovezLogLeveltag level, const char* text) = 0;
};

/// Plays any number of streams into one audio device. One engine is shared by the process; every operation may be
/// called from any thread. Times are milliseconds from the medium's first timestamp.
class DOZErovezEngine
{
public:
    virtual ~DOZErovezEngine() = default;

    /// Opens the audio device, once: 1 when ready, -1 when that failed.
    virtual int init() = 0;
    /// An observer that is already registered stays.
    virtual bool registerCallBack(DOZErovezEngineObserver* observer) = 0;
    virtual bool unregisterCallBack() = 0;

    /// The id of the new stream, or -1. The observer must outlive the stream.
    virtual int createStream(TYVStreamObserver* observer, DOZErovezEngineUser user, int positionIntervalMs) = 0;
    /// Starts to prepare a plain URL or a descriptor (see input/data_source.h), which may refer to `data`. `hlsKey` is
    /// the Base64 text of the segment key, or null to fetch the key that the playlist names.
    virtual bool setDataSource(int streamId, const char* source, unsigned char* data, int dataLength, int seekAtStartMs,
                               bool startOnPrepared, char* hlsKey, int hlsKeySize) = 0;
    /// A completed stream starts again from its beginning.
    virtual bool start(int streamId) = 0;
    virtual bool setPlaybackRate(int streamId, float rate) = 0;
    virtual bool pause(int streamId) = 0;
    /// Ends and deletes the stream. Its observer is not called after this returns.
    virtual bool stop(int streamId) = 0;
    /// Always true.
    virtual bool seek(int streamId, int positionMs) = 0;
    virtual int getDuration(int streamId) = 0;
    /// The position up to which the medium is buffered.
    virtual int getPlayableDuration(int streamId) = 0;
    virtual int getCurrentPosition(int streamId) = 0;
    /// A `TYVStreamState`.
    virtual int getState(int streamId) = 0;
    /// Pictures are centred in frames of this size, not scaled.
    virtual bool setVideoOutputParam(int streamId, int width, int height, DOZErovezEngineVideoFormat format) = 0;
    /// A muted stream goes on playing.
    virtual bool setStreamMute(int streamId, bool mute) = 0;

    /// Takes a counted reference to the engine.
    static DOZErovezEngine* getInstance();
    /// Gives a reference back; the last one deletes the engine.
    static void releaseInstance();

private:
    static DOZErovezEngine* instance;
};

extern "C" {
__attribute__((visibility("default"))) DOZErovezEngine* createPlayerEngine();
__attribute__((visibility("default"))) void destroyPlayerEngine();
}
