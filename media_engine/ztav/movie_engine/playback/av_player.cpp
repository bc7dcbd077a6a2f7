// The operations of the player. Its threads are in av_player_threads.cpp.

#include "media_engine/ztav/movie_engine/playback/av_player.h"

#include "media_engine/ztav/base/current_thread.h"
#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/movie_engine/av_trace.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace ztav {
namespace {

constexpr float kMaxSpeed = 2;
constexpr int kMaxChannels = 2;
constexpr int kFallbackSampleRate = 48000;
constexpr int kMaxReadsForAPicture = 100;
constexpr int kSeekWaitMs = 128;
constexpr int kSeekPollMs = 2;

/// About half a second.
std::uint32_t QueueCapacity(int framesPerSecond)
{
    // Rates of 0 and 25 give 3 and 12, and 100 is cut from 50 to 30.
    return std::clamp(framesPerSecond / 2, 3, 30);
}

} // namespace

AVPlayer::AVPlayer(const SourceHolder& source)
    : m_source(source)
{}

AVPlayer::~AVPlayer()
{
    m_videoTrack.RemoveAllRenderers();
    CloseFile();
}

void AVPlayer::SetPlayerNotify(int channelId, ZtPlayerNotify* notify)
{
    m_channelId = channelId;
    m_notify = notify;
}

int AVPlayer::OpenFile(const char* source, bool loop)
{
    const std::lock_guard lock(m_controlLock);
    if (m_opened)
        return AvError("%s file(%s) already opened", __func__, SourceName(source));
    // A player that reached the end of its media has closed itself on the work thread, which
    // cannot wait for itself. Its thread object is left behind and collected here, before a new
    // one takes its place.
    if (m_workThread) {
        AvNote("%s Need to recycle previous work_thread_", "StartWorkThread");
        StopWorkThread();
    }

    // The work thread stays idle until the first seek is done.
    m_seeking = true;
    // Everything the thread uses is set up before it starts. On failure Close() undoes whatever
    // part was done and clears m_seeking.
    if (Prepare(source, loop) != 0 || !StartWorkThread()) {
        Close();
        return -1;
    }
    // Must come before Seek(), which would otherwise take the player for closed and reopen it,
    // ending up here again. As the player is still paused, that seek also shows the first picture.
    m_opened = true;
    Seek(0);
    return 0;
}

int AVPlayer::CloseFile()
{
    const std::lock_guard lock(m_controlLock);
    m_filePlayer->Interrupt();
    // The thread has to be gone before Close(), which takes no work lock and closes the file that
    // the thread reads.
    StopWorkThread();
    Close();
    return 0;
}

int AVPlayer::Pause()
{
    const std::lock_guard lock(m_controlLock);
    // Set first, so that the device gets no more sound and the work thread shows no more pictures
    // while the rest is done.
    m_paused = true;
    if (m_opened)
        m_filePlayer->SetPaused(true);
    const int result = m_audioTrack.Playing() ? m_audioTrack.StopPlayout() : 0;
    Flush(m_filePlayer->GetCurrentTimeMS());
    return result;
}

int AVPlayer::Resume()
{
    const std::lock_guard lock(m_controlLock);
    if (!m_opened) {
        AvWarning("%s the play is already finished, maybe the media is too short (ignore)", __func__);
        return 0;
    }
    m_filePlayer->SetPaused(false);
    m_paused = false;
    // Comes after m_paused is cleared. A thread woken earlier could make another pass as if paused
    // and then sleep for up to 100 ms.
    m_wakeEvent.Set();
    if (m_audioTrack.StartPlayout() == 0)
        return 0;
    m_paused = true;
    return -1;
}

int AVPlayer::Seek(int positionMs)
{
    const std::lock_guard lock(m_controlLock);
    // A closed player is opened again first. OpenFile() seeks to 0 in a nested call, which the
    // recursive lock allows, and then this call goes on to the wanted position.
    if (!m_opened && Reopen() != 0)
        return -1;

    // Raised before the work lock is asked for: the thread ends its present pass and then idles,
    // where it could otherwise go straight into the next read. The device gets silence meanwhile.
    m_seeking = true;
    m_seekTickMs = TickNowMs();
    int result = 0;
    {
        const CriticalSectionScope workLock(m_workLock);
        result = m_filePlayer->Seek(positionMs);
        m_inputEnded = false;
        // The clock starts from where the file says it now stands, which need not be the position
        // asked for.
        Flush(m_filePlayer->GetCurrentTimeMS());
        // A paused work thread shows no pictures, so it is done here. The work lock is still held
        // because this reads the file on the caller's thread.
        if (m_paused && m_hasVideo)
            RenderCurrentFrame();
    }
    // Cleared before the wait below, which depends on the work thread reading again. With the flag
    // still up, a seek with nothing queued would run into its time limit.
    m_seeking = false;
    m_wakeEvent.Set();
    WaitForData();
    return result;
}

void AVPlayer::SetSpeed(float speed)
{
    const CriticalSectionScope lock(m_soundLock);
    // A speed of 3 becomes 2, and a negative one or NaN becomes 0. The value is kept even without
    // a feed, and PrepareSound() hands it to the next one.
    m_speed = speed > 0 ? std::min(speed, kMaxSpeed) : 0;
    if (m_sound)
        m_sound->SetSpeed(m_speed);
}

int AVPlayer::GetVideoFrame(int positionMs, std::uint8_t* buffer, int& size)
{
    const std::lock_guard lock(m_controlLock);
    int width = 0;
    int height = 0;
    if (!m_opened || !buffer || GetVideoSize(width, height) != 0)
        return -1;
    const int needed = CalcBufferSize(VideoType::ARGB, width, height);
    if (needed <= 0 || needed > size)
        return -1;

    m_seeking = true;
    bool converted = false;
    {
        const CriticalSectionScope workLock(m_workLock);
        I420VideoFrame* frame = nullptr;
        converted = m_filePlayer->GetVideoFrameAt(&frame, positionMs) == 0
                    && ConvertFromI420(*frame, VideoType::ARGB, 0, buffer) >= 0;
    }
    // Done even if the conversion failed, since the queues and the clock must be matched to the
    // file again and m_seeking must be cleared.
    Seek(positionMs);
    if (!converted)
        return AvError("%s can not get video frame", __func__);
    size = needed;
    return 0;
}

int AVPlayer::CurrentDurationMS()
{
    return ToPosition(static_cast<std::int64_t>(m_clock.NowMs()));
}

int AVPlayer::BufferedMS() const
{
    const std::int64_t latestMs = std::max(m_audioQueue.BackPts(), m_videoQueue.BackTimestamp());
    return ToPosition(latestMs != 0 ? latestMs : m_filePlayer->GetCurrentTimeMS());
}

int AVPlayer::ToPosition(std::int64_t timeMs) const
{
    // With a start time of 1000, a time of 3500 is position 2500, and 900 is held at 0.
    return static_cast<int>(std::clamp<std::int64_t>(timeMs - m_filePlayer->GetStartTimeMS(), 0, INT_MAX));
}

int AVPlayer::Prepare(const char* source, bool loop)
{
    if (m_filePlayer->Init() != 0 || m_filePlayer->OpenFile(source) != 0)
        return AvError("%s file(%s) open failed,errno(%d)", "OpenFile", SourceName(source), errno);
    m_filePlayer->SetLoop(loop);
    if (m_audioTrack.Init() != 0)
        return AvError("%s voice engine init failed", "OpenFile");
    m_audioTrack.RegisterVoiceDataCallback(this);

    m_videoQueue.SetCapacity(QueueCapacity(m_filePlayer->GetFrameRate()));
    m_audioQueue.SetCapacity(QueueCapacity(m_filePlayer->GetAudioFramesPerSecond()));
    m_hasVideo = VideoAvailable() == 0;
    PrepareSound();
    return 0;
}

void AVPlayer::PrepareSound()
{
    int sampleRate = m_filePlayer->GetSampleRate();
    int channels = m_filePlayer->GetChannels();
    m_hasAudio = AudioAvailable() == 0 && sampleRate > 0 && channels > 0;
    // A block must hold exactly 10 ms, and fit an audio frame.
    if (m_hasAudio
        && (channels > kMaxChannels || sampleRate % 100 != 0
            || sampleRate / 100 * channels > AudioFrame::kMaxSamples)) {
        // For example, 11025 Hz leaves a remainder of 25 and becomes 48000 Hz, and six channels
        // become two. 44100 Hz stereo is kept, with 441 samples per channel in a block.
        sampleRate = kFallbackSampleRate;
        channels = std::min(channels, kMaxChannels);
        m_hasAudio = m_filePlayer->SetAudioOutput(sampleRate, channels) == 0;
    }
    if (!m_hasAudio) {
        AvWarning("%s No audio sample_rate_hz or num_channels info, silent", "OpenFile");
        return;
    }

    AvNote("%s Prepare SoundTouch instance", "OpenFile");
    const CriticalSectionScope lock(m_soundLock);
    m_sound = std::make_unique<SoundFeed>(m_audioQueue, sampleRate, channels);
    m_sound->SetSpeed(m_speed);
}

int AVPlayer::Reopen()
{
    AvNote("%s Need to reopen the media-file", "Seek");
    bool loop = false;
    if (m_filePlayer->GetLoop(&loop) != 0)
        return AvError("%s Cannot get loop info", "Seek");
    return OpenFile(m_source.GetSource().c_str(), loop);
}

void AVPlayer::Close()
{
    m_paused = true;
    m_opened = false;
    m_seeking = false;
    m_audioTrack.StopPlayout();
    // Waits for a request in progress, which may itself be waiting for m_soundLock in
    // ReadAudioData(). That lock must therefore not be taken until after this call.
    m_audioTrack.DeRegisterVoiceDataCallback();
    m_audioTrack.Terminate();
    m_filePlayer->CloseFile();
    m_filePlayer->SetPaused(true);
    m_lastPositionTickMs = 0;

    const CriticalSectionScope lock(m_soundLock);
    // Goes before Flush(), which then has no feed to restart. Flush() takes the same lock again,
    // so the lock has to be recursive.
    m_sound.reset();
    Flush(0);
}

void AVPlayer::Flush(std::int64_t timeMs)
{
    // Held over all the steps, or a device request between them could set the clock by sound from
    // before the flush.
    const CriticalSectionScope lock(m_soundLock);
    m_audioQueue.Clear();
    m_videoQueue.Clear();
    if (m_sound)
        m_sound->Restart(static_cast<double>(timeMs));
    m_clock.Reset(static_cast<double>(timeMs));
    m_picturesEndMs = timeMs;
}

void AVPlayer::RenderCurrentFrame()
{
    // Reads may bring sound before the first picture, so several are tried. The limit keeps media
    // with no picture to give from holding the caller here.
    for (int reads = 0; reads < kMaxReadsForAPicture && !m_inputEnded && m_videoQueue.Count() == 0; ++reads)
        ReadFrame();

    // The picture also stays queued, for a renderer that is added before playing starts.
    if (const std::unique_ptr<I420VideoFrame> picture = m_videoQueue.Pop()) {
        if (const std::unique_ptr<I420VideoFrame> copy = picture->CloneFrame())
            m_videoTrack.DeliverFrame(*copy);
        m_videoQueue.Push(*picture);
    }
}

void AVPlayer::WaitForData()
{
    const std::int64_t deadlineMs = TickNowMs() + kSeekWaitMs;
    while (!m_inputEnded && (m_hasVideo ? m_videoQueue.Count() : m_audioQueue.Count()) == 0) {
        // Running out of time is only logged; the result of the seek stays as it was.
        if (TickNowMs() > deadlineMs) {
            AvError("%s Wait seek done too long", "Seek");
            return;
        }
        SleepMs(kSeekPollMs);
    }
}

} // namespace ztav
