/*
 * Plays one medium through an engine channel and keeps url, state, status, position and end time
 * beside it. open replaces the channel, opens the file and reads its data; play, pause, resume and
 * setPosition then steer it. The engine's news reach handle as notices, and a new sequence number
 * taken at each change of course makes older ones void. Listeners may call back into the player,
 * so fields change before signals, and code after a signal checks what still holds. A player that
 * begins to play tells the others through a list shared by the process.
 */
#include "media/engine_backend/media_player_impl.h"

#include "base/log_stream.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include <QImage>
#include <QThread>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <algorithm>
#include <climits>
#include <mutex>
#include <utility>
#include <vector>

namespace ztcm {
namespace {

/// A channel has only this player's renderer.
constexpr int kRendererId = 1;

// Players on several threads enter, leave and walk the list, so each access holds the mutex.
struct PlayerList
{
    std::mutex mutex;
    std::vector<MediaPlayer*> players;
};

/// Never destroyed, for a player may be a static object.
PlayerList& playerList()
{
    static auto* const list = new PlayerList;
    return *list;
}

// Translates H.264 to the constant of MediaInfo; other ids pass through unchanged.
int videoCodecOf(int codecId)
{
    return codecId == AV_CODEC_ID_H264 ? MediaInfo::kH264 : codecId;
}

int audioCodecOf(int codecId)
{
    if (codecId == AV_CODEC_ID_MP3)
        return MediaInfo::kMp3;
    return codecId == AV_CODEC_ID_AAC ? MediaInfo::kAac : codecId;
}

} // namespace

MediaPlayer::Impl::Impl(MediaPlayer& player)
    : m_player(player)
    , m_notify(player, [this](const PlayerNotice& notice) { handle(notice); })
    , m_otherBegan(&player, [&player] { emit player.otherBeginToPlay(); })
{
    const std::lock_guard lock(playerList().mutex);
    playerList().players.push_back(&player);
}

MediaPlayer::Impl::~Impl()
{
    QObject::disconnect(m_videoOutputDestroyed);
    // The entry goes while the members still exist. A player on another thread rings m_otherBegan
    // under the same lock, so it cannot reach one that is already destroyed.
    auto& [mutex, players] = playerList();
    const std::lock_guard lock(mutex);
    players.erase(std::find(players.begin(), players.end(), &m_player));
}

bool MediaPlayer::Impl::open(const QString& url, qint64 startMs, qint64 endMs, uint toleranceMs)
{
    // An end of 0 or less means the end of the medium, so only a positive end is compared with the
    // start.
    if (url.isEmpty() || (endMs > 0 && endMs < startMs))
        return false;
    // With a duration of 60000, an end of 90000 or 0 gives 60000 and 20000 stays. It reads m_info
    // when called, so a new medium needs readMediaInfo first.
    const auto setEndTime = [&] { m_endTime = endMs > 0 ? std::min(endMs, m_info.duration) : m_info.duration; };
    // The same medium keeps its channel and state, and only the range and position move. The end
    // comes first because setPosition limits the target to it.
    if (url == m_url && hasOpen()) {
        setEndTime();
        setPosition(startMs, toleranceMs);
        return true;
    }

    if (!ZtavMediaEngineWrapper::instance()->player())
        return false;
    stop();
    if (!openChannel() || !openFile(url))
        return false;
    readMediaInfo();
    m_url = url;
    setEndTime();
    changeMediaStatus(MediaStatus::Loaded);
    // A listener of the Loaded status may have opened another medium, which must not be sought to
    // this start.
    if (startMs > 0 && m_url == url)
        setPosition(startMs, kSeekToleranceMs);
    return true;
}

// Opens the remembered file again on the existing channel when the engine no longer has it open.
bool MediaPlayer::Impl::reopen()
{
    return m_channel && !m_url.isEmpty() && !hasOpen() && openFile(m_url);
}

void MediaPlayer::Impl::play()
{
    if (m_state == MediaState::Playing)
        return;
    // Before anything else, or the end of a very short medium could count as old news.
    m_notify.takeNewSequence();
    if (hasOpen() || reopen())
        start();
}

void MediaPlayer::Impl::pause()
{
    if (m_state != MediaState::Playing)
        return;
    if (m_channel && m_channel.call(&Editor::IsPlaying)) {
        m_channel.call(&Editor::Pause);
        // The engine may have run past the position last reported, so it is taken back to it. The
        // added 1 lets a distance of exactly kSeekToleranceMs count as near, since isEngineNear
        // compares with less than.
        if (!isEngineNear(m_position, kSeekToleranceMs + 1))
            m_channel.call(&Editor::Seek, toEngineMs(m_position));
    }
    // Positions reported before the pause are void from here on and cannot move a paused player.
    m_notify.takeNewSequence();
    changeState(MediaState::Paused);
}

void MediaPlayer::Impl::resume()
{
    // A player that is not paused is treated as by play. One that is paused at its end does not
    // start again but repeats finished, so a caller waiting for that signal is answered.
    if (m_state != MediaState::Paused) {
        play();
    } else if (m_position >= m_endTime) {
        emit m_player.finished();
    } else {
        m_notify.takeNewSequence();
        // The engine may have reached the end just as the pause came. A seek opens it again.
        if (!hasOpen())
            m_channel.call(&Editor::Seek, toEngineMs(m_position));
        start();
    }
}

void MediaPlayer::Impl::stop()
{
    // Notices of the old channel still under way are void before it goes.
    m_notify.takeNewSequence();
    m_channel.destroy();
    // Before the signals, whose listeners may open the next medium.
    m_url.clear();
    m_info = {};
    m_endTime = kToMediaEnd;
    m_position = 0;
    changeState(MediaState::Stopped);
    // A listener of the state change may have opened a new medium. Its url is then set, and
    // NoMedia would overwrite its status.
    if (m_url.isEmpty())
        changeMediaStatus(MediaStatus::NoMedia);
}

void MediaPlayer::Impl::setPosition(qint64 ms, uint toleranceMs)
{
    const bool wasOpen = hasOpen();
    // A seek works on a closed file by opening it again, and gives up if that fails.
    if (!wasOpen && !reopen())
        return;
    const qint64 target = std::min(ms, m_endTime);
    // Near enough to the stored position or the engine's own means no seek: at 5000 a target of
    // 5300 is skipped with a tolerance of 500, since 300 < 500. After a reopen the seek is always
    // made, as the stored position says nothing about the file just opened.
    if (wasOpen && (qAbs(m_position - target) < toleranceMs || isEngineNear(target, toleranceMs)))
        return;

    m_notify.takeNewSequence();
    changeMediaStatus(MediaStatus::Seeking);
    // A listener of the Seeking status may have stopped the player, which destroys the channel.
    if (!m_channel)
        return;
    if (m_channel.call(&Editor::Seek, toEngineMs(target)) != 0) {
        fail(media_error::kSeek, QStringLiteral("Failed to seek. %1 %2").arg(target).arg(m_endTime));
        return;
    }
    // handle reads this value rather than one from the notice, so it must hold the target after a
    // seek.
    m_notify.setLastPosition(toEngineMs(target));
    // If the medium ended a moment ago, unknown to this player, it has been opened again and is paused.
    if (m_state == MediaState::Playing && !m_channel.call(&Editor::IsPlaying))
        m_channel.call(&Editor::Resume);
    changeMediaStatus(MediaStatus::SeekDone);
    // A target at the end also finishes a playing medium, through the same path as an ordinary
    // position.
    if (m_channel)
        onPositionChanged(target);
}

QPixmap MediaPlayer::Impl::grab(qint64 ms, int width, int height)
{
    // Refuses while playing and for a medium without pictures.
    if (!(hasOpen() || reopen()) || m_state == MediaState::Playing || !m_info.isVideo)
        return {};

    QImage image(m_info.resolution, QImage::Format_ARGB32);
    // ARGB32 takes 4 bytes a pixel, so a resolution of 1280 by 720 gives 3686400 bytes.
    int size = static_cast<int>(image.sizeInBytes());
    if (m_channel.call(&Editor::GetVideoFrame, toEngineMs(ms), image.bits(), size) != 0) {
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "Could not get video frame";
        return {};
    }
    // A width or height of 0 or less stands for that of the medium. The proportions are kept: 1280
    // by 720 asked for as 640 by 640 gives 640 by 360.
    const QSize wanted(width > 0 ? width : image.width(), height > 0 ? height : image.height());
    return QPixmap::fromImage(image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool MediaPlayer::Impl::hasOpen() const
{
    // The status is tested first, so during open a new file does not count as open until Loaded is
    // set.
    return m_status != MediaStatus::NoMedia && m_channel && m_channel.call(&Editor::IsOpened);
}

void MediaPlayer::Impl::setSpeed(double speed)
{
    // Kept even without a channel, because openFile applies it to each file it opens.
    m_speed = speed;
    if (m_channel)
        m_channel.call(&Editor::SetSpeed, static_cast<float>(speed));
}

void MediaPlayer::Impl::setVideoOutput(MediaVideoSurface* surface)
{
    if (surface == m_videoOutput)
        return;
    setVideoSink(surface ? surface->sink() : nullptr);
    // Set after setVideoSink, which clears this field and drops the connection to the previous
    // surface.
    m_videoOutput = surface;
    if (surface)
        m_videoOutputDestroyed = connect(surface, &QObject::destroyed, &m_player, [this] { setVideoSink(nullptr); });
}

void MediaPlayer::Impl::setVideoSink(std::shared_ptr<VideoFrameSink> sink)
{
    QObject::disconnect(m_videoOutputDestroyed);
    m_videoOutput.clear();
    // The engine was given a plain pointer to the renderer, so it has to let go before the
    // renderer is replaced.
    if (m_channel && m_renderer)
        m_channel.call(&Editor::RemoveVideoRenderer, kRendererId);
    m_renderer = sink ? std::make_unique<SurfaceRenderer>(std::move(sink)) : nullptr;
    installVideoOutput();
}

void MediaPlayer::Impl::notifyOtherBeginToPlay() const
{
    // Listeners create and delete players, so none is called under the lock.
    std::vector<QPointer<MediaPlayer>> onThisThread;
    {
        const std::lock_guard lock(playerList().mutex);
        for (MediaPlayer* other : playerList().players) {
            if (other == &m_player)
                continue;
            // Players of this thread are collected and told directly after the lock. Those of
            // other threads are only rung, so that their signal is emitted on their own thread.
            if (other->thread() == QThread::currentThread())
                onThisThread.emplace_back(other);
            else
                other->m_impl->m_otherBegan.ring();
        }
    }
    for (const QPointer<MediaPlayer>& other : onThisThread) {
        // Null if a listener of an earlier player in the list has deleted this one.
        if (other)
            emit other->otherBeginToPlay();
    }
}

void MediaPlayer::Impl::handle(const PlayerNotice& notice)
{
    // Drops news from before the last seek, pause or stop, and news of a channel that has since
    // been replaced.
    if (!m_notify.isCurrent(notice) || notice.channel != m_channel.id())
        return;
    if (notice.kind == PlayerNotice::Kind::Position) {
        // Several waiting notices all read the latest position, and onPositionChanged emits only
        // when it differs.
        onPositionChanged(m_notify.lastPosition());
    } else if (m_state == MediaState::Playing && m_channel.call(&Editor::IsFinished)) {
        // The last report can fall short of the end, so the position is set to it before finished
        // is emitted.
        m_position = m_endTime;
        emit m_player.positionChanged(m_position);
        finish();
    }
}

bool MediaPlayer::Impl::openChannel()
{
    if (!m_channel.create(ZtavMediaEngineWrapper::instance()->player()))
        return fail(media_error::kChannel, QStringLiteral("Failed to create a channel."));
    if (m_channel.call(&Editor::Init) != 0)
        return fail(media_error::kChannel, QStringLiteral("Failed to init the media editor."));
    m_channel.call(&Editor::SetPlayerNotify, &m_notify);
    // A new channel knows no renderer, so one that was set earlier is installed again.
    installVideoOutput();
    return true;
}

bool MediaPlayer::Impl::openFile(const QString& url)
{
    // reopen comes here with a channel that has had a file before, so that one is closed first.
    m_channel.call(&Editor::CloseFile);
    if (m_channel.call(&Editor::OpenFile, qUtf8Printable(url), /*loop=*/false, qUtf8Printable(m_serviceUrl)) != 0)
        return fail(media_error::kOpen, QStringLiteral("Failed to open the media file."));
    setSpeed(m_speed);
    return true;
}

void MediaPlayer::Impl::readMediaInfo()
{
    m_info.videoCodec = videoCodecOf(m_channel.call(&Editor::GetVideoCodecID));
    m_info.videoBitRate = m_channel.call(&Editor::GetVideoBitRate);
    m_info.videoFrameRate = m_channel.call(&Editor::GetVideoFrameRate);
    m_info.audioCodec = audioCodecOf(m_channel.call(&Editor::GetAudioCodecID));
    m_info.audioBitRate = m_channel.call(&Editor::GetAudioBitRate);
    m_info.audioSampleRate = m_channel.call(&Editor::GetAudioSampleRate);
    m_info.isVideo = m_channel.call(&Editor::IsVideoFile);
    m_channel.call(&Editor::GetVideoSize, m_info.resolution.rwidth(), m_info.resolution.rheight());
    int duration = 0;
    m_channel.call(&Editor::TotalDurationMS, duration);
    // An unknown length becomes the largest int, so that limiting a position or end to it cuts
    // nothing off in practice.
    m_info.duration = duration == -1 ? INT_MAX : duration;
}

void MediaPlayer::Impl::installVideoOutput()
{
    // Called both for a new channel and for a new sink; whichever comes second finds the other
    // ready.
    if (m_channel && m_renderer)
        m_channel.call(&Editor::AddVideoExternalRenderer, kRendererId, m_renderer.get());
}

void MediaPlayer::Impl::start()
{
    // After finish the channel may still be playing although the state is paused. Then only the
    // state changes and the sound is not interrupted.
    if (m_channel.call(&Editor::IsPlaying) || m_channel.call(&Editor::Resume) == 0)
        changeState(MediaState::Playing);
    else
        fail(media_error::kResume, QStringLiteral("Failed to resume."));
}

bool MediaPlayer::Impl::isEngineNear(qint64 ms, qint64 toleranceMs) const
{
    int position = 0;
    // A failed query counts as not near, so the caller seeks.
    return m_channel.call(&Editor::CurrentDurationMS, position) == 0 && qAbs(position - ms) < toleranceMs;
}

void MediaPlayer::Impl::changeState(MediaState state)
{
    // A stopped player cannot become paused, only a playing one.
    if (state == m_state || (state == MediaState::Paused && m_state == MediaState::Stopped))
        return;
    m_state = state;
    const bool begins = state == MediaState::Playing;
    // Any change to a state other than Playing emits endPlay, including that from paused to
    // stopped.
    emit(m_player.*(begins ? &MediaPlayer::beginToPlay : &MediaPlayer::endPlay))();
    // If a listener has changed the state again, that change is the one to be heard last.
    if (m_state == state)
        emit m_player.stateChanged(state);
    // Other players are told last, and only if this one is still playing after its own listeners
    // have run.
    if (m_state == state && begins)
        notifyOtherBeginToPlay();
}

void MediaPlayer::Impl::changeMediaStatus(MediaStatus status)
{
    // The new status is stored before the signal, so a listener that asks for it gets the one just
    // announced.
    if (std::exchange(m_status, status) != status)
        emit m_player.mediaStatusChanged(status);
}

void MediaPlayer::Impl::onPositionChanged(qint64 ms)
{
    // With an end of 20000 a report of 20040 becomes 20000, which then finishes the medium.
    const qint64 position = std::min(ms, m_endTime);
    if (std::exchange(m_position, position) != position)
        emit m_player.positionChanged(position);
    // Both fields are read again after the signal: if a listener has stopped the player, the
    // position is 0 and nothing finishes.
    if (m_position >= m_endTime)
        finish();
}

/// The channel plays on, so that the next slice of the same medium follows without a break.
void MediaPlayer::Impl::finish()
{
    // Lets finished go out once for each run, and not for a seek to the end while paused.
    if (m_state != MediaState::Playing)
        return;
    changeState(MediaState::Paused);
    emit m_player.finished();
}

bool MediaPlayer::Impl::fail(int code, const QString& message)
{
    ztcb::logStream(ztcb::LogLevel::Error).debug().noquote() << message;
    // Only reports: the state and status stay as they are, and false lets callers return the
    // result directly.
    emit m_player.error(code);
    return false;
}

} // namespace ztcm
