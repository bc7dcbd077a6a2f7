/*
 * Keeps track of how much of the open courseware the learner has studied and tells the host when
 * study is nearly or fully done. The learned and evaluated flags live in the session, so closing
 * forgets them, while the totals come from the playback and go to the learning records. A story
 * change finds the first summary page, and the time and page handlers then compare against that
 * result. The story handler therefore has to run before the other two can signal anything for a
 * new story.
 */
#include "player/core/player_private.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"

namespace ztcp {

namespace {

constexpr double kLearnedShare = 0.5;
constexpr qint64 kEvaluableAfterMs = 180000;
/// How far into the summary page `aboutToStudyFinished` may still come.
constexpr qint64 kSummaryWindowMs = 5000;

} // namespace

bool Player::isLearned() const
{
    return d->session.learned;
}

void Player::setLearned(bool learned)
{
    // The exchange returns the old flag, so setting the same value twice signals once.
    if (std::exchange(d->session.learned, learned) != learned)
        emit learnedStateChanged(learned);
}

bool Player::checkLearnedCondition() const
{
    // Without an open courseware duration() is 0, and 0 >= 0.5 * 0 would count as learned, hence
    // the first test. With a duration of 600000 ms, 300000 ms of study are enough.
    return duration() > 0 && d->coursewarePlayer.totalStudyDuration() >= kLearnedShare * duration();
}

bool Player::checkEvaluable() const
{
    return duration() > 0 && d->coursewarePlayer.totalStudyDuration() >= kEvaluableAfterMs;
}

bool Player::hasEvaluated() const
{
    return d->session.evaluated;
}

void Player::setEvaluated(bool evaluated)
{
    // The view is held by a QPointer and may be gone; the flag is stored either way. Passing false
    // shows the control only if enough time has been studied at this very moment.
    if (d->widget)
        d->widget->setEvaluateVisible(!evaluated && checkEvaluable());
    d->session.evaluated = evaluated;
}

bool Player::haveAllExerciseWidgetsDone() const
{
    return d->courseware.haveAllExerciseWidgetsDone();
}

bool Player::hasArrivedSummaryPage() const
{
    return d->courseware.hasArrivedSummaryPage();
}

StudyStatInfo Player::studyStatInfo() const
{
    const CoursewarePlayer& playback = d->coursewarePlayer;
    const WidgetScore score = d->courseware.widgetTotalScore();

    StudyStatInfo info;
    info.currentLearnedPageCount = playback.currentLearnedPageCount();
    info.totalLearnedPageCount = playback.totalLearnedPageCount();
    info.currentPlayDuration = playback.currentPlayDuration();
    info.totalPlayDuration = playback.totalPlayDuration();
    info.currentStudyDuration = playback.currentStudyDuration();
    info.totalStudyDuration = playback.totalStudyDuration();
    info.totalCount = score.totalCount;
    info.correctCount = score.correctCount;
    info.correctRate = d->courseware.widgetCorrectRate();
    return info;
}

void Player::saveLearningRecords()
{
    if (!hasOpened())
        return;
    d->records.record.reset(d->courseware, d->interpreter);
    d->records.learnedPageCount = d->coursewarePlayer.totalLearnedPageCount();
    d->records.playDuration = d->coursewarePlayer.totalPlayDuration();
    d->records.studyDuration = d->coursewarePlayer.totalStudyDuration();
    d->records.save(d->courseware);
}

qint64 Player::reportPlayDuration() const
{
    return d->records.reportPlayDuration;
}

qint64 Player::reportStudyDuration() const
{
    return d->records.reportStudyDuration;
}

void Player::setReportDurations(qint64 playDuration, qint64 studyDuration)
{
    d->records.reportPlayDuration = playDuration;
    d->records.reportStudyDuration = studyDuration;
    saveLearningRecords();
}

void Player::onCurrentStoryChanged(int index)
{
    // Back to index -1 and not announced, so a story without a summary control never falls into
    // the window below.
    d->session.summary = {};
    const Story* story = d->courseware.storyAt(index);
    for (int i = 0; story && i < story->pageCount(); ++i) {
        if (const Page* page = story->pageAt(i); page && page->containsSummaryControl()) {
            d->session.summary = {i, page->startTime()};
            break;
        }
    }
}

void Player::onCurrentTimeChanged(qint64 time)
{
    emit positionChanged(time);

    PlayerPrivate::SummaryPage& summary = d->session.summary;
    // Both ends are excluded: a page that starts at 60000 is announced from 60001 to 64999.
    const bool inWindow = summary.index >= 0 && time > summary.startTime && time < summary.startTime + kSummaryWindowMs;
    // The exchange comes last, so the one announcement is used up only when the signal is really
    // sent.
    if (inWindow && !isLearned() && !std::exchange(summary.announced, true))
        emit aboutToStudyFinished();
}

void Player::onCurrentPageChanged(int index)
{
    if (!isLearned() && index == d->session.summary.index)
        emit studyFinished();
}

} // namespace ztcp
