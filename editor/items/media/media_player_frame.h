#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace ztcb {
class Slider;
}
namespace ztcm {
class MediaPlayer;
}

/// What the canvas's audio and video players share: one medium played through a media player made on first use, a
/// checkable play button, a position slider and a label of the time left. Times are milliseconds. Pausing stops the
/// player; the slider keeps where the next play starts. Starting any other media player pauses this one.
class MediaPlayerFrame : public QFrame
{
    Q_OBJECT

public:
    ~MediaPlayerFrame() override;

    QString mediaUrl() const { return m_url; }
    /// -1 until known.
    qint64 duration() const { return m_duration; }
    /// Back to the stopped state at position 0.
    virtual void reset() = 0;
    /// Opens the medium once to learn its length, then stops.
    void getDuration();
    /// Makes the player if needed and opens the medium at `startMs`. Nothing without a medium.
    void load(qint64 startMs);
    void pause();
    /// Stops and deletes the player.
    void stop();
    /// A locked player is stopped at position 0 and its controls take no clicks.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void updateLeftTime(qint64 ms);
    bool isPlaying() const;

    QPushButton* playButton() const { return m_playButton; }
    ztcb::Slider* slider() const { return m_slider; }
    QLabel* timeLabel() const { return m_timeLabel; }

protected:
    /// The controls become children of the subclass's layout.
    MediaPlayerFrame(QPushButton* playButton, ztcb::Slider* slider, QLabel* timeLabel, QWidget* parent);

    /// Keeps the medium and its known duration, and probes an unknown one after `probeDelayMs`.
    void setMedia(const QString& url, qint64 durationMs, int probeDelayMs);
    ztcm::MediaPlayer* player() const { return m_player; }
    void setSliderSilently(qint64 value);
    /// 0 to the duration, and at least to `leastMaximum`.
    void setSliderRange(qint64 duration);
    void setLeastSliderMaximum(int maximum) { m_leastSliderMaximum = maximum; }
    /// The play button and the slider take clicks only with a medium and while not locked.
    void enableControls();
    /// Called once a new player exists.
    virtual void onPlayerCreated() {}
    /// Called after each load, with the position it opened at.
    virtual void onLoaded(qint64 startMs) { Q_UNUSED(startMs); }
    /// Called before the player starts, and after the play button changed.
    virtual void aboutToPlay() {}
    virtual void onPlayToggled() {}
    virtual void onPositionChanged(qint64 position);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPlayClicked(bool checked);
    void onSliderMoved(int value);
    void onPlayFinished();
    void openAt(qint64 startMs);

    QString m_url;
    qint64 m_duration = -1;
    ztcm::MediaPlayer* m_player = nullptr;
    QPushButton* m_playButton;
    ztcb::Slider* m_slider;
    QLabel* m_timeLabel;
    bool m_locked = false;
    int m_leastSliderMaximum = 0;
};
