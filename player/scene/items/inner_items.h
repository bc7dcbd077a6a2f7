#pragma once

class QGraphicsItem;

namespace ztcp {

class Element;
class ElementItem;
class LayerItem;

/// Builds and shows the item of an element that belongs to a state. The layer does not learn of it, since it goes with
/// the state. Null for a kind that has no item.
ElementItem* addStateItem(LayerItem& layer, Element* element, QGraphicsItem* parent);

/// Builds the item of a group's or summary's child. It becomes one of the layer's items, unless `parent` is in a state.
ElementItem* addChildItem(ElementItem& parent, Element* child);

} // namespace ztcp
