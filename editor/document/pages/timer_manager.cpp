/*
 * Edits a page's timer list in place and tells listeners about each step through signals.
 * Additions go through insert, removals through removeAt and edits through changeTimer, so the
 * signals come from those three. The bulk removals differ only in the test that they hand to
 * removeIf.
 */
#include "editor/document/pages/timer_manager.h"

#include <cstdlib>

TimerManager::TimerManager(ztc::TimerManager& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{}

// The comparison is strict, so a tolerance of 0 matches no timer; the sign of the tolerance does
// not matter.
bool TimerManager::exists(int mediaIndex, qint64 time, int tolerance) const
{
    return m_model.Find([=](const ztc::Timer& timer) {
        return timer.mediaIndex == mediaIndex && std::abs(timer.start - time) < std::abs(tolerance);
    });
}

QList<int> TimerManager::timerIndexes(int mediaIndex, qint64 from, qint64 to) const
{
    QList<int> indexes;
    for (int index = 0; index < count(); ++index) {
        const ztc::Timer* timer = at(index);
        if (timer->mediaIndex == mediaIndex && from <= timer->start && timer->start <= to)
            indexes.append(index);
    }
    return indexes;
}

void TimerManager::insert(int index, const ztc::Timer& timer)
{
    if (!at(index))
        index = count();
    // The insertion runs first, as an argument, so listeners already find the timer in the list.
    emit timerInserted(index, m_model.Insert(index, timer), QPrivateSignal());
}

void TimerManager::removeAt(int index)
{
    if (!at(index))
        return;
    // Sent while the timer is still in the list, so a listener can read it by its index one last
    // time.
    emit timerAboutToBeRemoved(index, QPrivateSignal());
    m_model.RemoveAt(index);
    emit timerRemoved(index, QPrivateSignal());
}

void TimerManager::clear()
{
    removeIf([](const ztc::Timer&) { return true; });
}

void TimerManager::removeTimers(int mediaIndex)
{
    removeIf([=](const ztc::Timer& timer) { return timer.mediaIndex == mediaIndex; });
}

// With a last index of -1 every timer goes.
void TimerManager::removeInvalidTimers(int lastMediaIndex)
{
    removeIf([=](const ztc::Timer& timer) { return timer.mediaIndex < 0 || timer.mediaIndex > lastMediaIndex; });
}

void TimerManager::removeExpiredTimers(int mediaIndex, qint64 from, qint64 to)
{
    removeIf([=](const ztc::Timer& timer) {
        return timer.mediaIndex == mediaIndex && (timer.start < from || timer.start > to);
    });
}

void TimerManager::setTimerStart(int index, qint64 start)
{
    if (const ztc::Timer* timer = at(index); timer && timer->start != start)
        changeTimer(index, timer->mediaIndex, start, timer->duration);
}

void TimerManager::setTimerDuration(int index, qint64 duration)
{
    if (const ztc::Timer* timer = at(index); timer && timer->duration != duration)
        changeTimer(index, timer->mediaIndex, timer->start, duration);
}

void TimerManager::changeTimer(int index, int mediaIndex, qint64 start, qint64 duration)
{
    ztc::Timer* timer = at(index);
    if (!timer)
        return;
    timer->mediaIndex = mediaIndex;
    timer->start = start;
    timer->duration = static_cast<int>(duration);
    emit timerChanged(index, QPrivateSignal());
}

// The timers are chosen before the first one moves. With `from` 1000 and `newFrom` 4000, a start
// of 1500 becomes 4500. The null check covers a listener that shortens the list meanwhile.
void TimerManager::moveTimers(int mediaIndex, qint64 from, qint64 to, qint64 newFrom)
{
    for (const int index : timerIndexes(mediaIndex, from, to)) {
        if (const ztc::Timer* timer = at(index))
            changeTimer(index, mediaIndex, timer->start + newFrom - from, timer->duration);
    }
}

void TimerManager::removeIf(const std::function<bool(const ztc::Timer&)>& matches)
{
    // Going backwards, a removal shifts only timers that were already tested, so none is skipped.
    for (int index = count() - 1; index >= 0; --index) {
        // A listener may have shortened the list.
        if (const ztc::Timer* timer = at(index); timer && matches(*timer))
            removeAt(index);
    }
}
