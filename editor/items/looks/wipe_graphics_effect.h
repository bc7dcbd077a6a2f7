#pragma once

#include <QDateTime>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QPolygonF>
#include <QString>

class QTimer;

/// Reveals its item over a duration (milliseconds): straight from one side ("left" grows from the right edge,
/// "right" from the left, "down" from the top, "up" from the bottom) or as a clock sweep from the top ("clockwise",
/// "anticlockwise"). Any other direction hides the item until the duration has passed. GUI thread only.
class WipeGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit WipeGraphicsEffect(QObject* parent = nullptr);
    ~WipeGraphicsEffect() override;

    /// Starts, or restarts, the reveal; it repaints every 10 ms until a straight wipe is complete or stop() is called.
    void start(const QString& direction, int duration);
    void stop();
    bool isRunning() const;

protected:
    void draw(QPainter* painter) override;

private:
    void tick();
    QPainterPath clipPath(double progress);

    QTimer* m_timer = nullptr;
    QPixmap m_sourcePixmap;
    QString m_direction;
    qint64 m_duration = 0;
    QDateTime m_startTime;
    QPolygonF m_sweep;
    double m_radius = 0;
    QPointF m_center;
    QPointF m_topPoint;
};
