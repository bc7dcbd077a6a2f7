#pragma once

#include "media_engine/ztav/include/callbacks.h"

#include <cstdint>

namespace ztav {

/// Channels that each play one file or playlist and convert a range of it. Any thread may call it, but not a channel's
/// callbacks; a call waits only for calls on its own channel. Operations answer 0 or -1. An unknown channel, or one
/// without Init(), gives -1 or false.
class MediaEditor
{
public:
    /// Gives back a reference to the engine, and answers how many are left.
    virtual int Release() = 0;

    /// Ids start at 0 and are never reused.
    virtual int CreateChannel() = 0;
    virtual int DestoryChannel(int channel) = 0;
    virtual int Init(int channel) = 0;
    /// Undoes Init().
    virtual int Terminate(int channel) = 0;
    /// The engine's own Terminate().
    virtual int Terminate() = 0;
    /// Borrows `notify`. The previous one is no longer being called when this returns.
    virtual void SetPlayerNotify(int channel, ZtPlayerNotify* notify) = 0;

    /// `source` is a path, a URL or the text of an HLS playlist, before whose paths `servicePrefix` is put. The
    /// channel is then paused at the start. It closes itself at the end of the media.
    virtual int OpenFile(int channel, const char* source, bool loop, const char* servicePrefix) = 0;
    virtual int CloseFile(int channel) = 0;
    virtual bool IsOpened(int channel) = 0;
    virtual int Resume(int channel) = 0;
    /// Drops the buffered media: seek back to go on where it was.
    virtual int Pause(int channel) = 0;
    virtual bool IsPlaying(int channel) = 0;
    virtual bool IsFinished(int channel) = 0;
    /// Reopens a channel that has closed.
    virtual int Seek(int channel, int positionMs) = 0;
    /// Channels have no volume: these two neither apply nor write one.
    virtual int SetVolume(int channel, int volume) = 0;
    virtual int GtVolume(int channel, int& volume) = 0;
    /// From 0 to 2, at the same pitch.
    virtual void SetSpeed(int channel, float speed) = 0;
    virtual int GetSpeed(int channel, float& speed) = 0;

    /// The position.
    virtual int CurrentDurationMS(int channel, int& ms) = 0;
    /// Writes -1 if the media tell none.
    virtual int TotalDurationMS(int channel, int& ms) = 0;
    virtual int GetBufferedMS(int channel, int& ms) = 0;

    /// Draws the pictures into a window, an X11 window id, at the edges given, from 0 to 1; lower z-orders lie on
    /// top. The window must outlive the renderer.
    virtual int AddVideoRenderer(int channel, int renderId, void* window, std::uint32_t zOrder, float left, float top,
                                 float right, float bottom) = 0;
    /// Borrows the renderer until it is removed.
    virtual int AddVideoExternalRenderer(int channel, int renderId, ZtExternalRenderer* renderer) = 0;
    virtual int RemoveVideoRenderer(int channel, int renderId) = 0;
    virtual bool IsRenderer(int channel, int renderId) = 0;
    /// The picture at a position as ARGB; the channel then stands there. `size` is the buffer's, then the picture's.
    virtual int GetVideoFrame(int channel, int positionMs, std::uint8_t* buffer, int& size) = 0;

    virtual bool IsVideoFile(int channel) = 0;
    virtual int GetVideoSize(int channel, int& width, int& height) = 0;
    /// These answer the value itself. Codecs have FFmpeg's ids, and the video's bit rate is that of the whole file.
    virtual int GetVideoCodecID(int channel) = 0;
    virtual int GetVideoBitRate(int channel) = 0;
    virtual int GetVideoFrameRate(int channel) = 0;
    virtual int GetAudioCodecID(int channel) = 0;
    virtual int GetAudioBitRate(int channel) = 0;
    virtual int GetAudioSampleRate(int channel) = 0;

    /// Converts the source of the last OpenFile(). A channel has one converter, whatever the `convertId`.
    virtual int StartConvert(int channel, int convertId, const char* outputPath, int startMs, int endMs) = 0;
    virtual int StopConvert(int channel, int convertId) = 0;
    virtual bool IsConverting(int channel, int convertId) = 0;
    /// Stops nothing.
    virtual int StopAllConvert(int channel) = 0;
    virtual std::int64_t GetLeftTimeMS(int channel, int convertId) = 0;
    /// In percent: 100 once the file is complete, -1 once the conversion has failed.
    virtual double GetProgress(int channel, int convertId) = 0;

protected:
    virtual ~MediaEditor() = default;
};

} // namespace ztav
