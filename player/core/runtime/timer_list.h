#pragma once

#include "model/timer_manager.h"

#include <QtGlobal>

namespace ztcp {

/// One of a page's timers, or none, with a flag that belongs to this copy alone. Times are milliseconds.
class TimerInfo
{
public:
    explicit TimerInfo(const ztc::Timer* value = nullptr)
        : m_value(value)
    {}

    const ztc::Timer* value() const { return m_value; }
    qint64 start() const { return m_value ? m_value->start : 0; }
    int duration() const { return m_value ? m_value->duration : 0; }
    bool isAutoPlaying() const { return m_value && m_value->autoPlaying; }

    bool executed() const { return m_executed; }
    void setExecuted(bool executed) { m_executed = executed; }

private:
    const ztc::Timer* m_value;
    bool m_executed = false;
};

/// Reads the timers of a page.
class TimerList
{
public:
    explicit TimerList(ztc::TimerManager& value)
        : m_value(&value)
    {}

    int count() const { return m_value->GetCount(); }
    TimerInfo at(int index) const { return TimerInfo(m_value->GetAt(index)); }

    /// Whether a timer starts less than `tolerance` away from `time`.
    bool exists(qint64 time, int tolerance) const
    {
        return m_value->Find([=](const ztc::Timer& timer) { return qAbs(timer.start - time) < qAbs(tolerance); });
    }

    void clear() { m_value->Clear(); }

private:
    ztc::TimerManager* m_value;
};

} // namespace ztcp
