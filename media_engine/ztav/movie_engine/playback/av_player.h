#pragma once

#include "media_engine/ztav/include/callbacks.h"
#include "media_engine/ztav/movie_engine/movie_player.h"
#include "media_engine/ztav/movie_engine/playback/audio_chunk_queue.h"
#include "media_engine/ztav/movie_engine/playback/audio_track.h"
#include "media_engine/ztav/movie_engine/playback/playback_clock.h"
#include "media_engine/ztav/movie_engine/playback/sound_feed.h"
#include "media_engine/ztav/movie_engine/playback/source_holder.h"
#include "media_engine/ztav/movie_engine/playback/video_frame_queue.h"
#include "media_engine/ztav/movie_engine/playback/video_track.h"
#include "media_engine/ztav/system_wrappers/event.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace ztav {

/// Plays one file or playlist. Its work thread decodes into two queues and shows each picture when the sound of its
/// time is heard; the audio device pulls that sound. At the end of the media the player closes itself.
///
/// Any thread may call it, but not its own callbacks. Positions count from the media's start. Operations answer 0
/// or -1.
class AVPlayer final : public VoiceDataCallback
{
public:
    /// A seek reopens a closed player from `source`.
    explicit AVPlayer(const SourceHolder& source);
    ~AVPlayer() override;

    /// Borrows `notify`, which must outlive the open file.
    void SetPlayerNotify(int channelId, ZtPlayerNotify* notify);

    /// Leaves the player paused, with the first picture shown.
    int OpenFile(const char* source, bool loop);
    int CloseFile();
    /// Drops the buffered media, so the position moves ahead to where reading stands.
    int Pause();
    int Resume();
    /// While paused, shows the picture at the position.
    int Seek(int positionMs);
    /// Held to 0..2. Media without sound always play at normal speed.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_speed; }
    /// The picture at a position as ARGB; the player then stands there. `size` is the buffer's, then the picture's.
    int GetVideoFrame(int positionMs, std::uint8_t* buffer, int& size);

    bool IsOpened() const { return m_opened; }
    bool IsPlaying() const { return m_opened && !m_paused; }
    bool IsFinished() const { return !m_opened; }
    std::int64_t TotalDurationMS() const { return m_filePlayer->GetDurationMS(); }
    int CurrentDurationMS();
    int BufferedMS() const;

    int VideoAvailable() const { return m_filePlayer->VideoAvailable(); }
    int AudioAvailable() const { return m_filePlayer->AudioAvailable(); }
    int GetVideoSize(int& width, int& height) const { return m_filePlayer->GetVideoSize(&width, &height); }
    int GetVideoCodecId() const { return Describe(&MoviePlayer::GetVideoCodecId); }
    int GetBitRate() const { return Describe(&MoviePlayer::GetBitRate); }
    int GetFrameRate() const { return Describe(&MoviePlayer::GetFrameRate); }
    int GetAudioCodecId() const { return Describe(&MoviePlayer::GetAudioCodecId); }
    int GetAudioBitRate() const { return Describe(&MoviePlayer::GetAudioBitRate); }
    int GetSampleRate() const { return Describe(&MoviePlayer::GetSampleRate); }

    /// The renderers stay when the file is closed.
    VideoTrack& videoTrack() { return m_videoTrack; }

    int ReadAudioData(AudioFrame& out) override;

private:
    int Describe(int (MoviePlayer::*question)() const) const { return m_opened ? (*m_filePlayer.*question)() : -1; }
    int ToPosition(std::int64_t timeMs) const;

    int Prepare(const char* source, bool loop);
    void PrepareSound();
    int Reopen();
    void Close();
    /// Drops all buffered media and stops the clock at this time.
    void Flush(std::int64_t timeMs);
    void RenderCurrentFrame();
    void WaitForData();

    bool StartWorkThread();
    void StopWorkThread();
    void WorkThreadProcess();
    /// Answers how many ms may pass before the next call.
    std::uint32_t Work();
    bool NeedsToRead() const;
    void ReadFrame();
    void QueuePicture();
    std::uint32_t RenderDuePicture();
    bool HasPlayedEverything();
    bool TryToFinish();
    void SendPosition();
    void TraceBuffers() const;

    const SourceHolder& m_source;
    const std::unique_ptr<MoviePlayer> m_filePlayer = MoviePlayer::Create();
    VideoFrameQueue m_videoQueue;
    AudioChunkQueue m_audioQueue;
    PlaybackClock m_clock;
    VideoTrack m_videoTrack;
    AudioTrack m_audioTrack;

    // The locks, in the order in which they are taken.
    std::recursive_mutex m_controlLock; ///< One operation at a time. They wait for the work thread, so that only tries.
    CriticalSection m_workLock;         ///< Keeps a seek out of a pass of the work thread.
    CriticalSection m_soundLock;        ///< Guards the feed, for a whole request of the device.
    std::unique_ptr<SoundFeed> m_sound;

    std::atomic<ZtPlayerNotify*> m_notify{nullptr};
    std::atomic<int> m_channelId{-1};
    std::atomic<float> m_speed{1};
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_paused{true};
    std::atomic<bool> m_seeking{false};
    std::atomic<bool> m_inputEnded{false};
    std::atomic<bool> m_hasVideo{false};
    std::atomic<bool> m_hasAudio{false};
    std::atomic<std::int64_t> m_picturesEndMs{0}; ///< Until when the picture queued last is on show.
    std::atomic<std::int64_t> m_seekTickMs{0};
    std::atomic<std::int64_t> m_lastPositionTickMs{0};

    std::atomic<bool> m_running{false};
    Event m_wakeEvent;
    std::unique_ptr<PosixThread> m_workThread;
};

} // namespace ztav
