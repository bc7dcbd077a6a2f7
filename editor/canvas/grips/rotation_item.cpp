/*
 * Reports the angle of a drag on a round knob through a callback instead of turning anything
 * itself. A press on the knob records the centre, the press position and the parent's rotation;
 * calculateAngle derives later angles from these three, so no error builds up from step to step.
 * Moves report unfinished angles and the release a finished one, both snapped to nearby right
 * angles.
 */
#include "editor/canvas/grips/rotation_item.h"

#include "editor/canvas/grips/grip_cursors.h"
#include "editor/items/element/element_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <cmath>

namespace {

const QRectF kKnob(-4, -4, 8, 8);
// A rotation this close to a right angle snaps onto it.
constexpr double kSnapDegrees = 5;

// The limit is inclusive: 85 and 95 both become 90, 96 stays, and 356 becomes 360 rather than 0.
double snapped(double angle)
{
    for (const double right : {0.0, 90.0, 180.0, 270.0, 360.0}) {
        if (std::abs(angle - right) <= kSnapDegrees)
            return right;
    }
    return angle;
}

} // namespace

RotationItem::RotationItem(Callback callback, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_callback(std::move(callback))
    , m_hoverCursor(grip_cursors::cursor(grip_cursors::Cursor::RotateHover))
    , m_pressedCursor(grip_cursors::cursor(grip_cursors::Cursor::RotatePressed))
{}

void RotationItem::setPaintEnabled(bool enabled)
{
    m_paintEnabled = enabled;
    update();
}

QRectF RotationItem::boundingRect() const
{
    return m_rect.adjusted(-2, -2, 2, 2);
}

void RotationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_paintEnabled)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(grip_style::kHandleColor);
    painter->setBrush(Qt::white);
    painter->drawEllipse(kKnob);
    painter->setRenderHint(QPainter::Antialiasing, m_target && grip_style::isRightAngle(m_target->rotation()));
    painter->drawLine(QPointF(0, 4), QPointF(0, 19));
}

bool RotationItem::internalUpdateCursor(const QPointF& localPos)
{
    // During a drag the cursor stays the pressed one even when the pointer has left the knob.
    if (m_pressed) {
        setCursor(m_pressedCursor);
        return true;
    }
    if (kKnob.contains(localPos)) {
        setCursor(m_hoverCursor);
        return true;
    }
    setCursor(Qt::ArrowCursor);
    return false;
}

bool RotationItem::updateCursor(const QPointF& scenePos)
{
    if (m_pressed)
        return false;
    return internalUpdateCursor(mapFromScene(scenePos));
}

std::pair<double, double> RotationItem::calculateAngle(const QPointF& scenePos) const
{
    const double turned = QLineF(m_centre, m_pressPos).angleTo(QLineF(m_centre, scenePos));
    // angleTo counts counter-clockwise while item rotation grows clockwise, hence the subtraction.
    // From a start of 30, a turn of 60 clockwise gives turned = 300, and 30 - 300 + 360 = 90.
    double angle = m_startRotation - turned;
    if (angle < 0)
        angle += 360;
    return {snapped(angle), angle};
}

void RotationItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_callback || !m_target || event->button() != Qt::LeftButton || !kKnob.contains(event->pos())) {
        QGraphicsItem::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_rotated = false;
    // Held in scene coordinates for the whole drag, because local positions would change with a
    // turning frame.
    m_centre = m_target->mapToScene(m_target->transformOriginPoint());
    m_pressPos = event->scenePos();
    m_startRotation = parentItem() ? parentItem()->rotation() : 0;
    internalUpdateCursor(event->pos());
    event->accept();
}

void RotationItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    const double angle = calculateAngle(event->scenePos()).first;
    // 0 is not reported while dragging, so that the element keeps its last angle near the start.
    if (static_cast<int>(angle) > 0) {
        m_callback(angle, false);
        m_rotated = true;
        update();
    }
    event->accept();
}

void RotationItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsItem::mouseReleaseEvent(event);
        return;
    }
    const bool rotated = m_rotated;
    m_rotated = false;
    // Cleared before the cursor update, which would otherwise show the pressed cursor again.
    m_pressed = false;
    internalUpdateCursor(event->pos());
    const double angle = calculateAngle(event->scenePos()).first;
    // After a reported move the final angle goes out even when it is 0, which the move handler
    // holds back.
    if (rotated || static_cast<int>(angle) > 0)
        m_callback(angle, true);
    event->accept();
}
