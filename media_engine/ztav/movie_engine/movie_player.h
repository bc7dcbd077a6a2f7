#pragma once

#include "media_engine/ztav/movie_engine/movie_primitive.h"

#include <cstdint>
#include <memory>

namespace ztav {

class I420VideoFrame;

/// Reads a media file frame by frame: sound as interleaved 16-bit chunks, pictures as I420 frames. Any thread may call
/// it: one lock serialises reads and seeks, and questions never wait for those. Frames carry the media's own times,
/// which begin at GetStartTimeMS().
class MoviePlayer : public MoviePrimitive
{
public:
    static std::unique_ptr<MoviePlayer> Create();
    static void Destroy(std::unique_ptr<MoviePlayer> player) { player.reset(); }

    /// `source` is a path, a URL or the text of an HLS playlist.
    virtual int OpenFile(const char* source) = 0;
    /// Interrupts a call that waits for the network on another thread.
    virtual int CloseFile() = 0;
    virtual int IsOpened() const = 0;
    /// Makes the running call and all later reads fail at once, until CloseFile(). Takes no lock.
    virtual void Interrupt() = 0;

    /// Whether ReadFrame() starts over at the end. Survives CloseFile().
    virtual int SetLoop(bool loop) = 0;
    virtual int GetLoop(bool* loop) const = 0;
    /// While paused, as it is at first, ReadFrame() repeats the last picture at the end. Survives CloseFile().
    virtual int SetPaused(bool paused) = 0;
    /// Has the open file's sound converted to this format in place of its own, and drops the sound not yet taken.
    virtual int SetAudioOutput(int sampleRate, int channels) = 0;

    /// The frames read next start at the position, counted from the media's start; sound is cut to the sample and what
    /// was not yet taken is dropped. Live media stay where they are.
    virtual int Seek(std::int64_t positionMs) = 0;
    /// The same for reading with SkipFrame(), but in the media's own time.
    virtual int SeekAudio(std::int64_t timeMs) = 0;

    /// -1 if the file tells none.
    virtual std::int64_t GetDurationMS() const = 0;
    virtual std::int64_t GetAudioDurationMS() const = 0;
    /// The media's own time of what was read last, or of the last seek.
    virtual std::int64_t GetCurrentTimeMS() const = 0;
    virtual std::int64_t GetStartTimeMS() const = 0;

    virtual int VideoAvailable() const = 0;
    virtual int GetVideoSize(int* width, int* height) const = 0;
    virtual int GetVideoCodecId() const = 0;
    /// Of the whole file, in bit/s.
    virtual int GetBitRate() const = 0;
    virtual int GetFrameRate() const = 0;

    virtual int AudioAvailable() const = 0;
    virtual int GetAudioCodecId() const = 0;
    virtual int GetAudioBitRate() const = 0;
    /// Held to 10..100.
    virtual int GetAudioFramesPerSecond() const = 0;
    /// These two describe the file, whatever SetAudioOutput() asked for.
    virtual int GetChannels() const = 0;
    virtual int GetSampleRate() const = 0;

    /// Decodes the next frame, to be fetched with GetVideoFrame() or with GetAudioFrame() until that fails. Answers -1
    /// at the end of the media, which a lasting read error also is.
    virtual int ReadFrame(bool* isVideo) = 0;
    /// Decodes the next frame of sound without reading any picture.
    virtual int SkipFrame() = 0;

    /// The next chunk of sound with the time of its first sample; -1 while there is no whole one. Only the last chunk
    /// of the media is shorter. `data` is valid until the next call, seek or close.
    virtual int GetAudioFrame(std::uint8_t** data, int* size, std::int64_t* ptsMs) = 0;
    /// The picture read last, at the video's size and stamped in ms. The player reuses the frame for the next picture;
    /// until then the caller may change it or swap its planes out.
    virtual int GetVideoFrame(I420VideoFrame** frame) = 0;
    /// Seeks, and reads the picture at the position.
    virtual int GetVideoFrameAt(I420VideoFrame** frame, int positionMs) = 0;
};

} // namespace ztav
