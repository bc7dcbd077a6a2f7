#pragma once

#include "editor/document/id.h"
#include "editor/items/scene/item_types.h"

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QRectF>

#include <memory>

class Element;
class ElementComponent;
class ElementItem;
class State;
class StateItemKit;

/// The canvas side of one state of an element: a graphics child of the element's item, covering its rectangle, that
/// holds the items of the state's elements at their offsets from the element. The element item shows the state item of
/// its current state and hides the others. While the state is edited its items stand on the layer item instead, at
/// their page positions, so that they are selected and moved like the layer's own.
///
/// It owns the element items of the state and their components; its owner is borrowed. GUI thread only.
class StateItem : public QGraphicsItem
{
public:
    StateItem(ElementItem* owner, QGraphicsItem* parent);
    ~StateItem() override;
    StateItem(const StateItem&) = delete;
    StateItem& operator=(const StateItem&) = delete;

    ElementItem* owner() const { return m_owner; }
    /// In the owner's coordinates.
    void setRect(const QRectF& rect);
    QRectF boundingRect() const override { return m_rect; }
    int type() const override { return item_type::kState; }
    /// The cross at the owner's origin while this state is edited, one of the editor's marks; the elements draw
    /// themselves.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    /// Whether the cross is drawn; a picture of the page is taken without (PageGraphicsScene::setEditorMarksShown()).
    void setEditorMarksShown(bool shown);

    /// Rebuilds the items for `state`; null leaves none.
    void doUpdate(State* state);
    /// The item of one of the state's elements; null for a kind without an item. Outside `inState`, while the page
    /// edits a state, the item stands on the layer item at the element's page position.
    ElementComponent* addElementItem(Element* element, bool inState);
    /// Does nothing for an item that is not the state's.
    void removeElementItem(ElementItem* item);
    void removeAll();

    /// In no particular order.
    QList<ElementItem*> elementItems() const;
    QList<ElementComponent*> itemComponents() const;
    ElementItem* elementItemById(Id id) const;
    ElementItem* mainElementItem() const;
    const State* state() const { return m_state; }
    QString name() const;
    /// Whether the items stand on the layer item.
    bool isLifted() const { return m_lifted; }
    /// Moves the items onto the layer item for the edit of the state, or back. Back in the state, each element keeps
    /// the offset from the owner at which the edit left it.
    void setLifted(bool lifted);
    /// Stacks the items again after the z values of the state's elements changed.
    void restack();

    /// The state's elements drawn together, unrotated where the items are; null without a state, 1 x 1 and
    /// transparent for a state without elements.
    QPixmap grab() const;

    /// How element items make, find and remove state items; the one they use unless another is installed.
    static std::unique_ptr<StateItemKit> defaultKit();

private:
    void placeItem(ElementItem* item, Element* element, bool onLayer);
    void stackItem(ElementItem* item, const Element* element, bool onLayer) const;

    ElementItem* m_owner;
    QRectF m_rect;
    State* m_state = nullptr;
    bool m_lifted = false;
    bool m_marksShown = true;
    QHash<Element*, ElementComponent*> m_items;
};

Q_DECLARE_METATYPE(StateItem*)
