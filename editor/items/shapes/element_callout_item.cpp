/*
 * Turns the control points of a callout into its outline and keeps the pointer's base on the
 * body's border. Point edits, flips, resizes and model changes first settle the points, partly in
 * the base classes, and then updatePath() rebuilds the outline from them. With fewer than five
 * points, snapping, flipping and rebuilding do nothing, so the previous outline stays.
 */
#include "editor/items/shapes/element_callout_item.h"

#include "base/shape_outlines.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/element/item_util.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kCalloutPoints = 5;
constexpr int kTip = 4;
constexpr int kBasePoints[] = {2, 3};

} // namespace

const QString ElementRoundRectHintItem::kType = QStringLiteral("roundRectHint");
const QString ElementCircleHintItem::kType = QStringLiteral("circleHint");

ElementRoundRectHintItem::ElementRoundRectHintItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementShapeItem(layerItem, element, parent)
{}

void ElementRoundRectHintItem::updatePath()
{
    if (polygon().size() >= kCalloutPoints)
        setPath(ztcb::shape_outlines::roundRectCallout(polygon(), int(roundRadius())));
}

void ElementCircleHintItem::updatePath()
{
    if (polygon().size() >= kCalloutPoints)
        setPath(ztcb::shape_outlines::circleCallout(polygon()));
}

bool ElementRoundRectHintItem::adjustControlPoints(bool writeModel)
{
    if (polygon().size() < kCalloutPoints)
        return false;
    const QRectF body = ztcb::shape_outlines::calloutBody(polygon());
    bool moved = false;
    for (int index : kBasePoints) {
        QPointF snapped;
        item_util::ellipsePoint(body, int(roundRadius()), polygon().at(index), snapped);
        if (snapped == polygon().at(index))
            continue;
        if (writeModel) {
            setPoint(index, snapped, false);
            moved = true;
        } else {
            // setPoint() writes the model even without notifying, so here the item's own copy is
            // changed directly.
            setPolygonPoint(index, snapped);
        }
    }
    return moved;
}

void ElementRoundRectHintItem::updateFromElement()
{
    ElementShapeItem::updateFromElement();
    updatePath();
}

void ElementRoundRectHintItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementShapeItem::onElementChanged(kind, property, value);
    if (kind == element_change::Points) {
        updatePath();
    } else if (kind == element_change::CornerRadius) {
        // The snap has to precede the outline, which is built from the snapped points; the stored
        // points are left alone.
        adjustControlPoints(false);
        updatePath();
    }
}

void ElementRoundRectHintItem::flip(bool horizontal)
{
    if (polygon().size() < kCalloutPoints)
        return;
    // Mirrored within the rectangle itself, not the bounds with the outline, so that a flip does not move it.
    const QRectF r = rect();
    QPolygonF points = polygon();
    for (QPointF& p : points) {
        if (horizontal)
            p.setX(r.left() + r.right() - p.x());
        else
            p.setY(r.top() + r.bottom() - p.y());
    }
    // Mirroring reverses the body's corners: in a rectangle from 100 to 300, x values 100 and 300
    // become 300 and 100. The swap returns the smaller to point 0.
    const bool swap = horizontal ? points[0].x() > points[1].x() : points[0].y() > points[1].y();
    if (swap)
        std::swap(points[0], points[1]);
    // The tip follows points 0 to 3, so its re-fit of the rectangle sees them already mirrored.
    for (int i = 0; i < points.size(); ++i)
        setPoint(i, points.at(i), true);
}

void ElementRoundRectHintItem::onPointChanged(int index)
{
    // Only a moved tip re-fits the rectangle; for other points it stays, and the points are stored
    // relative to its present corner.
    if (index == kTip) {
        ElementShapeItem::onPointChanged(index);
    } else {
        writeModelPoints(rect().topLeft());
        notifyPointsChanged();
    }
    updatePath();
    update();
}

void ElementRoundRectHintItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    ElementShapeItem::onGeometryChanged(now, before);
    // The corner radius is not scaled with the points, so the base points may have left the
    // border.
    adjustControlPoints(isGeometryReady());
    updatePath();
}

void ElementCircleHintItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    // Bypasses the parent class, whose version would snap the base points to a rounded rectangle.
    ElementShapeItem::onGeometryChanged(now, before);
    updatePath();
}
