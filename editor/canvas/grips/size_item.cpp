/*
 * Turns mouse drags on one small square into resize steps. A left press starts a drag, moves
 * report the last and the new scene position through the callback, and the release sends the
 * closing call with finished set, unless the mouse never moved. m_lastPos links these steps and
 * m_pressed gates them, so moves and releases without an accepted press go to the base class. The
 * cursor is chosen apart from this, from the handle's index and the parent's rotation.
 */
#include "editor/canvas/grips/size_item.h"

#include "editor/canvas/grips/grip_cursors.h"
#include "editor/items/element/element_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

// Mouse steps below this, in scene units, are no movement.
constexpr double kMoveThreshold = 0.01;

// The values are positions in a cycle of 45 degree turns, used in the arithmetic of updateCursor
// and as indices into kCursors, so both orders must stay the same.
enum class SizeShape { Vertical = 0, BackwardDiagonal = 1, Horizontal = 2, ForwardDiagonal = 3 };

// The shape of each handle on an unturned frame; each further 45 degrees advances it one step in the order above.
constexpr std::array<SizeShape, 8> kUpright = {
    SizeShape::ForwardDiagonal, SizeShape::Vertical, SizeShape::BackwardDiagonal, SizeShape::Horizontal,
    SizeShape::ForwardDiagonal, SizeShape::Vertical, SizeShape::BackwardDiagonal, SizeShape::Horizontal};

QCursor cursorOf(SizeShape shape)
{
    using grip_cursors::Cursor;
    static constexpr Cursor kCursors[] = {Cursor::SizeVertical, Cursor::SizeBackwardDiagonal, Cursor::SizeHorizontal,
                                          Cursor::SizeForwardDiagonal};
    return grip_cursors::cursor(kCursors[static_cast<int>(shape)]);
}

bool isAway(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) > kMoveThreshold || std::abs(a.y() - b.y()) > kMoveThreshold;
}

} // namespace

SizeItem::SizeItem(int index, Callback callback, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_callback(std::move(callback))
    , m_index(index)
{}

void SizeItem::setPaintEnabled(bool enabled)
{
    m_paintEnabled = enabled;
    update();
}

void SizeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_paintEnabled)
        return;
    // Edges along the pixel axes are drawn sharp; a turned frame, or a handle without a target,
    // gets smoothing.
    painter->setRenderHint(QPainter::Antialiasing, !m_target || !grip_style::isRightAngle(m_target->rotation()));
    painter->setBrush(Qt::white);
    painter->setPen(QPen(QBrush(grip_style::kHandleColor), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(m_rect);
}

QVariant SizeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hiding or showing the handle ends a drag without a finishing callback.
    if (change == ItemVisibleHasChanged)
        m_pressed = false;
    return QGraphicsItem::itemChange(change, value);
}

void SizeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press is taken only when m_callback is set, so the move and release handlers can call it
    // unchecked.
    if (!m_callback || event->button() != Qt::LeftButton) {
        QGraphicsItem::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_moved = false;
    m_pressPos = event->pos();
    if (m_pressCallback)
        m_pressCallback(event->scenePos());
    m_lastPos = event->scenePos();
    event->accept();
}

void SizeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    if (isAway(event->scenePos(), m_lastPos)) {
        m_callback(m_index, m_lastPos, event->scenePos(), event->modifiers(), false);
        m_moved = true;
    }
    m_lastPos = event->scenePos();
    event->accept();
}

void SizeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsItem::mouseReleaseEvent(event);
        return;
    }
    const bool moved = m_moved;
    m_moved = false;
    // The press ends before the last callback, so isPressed() is already false while the receiver
    // handles the end.
    m_pressed = false;
    if (!moved && !isAway(event->scenePos(), m_lastPos)) {
        event->accept();
        return;
    }
    m_callback(m_index, m_lastPos, event->scenePos(), event->modifiers(), true);
    event->accept();
}

bool SizeItem::updateCursor(const QPointF& scenePos)
{
    if (m_pressed || !m_rect.contains(mapFromScene(scenePos)) || m_index < 0 || m_index >= int(kUpright.size())) {
        setCursor(Qt::ArrowCursor);
        return false;
    }
    const double rotation = parentItem() ? parentItem()->rotation() : 0;
    if (rotation < 0 || rotation > 360) {
        setCursor(Qt::ArrowCursor);
        return false;
    }
    // Sectors of 45 degrees centred on the multiples of 45; the last one, from 337.5, includes 360.
    const int steps = rotation < 22.5 ? 0 : static_cast<int>((rotation - 22.5) / 45) + 1;
    // At 50 degrees steps is 1, so handle 1 goes from Vertical to BackwardDiagonal; at 350 it is
    // 8, a full round that gives the upright shape.
    const int shape = (static_cast<int>(kUpright[m_index]) + steps) % 4;
    setCursor(cursorOf(static_cast<SizeShape>(shape)));
    return true;
}
