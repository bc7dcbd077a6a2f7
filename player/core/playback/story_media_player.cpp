/*
 * Turns the playlist's place into media that are opened, played or stopped, and tells the clock
 * whether to run on its own timer. Seeks, ticks and the end of a medium move the playlist; its
 * changed() signal then leads to onCurrentMediaChanged(), which opens the slice or stops the media
 * and blanks the picture. The clock's state decides whether an opened slice starts at once.
 */
#include "player/core/playback/story_media_player.h"

#include "media/abstract_line_media_player.h"
#include "media/media_video_surface.h"
#include "player/core/runtime/story.h"
#include "player/core/timeline.h"

namespace ztcp {

namespace {

// In force from construction until a medium finishes for the first time.
constexpr uint kFirstToleranceMs = 20;
/// Where the next slice continues the same medium, that plays on without a seek.
constexpr uint kSliceChangeToleranceMs = 100;
// In force after that, except while onPlayFinished() moves to the next slice.
constexpr uint kLaterToleranceMs = 30;

// How far ahead the next slice begins when it is preloaded.
constexpr qint64 kMinPreloadLeadMs = 500;
// A slice that begins at 60000 is preloaded by a tick from 58000 to 59500; ticks outside that
// range leave it alone.
constexpr qint64 kMaxPreloadLeadMs = 2000;

} // namespace

StoryMediaPlayer::StoryMediaPlayer(ztcm::AbstractLineMediaPlayer* player, Timeline* clock, QObject* parent)
    : QObject(parent)
    , m_player(player)
    , m_clock(clock)
    , m_playlist(player, this)
    , m_seekTolerance(kFirstToleranceMs)
{
    connect(&m_playlist, &StoryMediaPlaylist::changed, this, &StoryMediaPlayer::onCurrentMediaChanged);
    connect(player, &ztcm::AbstractLineMediaPlayer::finished, this, &StoryMediaPlayer::onPlayFinished);
}

void StoryMediaPlayer::setVideoOutput(ztcm::MediaVideoSurface* surface)
{
    m_player->setVideoOutput(surface);
}

void StoryMediaPlayer::setSpeed(double speed)
{
    m_player->setSpeed(speed);
}

void StoryMediaPlayer::setStory(Story* story)
{
    m_story = story;
    // An index left from the old story would keep the slice of the same number in the new one from
    // being preloaded.
    m_preloadedIndex = -1;
    m_playlist.setStory(story);
}

ztcm::MediaStatus StoryMediaPlayer::mediaStatus() const
{
    return m_player->mediaStatus();
}

void StoryMediaPlayer::play()
{
    // A stopped player needs its slice opened again even where the playlist's place is unchanged,
    // hence the force.
    m_playlist.seek(m_clock->position(), true, m_player->isStopped());
    if (m_player->isPaused())
        m_player->resume();
    else
        m_player->play();
}

void StoryMediaPlayer::pause()
{
    m_player->pause();
}

void StoryMediaPlayer::resume()
{
    m_player->resume();
}

void StoryMediaPlayer::stop()
{
    m_preloadedIndex = -1;
    m_player->stop();
}

void StoryMediaPlayer::stopMedia()
{
    if (!m_player->isPlaying() && !m_player->isPaused())
        return;
    stop();
    notifyFrameProduced({}, true);
}

// Forced, because the playlist does not follow playing media: the place it remembers may be the one that is wanted.
void StoryMediaPlayer::setPosition(qint64 storyTime)
{
    m_preloadedIndex = -1;
    m_playlist.seek(storyTime, true, true);
}

void StoryMediaPlayer::tick(qint64 storyTime)
{
    // Playing media move the playlist on by finishing, so the time is consulted only when none
    // play. The offset is not compared, because it grows with the time and would have the medium
    // reopened tick after tick.
    if (!m_player->isPlaying())
        m_playlist.seek(storyTime, false, false);
    preloadMedia(storyTime);
}

void StoryMediaPlayer::preloadMedia(qint64 storyTime)
{
    int page = -1;
    int slice = -1;
    if (!m_playlist.nextMediaIndex(page, slice) || slice == m_preloadedIndex)
        return;
    const qint64 lead = m_playlist.primaryMediaStartTime(slice) - storyTime;
    if (lead < kMinPreloadLeadMs || lead > kMaxPreloadLeadMs)
        return;

    // Set before the lookup, so that a slice without a medium does not cost a look at the disk on
    // every tick of the range.
    m_preloadedIndex = slice;
    if (const MediaInfo info = m_playlist.mediaInfo(page, slice); !info.url.isEmpty())
        m_player->preloadMedia(info.url, info.courseId, info.key, m_story->primaryMediaAt(slice)->startTime);
}

void StoryMediaPlayer::notifyFrameProduced(const ztcm::VideoFrame& frame, bool queued)
{
    if (ztcm::MediaVideoSurface* output = m_player->videoOutput()) {
        output->clear();
        output->notifyFrameProduced(frame, queued);
    }
}

void StoryMediaPlayer::onCurrentMediaChanged(int pageIndex, int mediaIndex, qint64 position)
{
    qint64 end = 0;
    const MediaInfo info = m_playlist.mediaInfo(pageIndex, mediaIndex, end);
    // Empty for a place outside the slices or pages, and for a slice whose local file does not
    // exist.
    if (info.url.isEmpty()) {
        m_clock->setAutoTimerAfterPlayMedia(true, true);
        stop();
        notifyFrameProduced({}, true);
        return;
    }

    m_clock->setAutoTimerAfterPlayMedia(false, false);
    m_player->open(info.url, info.courseId, info.key, position, end, m_seekTolerance);
    // The slice stays open at its position and starts when the clock does.
    if (m_clock->state() != PlayState::Running)
        return;
    // A position at or past the slice's end leaves nothing to play, so it is treated as a medium
    // that has finished.
    if (end > position)
        m_player->play();
    else
        onPlayFinished();
}

void StoryMediaPlayer::onPlayFinished()
{
    // Set before the move, because the playlist's signal opens the next slice during moveToNext()
    // and passes this value on.
    m_seekTolerance = kSliceChangeToleranceMs;
    // The clock gets its own timer first; if the next slice has a medium, onCurrentMediaChanged()
    // takes it back.
    m_clock->setAutoTimerAfterPlayMedia(true, false);
    if (!m_playlist.moveToNext())
        stop();
    m_seekTolerance = kLaterToleranceMs;
}

} // namespace ztcp
