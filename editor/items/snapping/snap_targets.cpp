#include "editor/items/snapping/snap_targets.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/snapping/adsorption.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Relative to the coordinates: far above their rounding errors, far below a scene unit.
constexpr double kRoundingMargin = 1e-9;

} // namespace

const SnapTargets& SnapTargets::of(const QList<ElementItem*>& dragged)
{
    static SnapTargets last;
    if (!last.holdsFor(dragged))
        last.read(dragged);
    // The dragged items' own writes since are seen; what comes after is measured from here.
    if (last.m_layer) {
        last.m_layerRevision = last.m_layer->revision();
        last.m_draggedWrites = writesOf(dragged);
    }
    return last;
}

bool SnapTargets::holdsFor(const QList<ElementItem*>& dragged) const
{
    // The layer's revision grows by one for each item that comes or goes and for each write of a scene rectangle,
    // the dragged items' own and their members' among them, which alone may be counted there since the last look.
    return m_layer && dragged == m_dragged
           && m_layer->revision() - m_layerRevision == writesOf(dragged) - m_draggedWrites;
}

void SnapTargets::read(const QList<ElementItem*>& dragged)
{
    m_dragged = dragged;
    m_items = Adsorption::otherItems(dragged);
    m_rects.clear();
    m_rects.reserve(m_items.size());
    for (const ElementItem* item : qAsConst(m_items))
        m_rects.push_back(item->element()->sceneRect());
    const auto index = [this](Extents& extents, bool horizontal) {
        extents = {};
        extents.begins.reserve(m_rects.size());
        extents.ends.reserve(m_rects.size());
        for (int i = 0; i < int(m_rects.size()); ++i) {
            const QRectF& r = m_rects[i];
            const double start = horizontal ? r.x() : r.y();
            const double end = start + (horizontal ? r.width() : r.height());
            extents.begins.push_back({std::min(start, end), i});
            extents.ends.push_back(std::max(start, end));
            extents.longest = std::max(extents.longest, extents.ends.back() - extents.begins.back().at);
        }
        std::sort(extents.begins.begin(), extents.begins.end(),
                  [](const Extents::Begin& a, const Extents::Begin& b) { return a.at < b.at; });
    };
    index(m_alongX, true);
    index(m_alongY, false);
    // otherItems() answers nothing for items of several layers, and then no layer can tell a change.
    LayerItem* layer = dragged.isEmpty() ? nullptr : dragged.first()->layerItem();
    for (const ElementItem* item : dragged) {
        if (item->layerItem() != layer)
            layer = nullptr;
    }
    m_layer = layer;
}

quint64 SnapTargets::writesOf(const QList<ElementItem*>& items)
{
    // A dragged group's members, which write as it moves, are no targets either.
    quint64 writes = 0;
    for (const ElementItem* item : items)
        writes += item->sceneRectWrites() + writesOf(item->children());
    return writes;
}

std::vector<int> SnapTargets::meeting(bool horizontal, double from, double to) const
{
    const Extents& extents = horizontal ? m_alongX : m_alongY;
    const double margin = kRoundingMargin * (1 + std::abs(from) + std::abs(to) + extents.longest);
    const double low = std::min(from, to) - margin;
    const double high = std::max(from, to) + margin;
    // What begins more than the longest extent before the range ends before it.
    auto begin = std::lower_bound(extents.begins.begin(), extents.begins.end(), low - extents.longest - margin,
                                  [](const Extents::Begin& b, double at) { return b.at < at; });
    std::vector<int> found;
    for (; begin != extents.begins.end() && begin->at <= high; ++begin) {
        if (extents.ends[begin->index] >= low)
            found.push_back(begin->index);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<int> SnapTargets::unite(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> both;
    both.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}
