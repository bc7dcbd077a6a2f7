#pragma once

#include "player/core/playback/timer_component_manager.h"

#include <QObject>

namespace ztcp {

/// Holds the current page and runs its timers. Times count from the start of the page.
class PagePlayer : public QObject
{
    Q_OBJECT

public:
    PagePlayer(Timeline* clock, QObject* parent);

    Page* page() const { return m_timers.page(); }
    void setPage(Page* page) { m_timers.setPage(page); }
    void stop() { m_timers.stop(); }
    void seek(qint64 pageTime) { m_timers.seek(pageTime); }
    void tick(qint64 pageTime) { m_timers.tick(pageTime); }

signals:
    void countdownStarted(qint64 duration);

private:
    TimerComponentManager m_timers;
};

} // namespace ztcp
