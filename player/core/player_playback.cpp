/*
 * Drives playback and navigation for the host, passing most calls on to the courseware player once
 * something is open. Before that, queries answer with 0, -1 or false and most commands do nothing.
 * Jumps through internalGotoStory() can leave the page they came from in the session's history,
 * which prevPage() uses when there is no earlier page to go to. State changes come back through
 * onStateChanged(), which signals the host and reports the end of playing.
 */
#include "base/log_stream.h"
#include "player/core/player_private.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/view/bi.h"

namespace ztcp {

namespace {

/// Lets a speed of 2 in whatever rounding it has been through.
constexpr double kSpeedLimit = 2.0001;
/// The "playEnv" of the reports that the desktop player sends.
constexpr int kPlayEnv = 1;

// Any state other than running and stopped reads as paused.
const char* stateName(PlayState state)
{
    return state == PlayState::Running ? "running" : state == PlayState::Stopped ? "stopped" : "paused";
}

} // namespace

void Player::play()
{
    if (!hasOpened())
        return;
    d->coursewarePlayer.play();
    d->report(BI::kEventPlay, BI::getValuePlay(coursewareId(), position(), kPlayEnv));
}

void Player::pause(PauseReason reason)
{
    if (hasOpened())
        d->coursewarePlayer.pause(reason);
}

void Player::resume()
{
    if (hasOpened())
        d->coursewarePlayer.resume();
}

void Player::stop()
{
    // Nothing is reported when playback has already stopped, so a stop followed by close() sends
    // the close event once.
    if (!d->coursewarePlayer.isPlaying() && !d->coursewarePlayer.isPaused())
        return;
    d->coursewarePlayer.stop();
    d->report(BI::kEventClose, BI::getValueDefual(coursewareId(), position()));
}

void Player::restudy()
{
    if (!hasOpened())
        return;

    CoursewarePlayer& playback = d->coursewarePlayer;
    // Starting over before the courseware is learned drops the answers and script state but keeps
    // the time: the totals are read and made the new base before the playback is discarded. With
    // 90000 ms studied so far, 90000 becomes the base. A learned courseware is only rewound.
    if (!isLearned()) {
        playback.setBaseDurations(playback.totalPlayDuration(), playback.totalStudyDuration());
        d->courseware.discard();
        d->interpreter.discard();
        playback.discard();
    }
    // The jump to the start must not be refused by the limits on seeking, so they are lifted for
    // this one call.
    playback.setIgnoreLimit(true);
    playback.setPosition(0, true);
    playback.setIgnoreLimit(false);
    playback.play();
    ztcb::logStream(ztcb::LogLevel::Debug).debug() << "dozerovez: restudy";
}

bool Player::isPlaying() const
{
    return hasOpened() && d->coursewarePlayer.isPlaying();
}

PauseReason Player::pauseReason() const
{
    return d->coursewarePlayer.pauseReason();
}

void Player::setSpeed(double speed)
{
    // The negated range also turns away NaN, which fails every comparison. A speed of 2 passes, 0
    // and 2.0001 do not, and the current speed returns early without a report.
    if (!(speed > 0 && speed < kSpeedLimit) || qFuzzyCompare(speed, d->settings.speed()))
        return;
    d->settings.setSpeed(speed);
    d->coursewarePlayer.setSpeed(speed);
    d->report(BI::kOnclickSpeed, BI::getValueSpeed(coursewareId(), speed, position()));
}

double Player::speed() const
{
    return d->settings.speed();
}

void Player::setIgnoreLimit(bool ignore)
{
    d->coursewarePlayer.setIgnoreLimit(ignore);
}

void Player::setTimelineAllowInterrupted(bool allow)
{
    d->coursewarePlayer.setTimelineAllowInterrupted(allow);
}

void Player::onStateChanged(PlayState state, PlayState previous)
{
    emit stateChanged(state, previous);
    if (state == PlayState::Stopped) {
        // A stop before anything was played sends no end report.
        if (const qint64 played = d->coursewarePlayer.totalPlayDuration(); played > 0)
            d->report(BI::kEventPlayEnd, BI::getValueStop(coursewareId(), played, position()));
        // Only running into the very end counts as finished. A stop halfway, or one from the
        // paused state, does not.
        if (previous == PlayState::Running && hasOpened() && position() == duration())
            emit playFinished();
    }
    ztcb::logStream(ztcb::LogLevel::Debug).debug()
        << "dozerovez: change state from" << stateName(previous) << "to" << stateName(state);
}

// Before the load has ended the position goes into the request, where onLoadFinished() picks it up
// as the starting place. The overload with a story index drops the call instead.
void Player::setPosition(qint64 position)
{
    if (hasOpened())
        d->coursewarePlayer.setPosition(position, true);
    else
        d->session.request.position = position;
}

void Player::setPosition(int storyIndex, qint64 position)
{
    if (hasOpened())
        internalGotoStory(storyIndex, position, false, true);
}

void Player::gotoStory(int storyId, int pageId)
{
    if (!hasOpened())
        return;

    // With a single story the given id is not looked at, so a link with a foreign story id still
    // works as long as its page id is found.
    const int storyIndex = storyCount() == 1 ? 0 : d->courseware.storyIndexById(storyId);
    const Story* story = d->courseware.storyAt(storyIndex);
    // An unknown story or page ends here as -1, without a jump and without an entry in the
    // history.
    if (const int pageIndex = story ? story->pageIndexById(pageId) : -1; pageIndex >= 0)
        internalGotoStory(storyIndex, story->pageStartTime(pageIndex), true, true);
}

void Player::internalGotoStory(int storyIndex, qint64 position, bool force, bool remember)
{
    const Story* story = d->courseware.storyAt(storyIndex);
    if (!story)
        return;

    // The place is noted before the jump changes it, and only for a target inside the story: in a
    // story of 60000 ms, 59999 is remembered and 60000 is not. The jump itself is tried in both
    // cases.
    if (remember && position >= 0 && position < story->duration() && currentPageIndex() >= 0)
        d->session.jumpHistory.push_back({currentStoryIndex(), currentPageIndex()});
    d->coursewarePlayer.gotoStory(storyIndex, position, force);
}

void Player::gotoPage(int pageIndex)
{
    if (hasOpened())
        d->coursewarePlayer.gotoPage(pageIndex, false);
}

void Player::nextPage()
{
    if (hasOpened())
        d->coursewarePlayer.nextPage();
}

void Player::prevPage()
{
    // The ordinary step back has priority; the history serves only where there is none.
    if (canPrevPage()) {
        d->coursewarePlayer.prevPage();
        return;
    }

    std::vector<PlayerPrivate::Place>& history = d->session.jumpHistory;
    if (!hasOpened() || history.empty())
        return;
    // The entry is taken off before the jump, and the jump bypasses internalGotoStory(). Otherwise
    // going back would be remembered as well, and repeated calls would swing between two pages.
    const PlayerPrivate::Place place = history.back();
    history.pop_back();

    // Just inside the page, so that what happens at its very start does not happen again. A page of a story without
    // media has no such moment.
    const Story* story = d->courseware.storyAt(place.storyIndex);
    if (!story)
        return;
    const qint64 start = story->pageStartTime(place.pageIndex);
    // A page starting at 12000 is entered at 12001 if that still belongs to it and lies before the
    // story's end. In a story of length 0 the test fails and the start itself is used.
    const bool hasRoom = story->pageIndexAt(start + 1) == place.pageIndex && start + 1 < story->duration();
    d->coursewarePlayer.gotoStory(place.storyIndex, hasRoom ? start + 1 : start, true);
}

bool Player::canSeek(qint64 position) const
{
    return hasOpened() && d->coursewarePlayer.canSeek(position);
}

bool Player::canPrevPage() const
{
    return hasOpened() && d->coursewarePlayer.canPrevPage();
}

bool Player::canNextPage() const
{
    return hasOpened() && d->coursewarePlayer.canNextPage();
}

int Player::storyCount() const
{
    return hasOpened() ? d->courseware.storyCount() : 0;
}

// The -1 for a closed player matches no story, and the page query below does the same.
int Player::currentStoryIndex() const
{
    return hasOpened() ? d->coursewarePlayer.currentStoryIndex() : -1;
}

int Player::pageCount() const
{
    return hasOpened() ? d->coursewarePlayer.pageCount() : 0;
}

int Player::currentPageIndex() const
{
    return hasOpened() ? d->coursewarePlayer.currentPageIndex() : -1;
}

// The checks for learned and evaluable rely on the 0 given while nothing is open.
qint64 Player::duration() const
{
    return hasOpened() ? d->coursewarePlayer.duration() : 0;
}

qint64 Player::position() const
{
    return hasOpened() ? d->coursewarePlayer.position() : 0;
}

// Having no current page counts as ready, so a caller that waits for the page is not held up.
bool Player::isCurrentPageReady() const
{
    const Page* page = d->coursewarePlayer.currentPage();
    return !page || page->isReady();
}

bool Player::isCurrentVideoVisible() const
{
    const Story* story = d->coursewarePlayer.currentStory();
    if (!story)
        return true;
    int index = -1;
    const ztc::ControllerNode node = story->controllerNode(d->coursewarePlayer.position(), index);
    // A full-screen video is seen even if its node is not marked visible. The index filled in
    // above is not needed here.
    return node.visible || node.fullScreen;
}

} // namespace ztcp
