#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <vector>

class SnapTargets;
struct NeighbourRects;

class ElementItem;
class LayerItem;

namespace Constants {
/// What Adsorption::adsorptionPoint() answers when nothing is within reach.
inline const QPointF kInvalidAdsorptionPoint{-10000, -10000};
} // namespace Constants

/// Where a dragged selection snaps: onto the page's edges and centre lines, the other elements' edges and centres, and
/// into the gaps that neighbours keep to each other. Scene coordinates, from the elements' cached scene rectangles;
/// the reach is 6 units at any zoom. Only moves snap.
class Adsorption
{
public:
    static constexpr double kDistance = 6;

    /// The snapped top-left corner for the dragged items' bounding rectangle `rect`, keeping `rect`'s own coordinate
    /// on an axis that does not snap; kInvalidAdsorptionPoint when neither does. Members of groups never snap.
    static QPointF adsorptionPoint(const QList<ElementItem*>& items, const QRectF& rect);
    /// The items of the same layer that the dragged ones may snap to, other than the members of a dragged group; none
    /// when they are of several layers.
    static QList<ElementItem*> otherItems(const QList<ElementItem*>& items);
    /// Sorts `items` into the neighbours of `rect` on each side, each list running left to right or top to bottom.
    static void siblingItems(const QList<ElementItem*>& items, const QRectF& rect, QList<ElementItem*>& left,
                             QList<ElementItem*>& right, QList<ElementItem*>& top, QList<ElementItem*>& bottom);
    /// siblingItems() over a drag's targets, answering the neighbours' rectangles.
    static NeighbourRects siblingRects(const SnapTargets& targets, const QRectF& rect);
    static QList<ElementItem*> allItems(LayerItem* layerItem);

    // Single axes and single borders. Each starts from `distance` and leaves the best distance there.
    static double bestX(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    static double bestY(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    static double bestLeft(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    static double bestTop(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    static double bestRight(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    static double bestBottom(const QList<ElementItem*>& items, const QRectF& rect, double& distance);
    /// The new coordinate of one border of `item` being resized to `rect`, or -10000.
    static double adsorptionLeftBorder(ElementItem* item, const QRectF& rect);
    static double adsorptionTopBorder(ElementItem* item, const QRectF& rect);
    static double adsorptionRightBorder(ElementItem* item, const QRectF& rect);
    static double adsorptionBottomBorder(ElementItem* item, const QRectF& rect);
};
