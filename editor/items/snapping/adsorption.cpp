#include "editor/items/snapping/adsorption.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/snap_targets.h"
#include "editor/items/snapping/spaceline.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The band in which neighbours are looked for reaches this far.
constexpr double kBandReach = 999999;
constexpr double kNoBorder = -10000;

/// The best candidate on one axis: a candidate replaces it only when strictly closer.
struct Best
{
    double value;
    double distance;
    bool taken = false;

    void offer(double difference, double candidate)
    {
        difference = std::abs(difference);
        if (difference < distance) {
            distance = difference;
            value = candidate;
            taken = true;
        }
    }
};

QRectF rectOf(const ElementItem* item)
{
    return item->element()->sceneRect();
}

/// Read once per call, since every test of a step walks them again.
std::vector<QRectF> rectsOf(const QList<ElementItem*>& items)
{
    std::vector<QRectF> rects;
    rects.reserve(items.size());
    for (const ElementItem* item : items)
        rects.push_back(rectOf(item));
    return rects;
}

QRectF pageRect(const ElementItem* item)
{
    const auto* scene = qobject_cast<const PageGraphicsScene*>(item->scene());
    return scene ? scene->contentBoundingRect() : QRectF(0, 0, 0, 0);
}

/// One axis of the page: x (left, right, width) or y (top, bottom, height).
struct Axis
{
    bool horizontal;
    double start(const QRectF& r) const { return horizontal ? r.left() : r.top(); }
    double end(const QRectF& r) const { return horizontal ? r.right() : r.bottom(); }
    double middle(const QRectF& r) const { return horizontal ? r.center().x() : r.center().y(); }
    double size(const QRectF& r) const { return horizontal ? r.width() : r.height(); }
};

constexpr Axis kX{true};
constexpr Axis kY{false};

/// Adds `item` and, for a group, its members at any depth.
void addWithMembers(const ElementItem* item, QSet<const ElementItem*>& items)
{
    items.insert(item);
    for (const ElementItem* member : item->children())
        addWithMembers(member, items);
}

std::vector<int> allIndices(std::size_t count)
{
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

/// The targets that can offer `r` an edge or a centre on that axis closer than `reach`: those whose extent meets
/// `r`'s reached out, since the edges and centres lie within.
std::vector<int> withinReach(const SnapTargets& targets, const QRectF& r, const Axis& a, double reach)
{
    const auto [low, high] = std::minmax({a.start(r), a.end(r)});
    return targets.meeting(a.horizontal, low - reach, high + reach);
}

// Step 4 of a move along one axis, over the other items at `indices`, in their order.
void offerElements(Best& best, const std::vector<QRectF>& rects, const std::vector<int>& indices, const QRectF& r,
                   const Axis& a)
{
    const double size = a.size(r);
    for (int index : indices) {
        const QRectF& o = rects[index];
        best.offer(a.start(o) - a.start(r), a.start(o));
        best.offer(a.end(o) - a.start(r), a.end(o));
        best.offer(a.middle(o) - a.middle(r), a.middle(o) - size / 2);
        best.offer(a.end(o) - a.end(r), a.end(o) - size);
        best.offer(a.start(o) - a.end(r), a.start(o) - size);
    }
}

/// Moving the near border (left or top) of `r`: its edges and centre against the items'.
double bestNearBorder(const QList<ElementItem*>& items, const QRectF& r, double& distance, const Axis& a)
{
    Best best{a.start(r), distance};
    for (const ElementItem* item : items) {
        const QRectF o = rectOf(item);
        best.offer(a.start(o) - a.start(r), a.start(o));
        best.offer(a.end(o) - a.start(r), a.end(o));
        best.offer(a.middle(o) - a.middle(r), a.middle(o) - a.size(r) / 2);
    }
    distance = best.distance;
    return best.value;
}

/// Moving the far border (right or bottom).
double bestFarBorder(const QList<ElementItem*>& items, const QRectF& r, double& distance, const Axis& a)
{
    Best best{a.end(r), distance};
    for (const ElementItem* item : items) {
        const QRectF o = rectOf(item);
        best.offer(a.middle(o) - a.middle(r), a.middle(o) + a.size(r) / 2);
        best.offer(a.end(o) - a.end(r), a.end(o));
        best.offer(a.start(o) - a.end(r), a.start(o));
    }
    distance = best.distance;
    return best.value;
}

/// An extent along one axis as QRectF::intersects() reads it: `from` below `to` whatever the rectangle's sign.
struct Span
{
    double from;
    double to;

    Span(double start, double length)
        : from(length < 0 ? start + length : start)
        , to(length < 0 ? start : start + length)
    {}
    /// QRectF::intersects() along one axis: an empty extent meets nothing, and touching does not count.
    bool overlaps(const Span& other) const
    {
        return from != to && other.from != other.to && from < other.to && other.from < to;
    }
};

/// `Adsorption::siblingItems` as indices into `rects`.
struct NeighbourIndices
{
    std::vector<int> left, right, top, bottom;
};

/// Over the rectangles at `indices`, ascending, which hold all that meet `rect`'s extent along either axis.
NeighbourIndices sortNeighbours(const std::vector<QRectF>& rects, const std::vector<int>& indices, const QRectF& rect)
{
    using Neighbour = std::pair<double, int>; // the edge that orders it, and the index
    std::vector<Neighbour> onLeft, onRight, above, below;
    // The bands run across the page with the rectangle's height or width; intersecting each is overlapping it along
    // both axes.
    const Span rectX(rect.x(), rect.width()), rectY(rect.y(), rect.height());
    const Span band(-kBandReach, 2 * kBandReach);
    for (int index : indices) {
        const QRectF& o = rects[index];
        const Span x(o.x(), o.width()), y(o.y(), o.height());
        const bool acrossX = x.overlaps(rectX);
        const bool acrossY = y.overlaps(rectY);
        if (acrossX && acrossY)
            continue;
        if (acrossY && x.overlaps(band)) {
            if (rect.left() > o.right())
                onLeft.emplace_back(o.right(), index);
            else if (o.left() > rect.right())
                onRight.emplace_back(o.left(), index);
        }
        if (acrossX && y.overlaps(band)) {
            if (rect.top() > o.bottom())
                above.emplace_back(o.bottom(), index);
            else if (o.top() > rect.bottom())
                below.emplace_back(o.top(), index);
        }
    }
    const auto order = [](std::vector<Neighbour>& found) {
        std::stable_sort(found.begin(), found.end(),
                         [](const Neighbour& a, const Neighbour& b) { return a.first < b.first; });
        std::vector<int> indices;
        indices.reserve(found.size());
        for (const Neighbour& neighbour : found)
            indices.push_back(neighbour.second);
        return indices;
    };
    return {order(onLeft), order(onRight), order(above), order(below)};
}

void itemsAt(const std::vector<int>& indices, const QList<ElementItem*>& items, QList<ElementItem*>& list)
{
    list.clear();
    list.reserve(int(indices.size()));
    for (int index : indices)
        list.append(items[index]);
}

std::vector<QRectF> rectsAt(const std::vector<int>& indices, const std::vector<QRectF>& rects)
{
    std::vector<QRectF> found;
    found.reserve(indices.size());
    for (int index : indices)
        found.push_back(rects[index]);
    return found;
}

NeighbourRects neighbourRects(const std::vector<QRectF>& rects, const std::vector<int>& indices, const QRectF& rect)
{
    const NeighbourIndices found = sortNeighbours(rects, indices, rect);
    return {rectsAt(found.left, rects), rectsAt(found.right, rects), rectsAt(found.top, rects),
            rectsAt(found.bottom, rects)};
}

/// Step 5: the equal gap that fits better than the edges found so far.
void offerSpacing(Best& x, Best& y, const SnapTargets& targets, const QRectF& r)
{
    std::optional<SpacingEntry> bestX, bestY;
    double distanceX = x.distance;
    double distanceY = y.distance;
    Spaceline::search(r, Adsorption::siblingRects(targets, r), x.distance, y.distance, [&](const SpacingEntry& e) {
        if (e.difference <= 0)
            return;
        const bool alongX = e.kind == SpacingEntry::kLeft || e.kind == SpacingEntry::kRight;
        const bool alongY = e.kind == SpacingEntry::kAbove || e.kind == SpacingEntry::kBelow;
        if (alongX && e.difference < distanceX) {
            bestX = e;
            distanceX = e.difference;
        } else if (alongY && e.difference < distanceY) {
            bestY = e;
            distanceY = e.difference;
        }
    });
    if (bestX) {
        const QRectF& c = bestX->reference;
        const double g = bestX->second.left() - bestX->first.right();
        double value;
        if (r.left() > c.right())
            value = qFuzzyCompare(bestX->first.right(), r.right()) ? c.right() + ((r.left() - c.right()) + g) / 2
                                                                   : c.right() + g;
        else
            value = c.left() - g - r.width();
        x = {value, distanceX, true};
    }
    if (bestY) {
        const QRectF& c = bestY->reference;
        const double g = bestY->second.top() - bestY->first.bottom();
        double value;
        if (r.top() > c.bottom())
            value = qFuzzyCompare(bestY->first.top(), r.top()) ? c.bottom() + ((r.top() - c.bottom()) + g) / 2
                                                               : c.bottom() + g;
        else
            value = c.top() - g - r.height();
        y = {value, distanceY, true};
    }
}

/// One border of a resized item, against the page, the other items and the gaps; kNoBorder when nothing is near.
double snapBorder(ElementItem* item, const QRectF& rect, const Axis& a, bool farSide)
{
    const QRectF page = pageRect(item);
    QList<ElementItem*> others = Adsorption::allItems(item->layerItem());
    others.removeAll(item);
    const double border = farSide ? a.end(rect) : a.start(rect);
    Best best{kNoBorder, Adsorption::kDistance};
    const auto offerLines = [&](const QRectF& o) {
        for (double line : {a.start(o), a.end(o), a.middle(o)})
            best.offer(line - border, line);
    };
    offerLines(page);
    const std::vector<QRectF> rects = rectsOf(others);
    for (const QRectF& o : rects)
        offerLines(o);
    Spaceline spaceline;
    spaceline.update(rect, neighbourRects(rects, allIndices(rects.size()), rect),
                     a.horizontal ? best.distance : Adsorption::kDistance,
                     a.horizontal ? Adsorption::kDistance : best.distance);
    // A near border repeats a gap on its own side, a far border one on the other side.
    const int sideKind = a.horizontal ? (farSide ? SpacingEntry::kRight : SpacingEntry::kLeft)
                                      : (farSide ? SpacingEntry::kBelow : SpacingEntry::kAbove);
    for (const SpacingEntry& e : spaceline.entries()) {
        if (e.difference <= 0 || e.kind != sideKind || e.difference >= best.distance)
            continue;
        const double gap = a.start(e.second) - a.end(e.first);
        best = {farSide ? a.start(e.reference) - gap : a.end(e.reference) + gap, e.difference, true};
    }
    return best.taken ? best.value : kNoBorder;
}

} // namespace

QList<ElementItem*> Adsorption::allItems(LayerItem* layerItem)
{
    return layerItem ? layerItem->allElementItems() : QList<ElementItem*>();
}

QList<ElementItem*> Adsorption::otherItems(const QList<ElementItem*>& items)
{
    if (items.isEmpty())
        return {};
    LayerItem* layer = items.first()->layerItem();
    for (const ElementItem* item : items) {
        if (item->layerItem() != layer)
            return {};
    }
    // A set, since a drag of every element of a large page asks this at each step of the mouse. The members of a
    // dragged group go with it: a group would snap to itself.
    QSet<const ElementItem*> moving;
    for (const ElementItem* item : items)
        addWithMembers(item, moving);
    QList<ElementItem*> others = allItems(layer);
    others.erase(std::remove_if(others.begin(), others.end(),
                                [&moving](const ElementItem* item) {
                                    return moving.contains(item) || item->element()->isType("group");
                                }),
                 others.end());
    return others;
}

void Adsorption::siblingItems(const QList<ElementItem*>& items, const QRectF& rect, QList<ElementItem*>& left,
                              QList<ElementItem*>& right, QList<ElementItem*>& top, QList<ElementItem*>& bottom)
{
    const std::vector<QRectF> rects = rectsOf(items);
    const NeighbourIndices found = sortNeighbours(rects, allIndices(rects.size()), rect);
    itemsAt(found.left, items, left);
    itemsAt(found.right, items, right);
    itemsAt(found.top, items, top);
    itemsAt(found.bottom, items, bottom);
}

NeighbourRects Adsorption::siblingRects(const SnapTargets& targets, const QRectF& rect)
{
    // A neighbour on either band meets the rectangle's extent along one axis.
    return neighbourRects(targets.rects(),
                          SnapTargets::unite(withinReach(targets, rect, kX, 0), withinReach(targets, rect, kY, 0)),
                          rect);
}

QPointF Adsorption::adsorptionPoint(const QList<ElementItem*>& items, const QRectF& r)
{
    if (items.isEmpty())
        return Constants::kInvalidAdsorptionPoint;
    for (const ElementItem* item : items) {
        if (item->element()->parent())
            return Constants::kInvalidAdsorptionPoint;
    }
    const QRectF p = pageRect(items.first());
    const double w = r.width();
    const double h = r.height();

    Best x{r.left(), kDistance};
    x.offer(r.left() - p.left(), p.left());
    x.offer(r.right() - p.left(), p.left() - w);
    x.offer(r.right() - p.right(), p.right() - w);
    x.offer(r.left() - p.right(), p.right());
    x.offer(r.center().x() - p.center().x(), p.center().x() - w / 2);
    Best y{r.top(), kDistance};
    y.offer(r.top() - p.top(), p.top());
    y.offer(r.bottom() - p.top(), p.top() - h);
    y.offer(r.bottom() - p.bottom(), p.bottom() - h);
    y.offer(r.top() - p.bottom(), p.bottom());
    y.offer(r.center().y() - p.center().y(), p.center().y() - h / 2);

    const SnapTargets& targets = SnapTargets::of(items);
    offerElements(x, targets.rects(), withinReach(targets, r, kX, kDistance), r, kX);
    offerElements(y, targets.rects(), withinReach(targets, r, kY, kDistance), r, kY);
    offerSpacing(x, y, targets, r);

    if (!x.taken && !y.taken)
        return Constants::kInvalidAdsorptionPoint;
    return QPointF(x.value, y.value);
}

double Adsorption::bestX(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    Best best{rect.left(), distance};
    const std::vector<QRectF> rects = rectsOf(items);
    offerElements(best, rects, allIndices(rects.size()), rect, kX);
    distance = best.distance;
    return best.value;
}

double Adsorption::bestY(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    Best best{rect.top(), distance};
    const std::vector<QRectF> rects = rectsOf(items);
    offerElements(best, rects, allIndices(rects.size()), rect, kY);
    distance = best.distance;
    return best.value;
}

double Adsorption::bestLeft(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    return bestNearBorder(items, rect, distance, kX);
}

double Adsorption::bestTop(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    return bestNearBorder(items, rect, distance, kY);
}

double Adsorption::bestRight(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    return bestFarBorder(items, rect, distance, kX);
}

double Adsorption::bestBottom(const QList<ElementItem*>& items, const QRectF& rect, double& distance)
{
    return bestFarBorder(items, rect, distance, kY);
}

double Adsorption::adsorptionLeftBorder(ElementItem* item, const QRectF& rect)
{
    return snapBorder(item, rect, kX, false);
}

double Adsorption::adsorptionTopBorder(ElementItem* item, const QRectF& rect)
{
    return snapBorder(item, rect, kY, false);
}

double Adsorption::adsorptionRightBorder(ElementItem* item, const QRectF& rect)
{
    return snapBorder(item, rect, kX, true);
}

double Adsorption::adsorptionBottomBorder(ElementItem* item, const QRectF& rect)
{
    return snapBorder(item, rect, kY, true);
}
