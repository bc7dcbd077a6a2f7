/*
 * Moves the parent item along with a left drag on this pixmap and keeps it inside the scene
 * rectangle. A press fixes the range for the parent and the pointer's starting point, moves shift
 * the parent by the pointer's travel, and a release or a change of visibility ends the drag. Moves
 * use the ranges worked out by the press, so nothing shifts before one.
 */
#include "player/scene/move_handler_item.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ztcp {

namespace {

/// A rectangle of negative size, which a panel larger than the scene gives, holds just its top left corner.
QPointF clamped(const QPointF& point, const QRectF& rect)
{
    return {qBound(rect.left(), point.x(), rect.right()), qBound(rect.top(), point.y(), rect.bottom())};
}

bool isNoticeable(const QPointF& move)
{
    constexpr double kLeastMove = 0.1;
    return std::abs(move.x()) >= kLeastMove || std::abs(move.y()) >= kLeastMove;
}

} // namespace

MoveHandlerItem::MoveHandlerItem(const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setTransformationMode(Qt::SmoothTransformation);
}

void MoveHandlerItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QGraphicsItem* panel = parentItem();
    event->setAccepted(panel && event->button() == Qt::LeftButton);
    if (!event->isAccepted())
        return;

    const QSizeF size = panel->boundingRect().size();
    // This is the range for the panel's top left corner: a 200 x 100 panel in an 800 x 600 scene
    // that starts at 0,0 may go as far as 600,500.
    m_range = scene()->sceneRect().adjusted(0, 0, -size.width(), -size.height());
    m_limit = panel->parentItem() ? panel->parentItem()->mapRectFromScene(m_range) : m_range;
    m_lastScenePos = clamped(event->scenePos(), m_range);
    m_pressed = true;
}

void MoveHandlerItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->setAccepted(m_pressed);
    const QPointF scenePos = clamped(event->scenePos(), m_range);
    if (!m_pressed || !isNoticeable(scenePos - m_lastScenePos))
        return;

    QGraphicsItem* panel = parentItem();
    const QPointF target = clamped(panel->pos() + scenePos - m_lastScenePos, m_limit);
    // The last point advances only with the panel, so steps too small to apply add up until they
    // count.
    if (isNoticeable(target - panel->pos())) {
        panel->setPos(target);
        m_lastScenePos = scenePos;
    }
}

void MoveHandlerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->setAccepted(std::exchange(m_pressed, false));
}

QVariant MoveHandlerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hiding an item takes the mouse grab from it, so the release that would end the drag may
    // never arrive.
    if (change == ItemVisibleHasChanged)
        m_pressed = false;
    return QGraphicsPixmapItem::itemChange(change, value);
}

} // namespace ztcp
