/*
 * Drives the media player from the playlist and the page clock. Seeks and ticks go to the
 * playlist, whose change signal opens the clip's file through onCurrentMediaChanged(); the end of
 * a clip moves the playlist on, which opens the next one the same way. The signal is handled
 * within the call that raised it, so what the handler reads, such as the tolerance, has to be set
 * before that call.
 */
#include "editor/timeline/player/timeline_media_player.h"

#include "editor/document/resources/media_resource_manager.h"
#include "media/line_media_player.h"
#include "media/media_video_surface.h"
#include "player/core/timeline.h"

#include <QByteArray>

#include <cstdlib>

namespace {

/// An open right after a clip finished may reuse the preloaded file this far from its place.
constexpr uint kChangeOverTolerance = 100;
constexpr uint kTolerance = 30;
/// The next clip is preloaded while the clock is this near its start.
constexpr qint64 kPreloadNearest = 500;
constexpr qint64 kPreloadFarthest = 2000;

} // namespace

TimelineMediaPlayer::TimelineMediaPlayer(ztcm::LineMediaPlayer* player, ztcp::Timeline* clock, QObject* parent)
    : QObject(parent)
    , m_player(player)
    , m_clock(clock)
    , m_playlist(new TimelineMediaPlaylist(this))
{
    connect(m_playlist, &TimelineMediaPlaylist::currentIndexChanged, this, &TimelineMediaPlayer::onCurrentMediaChanged);
    connect(m_player, &ztcm::LineMediaPlayer::finished, this, &TimelineMediaPlayer::onPlayFinished);
    connect(m_player, &ztcm::LineMediaPlayer::mediaStatusChanged, this, &TimelineMediaPlayer::onMediaStatusChanged);
}

void TimelineMediaPlayer::setPage(const Page* page)
{
    m_playlist->setPage(page);
}

void TimelineMediaPlayer::play()
{
    if (m_state != State::Stopped)
        return;
    const bool paused = m_player->isPaused();
    // A paused player keeps its open file unless the clock now stands in another clip; otherwise
    // the seek is forced and the clip is opened at the clock's position.
    m_playlist->seek(m_clock->position(), !paused, !paused);
    if (paused)
        m_player->resume();
    else
        m_player->play();
    m_state = State::Playing;
}

void TimelineMediaPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    m_player->pause();
    m_state = State::Paused;
}

void TimelineMediaPlayer::resume()
{
    if (m_state != State::Paused)
        return;
    if (m_player->isPaused())
        m_player->resume();
    else
        m_player->play();
    m_state = State::Playing;
}

void TimelineMediaPlayer::stop()
{
    if (m_state == State::Stopped)
        return;
    m_player->stop();
    m_state = State::Stopped;
}

void TimelineMediaPlayer::setPosition(qint64 time)
{
    m_playlist->seek(time, false, true);
}

void TimelineMediaPlayer::tick(qint64 time)
{
    // While media plays, its finished signal moves the playlist on; elsewhere, such as in a blank
    // clip, the clock's time decides.
    if (!m_player->isPlaying())
        m_playlist->seek(time, false, false);
    preloadMedia(time);
}

void TimelineMediaPlayer::onCurrentMediaChanged(int index, qint64 position)
{
    qint64 end = 0;
    const QString path = m_playlist->mediaAbsoluteFilePath(index, end);
    if (path.isEmpty()) {
        // No clip, or a blank one: the clock runs on its own from now on.
        m_clock->setAutoTimerAfterPlayMedia(true, true);
        m_player->stop();
        clearVideo();
        return;
    }
    m_clock->setAutoTimerAfterPlayMedia(false, false);
    m_player->open(path, QString(), QByteArray(), position, end, m_tolerance);
    // With the clock standing still the clip is opened without being started; play() or resume()
    // does that.
    if (m_clock->state() != ztcp::PlayState::Running)
        return;
    // A seek to the boundary of two clips lands on the earlier one's end: with a clip from 0 to
    // 5000, time 5000 gives position 5000 and nothing to play, so the next clip follows at once.
    if (position < end)
        m_player->play();
    else
        moveOnAfterClip();
}

void TimelineMediaPlayer::onPlayFinished()
{
    moveOnAfterClip();
}

void TimelineMediaPlayer::moveOnAfterClip()
{
    // The next clip opens at once, inside moveToNext(), with the change-over's tolerance.
    m_tolerance = kChangeOverTolerance;
    m_clock->setAutoTimerAfterPlayMedia(true, false);
    if (!m_playlist->moveToNext())
        m_player->stop();
    m_tolerance = kTolerance;
}

void TimelineMediaPlayer::onMediaStatusChanged(ztcm::MediaStatus status)
{
    // A clip without video brings no picture to replace the last one.
    if (status != ztcm::MediaStatus::NoMedia && !m_player->isVideo())
        clearVideo();
}

void TimelineMediaPlayer::clearVideo()
{
    // The page stops showing the last picture of a video.
    if (ztcm::MediaVideoSurface* surface = m_player->videoOutput()) {
        surface->clear();
        surface->notifyFrameProduced(ztcm::VideoFrame(), true);
    }
}

void TimelineMediaPlayer::preloadMedia(qint64 time)
{
    int next = -1;
    if (!m_playlist->nextMediaIndex(next))
        return;
    const QString path = m_playlist->mediaAbsoluteFilePath(next);
    if (path.isEmpty())
        return;
    // nextMediaIndex() has succeeded, so the page and its media exist.
    const MediaResourceManager& media = *m_playlist->page()->primaryMedia();
    const qint64 distance = std::abs(time - media.resourcePosition(next, 0));
    // For a next clip at 10000 this holds from 8000 to 9500; the distance has no sign, so it holds
    // from 10500 to 12000 too.
    if (distance >= kPreloadNearest && distance <= kPreloadFarthest)
        m_player->preloadMedia(path, QString(), QByteArray(), media.at(next).startTime());
}
