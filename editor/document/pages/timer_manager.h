#pragma once

#include "model/timer_manager.h"

#include <QList>
#include <QObject>

#include <functional>

/// Edits a page's timers. A timer's start counts milliseconds from the beginning of its media slice, and ranges include
/// both ends. An index out of range changes nothing. Marking the page modified is left to the caller.
class TimerManager : public QObject
{
    Q_OBJECT

public:
    explicit TimerManager(ztc::TimerManager& model, QObject* parent = nullptr);

    ztc::TimerManager* model() const { return &m_model; }

    int count() const { return m_model.GetCount(); }
    ztc::Timer* at(int index) const { return m_model.GetAt(index); }
    /// Whether a timer of that slice is less than `tolerance` away from `time`.
    bool exists(int mediaIndex, qint64 time, int tolerance) const;
    QList<int> timerIndexes(int mediaIndex, qint64 from, qint64 to) const;

    void add(const ztc::Timer& timer) { insert(count(), timer); }
    /// Appends when there is no timer at `index`.
    void insert(int index, const ztc::Timer& timer);

    // Several timers are removed from the last to the first.
    void removeAt(int index);
    void clear();
    void removeTimer(qint64 start) { removeAt(m_model.IndexOf(start)); }
    void removeTimers(int mediaIndex);
    /// Removes the timers of slices that do not exist.
    void removeInvalidTimers(int lastMediaIndex);
    /// Removes the timers of that slice outside the range.
    void removeExpiredTimers(int mediaIndex, qint64 from, qint64 to);

    void setTimerStart(int index, qint64 start);
    void setTimerDuration(int index, qint64 duration);
    /// Reports a change even when nothing differs.
    void changeTimer(int index, int mediaIndex, qint64 start, qint64 duration);
    /// Shifts the timers of that slice inside the range, so that `from` becomes `newFrom`.
    void moveTimers(int mediaIndex, qint64 from, qint64 to, qint64 newFrom);

signals:
    void timerInserted(int index, ztc::Timer* timer, QPrivateSignal);
    void timerAboutToBeRemoved(int index, QPrivateSignal);
    void timerChanged(int index, QPrivateSignal);
    void timerRemoved(int index, QPrivateSignal);

private:
    void removeIf(const std::function<bool(const ztc::Timer&)>& matches);

    ztc::TimerManager& m_model;
};
