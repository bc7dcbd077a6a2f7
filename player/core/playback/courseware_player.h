/*
 * Offers one object through which a courseware is played: it picks a story, passes commands and
 * questions to the StoryPlayer it holds, and adds durations carried over from earlier study to the
 * current ones. Set the courseware first, then the base durations, then go to a story, since a
 * change of courseware clears the other two. Most of the state lives in the StoryPlayer; only the
 * courseware, the story index and the two base durations are kept here.
 */
#pragma once

#include "player/core/playback/story_player.h"

#include <QObject>

namespace ztcp {

class Courseware;

/// The way to playback for the player and its views. It chooses the story and keeps the learning totals across
/// restudies; everything else is the StoryPlayer's, and is described there.
class CoursewarePlayer : public QObject
{
    Q_OBJECT

public:
    CoursewarePlayer(const PlayerSettings* settings, ztcm::AbstractLineMediaPlayer* player, PageLoader* loader,
                     QObject* parent);

    Courseware* courseware() const { return m_courseware; }
    void setCourseware(Courseware* courseware);

    int storyCount() const;
    // Null while no courseware is set.
    Story* storyAt(int index) const;
    /// -1 and null where there is none.
    int currentStoryIndex() const { return m_storyIndex; }
    // Read from the player and not stored a second time, so it cannot differ from what is being
    // played.
    Story* currentStory() const { return m_player.story(); }
    int currentPageIndex() const { return m_player.currentPageIndex(); }
    // Null without a story. A newly chosen story has no current page until the clock announces a
    // time, because the page index starts at -1.
    Page* currentPage() const;
    /// An index out of range leaves no story current.
    void gotoStory(int index, qint64 position, bool force);

    /// Switches the rules of the pages off. Switching them on again is announced as a property of the courseware.
    void setIgnoreLimit(bool ignore);

    // The totals are what was carried over plus the current figures, which discard() zeroes.

    void setBaseDurations(qint64 playDuration, qint64 studyDuration);
    qint64 currentPlayDuration() const { return m_player.playDuration(); }
    qint64 currentStudyDuration() const { return m_player.studyDuration(); }
    int currentLearnedPageCount() const { return m_player.learnedPageCount(); }
    // With 60000 carried over and 5000 played since, this gives 65000. Read it before discard() if
    // it is to become the next base, because afterwards only the 60000 are left.
    qint64 totalPlayDuration() const { return m_basePlayDuration + currentPlayDuration(); }
    qint64 totalStudyDuration() const { return m_baseStudyDuration + currentStudyDuration(); }
    // Nothing is carried over for pages: setBaseDurations() takes durations only, so this total
    // starts from zero again after discard().
    int totalLearnedPageCount() const { return currentLearnedPageCount(); }
    void discard() { m_player.discard(); }

    void setVideoOutput(ztcm::MediaVideoSurface* surface) { m_player.setVideoOutput(surface); }
    void setSpeed(double speed) { m_player.setSpeed(speed); }
    void setTimelineAllowInterrupted(bool allow) { m_player.setTimelineAllowInterrupted(allow); }

    ztcm::MediaStatus status() const { return m_player.status(); }
    int pageCount() const { return m_player.pageCount(); }
    qint64 duration() const { return m_player.duration(); }
    qint64 position() const { return m_player.position(); }
    bool isPlaying() const { return m_player.isPlaying(); }
    bool isPaused() const { return m_player.isPaused(); }
    PauseReason pauseReason() const { return m_player.pauseReason(); }
    // Changes only the recorded reason; the clock keeps its state and no signal is emitted.
    void setPauseReason(PauseReason reason) { m_player.setPauseReason(reason); }

    void play() { m_player.play(); }
    void pause(PauseReason reason) { m_player.pause(reason); }
    void resume() { m_player.resume(); }
    void stop() { m_player.stop(); }
    void setPosition(qint64 position, bool force) { m_player.setPosition(position, force); }
    void gotoPage(int index, bool force) { m_player.gotoPage(index, force); }
    void nextPage() { m_player.nextPage(); }
    void prevPage() { m_player.prevPage(); }

    // The answers depend on the current page and on setIgnoreLimit(), so they can go stale when
    // either changes.
    bool canPlay() const { return m_player.canPlay(); }
    bool canSkip() const { return m_player.canSkip(); }
    bool canSeek(qint64 position) const { return m_player.canSeek(position); }
    bool canNextPage() const { return m_player.canNextPage(); }
    bool canPrevPage() const { return m_player.canPrevPage(); }
    bool isPlayEnabled() const { return m_player.isPlayEnabled(); }
    bool isSeekEnabled() const { return m_player.isSeekEnabled(); }
    bool hidePlayControls() const { return m_player.isHidePlayControls(); }
    bool needInterrupt(qint64 position) const { return m_player.needInterrupt(position); }
    qint64 currentProhibitPosition() const { return m_player.currentProhibitPosition(); }

signals:
    void aboutToLoad(ztcp::Page* page);
    void loadFinished(ztcp::Page* page);
    // Carries -1 when no story was found at the requested index. It is emitted after the player
    // has received the story.
    void currentStoryChanged(int index);
    void statusChanged(ztcm::MediaStatus status);
    void stateChanged(ztcp::PlayState state, ztcp::PlayState oldState);
    void currentTimeChanged(qint64 time, ztcp::TimeChangeReason reason);
    /// Reserved for usage reports.
    void reportRequested(int kind, int event, const QString& value);
    void countdownStarted(qint64 duration);
    void currentPageChanged(int index, int oldIndex);
    void bufferChanged(qint64 position);
    void seekProhibited(qint64 position, ztcp::SeekProhibition kind);

private:
    void onCurrentStoryChanged(int index);
    // Also called by setCourseware(), so that a replaced courseware and a reset one are let go in
    // the same way.
    void onCoursewareAboutToBeReset();

    // The same loader that m_player uses; here it serves only to cancel what is still loading.
    PageLoader* const m_pageLoader;
    // It has this object as its QObject parent too. Being a member, it is destroyed before the
    // parent deletes its children, and it leaves their list in time.
    StoryPlayer m_player;
    Courseware* m_courseware = nullptr;
    int m_storyIndex = -1;
    qint64 m_basePlayDuration = 0;
    qint64 m_baseStudyDuration = 0;
};

} // namespace ztcp
