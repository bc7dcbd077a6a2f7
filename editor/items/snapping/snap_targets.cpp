#include "editor/items/snapping/snap_targets.h"

#include "editor/document/elements/element.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/snapping/adsorption.h"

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
    // the dragged items' own among them, which alone may be counted there since the last look.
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
    quint64 writes = 0;
    for (const ElementItem* item : items)
        writes += item->sceneRectWrites();
    return writes;
}
