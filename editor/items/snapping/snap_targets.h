#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>

#include <vector>

class ElementItem;
class LayerItem;

/// What the snapping and the guides of a drag read of the other elements at every step of the mouse: the items that
/// the dragged ones may snap to (Adsorption::otherItems()) and their scene rectangles. Read once and kept while the
/// layer keeps its items and none but the dragged ones and their members writes its scene rectangle, so that what a
/// step sees is what reading them anew would give. GUI thread only.
class SnapTargets
{
public:
    /// The targets of a drag of `dragged` as they stand now. The reference holds until the next call.
    static const SnapTargets& of(const QList<ElementItem*>& dragged);

    const QList<ElementItem*>& items() const { return m_items; }
    /// The items' scene rectangles, in the order of items().
    const std::vector<QRectF>& rects() const { return m_rects; }
    /// The indices into rects(), ascending, of the rectangles whose extent along x (`horizontal`) or along y meets
    /// the closed range from `from` to `to`, and perhaps of a few that miss it by a rounding error: a step looks at
    /// these alone, and its own comparisons decide.
    std::vector<int> meeting(bool horizontal, double from, double to) const;
    /// Both lists, ascending.
    static std::vector<int> unite(const std::vector<int>& a, const std::vector<int>& b);

private:
    /// Whether nothing but the dragged items changed on the layer since the targets were last read or checked.
    bool holdsFor(const QList<ElementItem*>& dragged) const;
    void read(const QList<ElementItem*>& dragged);
    /// The writes of the items' scene rectangles and of their members'.
    static quint64 writesOf(const QList<ElementItem*>& items);

    QList<ElementItem*> m_dragged;
    QPointer<LayerItem> m_layer; // null when the dragged items have no single layer
    quint64 m_layerRevision = 0;
    quint64 m_draggedWrites = 0;
    QList<ElementItem*> m_items;
    std::vector<QRectF> m_rects;

    /// The rectangles' extents along one axis, sorted by where they begin.
    struct Extents
    {
        struct Begin
        {
            double at;
            int index;
        };
        std::vector<Begin> begins;
        std::vector<double> ends; // by index
        double longest = 0;
    };
    Extents m_alongX;
    Extents m_alongY;
};
