#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QGraphicsObject>

class QLabel;

namespace ztcp {

/// The elapsed time of a recording as "mm:ss" beside a blinking dot. It says when the limit is reached, on every tick
/// from then on, until it is stopped.
class OralRecordTimeWidget : public QFrame
{
    Q_OBJECT

public:
    OralRecordTimeWidget(int limitMs, QWidget* parent = nullptr);

    void start();
    void stop();
    QString text() const;

signals:
    void stopped();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    const int m_limitMs;
    QElapsedTimer m_clock;
    int m_timerId = 0;
    QFrame* const m_icon;
    QLabel* const m_text;
};

/// Carries the time badge above an oral item, 102 x 32.
class OralRecordTipsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr QSizeF kSize{102, 32};

    OralRecordTipsItem(int limitMs, QGraphicsItem* parent);

    /// Also shows the badge.
    void start();
    /// Also hides it.
    void stop();
    OralRecordTimeWidget* timeWidget() const { return m_widget; }

    QRectF boundingRect() const override { return {{}, kSize}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    void stopped();

private:
    OralRecordTimeWidget* const m_widget;
};

} // namespace ztcp
