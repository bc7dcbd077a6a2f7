/*
 * Turns a drag with the left button into steps reported to the owner. The press stores the scene
 * position as reference, each move reports the reference plus the permitted offset, and the
 * release reports the last step as finished. The item does not move itself, and unless the
 * callback advances the reference, later offsets still count from the press.
 */
#include "editor/items/decorations/control_point_item.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {

constexpr double kMoveThreshold = 0.1;

bool isStep(const QPointF& offset)
{
    // One axis is enough: an offset of 0.05 by 0.2 is a step, 0.1 by 0.1 is not.
    return std::abs(offset.x()) > kMoveThreshold || std::abs(offset.y()) > kMoveThreshold;
}

} // namespace

ControlPointItem::ControlPointItem(CheckCallback check, MovedCallback moved, const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsEllipseItem(rect, parent)
    , m_check(std::move(check))
    , m_moved(std::move(moved))
{
    setBrush(grip_style::kControlPointColor);
    setFlags(ItemIsFocusable | ItemClipsToShape);
}

void ControlPointItem::setPaintEnabled(bool enabled)
{
    m_paintEnabled = enabled;
    update();
}

void ControlPointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (m_paintEnabled)
        QGraphicsEllipseItem::paint(painter, option, widget);
}

QPointF ControlPointItem::calculateOffset(QGraphicsSceneMouseEvent* event)
{
    const QPointF scenePos = event->scenePos();
    if (!m_check)
        return scenePos - m_reference;
    const int axes = m_check(this, scenePos);
    // A barred axis takes the reference's own coordinate, so its part of the offset comes out as
    // 0.
    const double x = (axes & AxisX) ? scenePos.x() : m_reference.x();
    const double y = (axes & AxisY) ? scenePos.y() : m_reference.y();
    return QPointF(x, y) - m_reference;
}

void ControlPointItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Calling an empty std::function throws, so without a moved callback no drag starts.
    if (event->button() != Qt::LeftButton || !m_moved) {
        QGraphicsEllipseItem::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_pressPos = event->pos();
    m_reference = event->scenePos();
    event->accept();
}

void ControlPointItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const QPointF offset = calculateOffset(event);
    if (isStep(offset)) {
        m_moved(this, m_reference, m_reference + offset, false);
        m_hasMoved = true;
    }
    event->accept();
}

void ControlPointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsEllipseItem::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    const QPointF offset = calculateOffset(event);
    // After any reported step the release is reported even with no offset left, so the owner gets
    // its finished call; a plain click reports nothing.
    if (m_hasMoved || isStep(offset))
        m_moved(this, m_reference, m_reference + offset, true);
    event->accept();
    m_hasMoved = false;
}
