/*
 * Turns a left-button drag on the frame's area into callback calls and does not move the element
 * itself. A press stores the starting point, moves report the last and the new position, and a
 * release after at least one reported move sends a final call marked as finished. While an area
 * rectangle limits the drag, moves outside it on the screen are held back. Hit testing uses a
 * rectangle grown by the target's margins, while painting takes them off again to draw the
 * outline.
 */
#include "editor/canvas/grips/move_item.h"

#include "editor/canvas/grips/grip_cursors.h"
#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/services/style/style_resources.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// Steps smaller than this, in scene units, are not reported while the area limits the drag.
constexpr double kMoveThreshold = 0.1;
// An area rectangle narrower than this places no limit.
constexpr double kMinimumAreaWidth = 5;

} // namespace

MoveItem::MoveItem(QGraphicsItem* parent)
    : MoveItem(Callback(), parent)
{}

MoveItem::MoveItem(Callback callback, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_callback(std::move(callback))
    , m_moveCursor(style_resources::cursors::moveCursor())
    , m_refusedCursor(grip_cursors::cursor(grip_cursors::Cursor::Forbid))
{
    setFlags(ItemIsSelectable | ItemClipsToShape);
}

void MoveItem::margins(double& left, double& top, double& right, double& bottom) const
{
    if (m_target) {
        m_target->contentsMargin(left, top, right, bottom);
    } else {
        left = top = right = bottom = 1;
    }
}

void MoveItem::setRect(const QRectF& rect)
{
    // boundingRect depends on m_rect, so the scene must learn of the change first. With margins of
    // 5, a rect of 100 by 60 at (0, 0) is stored as 110 by 70 at (-5, -5).
    prepareGeometryChange();
    double left, top, right, bottom;
    margins(left, top, right, bottom);
    m_rect = QRectF(rect.x() - left, rect.y() - top, rect.width() + left + right, rect.height() + top + bottom);
    update();
}

void MoveItem::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void MoveItem::setPaintEnabled(bool enabled)
{
    m_paintEnabled = enabled;
    update();
}

void MoveItem::resetPress()
{
    m_pressed = false;
    m_moved = false;
}

QRectF MoveItem::boundingRect() const
{
    return m_rect.adjusted(-2, -2, 2, 2);
}

void MoveItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!m_paintEnabled)
        return;
    painter->setRenderHint(QPainter::Antialiasing, m_target && !grip_style::isRightAngle(m_target->rotation()));
    painter->setClipRect(option->rect);
    // Above a scale of 1 the pen gets thinner to keep its width on the screen: 0.5 units at scale
    // 2.
    QPen pen(QBrush(m_color), m_viewScale > 1 ? 1 / m_viewScale : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    double left = 0, top = 0, right = 0, bottom = 0;
    if (m_target)
        m_target->contentsMargin(left, top, right, bottom);
    painter->drawRect(m_rect.adjusted(left, top, -right, -bottom));
}

QVariant MoveItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hiding the item drops a drag without a finishing callback; moves that still arrive are
    // ignored.
    if (change == ItemVisibleHasChanged && !value.toBool())
        m_pressed = false;
    return QGraphicsItem::itemChange(change, value);
}

void MoveItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_callback || !m_target
        || m_target->isInteractiveArea(m_target->mapFromScene(event->scenePos()))) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_moved = false;
    m_pressPos = m_lastPos = event->scenePos();
    setCursor(m_moveCursor);
    event->accept();
}

void MoveItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    QPointF pos = event->scenePos();
    if (m_areaRect.width() >= kMinimumAreaWidth) {
        if (m_areaRect.contains(event->screenPos())) {
            setCursor(m_moveCursor);
        } else {
            setCursor(m_refusedCursor);
            // The pointer is outside, so the step becomes zero and the threshold below swallows
            // it.
            pos = m_lastPos;
        }
        // A step is dropped only when both axes are below the threshold; (0.05, 0.3) goes through.
        // A dropped step leaves m_lastPos alone, so slow movement adds up.
        if (std::abs(pos.x() - m_lastPos.x()) < kMoveThreshold && std::abs(pos.y() - m_lastPos.y()) < kMoveThreshold) {
            event->accept();
            return;
        }
    }
    m_moved = true;
    // m_lastPos goes by reference, and the next step is measured from wherever the callback leaves
    // it.
    m_callback(m_pressPos, m_lastPos, pos, event->modifiers(), false);
    event->accept();
}

void MoveItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    if (m_moved) {
        m_moved = false;
        m_callback(m_pressPos, m_lastPos, event->scenePos(), event->modifiers(), true);
    }
    setCursor(m_rect.contains(event->pos()) ? m_moveCursor : QCursor(Qt::ArrowCursor));
    event->accept();
}

bool MoveItem::updateCursor(const QPointF& scenePos)
{
    if (m_pressed || !m_target)
        return true;
    if (!m_rect.contains(mapFromScene(scenePos))) {
        setCursor(Qt::ArrowCursor);
        return false;
    }
    const QPointF targetPos = m_target->mapFromScene(scenePos);
    // The target's interactive parts take precedence, even over the group test: a group otherwise
    // shows the move cursor only above a child.
    if (m_target->isInteractiveArea(targetPos)) {
        setCursor(m_target->interactiveCursor(targetPos));
    } else if (!m_target->element()->isType("group") || m_target->isHitChild(scenePos)) {
        setCursor(m_moveCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    return true;
}
