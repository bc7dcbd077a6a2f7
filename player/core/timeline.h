#pragma once

#include "player/core/play_state.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace ztcm {
class AbstractLineMediaPlayer;
}

namespace ztcp {

/// The playback clock of one story, in milliseconds. It advances on its own timer, or with the story's media while
/// they play. Handlers of its signals may call back into it.
class Timeline : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 25;

    /// Without a `player`, or once that is gone, the clock runs on its timer alone.
    explicit Timeline(ztcm::AbstractLineMediaPlayer* player, QObject* parent = nullptr);

    PlayState state() const { return m_state; }
    qint64 position() const { return m_position; }
    qint64 bufferPosition() const { return m_bufferPosition; }
    qint64 duration() const { return m_duration; }
    /// Leaves the position as it is.
    void setDuration(qint64 ms) { m_duration = ms; }
    double speed() const { return m_speed; }
    void setSpeed(double speed) { m_speed = speed; }
    void setInterval(int ms) { m_timer.setInterval(ms); }

    /// Chooses between the timer (`enabled`) and the media. Every seek and stop returns to the timer.
    void setAutoTimerAfterPlayMedia(bool enabled, bool startNow);
    /// Whether starting the timer tells the other media players of the process that playback begins.
    void setNotifyOthers(bool notify) { m_notifyOthers = notify; }

    /// Also resumes. A stopped clock at its end stays stopped.
    void start();
    void pause();
    void resume();
    /// Stops the media too, and keeps the position.
    void stop();
    /// Keeps the state, except that reaching the end stops the clock. `force` announces an unchanged position too.
    void seek(qint64 position, bool force = false);
    void increasePosition(qint64 delta);
    void increaseBufferPosition(qint64 delta);

    /// The real time spent advancing, and the story time covered in it.
    qint64 playDuration() const { return m_playDuration; }
    qint64 studyDuration() const { return m_studyDuration; }
    void setCounting(bool counting) { m_counting = counting; }
    /// Zeroes both durations and stops counting.
    void discard();

signals:
    void currentTimeChanged(qint64 time, ztcp::TimeChangeReason reason);
    void bufferChanged(qint64 position);
    void stateChanged(ztcp::PlayState state, ztcp::PlayState oldState);

private:
    void setState(PlayState state);
    void run();
    void startTicking();
    void stopTicking();
    void restartTimer();
    qint64 takeElapsed();
    void onTick();

    void connectMedia();
    void takeMediaBase();
    void onMediaBegan();
    void onMediaPosition(qint64 position);
    void onMediaBuffer(qint64 position);
    void onMediaEnded();

    QPointer<ztcm::AbstractLineMediaPlayer> m_player;
    QTimer m_timer{this};
    QElapsedTimer m_realTime;
    qint64 m_lastTickMs = 0;

    PlayState m_state = PlayState::Stopped;
    qint64 m_position = 0;
    qint64 m_bufferPosition = 0;
    qint64 m_duration = 0;
    double m_speed = 1.0;
    bool m_autoTimer = true;
    bool m_notifyOthers = true;

    bool m_mediaPlaying = false;
    qint64 m_lastMediaPosition = 0;
    qint64 m_lastMediaBuffer = 0;

    bool m_counting = true;
    qint64 m_playDuration = 0;
    qint64 m_studyDuration = 0;
};

} // namespace ztcp
