#pragma once

#include <QHash>
#include <QObject>

class Element;
class ElementComponent;
class ElementItem;
class LayerItem;
class State;
class StateItem;

/// How one layer item follows the page's state manager: a state item for every state of an element of the layer, an
/// item for every element of a state, the edited state's items lifted onto the layer item while it is edited, and the
/// other elements dimmed meanwhile when the author asks for it. The layer item owns it, hands it its components by
/// element, and announces the edit's beginning and end through its own signals. GUI thread only.
class LayerStateItems : public QObject
{
    Q_OBJECT

public:
    LayerStateItems(LayerItem& layerItem, const QHash<Element*, ElementComponent*>& components);

    /// Whether the other elements show dimmed while a state is edited; a thumbnail of the page is taken without.
    void setDimmingShown(bool shown);

private:
    void onElementStateAdded(State* state);
    void onElementStateRemove(State* state);
    void onStateElementAdded(Element* element);
    void onStateElementRemove(Element* element);
    void onStateEditBegin(State* state);
    void onStateEditEnd(State* state);
    void onStateIndexChanged(int stateId);
    /// Dims every top-level element but the one whose state `edited` is, when the author asks for it.
    void updateDimming(const State* edited);
    /// The item of the element that owns the state, when that element is on this layer.
    ElementItem* ownerItem(const State* state) const;
    StateItem* stateItemOf(const Element* member) const;
    /// The badges of an element with states hang beside the look that shows it, which may have moved without it.
    void layoutShownBadges(const Element* owner) const;
    const State* editedState() const;

    LayerItem& m_layerItem;
    const QHash<Element*, ElementComponent*>& m_components;
};
