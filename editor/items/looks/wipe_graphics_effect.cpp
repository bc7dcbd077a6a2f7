/*
 * Reveals the item by clipping its painting to a shape that grows with the time since start(). The
 * timer's tick() asks for a repaint, and draw() works out the progress afresh and takes the shape
 * from clipPath(). For a clock sweep that shape is a polygon kept between paints, so start() has
 * to reset it for each run.
 */
#include "editor/items/looks/wipe_graphics_effect.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

namespace {

constexpr int kTickIntervalMs = 10;
// The sweep's angle is computed with this value of pi, so that a sweep ends where stored previews ended.
constexpr double kSweepPi = 3.1415926;

bool isClockSweep(const QString& direction)
{
    return direction == QLatin1String("clockwise") || direction == QLatin1String("anticlockwise");
}

} // namespace

WipeGraphicsEffect::WipeGraphicsEffect(QObject* parent)
    : QGraphicsEffect(parent)
{}

WipeGraphicsEffect::~WipeGraphicsEffect()
{
    // The timer is also a child of this object; deleting it here takes it off the child list, so
    // it is not deleted twice.
    delete m_timer;
}

void WipeGraphicsEffect::start(const QString& direction, int duration)
{
    m_direction = direction;
    m_duration = duration;
    m_startTime = QDateTime::currentDateTime();
    if (isClockSweep(direction)) {
        const QRectF bounds = boundingRect();
        // Half the diagonal reaches the corners: bounds of 300 x 400 at the origin give a radius
        // of 250, the center (150, 200) and the top point (150, -50).
        m_radius = std::hypot(bounds.width(), bounds.height()) / 2;
        m_center = bounds.center();
        m_topPoint = QPointF(m_center.x(), m_center.y() - m_radius);
        m_sweep = QPolygonF(QVector<QPointF>{m_center, m_topPoint});
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kTickIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &WipeGraphicsEffect::tick);
    }
    m_timer->start();
}

void WipeGraphicsEffect::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool WipeGraphicsEffect::isRunning() const
{
    return m_timer && m_timer->isActive();
}

void WipeGraphicsEffect::tick()
{
    const double progress = m_duration > 0 ? m_startTime.msecsTo(QDateTime::currentDateTime()) / double(m_duration) : 1;
    // Clock sweeps leave this at -1, so tick() does not end them; stop() does. A straight wipe
    // ends once it is a whole pixel past the extent: with width 200 and duration 1000, 1004 ms
    // gives 200 and goes on, 1010 ms gives 202 and stops.
    int extent = -1;
    if (m_direction == QLatin1String("left") || m_direction == QLatin1String("right"))
        extent = m_sourcePixmap.width();
    else if (m_direction == QLatin1String("up") || m_direction == QLatin1String("down"))
        extent = m_sourcePixmap.height();
    // A null pixmap has no extent, so the timer keeps running until a first paint has cached the source.
    if (extent >= 0 && int(progress * extent) > extent)
        m_timer->stop();
    update();
}

QPainterPath WipeGraphicsEffect::clipPath(double progress)
{
    const QRectF b = boundingRect();
    QPainterPath path;
    if (m_direction == QLatin1String("left")) {
        path.addRect(b.x() + b.width() - progress * b.width(), b.y(), progress * b.width(), int(b.height()));
    } else if (m_direction == QLatin1String("right")) {
        path.addRect(b.x(), b.y(), progress * b.width(), b.height());
    } else if (m_direction == QLatin1String("down")) {
        path.addRect(b.x(), b.y(), b.width(), progress * b.height());
    } else if (m_direction == QLatin1String("up")) {
        path.addRect(b.x(), b.y() + b.height() - progress * b.height(), b.width(), progress * b.height());
    } else if (isClockSweep(m_direction)) {
        const double angle = m_direction == QLatin1String("clockwise") ? std::max(0.0, 360 - 360 * progress)
                                                                       : std::min(360.0, 360 * progress);
        // With y pointing down, beta is -90 degrees. At a quarter of a clockwise sweep angle is
        // 270 and the sum -360, which is three o'clock; anticlockwise they are 90 and -180, nine
        // o'clock.
        const double phi = -angle * kSweepPi / 180;
        const double beta = std::atan2(m_topPoint.y() - m_center.y(), m_topPoint.x() - m_center.x());
        // Each call adds a point on the rim, so the shape depends on the paints before it and
        // progress must not run backwards within a run.
        m_sweep.append(m_center + m_radius * QPointF(std::cos(beta + phi), std::sin(beta + phi)));
        path.addPolygon(m_sweep);
    }
    return path;
}

void WipeGraphicsEffect::draw(QPainter* painter)
{
    const qint64 elapsed = m_startTime.msecsTo(QDateTime::currentDateTime());
    painter->save();
    // Once the duration has passed no clip is set, so the whole item shows whatever the last shape
    // was.
    if (elapsed < m_duration) {
        painter->setClipping(true);
        painter->setClipPath(clipPath(elapsed / double(m_duration)), Qt::ReplaceClip);
    }
    // Device coordinates: the clip above was set under the item's transform, the pixmap is placed in pixels.
    QPoint offset;
    m_sourcePixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    painter->setOpacity(1);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(offset, m_sourcePixmap);
    painter->restore();
}
