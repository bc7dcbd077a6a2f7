/*
 * Drives a story from its clock. Each time the clock announces goes through
 * onCurrentTimeChanged(), which may hold playback at the end of the page, changes the page, moves
 * the media and page timers, and then tells the listeners. Changes of the clock's state are passed
 * to the media in the same way. A page whose files are missing pauses the clock until
 * onPageLoaded() resumes it. Because listeners may seek or change the story in the middle of this,
 * m_jumpCount and m_pageIndex are checked again after calls that can lead back here.
 */
#include "player/core/playback/story_player.h"

#include "media/abstract_line_media_player.h"
#include "player/core/loading/page_loader.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/view/records/learning_records.h"

namespace ztcp {

StoryPlayer::StoryPlayer(const PlayerSettings* settings, ztcm::AbstractLineMediaPlayer* player, PageLoader* loader,
                         QObject* parent)
    : QObject(parent)
    , m_pageLoader(loader)
    , m_clock(player, this)
    , m_media(player, &m_clock, this)
    , m_pagePlayer(&m_clock, this)
{
    setSpeed(settings->speed());
    connect(&m_pagePlayer, &PagePlayer::countdownStarted, this, &StoryPlayer::countdownStarted);
    connect(loader, &PageLoader::loaded, this, &StoryPlayer::onPageLoaded);
    connect(player, &ztcm::AbstractLineMediaPlayer::mediaStatusChanged, this, &StoryPlayer::statusChanged);
}

void StoryPlayer::setStory(Story* story)
{
    if (story == m_story)
        return;

    // Marks a time change that is still being handled as out of date.
    ++m_jumpCount;
    m_pagePlayer.setPage(nullptr);
    m_pageIndex = -1;
    m_story = story;
    m_media.setStory(story);
    m_clock.setDuration(story ? story->duration() : 0);

    // Without a story the clock's signals are not received, because onCurrentTimeChanged() uses
    // m_story unchecked. Disconnecting first also keeps a switch between two stories from
    // connecting twice.
    m_clock.disconnect(this);
    if (story) {
        connect(&m_clock, &Timeline::stateChanged, this, &StoryPlayer::onTimelineStateChanged);
        connect(&m_clock, &Timeline::currentTimeChanged, this, &StoryPlayer::onCurrentTimeChanged);
        connect(&m_clock, &Timeline::bufferChanged, this, &StoryPlayer::bufferChanged);
    }
}

void StoryPlayer::setSpeed(double speed)
{
    // Both need it: the clock runs on its own timer where no medium plays.
    m_clock.setSpeed(speed);
    m_media.setSpeed(speed);
}

int StoryPlayer::pageCount() const
{
    return m_story ? m_story->pageCount() : 0;
}

int StoryPlayer::pageIndexAtClock() const
{
    // Taken from the clock, not from m_pageIndex, which is -1 after a change of story until a time
    // is announced.
    return m_story ? m_story->pageIndexAt(position()) : -1;
}

// The commands set the pause reason before they move the clock, so that those who hear of the new state can ask for it.

void StoryPlayer::play()
{
    if (!canPlay())
        return;
    m_pauseReason = PauseReasonNone;
    m_clock.start();
}

void StoryPlayer::pause(PauseReason reason)
{
    if (!isPauseEnabled() || !isPlaying())
        return;
    m_pauseReason = reason;
    m_clock.pause();
}

void StoryPlayer::resume()
{
    if (!isPlayEnabled() || !isPaused())
        return;
    m_pauseReason = PauseReasonNone;
    m_clock.resume();
}

void StoryPlayer::stop()
{
    if (m_clock.state() == PlayState::Stopped)
        return;
    m_pauseReason = PauseReasonNone;
    m_clock.stop();
}

void StoryPlayer::discard()
{
    m_learnedPageCount = 0;
    m_clock.discard();
    // A restudy may begin on the page that is current, and then no page change turns the counting on again.
    if (const Page* page = m_pagePlayer.page())
        m_clock.setCounting(!page->containsSummaryControl());
}

void StoryPlayer::setPosition(qint64 time, bool force)
{
    // admitForwardSeek() may shorten `time`, and the clock then goes to the shortened one. A seek
    // to the present position is judged by canSeek() alone.
    if (time > position() ? !admitForwardSeek(time) : !canSeek(time))
        return;

    // A new story needs its page even where the previous one left the clock at the same time.
    m_clock.seek(time, force || m_pageIndex < 0);
    if (needAutoResume())
        resume();
}

bool StoryPlayer::admitForwardSeek(qint64& time)
{
    if (!canSkip()) {
        // On a page that ends at 60000, a seek to 80000 is cut to 59999, the last moment on the
        // page. From 59999 itself there is nowhere left to go, and the seek is refused.
        // rulingPage() is set here, because without one canSkip() allows everything.
        const qint64 limit = rulingPage()->endTime() - 1;
        time = std::min(time, limit);
        if (position() != limit && canSeek(time))
            return true;
        refuseSeek(time, SeekProhibition::CurrentPage);
        return false;
    }

    // A seek to the very start of the protected page enters it and skips nothing. If that page
    // starts at 30000, a seek to 45000 is refused and reports 30000, while one to 30000 goes on to
    // canSeek().
    if (const qint64 barrier = prohibitionPosition(time); barrier > 0 && barrier != time) {
        refuseSeek(barrier, SeekProhibition::LaterPage);
        return false;
    }
    return canSeek(time);
}

void StoryPlayer::refuseSeek(qint64 position, SeekProhibition kind)
{
    // Pauses the clock directly, so neither the pause rule nor the recorded reason comes into it.
    m_clock.pause();
    emit seekProhibited(position, kind);
}

void StoryPlayer::gotoPage(int index, bool force)
{
    if (index >= 0 && index < pageCount())
        setPosition(m_story->pageStartTime(index), force);
}

void StoryPlayer::nextPage()
{
    // On the last page, index + 1 is out of range and gotoPage() ignores it.
    if (const int index = pageIndexAtClock(); index >= 0 && canForwardPage())
        gotoPage(index + 1, false);
}

void StoryPlayer::prevPage()
{
    if (canBackwardPage())
        gotoPage(pageIndexAtClock() - 1, false);
}

void StoryPlayer::onCurrentTimeChanged(qint64 time, TimeChangeReason reason)
{
    // Counted before anything else, so that an outer call still under way finds itself overtaken.
    if (reason == TimeChangeReason::Seek)
        ++m_jumpCount;
    // A time that was held back is not announced and does not reach the page timers.
    if (holdAtPageEnd(time, reason))
        return;

    // Whoever hears of the page or of a timer may seek or close, and this time is then out of date.
    const int index = m_story->pageIndexAt(time);
    // The count is copied here, while m_jumpCount and m_pageIndex are read at each call. The
    // answer makes sense only after onCurrentPageChanged(), which brings m_pageIndex to `index`.
    const auto isOvertaken = [&, jumpCount = m_jumpCount] { return jumpCount != m_jumpCount || index != m_pageIndex; };
    onCurrentPageChanged(index);
    if (isOvertaken() || !m_pagePlayer.page())
        return;

    const qint64 pageTime = time - m_story->pageStartTime(index);
    if (reason == TimeChangeReason::Seek) {
        m_media.setPosition(time);
        m_pagePlayer.seek(pageTime);
    } else {
        m_media.tick(time);
        m_pagePlayer.tick(pageTime);
        if (needInterrupt(time))
            pause(PauseReasonNone);
    }

    // Pausing moves the clock on by the rest of its step.
    if (!isOvertaken())
        emit currentTimeChanged(position(), reason);
}

bool StoryPlayer::holdAtPageEnd(qint64 time, TimeChangeReason reason)
{
    const Page* page = rulingPage();
    // Nothing is held where no page rules, or where the page may be left and its controls are
    // shown.
    if (!page || (canForwardPage() && !isHidePlayControls()))
        return false;

    const qint64 end = page->endTime();
    // The end of a page is already the start of the next. With an end at 60000, playback that
    // arrives there is put back to 59999, but on the last page it may reach 60000.
    const bool runsIntoNextPage = time == end && reason == TimeChangeReason::Advance && m_pageIndex + 1 < pageCount();
    if (time > end || runsIntoNextPage) {
        pause(PauseReasonNone);
        m_clock.seek(end - 1);
        return true;
    }
    if (!isInLastMoments(*page, time))
        return false;

    pause(PauseReasonNone);
    // The media are to go on from here once the page lets go.
    if (reason == TimeChangeReason::Seek && !isPlaying())
        m_media.setPosition(time);
    return true;
}

void StoryPlayer::onCurrentPageChanged(int index)
{
    if (index == m_pageIndex)
        return;

    // Updated before the calls below, so that a nested page change compares with the new index and
    // not the old one.
    const int oldIndex = std::exchange(m_pageIndex, index);
    Page* oldPage = m_pagePlayer.page();
    // The timers release the old page before its state is discarded.
    m_pagePlayer.setPage(nullptr);
    if (oldPage && !oldPage->isRecordLeavingStateEnabled() && !oldPage->containExerciseWidget())
        oldPage->discard();
    // A nested change has already entered its own page, and entering this one now would undo that.
    if (index < 0 || index != m_pageIndex)
        return;

    if (Page* page = m_story->pageAt(index))
        enterPage(page);
    if (index != m_pageIndex)
        return;
    // Requested after the current page, so that the next one can be ready by the time playback
    // gets there.
    m_pageLoader->load(m_story->pageAt(index + 1), false);
    emit currentPageChanged(index, oldIndex);
}

void StoryPlayer::enterPage(Page* page)
{
    const bool isSummary = page->containsSummaryControl();
    // There may be no records.
    if (LearningRecords* records = page->courseware()->learningRecords(); records && isSummary)
        records->setArrivedSummaryPage(true);
    m_clock.setCounting(!isSummary);
    // Must come before load(), because onPageLoaded() accepts only the page that is held here.
    m_pagePlayer.setPage(page);

    // A page whose files are there counts as learned at once; otherwise it counts when they
    // arrive, and not at all if it has been left by then.
    if (m_pageLoader->load(page, true)) {
        ++m_learnedPageCount;
        if (page->pauseOnDisplay())
            m_clock.pause();
    } else {
        emit aboutToLoad(page);
        m_clock.pause();
    }
}

void StoryPlayer::onPageLoaded(Page* page)
{
    // The loader also reports pages that were requested ahead, and these must neither count nor
    // resume the clock.
    if (page != m_pagePlayer.page())
        return;

    ++m_learnedPageCount;
    emit loadFinished(page);
    // A handler of loadFinished() may have changed the page, so it is compared again.
    if (page == m_pagePlayer.page() && !page->pauseOnDisplay())
        resume();
}

void StoryPlayer::onTimelineStateChanged(PlayState state, PlayState oldState)
{
    // Only a start from Stopped reaches play(), which looks up the clock's place again; after a
    // pause the media go on where they were. The media are told before the listeners.
    if (state == PlayState::Stopped) {
        m_media.stop();
        m_pagePlayer.stop();
    } else if (state == PlayState::Paused) {
        m_media.pause();
    } else if (oldState == PlayState::Paused) {
        m_media.resume();
    } else {
        m_media.play();
    }
    emit stateChanged(state, oldState);
}

} // namespace ztcp
