/*
 * Derives a star's outline, centre and inner control point from its rectangle and two stored
 * ratios. Because the points are ratios, the handlers for point and geometry changes replace the
 * inherited ones, which would treat them as positions. What remains after a change is to rebuild
 * the outline, which needs both points and otherwise stays as it was.
 */
#include "editor/items/shapes/element_star_item.h"

#include "base/shape_outlines.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"

namespace {

constexpr double kRadiusOfHeight = 0.555;

} // namespace

const QString ElementStarItem::kType = QStringLiteral("star");

ElementStarItem::ElementStarItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementShapeItem(layerItem, element, parent)
{}

void ElementStarItem::updatePath()
{
    if (!hasParameters())
        return;
    setPath(ztcb::shape_outlines::star(rect(), ztcb::shape_outlines::StarParameters::fromPoints(polygon()),
                                       element()->isVerticalFlip()));
}

double ElementStarItem::starHeightPercent() const
{
    return polygon().isEmpty() ? 1.0 : ztcb::shape_outlines::perMilleFraction(polygon().first().y());
}

double ElementStarItem::starHeight() const
{
    return hasParameters() ? rect().height() * starHeightPercent() : 0;
}

double ElementStarItem::starRadius() const
{
    // With a rectangle 200 high and a height ratio of 0.5, the star is 100 high and its radius
    // 55.5.
    return hasParameters() ? kRadiusOfHeight * starHeight() : 0;
}

QPointF ElementStarItem::starCenterPoint() const
{
    const QRectF r = rect();
    if (!hasParameters())
        return {r.x() + r.width() / 2, r.y() + r.height() / 2};
    return {r.x() + r.width() / 2, r.y() + starRadius()};
}

QPointF ElementStarItem::controlPoint() const
{
    if (!hasParameters())
        return starCenterPoint();
    const QRectF r = rect();
    // The centre lies one radius below the top, and the inner vertex a further share of it: a
    // radius of 55.5 and a ratio of 0.4 give 77.7.
    return {r.x() + r.width() / 2, r.y() + starRadius() * (1 + controlPointPercent())};
}

double ElementStarItem::controlPointPercent() const
{
    return hasParameters() ? ztcb::shape_outlines::perMilleFraction(polygon().at(1).y()) : 1.0;
}

void ElementStarItem::updateFromElement()
{
    ElementShapeItem::updateFromElement();
    updatePath();
}

void ElementStarItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    ElementShapeItem::onElementChanged(kind, property, value);
    if (kind == element_change::Points)
        updatePath();
}

void ElementStarItem::flip(bool horizontal)
{
    // The star is symmetric from left to right. For a vertical flip, updatePath() reads the
    // element's flag, which has to be set by then.
    if (!horizontal)
        updatePath();
}

void ElementStarItem::onPointChanged(int)
{
    // A zero origin stores the ratios as they are; subtracting the rectangle's corner would change
    // them.
    writeModelPoints({});
    notifyPointsChanged();
    updatePath();
}

void ElementStarItem::onGeometryChanged(const QRectF&, const QRectF&)
{
    // While the element loads, the points may still be old; updateFromElement() rebuilds the
    // outline afterwards.
    if (!m_selfUpdating)
        updatePath();
}
