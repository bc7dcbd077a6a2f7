/*
 * Builds an arrow's outline from its rectangle and the first point of its polygon. Changes of the
 * element, a moved point, a flip and a resize each bring that point up to date first and then call
 * updatePath(), which leaves the old path alone while there are no points.
 */
#include "editor/items/shapes/element_arrow_item.h"

#include "base/shape_outlines.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"

const QString ElementArrowItem::kType = QStringLiteral("arrow");
const QString ElementBidirectionalArrowItem::kType = QStringLiteral("bidirectionalArrow");

ElementArrowItem::ElementArrowItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementShapeItem(layerItem, element, parent)
{}

void ElementArrowItem::updatePath()
{
    if (polygon().isEmpty())
        return;
    const bool leftPointing = element()->isHorizontalFlip() && element()->type() == kType;
    setPath(ztcb::shape_outlines::blockArrow(rect(), polygon().first(), leftPointing));
}

void ElementBidirectionalArrowItem::updatePath()
{
    if (polygon().isEmpty())
        return;
    setPath(ztcb::shape_outlines::doubleArrow(rect(), polygon().first()));
}

void ElementArrowItem::updateFromElement()
{
    // The base class runs first, so that the path is built from the element's current state.
    ElementShapeItem::updateFromElement();
    updatePath();
}

void ElementArrowItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementShapeItem::onElementChanged(kind, property, value);
    if (kind == element_change::Points)
        updatePath();
}

void ElementArrowItem::flip(bool horizontal)
{
    if (!horizontal || element()->type() != kType || polygon().isEmpty())
        return;
    QPointF p = polygon().first();
    // Mirrors the point within the width and keeps its height: at width 200, x 150 becomes 50, and
    // a second flip restores 150.
    p.setX(rect().width() - p.x());
    setPoint(0, p, true);
    updatePath();
}

void ElementArrowItem::onPointChanged(int)
{
    // Arrows never re-fit their rectangle, whose top-left stays at the origin.
    writeModelPoints({});
    updatePath();
    update();
    notifyPointsChanged();
}

void ElementArrowItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    // An empty former rectangle gives no ratio to scale by and would divide by zero.
    if (polygon().isEmpty() || before.width() <= 0 || before.height() <= 0)
        return;
    const QPointF p = polygon().first();
    // Keeps the point's relative place: from 200 by 100 to 300 by 50, both at the origin, (150,
    // 20) becomes (225, 10).
    const QPointF moved((p.x() - before.x()) * now.width() / before.width() + now.x(),
                        (p.y() - before.y()) * now.height() / before.height() + now.y());
    setPoint(0, moved, false);
    updatePath();
}
