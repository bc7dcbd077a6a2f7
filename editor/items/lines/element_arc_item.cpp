/*
 * Keeps an arc's curve in step with its three points and hands it to the content item. The curve
 * is rebuilt on loading, on a change of the points, after a point edit and after a resize. A point
 * edit also gives the element a rectangle taken from the curve's bounds.
 */
#include "editor/items/lines/element_arc_item.h"

#include "editor/document/elements/element_change.h"
#include "editor/items/content/element_line_base_content_item.h"
#include "editor/items/element/item_util.h"

namespace {

constexpr int kArcPoints = 3;

} // namespace

const QString ElementArcItem::kType = QStringLiteral("arc");
const QString ElementOneArrowArcItem::kType = QStringLiteral("oneArrowArc");
const QString ElementTwoArrowArcItem::kType = QStringLiteral("twoArrowArc");

ElementArcItem::ElementArcItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementLineBaseItem(layerItem, element, parent)
{}

void ElementArcItem::updatePath()
{
    const QPolygonF& points = polygon();
    if (points.size() < kArcPoints)
        return;
    QVector<QPointF> first;
    QVector<QPointF> second;
    item_util::getCurveControlPoints(points, first, second);
    QPainterPath path;
    // Each of the two spans needs its own pair of control points. Without them the path stays
    // empty, and that empty path still replaces the old curve.
    if (first.size() > 1 && first.size() == second.size()) {
        path.moveTo(points.at(0));
        path.cubicTo(first.first(), second.first(), points.at(1));
        path.cubicTo(first.last(), second.last(), points.at(2));
    }
    m_path = path;
    contentItem()->setCurve(m_path);
}

void ElementArcItem::updateFromElement()
{
    ElementLineBaseItem::updateFromElement();
    updatePath();
}

void ElementArcItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementLineBaseItem::onElementChanged(kind, property, value);
    if (kind == element_change::Points)
        updatePath();
}

void ElementArcItem::onPointChanged(int)
{
    // The curve as the points were before this edit decides the new rectangle.
    const QRectF bounds = m_path.boundingRect();
    writeModelPoints(bounds.topLeft());
    // With the same rectangle only the points are reported; otherwise the item takes over the
    // curve's bounds.
    if (bounds == rect()) {
        notifyPointsChanged();
    } else {
        setRect(bounds, true, true, true);
    }
    // The bounds above are a copy, so the rebuilt curve affects the next edit's rectangle and not
    // this one's.
    updatePath();
}

void ElementArcItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    ElementLineBaseItem::onGeometryChanged(now, before);
    // The rescaled points make a new curve at once, so that neither the canvas nor the saved picture shows the old.
    if (!m_selfUpdating)
        updatePath();
}
