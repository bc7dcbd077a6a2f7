#include "player/core/timeline.h"

#include "media/abstract_line_media_player.h"

#include <algorithm>
#include <utility>

namespace ztcp {

namespace {

// After a longer gap the application was blocked or the machine asleep, and the learner has seen nothing of it.
constexpr qint64 kLongestTickMs = 999;

} // namespace

Timeline::Timeline(ztcm::AbstractLineMediaPlayer* player, QObject* parent)
    : QObject(parent)
    , m_player(player)
{
    m_realTime.start();
    m_timer.setInterval(kDefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timeline::onTick);
}

void Timeline::setAutoTimerAfterPlayMedia(bool enabled, bool startNow)
{
    m_autoTimer = enabled;
    if (enabled && startNow && m_state == PlayState::Running)
        startTicking();
}

void Timeline::start()
{
    if (m_state == PlayState::Paused) {
        run();
    } else if (m_state == PlayState::Stopped && m_position < m_duration) {
        connectMedia();
        run();
    }
}

void Timeline::pause()
{
    if (m_state != PlayState::Running)
        return;
    m_state = PlayState::Paused;
    stopTicking();
    if (m_state != PlayState::Paused)
        return;
    // The rest of the step may have reached the end: the story has then been played, and is not paused.
    if (m_position >= m_duration) {
        m_state = PlayState::Running;
        stop();
        return;
    }
    emit stateChanged(PlayState::Paused, PlayState::Running);
}

void Timeline::resume()
{
    if (m_state == PlayState::Paused)
        run();
}

void Timeline::stop()
{
    if (m_state == PlayState::Stopped)
        return;
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    stopTicking();
    m_autoTimer = true;
    setState(PlayState::Stopped);
}

void Timeline::seek(qint64 position, bool force)
{
    const qint64 target = qBound<qint64>(0, position, m_duration);
    if (target == m_position && !force)
        return;

    const bool wasTicking = m_timer.isActive();
    m_timer.stop();
    m_position = m_bufferPosition = target;
    m_autoTimer = true;
    emit currentTimeChanged(target, TimeChangeReason::Seek);
    emit bufferChanged(target);

    // A handler has handed the clock to the media if they cover the target.
    if (!m_autoTimer)
        takeMediaBase();
    else if (wasTicking && m_state == PlayState::Running)
        restartTimer();

    if (m_position >= m_duration)
        stop();
}

void Timeline::increasePosition(qint64 delta)
{
    if (delta <= 0 || m_position >= m_duration)
        return;

    if (m_counting) {
        m_playDuration += m_speed > 0 ? static_cast<qint64>(delta / m_speed) : delta;
        m_studyDuration += delta;
    }
    m_position = std::min(m_position + delta, m_duration);
    const bool reachedEnd = m_position == m_duration;
    emit currentTimeChanged(m_position, TimeChangeReason::Advance);
    if (reachedEnd)
        stop();
}

void Timeline::increaseBufferPosition(qint64 delta)
{
    if (delta <= 0 || m_bufferPosition >= m_duration)
        return;
    m_bufferPosition = m_position >= m_duration ? m_duration : m_bufferPosition + delta;
    emit bufferChanged(m_bufferPosition);
}

void Timeline::discard()
{
    m_lastMediaPosition = m_lastMediaBuffer = 0;
    m_playDuration = m_studyDuration = 0;
    m_counting = false;
}

void Timeline::setState(PlayState state)
{
    if (const PlayState oldState = std::exchange(m_state, state); oldState != state)
        emit stateChanged(state, oldState);
}

void Timeline::run()
{
    setState(PlayState::Running);
    if (m_state != PlayState::Running)
        return;
    if (m_autoTimer || !m_player)
        startTicking();
    else
        takeMediaBase();
}

void Timeline::startTicking()
{
    if (m_position >= m_duration || m_timer.isActive())
        return;
    restartTimer();
    if (m_notifyOthers && m_player)
        m_player->notifyOtherBeginToPlay();
}

void Timeline::stopTicking()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    // The rest of the step runs at the speed of the ticks, and after a stall there is no rest.
    const qint64 elapsed = takeElapsed();
    if (const auto step = static_cast<qint64>(elapsed * m_speed);
        step > 0 && elapsed <= kLongestTickMs && m_position < m_duration) {
        m_position = std::min(m_position + step, m_duration);
        emit currentTimeChanged(m_position, TimeChangeReason::Advance);
    }
}

void Timeline::restartTimer()
{
    takeElapsed();
    m_timer.start();
}

qint64 Timeline::takeElapsed()
{
    const qint64 now = m_realTime.elapsed();
    return now - std::exchange(m_lastTickMs, now);
}

void Timeline::onTick()
{
    // Taken before the handlers run: their time belongs to the next tick, and one that pauses must not get this tick's
    // time a second time.
    if (const qint64 elapsed = takeElapsed(); elapsed <= kLongestTickMs)
        increasePosition(static_cast<qint64>(elapsed * m_speed));
}

void Timeline::connectMedia()
{
    using Media = ztcm::AbstractLineMediaPlayer;
    if (!m_player)
        return;
    connect(m_player, &Media::beginToPlay, this, &Timeline::onMediaBegan);
    connect(m_player, &Media::positionChanged, this, &Timeline::onMediaPosition);
    connect(m_player, &Media::bufferChanged, this, &Timeline::onMediaBuffer);
    connect(m_player, &Media::endPlay, this, &Timeline::onMediaEnded);
    connect(m_player, &Media::error, this, &Timeline::stop);
}

void Timeline::takeMediaBase()
{
    if (!m_player)
        return;
    m_lastMediaPosition = m_player->position();
    m_lastMediaBuffer = m_player->bufferPosition();
}

void Timeline::onMediaBegan()
{
    if (m_state != PlayState::Running)
        return;
    stopTicking();
    if (m_state != PlayState::Running)
        return;
    // A clock that has reached its end waits for no media: nothing would move it again.
    if (m_position >= m_duration) {
        stop();
        return;
    }
    m_mediaPlaying = true;
    takeMediaBase();
}

void Timeline::onMediaPosition(qint64 position)
{
    // The base moves first, because a handler that seeks sets a new one.
    if (m_state == PlayState::Running && m_mediaPlaying && position > m_lastMediaPosition)
        increasePosition(position - std::exchange(m_lastMediaPosition, position));
}

void Timeline::onMediaBuffer(qint64 position)
{
    if (m_mediaPlaying && position > m_lastMediaBuffer)
        increaseBufferPosition(position - std::exchange(m_lastMediaBuffer, position));
}

void Timeline::onMediaEnded()
{
    m_mediaPlaying = false;
    if (m_state == PlayState::Running && m_autoTimer)
        startTicking();
}

} // namespace ztcp
