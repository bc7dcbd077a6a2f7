/*
 * Derives the bar's width at each tick from the time elapsed since start(), so late ticks do not
 * add up to a drift.
 */
#include "player/view/controls/countdown_bar.h"

namespace ztcp {

constexpr int kStepMs = 30;

CountdownBar::CountdownBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("countdown_bar"));
    hide();
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CountdownBar::advance);
}

void CountdownBar::start(qint64 durationMs)
{
    m_duration = durationMs;
    m_clock.start();
    m_timer.start(kStepMs);
    raise();
    show();
    advance();
}

void CountdownBar::stop()
{
    m_timer.stop();
    hide();
}

void CountdownBar::advance()
{
    const qint64 elapsed = m_clock.elapsed();
    const int fullWidth = parentWidget()->width();
    // At 2500 of 10000 ms, a parent 800 wide leaves 600 pixels. Zero duration stops here, before
    // the division.
    if (elapsed < m_duration)
        setFixedWidth(fullWidth - int(elapsed * fullWidth / m_duration));
    else
        stop();
}

} // namespace ztcp
