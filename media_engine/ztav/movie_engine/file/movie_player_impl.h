/*
 * Divides the player's state between two locks. The reading side, with input, converters and
 * current picture, belongs to m_lock; m_infoLock guards a copy of the media info. Questions such
 * as GetDurationMS() use the copy or an atomic, so they are answered while a read is in progress,
 * and the loop and pause settings need no lock.
 */
#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/movie_engine/codec/audio_resampler.h"
#include "media_engine/ztav/movie_engine/codec/picture_converter.h"
#include "media_engine/ztav/movie_engine/file/file_input.h"
#include "media_engine/ztav/movie_engine/movie_player.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace ztav {

class MoviePlayerImpl final : public MoviePlayer
{
public:
    int OpenFile(const char* source) override;
    int CloseFile() override;
    int IsOpened() const override;
    // Takes no lock, so it can reach a read that is under way. Reads then fail until CloseFile()
    // clears the flag.
    void Interrupt() override { m_interrupted = true; }

    int SetLoop(bool loop) override;
    int GetLoop(bool* loop) const override;
    int SetPaused(bool paused) override;
    int SetAudioOutput(int sampleRate, int channels) override;

    int Seek(std::int64_t positionMs) override;
    int SeekAudio(std::int64_t timeMs) override;

    std::int64_t GetDurationMS() const override { return Info(&MediaInfo::totalDurationMs); }
    std::int64_t GetAudioDurationMS() const override { return Info(&MediaInfo::audioDurationMs); }
    std::int64_t GetCurrentTimeMS() const override { return m_currentTimeMs; }
    std::int64_t GetStartTimeMS() const override { return m_startTimeMs; }

    // YesOrNo() gives 0 for yes, which is why GetVideoSize() refuses when IsOpened() is not 0.
    int VideoAvailable() const override { return YesOrNo(Info(&MediaInfo::hasVideo)); }
    int GetVideoSize(int* width, int* height) const override;
    int GetVideoCodecId() const override { return Info(&MediaInfo::videoCodecId); }
    int GetBitRate() const override { return Info(&MediaInfo::bitRate); }
    int GetFrameRate() const override { return Info(&MediaInfo::frameRate).Rounded(); }

    int AudioAvailable() const override { return YesOrNo(Info(&MediaInfo::hasAudio)); }
    int GetAudioCodecId() const override { return Info(&MediaInfo::audioCodecId); }
    int GetAudioBitRate() const override { return Info(&MediaInfo::audioBitRate); }
    int GetAudioFramesPerSecond() const override;
    int GetChannels() const override { return Info(&MediaInfo::channels); }
    int GetSampleRate() const override { return Info(&MediaInfo::sampleRate); }

    int ReadFrame(bool* isVideo) override;
    int SkipFrame() override;
    int GetAudioFrame(std::uint8_t** data, int* size, std::int64_t* ptsMs) override;
    int GetVideoFrame(I420VideoFrame** frame) override;
    int GetVideoFrameAt(I420VideoFrame** frame, int positionMs) override;

private:
    // Returns a copy made under the lock, so the value stays whole when PublishInfo() replaces
    // m_info.
    template <typename Value>
    Value Info(Value MediaInfo::*field) const
    {
        CriticalSectionScope lock(m_infoLock);
        return m_info.*field;
    }

    void PublishInfo();
    int FinishSeek(int result);
    int Read(bool& isVideo, bool decodeVideo);
    bool ReadFromInput(DecodedFrame& decoded, bool decodeVideo);
    bool EndSound();

    CriticalSection m_lock;
    std::atomic<bool> m_interrupted{false};
    std::atomic<bool> m_loop{false};
    // Starts as paused: until SetPaused(false), reading at the end repeats the last picture where
    // there is one.
    std::atomic<bool> m_paused{true};
    // Keeps the address of m_interrupted, which is declared earlier and so outlives it.
    FileInput m_input{{&m_interrupted}};

    AudioResampler m_audioConverter;
    std::int64_t m_soundEndUs = 0; ///< Of the sound that went into the converter last.
    // Set by EndSound(), and cleared by closing or by a seek that moved the input.
    bool m_soundEnded = false;

    std::shared_ptr<const AVFrame> m_picture; ///< Null unless a picture was read last.
    PictureConverter m_pictureConverter;
    // GetVideoFrame() hands out a pointer to this one object, so its next call overwrites the
    // picture.
    I420VideoFrame m_outputFrame;

    // Copies for the questions, which must not wait behind a slow read.
    mutable CriticalSection m_infoLock;
    MediaInfo m_info;
    std::atomic<std::int64_t> m_startTimeMs{0};
    std::atomic<std::int64_t> m_currentTimeMs{0};
};

} // namespace ztav
