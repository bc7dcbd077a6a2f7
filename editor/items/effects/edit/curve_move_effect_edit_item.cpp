/*
 * Bends a move's path with two handles and keeps three forms of it in step: scene points, the same
 * points in item coordinates, and the model's integer offsets. updateLayout() goes from the model
 * to the scene points, places the item at the move's end, then builds the path and the handles. A
 * drag goes the other way: it shifts one scene point, rebuilds the path and writes control points
 * and samples into the effect. The scene points are the basis; the local ones are mapped from them
 * again whenever the path is built.
 */
#include "editor/items/effects/edit/curve_move_effect_edit_item.h"

#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/item_util.h"
#include "model/effects/effect.h"

#include <QPainter>

namespace {

const QColor kHandleColor(0x5d, 0x92, 0xfd);
const QColor kPathColor(0x95, 0x95, 0x95);
constexpr QRectF kHandleRect(-5, -5, 10, 10);
constexpr double kDotRadius = 5;
constexpr int kCurvePoints = 3;

} // namespace

CurveMoveEffectEditItem::CurveMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent)
    : EffectEditItem(elementItem, effect, parent)
{}

CurveMoveEffectEditItem::~CurveMoveEffectEditItem()
{
    // The handles are also child items. A deleted child detaches from its parent, so the base
    // destructor does not delete it a second time.
    qDeleteAll(m_controlPoints);
}

void CurveMoveEffectEditItem::setRect(const QRectF& rect)
{
    if (!elementItem())
        return;
    // Has to come before the rectangle changes, because the scene still files the item under its
    // old bounds.
    prepareGeometryChange();
    m_rect = rect;
    setTransformOriginPoint(rect.center());
}

void CurveMoveEffectEditItem::setSize(const QSizeF& size)
{
    if (!elementItem())
        return;
    prepareGeometryChange();
    m_rect.setSize(size);
    setTransformOriginPoint(m_rect.center());
}

void CurveMoveEffectEditItem::setSceneCurvePoints(const QPolygonF& points)
{
    m_sceneCurvePoints = points;
}

void CurveMoveEffectEditItem::updateLayout()
{
    const ztc::Effect* model = effect()->model();
    const QSizeF size = elementItem()->rect().size();
    if (model->GetControlPointCount() == 2) {
        const QPointF centre = elementSceneCentre();
        const auto at = [model](int i) {
            return QPointF(model->GetControlPointAt(i).x, model->GetControlPointAt(i).y);
        };
        // The control points are offsets from the centre: with the centre at (140, 70), offsets
        // (50, -30) and (100, 20) give the via point (190, 40) and the end (240, 90).
        setSceneCurvePoints(QPolygonF({centre, centre + at(0), centre + at(1)}));
        // Half a size back from the end puts the middle of the local rectangle on it: an 80 by 40
        // element ending at (240, 90) gets the position (200, 70).
        setPos(centre + at(1) - QPointF(size.width() / 2, size.height() / 2));
    }
    setRect(QRectF(QPointF(), size));
    // Position, transform origin and rotation must all be set before updatePath(), since
    // mapFromScene() depends on them; mapped earlier, the curve would fit the previous placement.
    setRotation(elementItem()->rotation());
    updatePath();
    updateControlPointItems();
    updateControlItemsPosition();
    update();
}

void CurveMoveEffectEditItem::scenePointsToLocal()
{
    m_localCurvePoints = mapFromScene(m_sceneCurvePoints);
}

void CurveMoveEffectEditItem::updatePath()
{
    scenePointsToLocal();
    if (m_localCurvePoints.size() < kCurvePoints)
        return;
    QVector<QPointF> first;
    QVector<QPointF> second;
    item_util::getCurveControlPoints(QVector<QPointF>(m_localCurvePoints.begin(), m_localCurvePoints.end()), first,
                                     second);
    prepareGeometryChange();
    // Emptied before the size check, so that unusable control points leave no path instead of a
    // stale one.
    m_path = QPainterPath();
    if (first.size() < 2 || first.size() != second.size())
        return;
    m_path.moveTo(m_localCurvePoints.at(0));
    // One cubic for each half; they meet at the via point.
    m_path.cubicTo(first.at(0), second.at(0), m_localCurvePoints.at(1));
    m_path.cubicTo(first.last(), second.last(), m_localCurvePoints.at(2));
}

void CurveMoveEffectEditItem::updateControlPointItems()
{
    // The handles are made once; later layouts just move them.
    if (!m_controlPoints.isEmpty() || m_localCurvePoints.size() < 2)
        return;
    // Starts at 1 because the element's centre gets no handle. Handle j therefore belongs to curve
    // point j + 1, which the other methods rely on.
    for (int i = 1; i < m_localCurvePoints.size(); ++i) {
        auto* point = new ControlPointItem(
            nullptr,
            [this](ControlPointItem* item, QPointF& last, const QPointF& now, bool finished) {
                onMoveControlPointMoved(item, last, now, finished);
            },
            kHandleRect, this);
        point->setBrush(kHandleColor);
        point->setPen(QPen(Qt::white));
        point->setCursor(Qt::PointingHandCursor);
        keepOnScreenSize(point);
        m_controlPoints.append(point);
    }
}

void CurveMoveEffectEditItem::updateControlItemsPosition()
{
    if (m_localCurvePoints.size() < 2)
        return;
    for (int j = 0; j < m_controlPoints.size() && j + 1 < m_localCurvePoints.size(); ++j)
        m_controlPoints.at(j)->setPos(m_localCurvePoints.at(j + 1));
}

void CurveMoveEffectEditItem::onMoveControlPointMoved(ControlPointItem* item, QPointF& lastScenePos,
                                                      const QPointF& scenePos, bool finished)
{
    const int index = m_controlPoints.indexOf(item);
    if (index < 0 || index + 1 >= m_sceneCurvePoints.size())
        return;
    const QPointF step = scenePos - lastScenePos;
    // The ghost follows the end point.
    if (index == 1)
        setPos(pos() + step);
    // The shift is made in the scene, so when the end point has moved the whole item, updatePath()
    // maps the start and the via point back to where they were on the page.
    m_sceneCurvePoints[index + 1] += step;
    updatePath();
    updateControlItemsPosition();
    updateEffectMovePoints();
    update();
    // The caller's variable is advanced, so that the next call adds just the new part of the
    // movement.
    lastScenePos = scenePos;
    if (finished)
        finishEdit();
}

void CurveMoveEffectEditItem::updateEffectMovePoints()
{
    const Element* element = effect()->element();
    if (!element)
        return;
    const int halfWidth = element->width() / 2;
    const int halfHeight = element->height() / 2;
    const QPoint place = element->pos();
    // The inverse of the layout's sum, cut towards zero: for an 80 by 40 element at (100, 50), the
    // scene point (240.7, 90) is stored as (100, 20).
    const auto stored = [&](const QPointF& scenePoint) {
        return ztc::Point{int(scenePoint.x() - halfWidth - place.x()), int(scenePoint.y() - halfHeight - place.y())};
    };
    const QPolygonF polygon = m_path.toFillPolygon(QTransform());
    write("Move Path", ztc::EffectPropertyType::EndPoint, [&](Effect& edited) {
        ztc::Effect* model = edited.model();
        for (int a = 0; a + 1 < m_sceneCurvePoints.size(); ++a)
            model->SetControlPoint(a, stored(m_sceneCurvePoints.at(a + 1)));
        model->ClearPoints();
        // toFillPolygon() closes the open curve by repeating its start, so the last vertex is left
        // out; otherwise the path would jump back to the beginning.
        for (int i = 0; i + 1 < polygon.size(); ++i)
            model->AddPoint(stored(mapToScene(polygon.at(i))));
    });
}

QRectF CurveMoveEffectEditItem::boundingRect() const
{
    // The dot's radius in item units plus one for pens: 3.5 at zoom 2, 11 at zoom 0.5.
    const double margin = kDotRadius / sceneScale() + 1;
    return m_rect.united(m_path.boundingRect()).adjusted(-margin, -margin, margin, margin);
}

void CurveMoveEffectEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!elementItem() || isHidden())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    drawGhost(painter, m_rect.topLeft());
    const QPointF start = mapFromItem(elementItem(), elementItem()->rect().center());
    // Above zoom 1 the width truncates to 0, which Qt draws as a one-pixel cosmetic pen; at zoom
    // 0.5 it is 2 units, again one pixel.
    painter->setPen(QPen(kPathColor, int(1 / sceneScale()), Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->setBrush(kPathColor);
    painter->setPen(QPen(Qt::white, 1 / sceneScale()));
    const double radius = kDotRadius / sceneScale();
    painter->drawEllipse(start, radius, radius);
}
