#pragma once

#include "editor/timeline/ruler/time_calculator.h"

#include <QFrame>

/// The time ruler: ticks and minute:second labels at one of six zoom steps, and the conversion between times and
/// pixels at the current step. Time zero lies at the left contents margin. Times are milliseconds. GUI thread only.
class TimelineWidget : public QFrame
{
    Q_OBJECT

public:
    /// The finest and the coarsest zoom step.
    static constexpr int kFinestScale = 0;
    static constexpr int kCoarsestScale = 5;

    explicit TimelineWidget(QWidget* parent = nullptr);

    /// Rounded to the nearest pixel.
    int timePixelLength(qint64 time) const;
    /// Rounded to the nearest millisecond.
    qint64 timeLength(int pixels) const;
    /// Conversions bound to this ruler, following its scale.
    TimeCalculator calculator() const;

    qint64 maximumTime() const { return m_maximumTime; }
    void setMaximumTime(qint64 time);
    /// Whether the ticks stop at the maximum time, where they would otherwise go on to the widget's right edge.
    void setEndsAtMaximumTime(bool ends);
    int scale() const { return m_scale; }
    /// Ignores steps outside 0 to 5; emits scaleChanged() also for the current step.
    void setScale(int scale);
    int originX() const;
    void updateTimeArea();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void scaleChanged();
    void forwar5Seconds();
    void back5Seconds();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Every how many ticks a label is drawn: the step's period, or a multiple of it where labels that often would
    /// crowd each other in the label font.
    int labelPeriod() const;
    void paintTick(class QPainter& painter, int k, int x, int period, const QPen& tickPen, const QPen& labelPen) const;

    int m_scale = 1;
    qint64 m_stepTime = 200;
    int m_stepPixels = 10;
    int m_longTickPeriod = 5;
    int m_labelPeriod = 5;
    qint64 m_maximumTime = 1000;
    bool m_endsAtMaximumTime = false;
};
