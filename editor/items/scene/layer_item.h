#pragma once

#include "editor/document/id.h"
#include "editor/document/states/state.h"
#include "editor/items/scene/item_types.h"
#include "editor/services/text_paste_option.h"
#include "model/effects/effect_types.h"

#include <QDeadlineTimer>
#include <QGraphicsObject>
#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>

class Effect;
class EffectGroup;
class Element;
class ElementComponent;
class ElementItem;
class ElementItemFactoryManager;
class Layer;
class GrayLayerEffect;
class LayerStateItems;
class QUndoCommand;
class StateItem;

namespace ztcm {
struct VideoFrame;
}

/// The canvas side of one layer of the edited page. It builds one element item and one component for every element,
/// members of groups included, and follows the document so that the canvas mirrors the layer. It is the canvas's
/// index of element items, selects by rubber band, greys out while another layer is current, clips pictures, formats
/// pasted text and readies its items for saving.
///
/// The page item owns it; it owns the components, and the element items are its graphics descendants.
class LayerItem : public QGraphicsObject
{
    Q_OBJECT

public:
    /// Makes the tip that marks a layer with a drag-and-drop exercise, a top-level scene item.
    using ExerciseTipMaker = std::function<QGraphicsItem*()>;

    /// The states of updateDragDropExerciseTip(), as Layer sends them: kTipShown shows the tip anew, kTipInvalid and
    /// kTipNoExercise remove it, and the last two select it or not.
    enum TipState { kTipInvalid = 0, kTipShown = 1, kTipNoExercise = 2, kTipUnselected = 3, kTipSelected = 4 };

    /// How the items of the layer's elements are made: in the constructor, or a few at a time by buildMore().
    enum class Building { AtOnce, InSlices };

    LayerItem(ElementItemFactoryManager* manager, Layer& layer, QGraphicsItem* parent,
              Building building = Building::AtOnce);
    ~LayerItem() override;

    /// For the exercise editor; until one is installed no tip is shown. GUI thread only.
    static void setExerciseTipMaker(ExerciseTipMaker maker);

    const Layer* layer() const { return m_layer; }
    ElementItemFactoryManager* factoryManager() const { return m_factoryManager; }
    /// Decides the flags of element items made afterwards.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    double sceneScale() const { return m_sceneScale; }
    bool isGrayed() const;
    QGraphicsItem* dragDropExerciseTip() const { return m_exerciseTip; }

    /// The element's component, built with its members; null when the factory makes no item for it.
    ElementComponent* addElement(Element* element);
    /// Builds the items of the elements that have none yet, in the layer's order, until the deadline has passed; true
    /// once every element has its item. An element added, grouped or ungrouped meanwhile finishes the building first,
    /// so that its group has its item.
    bool buildMore(const QDeadlineTimer& deadline);
    bool isBuilt() const { return m_built; }
    /// Deletes the items of the layer's elements, one top-level item with its members at a time, as this item's
    /// deletion would, until the deadline has passed; true once none is left. The layer announces nothing of what
    /// goes, and what is left goes with this item.
    bool takeDownMore(const QDeadlineTimer& deadline);

    // Look-ups
    ElementComponent* elementComponent(const Element* element) const;
    /// Kept between changes of the components, since snapping and the guides ask for it on every mouse move.
    QList<ElementItem*> allElementItems() const;
    /// Grows whenever an item comes or goes and whenever an item of this layer writes its element's scene rectangle,
    /// so that what was read of the items can be known to hold still.
    quint64 revision() const { return m_revision; }
    /// Called by the layer's element items.
    void noteSceneRectWritten() { ++m_revision; }
    /// Also finds the items of state members.
    ElementItem* elementItem(Id id) const;
    QList<ElementItem*> selectedElementItems() const;
    /// The items that the selection's transforms reach: neither locked nor standing for the state being edited.
    QList<ElementItem*> unlockedSelectedElementItems() const;
    QList<ElementItem*> transformingElementItems() const;
    /// The item of the group that lists the item's element, or null.
    ElementItem* elementGroupItem(const ElementItem* item) const;

    // Operations
    void selectElementItems(const QRectF& rect);
    void setSceneScale(double scale);
    void setPartsVisible(ElementItem* item, bool visible);
    void setGrayed(bool grayed);
    void setEffectLabelVisible(bool visible);
    /// Hangs every badge row beside its element's corner, and moves rows that would touch others to the left, side by
    /// side in the order of their numbers, so that no badge touches another; rows that would then start left of the
    /// page move right onto it.
    void separateEffectLabelRows();
    void highlightElementItems(const QList<Id>& ids);
    void unhighlightElementItems(const QList<Id>& ids);
    void clearTemporaryDecorations();
    void pasteText(Id elementId, TextPasteOption option);
    void stopActivities();
    void beginToSave();
    /// Whether the canvas's editing aids show: the other elements dimmed while a state is edited, this layer greyed
    /// while another is current, and the layer shown or hidden as the teacher chose for the canvas. A picture of the
    /// page is taken without, the layer shown in its colours where the player shows it at the page's start.
    void setDimmingShown(bool shown);
    void clip(Element* element);
    bool executeClip();
    bool cancelClip();
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);
    void resetElementItemZValue(ElementItem* item);
    void updateEffectLabels();
    void updateAllMarkedEffects();

    void updateDragDropExerciseTip(int state);

    int type() const override { return item_type::kLayer; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void widgetElementLoadFinished();
    void undoCommandYielded(QUndoCommand* command);
    void elementItemAdded(ElementItem* item);
    void elementItemChanged(ElementItem* item, int change = -1);
    /// While the item still exists.
    void elementItemRemoved(ElementItem* item);
    // For the element-state editor: every state item and every item of a state's element that comes or goes, the
    // latter before it is deleted.
    void stateItemAdded(StateItem* state_item);
    void stateElementItemAdded(ElementItem* item);
    void stateElementItemRemove(ElementItem* item);
    void stateItemRemove(StateItem* state_item);
    void stateEditBegin(State* state);
    void stateEditEnd(State* state);

protected:
    /// While a picture is taken, the canvas's showing or hiding of the layer waits for its end.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onExerciseChanged(bool valid);
    void onSceneVisibleStateChanged(bool visible);
    void onSelectedElementsChanged();
    void onElementAdded(Element* element);
    void onElementAboutToBeRemoved(Element* element);
    void onElementTakeToGroup(Element* element, Element* group, bool sceneLocation);
    void onElementTakeFromGroup(Element* element, Element* group);
    void onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void* trigger);
    void onElementsZValueChanged(Element* element);
    void layoutShownBadges(const Element* owner);
    void lockLooks(const ElementComponent& owner, int propertyType, const QVariant& value);
    /// The component of the element, or of the look in a state that it is.
    ElementComponent* componentOf(Element& element) const;
    void onEffectGroupNumbersChanged(const QList<EffectGroup*>& groups);
    void onEffectInserted(int index, Effect* effect);
    void onEffectPropertyChanged(Effect* effect, ztc::EffectPropertyType property, void* trigger);
    void onEffectAboutToBeRemoved(Effect* effect);
    void onEffectRemoved(Element* element, int effectId, int actionType);
    void onEffectsPurposesChanged(const QList<Effect*>& effects);
    void onSelectedEffectsChanged();
    void onRadioChecked();

    void connectDocument();
    void buildChildren(Element* element, ElementItem* item);
    void placeLocally(ElementItem* item, const Element& element);
    void removeItemOf(Element* element, bool refitGroup);
    bool isCurrentLayer() const;
    void removeExerciseTip();
    /// The first picture that is being clipped.
    ElementComponent* clippingComponent() const;
    QSizeF coursewareSize() const;
    /// After m_components gained or lost a component.
    void itemsChanged();

    ElementItemFactoryManager* m_factoryManager;
    Layer* m_layer;
    bool m_readOnly = false;
    double m_sceneScale = 1.0;
    // The elements before this index of the layer's list have been built, and all of them once m_built.
    int m_buildIndex = 0;
    bool m_built = false;
    QList<QMetaObject::Connection> m_buildOnChange;
    QHash<Element*, ElementComponent*> m_components;
    // The same components by element id, for the look-ups that run on every mouse move.
    QHash<Id, ElementComponent*> m_componentsById;
    // The items of m_components in its order; empty and stale while m_allItemsStale.
    mutable QList<ElementItem*> m_allItems;
    mutable bool m_allItemsStale = true;
    quint64 m_revision = 0;
    QGraphicsItem* m_exerciseTip = nullptr;  // a top-level scene item, owned
    GrayLayerEffect* m_grayEffect = nullptr; // owned through setGraphicsEffect()
    // Whether the canvas greys the layer and shows it; while m_pictured the item stands as the player shows it.
    bool m_grayed = false;
    bool m_shownOnCanvas = true;
    double m_opacityOnCanvas = 1;
    bool m_pictured = false;
    // After the components, which it reads, so that it goes first.
    std::unique_ptr<LayerStateItems> m_states;
};
