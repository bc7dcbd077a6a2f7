#pragma once

#include <QFrame>
#include <QList>
#include <QMenu>
#include <QPointer>

class QPushButton;

/// The playback speed of the timeline: a button that opens a menu of the offered speeds, the current one checked.
class SpeedEdit : public QFrame
{
    Q_OBJECT

public:
    explicit SpeedEdit(QWidget* parent = nullptr);

    const QList<double>& speeds() const { return m_speeds; }
    /// Slowest first; the owner sets them before first use.
    void setSpeeds(const QList<double>& speeds) { m_speeds = speeds; }
    double speed() const { return m_speed; }
    /// Emits nothing.
    void setSpeed(double speed);
    QPushButton* button() const { return m_button; }
    /// While it is open.
    QMenu* menu() const { return m_menu; }

signals:
    /// Also when the chosen speed is the current one.
    void speedChanged(double speed);

private:
    /// A speed as the button and the menu show it.
    static QString speedText(double speed);
    void showSpeed();
    void onSpeedClicked(bool checked);

    QList<double> m_speeds;
    QPushButton* m_button;
    QPointer<QMenu> m_menu;
    double m_speed = 1.0;
};
