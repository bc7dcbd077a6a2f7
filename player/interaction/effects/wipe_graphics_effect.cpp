#include "player/interaction/effects/wipe_graphics_effect.h"

#include <QPainter>

#include <cmath>

namespace ztcp {

namespace {

constexpr double kFullTurn = 360;
constexpr double kTopAngle = 90;

/// The sector from the top, anticlockwise, of the circle through the corners of `rect`.
QPainterPath sector(const QRectF& rect, double degrees)
{
    const double diameter = std::hypot(rect.width(), rect.height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(rect.center());

    QPainterPath path(rect.center());
    path.arcTo(circle, kTopAngle, degrees);
    path.closeSubpath();
    return path;
}

} // namespace

WipeGraphicsEffect::WipeGraphicsEffect(QObject* parent)
    : QGraphicsEffect(parent)
{}

void WipeGraphicsEffect::wipe(const QString& direction, int duration)
{
    m_direction = direction;
    m_duration = duration;
    m_currentTime = 0;
    update();
}

void WipeGraphicsEffect::setCurrentTime(qint64 ms)
{
    if (ms < 0 || ms > m_duration || ms == m_currentTime)
        return;
    m_currentTime = ms;
    update();
}

QPainterPath WipeGraphicsEffect::revealedPart() const
{
    const double progress = static_cast<double>(m_currentTime) / m_duration;
    const QRectF whole = boundingRect();
    if (m_direction == u"clockwise")
        return sector(whole, -kFullTurn * progress);
    if (m_direction == u"anticlockwise")
        return sector(whole, kFullTurn * progress);

    const double hiddenWidth = whole.width() * (1 - progress);
    const double hiddenHeight = whole.height() * (1 - progress);
    QPainterPath path;
    if (m_direction == u"left")
        path.addRect(whole.adjusted(hiddenWidth, 0, 0, 0));
    else if (m_direction == u"right")
        path.addRect(whole.adjusted(0, 0, -hiddenWidth, 0));
    else if (m_direction == u"up")
        path.addRect(whole.adjusted(0, hiddenHeight, 0, 0));
    else if (m_direction == u"down")
        path.addRect(whole.adjusted(0, 0, 0, -hiddenHeight));
    return path;
}

void WipeGraphicsEffect::draw(QPainter* painter)
{
    const bool isOver = m_currentTime >= m_duration;
    const QPainterPath part = isOver || m_currentTime == 0 ? QPainterPath() : revealedPart();
    if (!isOver && part.isEmpty())
        return;

    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    painter->save();
    // Intersected, because a dynamic panel around the item has a clip of its own.
    if (!isOver)
        painter->setClipPath(part, Qt::IntersectClip);
    painter->setOpacity(1);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace ztcp
