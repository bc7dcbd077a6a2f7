#include "player/core/playback/story_player.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"

#include <algorithm>

namespace ztcp {

namespace {

/// A page that holds playback does so this long before its end, so that a step of the clock does not overshoot.
constexpr qint64 kHoldMarginMs = 100;
/// This close to the end of a page, to play is to go to the next one.
constexpr qint64 kPageEndMarginMs = 50;

} // namespace

// The margin stays inside the page: those of a story without media last one millisecond.
bool StoryPlayer::isInLastMoments(const Page& page, qint64 time)
{
    return time >= std::max(page.startTime(), page.endTime() - kHoldMarginMs) && time < page.endTime();
}

bool StoryPlayer::isHidePlayControls() const
{
    const Page* page = rulingPage();
    return page && page->hidePlayControls();
}

bool StoryPlayer::isPauseEnabled() const
{
    const Page* page = rulingPage();
    return !page || page->value()->IsPlayPauseEnabled();
}

bool StoryPlayer::isSeekEnabled() const
{
    const Page* page = rulingPage();
    return !page || page->value()->IsSeekEnabled();
}

bool StoryPlayer::isPlayEnabled() const
{
    const Page* page = rulingPage();
    return !page || (isPauseEnabled() && (qAbs(position() - page->endTime()) >= kPageEndMarginMs || canNextPage()));
}

bool StoryPlayer::canForwardPage() const
{
    const Page* page = rulingPage();
    return !page || (page->value()->IsPageForwardEnabled() && !page->currentProhibitSkip());
}

bool StoryPlayer::canBackwardPage() const
{
    const Page* page = rulingPage();
    return !page || page->value()->IsPageBackwardEnabled();
}

bool StoryPlayer::canNextPage() const
{
    const int index = pageIndexAtClock();
    return index >= 0 && index + 1 < pageCount() && canForwardPage() && !isHidePlayControls();
}

bool StoryPlayer::canPrevPage() const
{
    return pageIndexAtClock() > 0 && canBackwardPage() && !isHidePlayControls();
}

bool StoryPlayer::canSkip() const
{
    const Page* page = rulingPage();
    return !page || (!page->currentProhibitSkip() && !page->hasUncompletedExercies());
}

bool StoryPlayer::canPlay() const
{
    return m_ignoreLimit || (!isPlaying() && isPlayEnabled() && !needInterrupt(position()));
}

bool StoryPlayer::canSeek(qint64 time) const
{
    const Page* page = rulingPage();
    if (!page)
        return true;
    if (time < page->startTime())
        return canBackwardPage();
    return time < page->endTime() ? isSeekEnabled() : page->value()->IsPageForwardEnabled();
}

qint64 StoryPlayer::prohibitionPosition(qint64 time) const
{
    for (int index = std::max(m_pageIndex, 0); !m_ignoreLimit && index < pageCount(); ++index) {
        const Page* page = m_story->pageAt(index);
        if (!page || page->startTime() > time)
            break;
        if (page->endTime() < time && (page->currentProhibitSkip() || !canSkip()))
            return page->startTime();
    }
    return -1;
}

qint64 StoryPlayer::currentProhibitPosition() const
{
    const bool waitsHere = !isPlayEnabled() || !canSkip();
    for (int index = std::max(m_pageIndex, 0); !m_ignoreLimit && index < pageCount(); ++index) {
        if (const Page* page = m_story->pageAt(index); page && (waitsHere || page->currentProhibitSkip()))
            return page->endTime();
    }
    return -1;
}

bool StoryPlayer::needInterrupt(qint64 time) const
{
    const Page* page = m_story && !m_ignoreLimit ? m_story->pageAt(m_story->pageIndexAt(time)) : nullptr;
    return page && page->currentProhibitSkip() && isInLastMoments(*page, time);
}

bool StoryPlayer::needAutoResume() const
{
    const Page* page = m_pagePlayer.page();
    return m_pauseReason == PauseReasonNone && page && !page->pauseOnDisplay();
}

} // namespace ztcp
