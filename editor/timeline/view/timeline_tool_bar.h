#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class SpeedEdit;
class TimeEdit;
class TimelineEditView;

/// The row above the page timeline: the timeline's commands, play, the current time over the page's length and the
/// playback speed. Each button is enabled by the view's guard; the view is borrowed.
class TimelineToolBar : public QFrame
{
    Q_OBJECT

public:
    /// The offered speeds, slowest first.
    static const QList<double> kSpeeds;

    TimelineToolBar(TimelineEditView* view, QWidget* parent = nullptr);

    QPushButton* button(const char* objectName) const;
    TimeEdit* timeEdit() const { return m_currentTime; }
    QLabel* durationLabel() const { return m_duration; }
    SpeedEdit* speedEdit() const { return m_speed; }

    void updateUiStatus();
    void updateTime();

private:
    QPushButton* addButton(const char* objectName, const QString& toolTip, bool enabled);
    void onPlayClicked();
    void onNewTimerClicked();

    TimelineEditView* m_view;
    QPushButton* m_space;
    QPushButton* m_timer;
    QPushButton* m_effect;
    QPushButton* m_newEffect;
    QPushButton* m_split;
    QPushButton* m_splitTo;
    QPushButton* m_play;
    TimeEdit* m_currentTime;
    QLabel* m_duration;
    SpeedEdit* m_speed;
};
