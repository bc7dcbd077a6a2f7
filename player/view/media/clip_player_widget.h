#pragma once

#include "media/media_types.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QSlider;

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

/// What the audio and the video player widget share: a play button, a slider and the remaining time, which the
/// subclass lays out. Times are milliseconds.
///
/// A media player exists only while the clip plays. Pausing frees it, and the next play starts at the slider.
class ClipPlayerWidget : public QFrame
{
    Q_OBJECT

public:
    ~ClipPlayerWidget() override;

    /// `duration` is 0 when it is not known yet.
    virtual void setMediaUrl(const QString& url, qint64 duration, qint64 position);

    void play();
    void pause();
    /// Also rewinds.
    void stop();

    bool isPlaying() const;
    bool atEnd() const;
    qint64 playPosition() const;
    void updateLeftTime(qint64 ms);

signals:
    void beginToPlay();
    void stateChanged(ztcm::MediaState state);
    /// The clip reached its end, or failed.
    void playFinished();

protected:
    enum class Phase { Opening, Loaded, Paused, Stopped };

    ClipPlayerWidget(const char* sliderName, QWidget* parent);

    virtual void enterPhase(Phase phase) = 0;

    ztcm::MediaPlayer* mediaPlayer() const { return m_player; }
    qint64 duration() const { return m_duration; }
    QPushButton* playButton() const { return m_playButton; }
    QSlider* slider() const { return m_slider; }
    QLabel* timeLabel() const { return m_timeLabel; }

private:
    void onPlayClicked(bool checked);
    void onMediaStatusChanged(ztcm::MediaStatus status);
    void onSliderMoved(int position);
    void createPlayer();
    void releasePlayer();
    void finish();
    void showPosition(qint64 position, qint64 length);

    QPushButton* const m_playButton;
    QSlider* const m_slider;
    QLabel* const m_timeLabel;
    ztcm::MediaPlayer* m_player = nullptr;
    QString m_url;
    qint64 m_duration = 0;
};

} // namespace ztcp
