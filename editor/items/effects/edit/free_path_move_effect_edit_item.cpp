/*
 * Handles a path in two phases: drawing, when the item covers the scene and holds the mouse, and
 * shaping, when each stored point has a handle. Presses and moves collect offsets in m_points
 * alone; endDrawing() writes them to the model in one go and brings up the handles. After that,
 * drags write single points, while updateItems() brings points and handles back in line with a
 * model that was changed elsewhere. m_points, m_controlPoints and the model's points share their
 * indices, so their order must stay the same.
 */
#include "editor/items/effects/edit/free_path_move_effect_edit_item.h"

#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "model/effects/effect.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

const QColor kPointColor(0x7e, 0xd3, 0x21);
const QColor kStartColor(149, 149, 149);
const QColor kPathColor(156, 156, 156);
constexpr QRectF kPointRect(-6, -6, 12, 12);
constexpr double kPointZ = 10;
constexpr double kAddDistance = 8;
constexpr double kRubberBandDistance = 4;
constexpr double kDotRadius = 5;

double manhattan(const QPointF& a, const QPointF& b)
{
    return (a - b).manhattanLength();
}

} // namespace

FreePathMoveEffectEditItem::FreePathMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent)
    : EffectEditItem(elementItem, effect, parent)
{
    setFlag(ItemIsSelectable);
    setFlag(ItemClipsToShape, false);
    loadPoints();
    // An empty path is about to be drawn, hence the cross.
    setCursor(m_points.isEmpty() ? Qt::CrossCursor : Qt::ArrowCursor);
}

void FreePathMoveEffectEditItem::loadPoints()
{
    const ztc::Effect* model = effect()->model();
    prepareGeometryChange();
    m_points.clear();
    for (int i = 0; i < model->GetPointCount(); ++i)
        m_points.append(QPointF(model->GetPointAt(i).x, model->GetPointAt(i).y));
    // Must follow the filling of m_points, which paintedRect() reads.
    m_rect = m_points.isEmpty() ? QRectF() : paintedRect();
    qDeleteAll(m_controlPoints);
    m_controlPoints.clear();
    showControlPoints();
}

QPointF FreePathMoveEffectEditItem::origin() const
{
    const QSizeF size = elementItem()->sceneRect().size();
    // For an 80 by 40 element at (100, 50) this is (140, 70), so a click at (200.6, 100) becomes
    // the offset (60.6, 30), stored as (60, 30).
    return QPointF(effect()->element()->pos()) + QPointF(size.width() / 2, size.height() / 2);
}

QPointF FreePathMoveEffectEditItem::offsetOf(const QPointF& scenePos) const
{
    return scenePos - origin();
}

QRectF FreePathMoveEffectEditItem::paintedRect() const
{
    // A default QSizeF is -1 by -1, not zero. That matters: united() ignores a null rectangle, so
    // points with a zero size would drop out of the bounds.
    QRectF painted(elementItem()->sceneRect().center(), QSizeF());
    for (const QPointF& point : m_points)
        painted = painted.united(QRectF(origin() + point, QSizeF()));
    if (m_drawing)
        painted = painted.united(QRectF(m_mouseScenePos, QSizeF()));
    const double margin = (kDotRadius + 1) / sceneScale();
    // normalized() is needed for an empty path, where nothing was united and the size is still
    // negative.
    return painted.normalized().adjusted(-margin, -margin, margin, margin);
}

// The argument is ignored, because the bounds follow from the path, or from the scene while
// drawing.
void FreePathMoveEffectEditItem::setRect(const QRectF&) {}

void FreePathMoveEffectEditItem::updateLayout()
{
    updateItems();
    update();
}

void FreePathMoveEffectEditItem::showControlPoints()
{
    const ztc::Effect* model = effect()->model();
    // While drawing, the points are not in the model yet; endDrawing() calls again once they are.
    if (model->GetPointCount() == 0 || m_drawing)
        return;
    const QPointF base = origin();
    for (int i = 0; i < model->GetPointCount(); ++i) {
        auto* point = new ControlPointItem(
            nullptr,
            [this](ControlPointItem* item, QPointF& last, const QPointF& now, bool finished) {
                onControlPointMoved(item, last, now, finished);
            },
            kPointRect, this);
        point->setBrush(kPointColor);
        point->setPen(QPen(Qt::white));
        point->setCursor(Qt::ArrowCursor);
        point->setZValue(kPointZ);
        keepOnScreenSize(point);
        point->setPos(QPointF(model->GetPointAt(i).x, model->GetPointAt(i).y) + base);
        // Appended in model order, since a handle's index is later used as its point's index.
        m_controlPoints.append(point);
    }
}

void FreePathMoveEffectEditItem::beginToEdit()
{
    if (m_drawing || effect()->model()->GetPointCount() > 0 || !scene())
        return;
    m_drawing = true;
    prepareGeometryChange();
    // With the whole scene as bounds and the mouse grabbed, points can be set anywhere, also over
    // other items. Each way out of drawing has to call ungrabMouse().
    m_rect = scene()->sceneRect();
    setCursor(Qt::CrossCursor);
    grabMouse();
}

void FreePathMoveEffectEditItem::endEdit()
{
    // Goes first, because it opens the step that the base class then finishes and pushes.
    if (m_drawing)
        endDrawing();
    EffectEditItem::endEdit();
}

void FreePathMoveEffectEditItem::endDrawing()
{
    // Cleared at the start, since showControlPoints() makes no handles while it is set and
    // paintedRect() would still count the mouse position.
    m_drawing = false;
    m_mousePressed = false;
    // A step that ends the drawing on its way, as an undo of the move's type does, leaves the effect no place for it.
    if (effect()->moveType() != ztc::EffectMoveType::FreePath || effect()->model()->GetPointCount() > 0)
        m_points.clear();
    if (!m_points.isEmpty()) {
        write("Draw Path", ztc::EffectPropertyType::EndPoint, [this](Effect& edited) {
            // Casting cuts the offsets towards zero, while m_points keeps the fractions.
            for (const QPointF& point : qAsConst(m_points))
                edited.model()->AddPoint(int(point.x()), int(point.y()));
        });
    }
    prepareGeometryChange();
    m_rect = m_points.isEmpty() ? QRectF() : paintedRect();
    setCursor(Qt::ArrowCursor);
    ungrabMouse();
    showControlPoints();
}

void FreePathMoveEffectEditItem::updateItems()
{
    const ztc::Effect* model = effect()->model();
    // Nothing stored yet is the normal state during drawing; going on would throw away the points
    // collected so far.
    if (m_drawing && model->GetPointCount() == 0)
        return;
    if (m_drawing) {
        // A redo of the drawing has put the path in place.
        m_drawing = false;
        m_mousePressed = false;
        setCursor(Qt::ArrowCursor);
        ungrabMouse();
    }
    if (m_points.size() != model->GetPointCount()) {
        // An undo or redo of the drawing; the path is drawn anew once it is gone.
        loadPoints();
        // Starts drawing just when the reloaded path is empty, as after an undo; after a redo it
        // returns at once.
        beginToEdit();
        return;
    }
    // The model keeps the points truncated; an undo or redo of a point's drag puts other ones there.
    for (int i = 0; i < m_points.size(); ++i) {
        const ztc::Point stored = model->GetPointAt(i);
        // Compared after truncation, so that a kept 60.6 matches a stored 60 and is not
        // overwritten, while a stored 45 replaces it.
        if (int(m_points.at(i).x()) != stored.x || int(m_points.at(i).y()) != stored.y) {
            prepareGeometryChange();
            m_points[i] = QPointF(stored.x, stored.y);
            m_rect = paintedRect();
        }
    }
    // Done on each pass even if no point differs, because the origin moves with the element and
    // the handles must follow.
    const QPointF base = origin();
    for (int i = 0; i < m_controlPoints.size() && i < m_points.size(); ++i)
        m_controlPoints.at(i)->setPos(QPointF(model->GetPointAt(i).x, model->GetPointAt(i).y) + base);
}

bool FreePathMoveEffectEditItem::hitInteractiveArea(const QPointF& point) const
{
    if (m_drawing)
        return true;
    // The points keep their size on the screen, and so does the area that takes their presses.
    const double side = kPointRect.width() / sceneScale();
    for (const ControlPointItem* item : m_controlPoints) {
        if (QRectF(item->pos() - QPointF(side / 2, side / 2), QSizeF(side, side)).contains(point))
            return true;
    }
    return false;
}

QRectF FreePathMoveEffectEditItem::boundingRect() const
{
    return m_rect;
}

void FreePathMoveEffectEditItem::addPoint(const QPointF& scenePos)
{
    prepareGeometryChange();
    m_points.append(offsetOf(scenePos));
}

void FreePathMoveEffectEditItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!m_drawing || event->button() != Qt::LeftButton)
        return;
    m_mousePressed = true;
    m_pressScenePos = event->scenePos();
    // A press close to the last point adds none. From (100, 100), a press at (104, 103) is 7 away
    // and is skipped; (105, 104) is 9 away and counts.
    if (m_points.isEmpty() || manhattan(m_pressScenePos, origin() + m_points.last()) > kAddDistance)
        addPoint(m_pressScenePos);
    update();
}

void FreePathMoveEffectEditItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!m_drawing)
        return;
    m_mouseScenePos = event->scenePos();
    if (m_mousePressed && event->buttons() == Qt::LeftButton
        && manhattan(m_mouseScenePos, m_pressScenePos) > kAddDistance) {
        addPoint(m_mouseScenePos);
        // Each added point becomes the new reference, so a freehand drag is thinned to points more
        // than 8 units apart.
        m_pressScenePos = m_mouseScenePos;
    }
    update();
}

void FreePathMoveEffectEditItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Drawing goes on after the release; the next press continues the same path.
    m_mousePressed = false;
    event->accept();
}

void FreePathMoveEffectEditItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt sends a normal press before the double click, so the final point has already been handled
    // there.
    endEdit();
    event->accept();
}

void FreePathMoveEffectEditItem::onControlPointMoved(ControlPointItem* item, QPointF& lastScenePos,
                                                     const QPointF& scenePos, bool finished)
{
    // Scene movement can be added directly, as the handle's parent lies at the scene's origin. It
    // comes first because the offset below is taken from the new position.
    item->setPos(item->pos() + scenePos - lastScenePos);
    const int index = m_controlPoints.indexOf(item);
    if (index >= 0 && index < m_points.size()) {
        const QPointF offset = offsetOf(item->pos());
        write("Move Path Point", ztc::EffectPropertyType::EndPoint, [index, &offset](Effect& edited) {
            edited.model()->SetPoint(index, {int(offset.x()), int(offset.y())});
        });
        prepareGeometryChange();
        m_points[index] = offset;
        // Computed after the point is replaced, so that the bounds include its new place.
        m_rect = paintedRect();
    }
    update();
    lastScenePos = scenePos;
    if (finished)
        finishEdit();
}

void FreePathMoveEffectEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!elementItem() || isHidden())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = elementItem()->sceneRect().center();
    const double radius = kDotRadius / sceneScale();
    painter->setBrush(kStartColor);
    painter->setPen(QPen(Qt::white, 1 / sceneScale()));
    painter->drawEllipse(centre, radius, radius);

    painter->setPen(QPen(kPathColor, 1 / sceneScale(), Qt::DashLine));
    // The line starts at the element's centre, which is not among the points.
    QPointF last = centre;
    for (const QPointF& point : qAsConst(m_points)) {
        const QPointF next = origin() + point;
        painter->drawLine(last, next);
        last = next;
    }
    // The band to the pointer is left out within 4 units of the last point.
    if (m_drawing && manhattan(last, m_mouseScenePos) > kRubberBandDistance)
        painter->drawLine(last, m_mouseScenePos);
}
