#pragma once

#include "media/media_types.h"
#include "player/core/pause_reason.h"
#include "player/core/playback/page_player.h"
#include "player/core/playback/seek_prohibition.h"
#include "player/core/playback/story_media_player.h"
#include "player/core/timeline.h"

#include <QObject>

namespace ztcp {

class PageLoader;
class PlayerSettings;

/// Plays one story at a time. The clock decides the current page; this class has that page loaded, keeps the media and
/// the page timers in step, and enforces the author's rules against skipping, seeking and pausing.
///
/// Times are milliseconds on the story's timeline. Without a current page, or with the limits ignored, every rule
/// allows everything. Handlers of the signals may call back.
class StoryPlayer : public QObject
{
    Q_OBJECT

public:
    /// It starts at the speed of the `settings`.
    StoryPlayer(const PlayerSettings* settings, ztcm::AbstractLineMediaPlayer* player, PageLoader* loader,
                QObject* parent);

    Story* story() const { return m_story; }
    /// Leaves the clock where it is; there is no current page until it moves.
    void setStory(Story* story);
    void setVideoOutput(ztcm::MediaVideoSurface* surface) { m_media.setVideoOutput(surface); }
    void setSpeed(double speed);
    void setTimelineAllowInterrupted(bool allow) { m_clock.setNotifyOthers(allow); }
    void setIgnoreLimit(bool ignore) { m_ignoreLimit = ignore; }

    ztcm::MediaStatus status() const { return m_media.mediaStatus(); }
    int pageCount() const;
    int currentPageIndex() const { return m_pageIndex; }
    qint64 position() const { return m_clock.position(); }
    qint64 duration() const { return m_clock.duration(); }
    bool isPlaying() const { return m_clock.state() == PlayState::Running; }
    bool isPaused() const { return m_clock.state() == PlayState::Paused; }
    PauseReason pauseReason() const { return m_pauseReason; }
    void setPauseReason(PauseReason reason) { m_pauseReason = reason; }

    // Commands, as far as the rules allow

    void play();
    void pause(PauseReason reason);
    void resume();
    void stop();
    /// Resumes a clock that the player had paused by itself. `force` announces an unchanged position too.
    void setPosition(qint64 time, bool force);
    void gotoPage(int index, bool force);
    void nextPage();
    void prevPage();

    // The rules

    bool isHidePlayControls() const;
    bool isPauseEnabled() const;
    bool isSeekEnabled() const;
    bool isPlayEnabled() const;
    bool canForwardPage() const;
    bool canBackwardPage() const;
    bool canNextPage() const;
    bool canPrevPage() const;
    bool canSkip() const;
    bool canPlay() const;
    /// Says nothing about the pages that may not be skipped.
    bool canSeek(qint64 time) const;
    /// The start of the first page that a seek to `time` may not skip; -1 when there is none.
    qint64 prohibitionPosition(qint64 time) const;
    /// The end of the first page at which playback will wait for the learner; -1 when there is none.
    qint64 currentProhibitPosition() const;
    /// Whether `time` lies in the last moments of a page that may not be skipped.
    bool needInterrupt(qint64 time) const;
    bool needAutoResume() const;

    // What was learned since the last discard(). Time on a summary page does not count.

    int learnedPageCount() const { return m_learnedPageCount; }
    qint64 playDuration() const { return m_clock.playDuration(); }
    qint64 studyDuration() const { return m_clock.studyDuration(); }
    void discard();

signals:
    /// A page became current while its files are still loading, and they have arrived.
    void aboutToLoad(ztcp::Page* page);
    void loadFinished(ztcp::Page* page);
    void statusChanged(ztcm::MediaStatus status);
    void stateChanged(ztcp::PlayState state, ztcp::PlayState oldState);
    void currentTimeChanged(qint64 time, ztcp::TimeChangeReason reason);
    void countdownStarted(qint64 duration);
    void currentPageChanged(int index, int oldIndex);
    void bufferChanged(qint64 position);
    void seekProhibited(qint64 position, ztcp::SeekProhibition kind);

private:
    /// The page whose rules are in force, if any.
    const Page* rulingPage() const { return m_ignoreLimit ? nullptr : m_pagePlayer.page(); }
    int pageIndexAtClock() const;
    static bool isInLastMoments(const Page& page, qint64 time);

    void onCurrentTimeChanged(qint64 time, TimeChangeReason reason);
    /// Answers whether it kept playback from leaving the current page.
    bool holdAtPageEnd(qint64 time, TimeChangeReason reason);
    void onCurrentPageChanged(int index);
    void enterPage(Page* page);
    void onPageLoaded(Page* page);
    void onTimelineStateChanged(PlayState state, PlayState oldState);
    /// Answers false, having told why, when the rules refuse the seek. They may also shorten it.
    bool admitForwardSeek(qint64& time);
    void refuseSeek(qint64 position, SeekProhibition kind);

    PageLoader* const m_pageLoader;
    Timeline m_clock;
    StoryMediaPlayer m_media;
    PagePlayer m_pagePlayer;

    Story* m_story = nullptr;
    int m_pageIndex = -1;
    /// Counts the seeks and the changes of story.
    quint64 m_jumpCount = 0;
    int m_learnedPageCount = 0;
    PauseReason m_pauseReason = PauseReasonNone;
    bool m_ignoreLimit = false;
};

} // namespace ztcp
