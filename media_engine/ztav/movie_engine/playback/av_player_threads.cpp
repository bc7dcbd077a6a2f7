// What the player does on its work thread and on the audio device's thread.

#include "media_engine/ztav/movie_engine/playback/av_player.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ztav {
namespace {

constexpr std::uint32_t kPlayingWaitMs = 10;
constexpr std::uint32_t kIdleWaitMs = 100;
constexpr int kPositionIntervalMs = 20;
constexpr int kRefillAfterSeekMs = 200;
constexpr int kStatisticsIntervalMs = 15'000;
constexpr int kDefaultFrameIntervalMs = 33;
/// How many times its capacity a queue takes while paused, or while the other queue waits for data.
constexpr std::uint32_t kMaxFill = 5;

template <typename Queue>
bool IsAtLimit(const Queue& queue)
{
    // With a capacity of 12, the limit is reached at 61 entries.
    return queue.Count() > kMaxFill * queue.Capacity();
}

} // namespace

// Runs on the device's thread and holds m_soundLock throughout, the call to the notify included,
// so a slow receiver also holds up Flush() and SetSpeed().
int AVPlayer::ReadAudioData(AudioFrame& out)
{
    const CriticalSectionScope lock(m_soundLock);
    if (!m_sound || m_paused || m_seeking || TickNowMs() - m_seekTickMs < kRefillAfterSeekMs)
        return -1;

    // Sound that is merely late is waited for. Where the media have none, the pictures must go on.
    const std::optional<double> timeMs = m_sound->Read(out, m_inputEnded || IsAtLimit(m_videoQueue));
    // The clock is not driven in this case. It stops within moments, and the pictures wait with it
    // until sound arrives.
    if (!timeMs)
        return -1;
    m_clock.Follow(*timeMs, m_audioTrack.PlayoutDelayMs(), m_sound->speed());
    if (ZtPlayerNotify* notify = m_notify) {
        const int byteCount = out.SampleCount() * static_cast<int>(sizeof(std::int16_t));
        notify->OnAudioFrame(m_channelId, out.samples.data(), byteCount, 0, out.channels, out.sampleRateHz);
    }
    return 0;
}

bool AVPlayer::StartWorkThread()
{
    // Set before the thread starts, or its loop could end at once.
    m_running = true;
    m_workThread = PosixThread::Create(
        [this] {
            WorkThreadProcess();
            return false;
        },
        "avplayer thread");
    if (!m_workThread->Start())
        return false;
    m_workThread->SetPriority(ThreadPriority::Highest);
    return true;
}

void AVPlayer::StopWorkThread()
{
    m_running = false;
    // Follows the clearing of m_running, so that a sleeping thread wakes, sees the flag and leaves
    // its loop.
    m_wakeEvent.Set();
    if (m_workThread && !m_workThread->Stop())
        AvError("%s stop failed", __func__);
    m_workThread.reset(); // waits for the thread, however long that takes
}

void AVPlayer::WorkThreadProcess()
{
    std::int64_t statisticsTickMs = TickNowMs();
    while (m_running) {
        const std::uint32_t waitMs = m_seeking ? kIdleWaitMs : Work();
        // After the player has closed itself the thread ends, but m_workThread stays set until
        // OpenFile() or CloseFile() collects it.
        if (TryToFinish())
            return;
        if (TickNowMs() - statisticsTickMs > kStatisticsIntervalMs) {
            statisticsTickMs = TickNowMs();
            TraceBuffers();
        }
        // A wait of 0 means that a frame was just read, and the next pass follows at once. That is
        // how the queues fill quickly. Seek(), Resume() and StopWorkThread() cut a wait short.
        if (waitMs > 0)
            m_wakeEvent.Wait(waitMs);
    }
}

std::uint32_t AVPlayer::Work()
{
    const CriticalSectionScope lock(m_workLock);
    std::uint32_t waitMs = kIdleWaitMs;
    if (!m_paused) {
        // Without sound no device request sets the clock, so each playing pass does. Passes are
        // normally at most 10 ms apart, well within the 60 ms that the clock runs by itself; a
        // longer read holds the time back.
        if (!m_hasAudio)
            m_clock.KeepRunning();
        // Here rather than on the device's thread, whose requests must not wait for the notify.
        SendPosition();
        waitMs = RenderDuePicture();
    }
    if (!NeedsToRead())
        return waitMs;
    // One read a pass: the lock is let go in between for a seek, and due pictures are looked at
    // again before the next read.
    ReadFrame();
    return 0;
}

bool AVPlayer::NeedsToRead() const
{
    if (m_inputEnded || IsAtLimit(m_videoQueue) || IsAtLimit(m_audioQueue))
        return false;
    // One queue below its capacity is enough to go on, even if the other is full. Where the file
    // holds much sound before the next picture, the sound queue may thus grow until the limit
    // above stops reading.
    return m_paused || (m_hasVideo && !m_videoQueue.IsFull()) || (m_hasAudio && !m_audioQueue.IsFull());
}

void AVPlayer::ReadFrame()
{
    bool isVideo = false;
    if (m_filePlayer->ReadFrame(&isVideo) != 0) {
        // Any failed read counts as the end of the input, and stays so until a seek clears the
        // flag.
        m_inputEnded = true;
    } else if (isVideo) {
        QueuePicture();
    } else {
        std::uint8_t* data = nullptr;
        int size = 0;
        std::int64_t ptsMs = 0;
        // One read can yield several chunks, so they are fetched until none is left.
        while (m_hasAudio && m_filePlayer->GetAudioFrame(&data, &size, &ptsMs) == 0)
            m_audioQueue.Push(data, size, ptsMs);
    }
}

void AVPlayer::QueuePicture()
{
    I420VideoFrame* picture = nullptr;
    if (m_filePlayer->GetVideoFrame(&picture) != 0) {
        AvError("%s can not get video frame", "WorkThreadProcess");
        return;
    }
    // Time goes back when looping media start over.
    const std::int64_t timeMs = picture->timestamp();
    if (m_videoQueue.MaxTimestamp() > timeMs) {
        // Comes before the push below, or the new picture would be dropped too. Going from 9960
        // back to 0 discards what is still queued, sound included, and puts the clock at 0.
        Flush(timeMs);
        AvNote("%s video buffer timestamp failed, flush it", "WorkThreadProcess");
    }
    const int frameRate = m_filePlayer->GetFrameRate();
    // At 25 pictures a second, one at 9960 is on show until 10000, and the player does not finish
    // before then.
    m_picturesEndMs = timeMs + (frameRate > 0 ? 1000 / frameRate : kDefaultFrameIntervalMs);
    m_videoQueue.Push(*picture);
}

/// Shows the newest picture whose time has come, and answers how long the next one can wait.
std::uint32_t AVPlayer::RenderDuePicture()
{
    const double nowMs = m_clock.NowMs();
    std::unique_ptr<I420VideoFrame> due;
    double aheadMs = kIdleWaitMs;
    for (std::int64_t timeMs = 0; m_videoQueue.FrontTimestamp(timeMs);) {
        if (static_cast<double>(timeMs) > nowMs) {
            aheadMs = static_cast<double>(timeMs) - nowMs;
            break;
        }
        // A due picture replaces the one found before it, which goes back unshown. At time 100
        // with 40, 80 and 120 queued, 80 is shown and 120 is 20 ms ahead.
        m_videoQueue.Recycle(std::exchange(due, m_videoQueue.Pop()));
    }
    if (due) {
        m_videoTrack.DeliverFrame(*due);
        m_videoQueue.Recycle(std::move(due));
    }
    // Media time is turned into real time: 20 ms ahead at double speed is a wait of 10. Rounding
    // up keeps the answer above 0, which would make the thread spin.
    const double waitMs = std::ceil(aheadMs / std::max(m_speed.load(), 1.0f));
    return static_cast<std::uint32_t>(std::min<double>(waitMs, kPlayingWaitMs));
}

bool AVPlayer::HasPlayedEverything()
{
    if (!m_inputEnded || m_paused || m_seeking)
        return false;
    // Keeps the device from moving a chunk from the queue into the feed between these checks, when
    // neither might seem to hold it. After the end of the input the feed adds silence, which
    // carries the clock past the last sound.
    const CriticalSectionScope lock(m_soundLock);
    const double nowMs = m_clock.NowMs();
    return m_videoQueue.Count() == 0 && m_audioQueue.Count() == 0 && nowMs >= static_cast<double>(m_picturesEndMs)
           && (!m_sound || nowMs >= m_sound->SoundEndMs());
}

bool AVPlayer::TryToFinish()
{
    if (!HasPlayedEverything())
        return false;
    const std::unique_lock lock(m_controlLock, std::try_to_lock);
    // Checked again under the lock, since a seek or a pause may have come in between. If the lock
    // is taken, a later pass tries again.
    if (!lock || !HasPlayedEverything())
        return false;

    AvNote("%s ReadNextFrame finish", "WorkThreadProcess");
    Close();
    if (ZtPlayerNotify* notify = m_notify)
        notify->OnFinished(m_channelId);
    return true;
}

void AVPlayer::SendPosition()
{
    ZtPlayerNotify* notify = m_notify;
    const std::int64_t nowMs = TickNowMs();
    if (!notify || m_seeking || nowMs - m_lastPositionTickMs < kPositionIntervalMs)
        return;
    m_lastPositionTickMs = nowMs;

    // The end is told by OnFinished() alone: whoever hears of it finds the player closed.
    std::int64_t positionMs = CurrentDurationMS();
    // With a duration of 10000, the highest position sent is 9999.
    if (const std::int64_t durationMs = TotalDurationMS(); durationMs > 0)
        positionMs = std::min(positionMs, durationMs - 1);
    notify->OnPosition(m_channelId, static_cast<int>(positionMs));
}

void AVPlayer::TraceBuffers() const
{
    AvNote("%s player buffer audio size=%u/%u, video size=%u/%u, audio file=%s,video file=%s", "WorkThreadProcess",
           m_audioQueue.Count(), m_audioQueue.Capacity(), m_videoQueue.Count(), m_videoQueue.Capacity(),
           BoolName(m_hasAudio), BoolName(m_hasVideo));
}

} // namespace ztav
