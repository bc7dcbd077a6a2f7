/*
 * Hands the clock to the timer manager and passes its countdown signal on.
 */
#include "player/core/playback/page_player.h"

namespace ztcp {

PagePlayer::PagePlayer(Timeline* clock, QObject* parent)
    : QObject(parent)
    , m_timers(clock, this)
{
    connect(&m_timers, &TimerComponentManager::countdownStarted, this, &PagePlayer::countdownStarted);
}

} // namespace ztcp
