// The layer item's look-ups, its operations on many items, clipping and the reactions to effects.

#include "base/text_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/items/effects/effect_label_rows.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/undo/elements/clipping_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_oral_control.h"

#include "editor/items/scene/gray_layer_effect.h"

#include <algorithm>
#include <vector>

namespace {

// The least room between the badges of two rows, in screen pixels: more than between the badges of one row, so that
// the rows read apart.
constexpr double kEffectLabelRowGap = 8;
/// How far a badge's outline stands out of its rectangle, in screen pixels.
constexpr double kEffectLabelOutline = 1;

// A null effect counts as not part-text, so the effect handlers can pass on what they were given.
bool isPartTextEffect(const Effect* effect)
{
    return effect && ztcb::text_util::isPartTextEffect(effect->model()->effectValue);
}

// What a rubber band may pick up. The null test comes first, so the result of elementToEdit() can
// be passed in unchecked.
bool isSelectable(const Element* element)
{
    return element && !element->isLocked() && element->isVisible();
}

} // namespace

// Look-ups

ElementComponent* LayerItem::elementComponent(const Element* element) const
{
    // The hash is keyed by non-const pointers, hence the cast; the element itself is not touched.
    // An element without a component here, such as one on another layer, gives null.
    return m_components.value(const_cast<Element*>(element));
}

// The list is cached and rebuilt only while m_allItemsStale is set. Code that adds or removes a
// component has to set that flag, or callers keep getting the former items. The order is that of
// the hash, not the stacking order.
QList<ElementItem*> LayerItem::allElementItems() const
{
    if (m_allItemsStale) {
        m_allItems.clear();
        m_allItems.reserve(m_components.size());
        for (const ElementComponent* component : m_components)
            m_allItems.append(component->item());
        m_allItemsStale = false;
    }
    return m_allItems;
}

// Finds an element of the layer by its id or, failing that, an element inside one of the states of
// the layer's elements. The second search goes through all components, so it comes after the cheap
// look-up. Callers can therefore get a state's member, which m_components does not hold.
ElementItem* LayerItem::elementItem(Id id) const
{
    if (const ElementComponent* component = m_componentsById.value(id))
        return component->item();
    if (!ElementItem::stateItemKit())
        return nullptr; // no element shows states
    for (const ElementComponent* component : m_components) {
        const ElementItem* item = component->item();
        if (item->stateItems().isEmpty())
            continue;
        if (ElementItem* found = item->stateElementItem(id))
            return found;
    }
    return nullptr;
}

// Follows the order of the selection. A selected element that has no item is left out, so the list
// can be shorter than the selection.
QList<ElementItem*> LayerItem::selectedElementItems() const
{
    QList<ElementItem*> items;
    for (const Element* element : m_layer->selectionModel()->selectedElements()) {
        if (ElementItem* item = elementItem(element->id()))
            items.append(item);
    }
    return items;
}

// Takes the selected items and drops those that are locked or for which
// state_util::isEditingStateOf() holds. It filters its own copy, so the selection stays as it is.
QList<ElementItem*> LayerItem::unlockedSelectedElementItems() const
{
    QList<ElementItem*> items = selectedElementItems();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ElementItem* item) {
                                   return item->element()->isLocked() || state_util::isEditingStateOf(item->element());
                               }),
                items.end());
    return items;
}

// The narrowest of three lists built on one another: selected, then unlocked, then those whose
// current mode is transforming.
QList<ElementItem*> LayerItem::transformingElementItems() const
{
    QList<ElementItem*> items = unlockedSelectedElementItems();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const ElementItem* item) { return item->currentMode() != item_mode::kTransforming; }),
                items.end());
    return items;
}

// Gives the item of the group directly above the item. The result is null for a null item, for an
// element without a parent, for a parent that is not a group, and for a group whose item is not of
// the plain element type.
ElementItem* LayerItem::elementGroupItem(const ElementItem* item) const
{
    const Element* group = item ? item->element()->parent() : nullptr;
    if (!group || !group->isType("group"))
        return nullptr;
    const ElementComponent* component = elementComponent(group);
    return component && component->item()->type() == item_type::kElement ? component->item() : nullptr;
}

// Operations on the items

void LayerItem::selectElementItems(const QRectF& rect)
{
    QList<Element*> selected;
    // Several members of one group resolve to the same group element, so a band across two of them
    // offers it twice; the contains() test keeps one entry.
    const auto take = [&selected](Element* element) {
        if (isSelectable(element) && !selected.contains(element))
            selected.append(element);
    };
    Page* page = m_layer->page();
    // While a state is edited, only the members of the state shown can be caught. If the state's
    // owner has no item on this layer, nothing is collected and the selection below becomes empty.
    if (page->isEditState()) {
        State* state = page->currentEditState();
        ElementItem* owner = state ? elementItem(state->parentElementId()) : nullptr;
        StateItem* shown = owner ? owner->currentStateItem() : nullptr;
        if (shown && ElementItem::stateItemKit()) {
            for (ElementItem* item : ElementItem::stateItemKit()->elementItems(shown)) {
                if (item->sceneBoundingRect().intersects(rect))
                    take(item->elementToEdit());
            }
        }
    } else {
        for (const ElementComponent* component : qAsConst(m_components)) {
            ElementItem* item = component->item();
            // QRectF::intersects() is false for a rectangle without width or height. A horizontal
            // line with bounds of 200 by 0 is therefore tested as 200 by 1; only this copy is
            // widened, not the item.
            QRectF bounds = item->sceneBoundingRect();
            // Straight lines have no area, yet a band across them catches them.
            if (bounds.width() == 0)
                bounds.setWidth(1);
            if (bounds.height() == 0)
                bounds.setHeight(1);
            if (!bounds.intersects(rect))
                continue;
            // A member stands for its group: touching one member selects the whole group, never
            // the member alone.
            ElementItem* group = elementGroupItem(item);
            take(group ? group->elementToEdit() : item->elementToEdit());
        }
    }
    // The band replaces the selection.
    m_layer->selectionModel()->selectElements(selected, true);
}

void LayerItem::setSceneScale(double scale)
{
    m_sceneScale = scale;
    for (ElementComponent* component : qAsConst(m_components))
        component->setSceneScale(scale);
}

// A null item, or one whose element has no component of its own on this layer, is ignored.
void LayerItem::setPartsVisible(ElementItem* item, bool visible)
{
    if (ElementComponent* component = item ? elementComponent(item->element()) : nullptr)
        component->setPartsVisible(visible);
}

void LayerItem::setGrayed(bool grayed)
{
    // The wish is kept apart from the effect, because the effect stays off while m_pictured is
    // set. isGrayed() answers with the wish, so it can be true while nothing is drawn gray.
    m_grayed = grayed;
    m_grayEffect->setEnabled(grayed && !m_pictured);
}

bool LayerItem::isGrayed() const
{
    return m_grayed;
}

// Hidden rows take up no room, so the rows are separated again after each change: those just shown
// need space and those just hidden give theirs back.
void LayerItem::setEffectLabelVisible(bool visible)
{
    for (const ElementComponent* component : qAsConst(m_components)) {
        if (QGraphicsItem* row = component->effectParts() ? component->effectParts()->labelRow() : nullptr)
            row->setVisible(visible);
    }
    separateEffectLabelRows();
}

// Works in three steps: put each row back in its own place, measure the rows that show something,
// then move those sideways by the shifts that effect_label_rows::separate() works out. Call it
// after any change to the badges, their numbers or their visibility.
void LayerItem::separateEffectLabelRows()
{
    std::vector<QGraphicsItem*> items;
    std::vector<effect_label_rows::Row> rows;
    // Converts screen pixels to the units of the layer. With a row scale of 0.5 the gap passed on
    // is 8 * 0.5 = 4 and the outline 1 * 0.5 = 0.5. It stays 1 when no row shows, and then there
    // is nothing to move.
    double scale = 1;
    for (const ElementComponent* component : qAsConst(m_components)) {
        ElementEffectParts* parts = component->effectParts();
        QGraphicsItem* row = parts ? parts->labelRow() : nullptr;
        if (!row)
            continue;
        // The shifts below are relative moves. Without this reset they would add up from one call
        // to the next.
        row->setPos(component->effectLabelRowPos());
        if (row->isVisible() && !row->childItems().isEmpty()) {
            items.push_back(row);
            // Measured in the parent's coordinates, since moveBy() shifts the row in those as
            // well.
            rows.push_back({row->mapRectToParent(row->childrenBoundingRect()), parts->firstNumber()});
            // Every row keeps its size on screen by the scale of the zoom.
            scale = row->scale();
        }
    }
    // The rows stay on the page, outlines and all: past its left edge they would be cut off where the page fills the
    // canvas.
    const std::vector<double> shifts = effect_label_rows::separate(rows, kEffectLabelRowGap * scale,
                                                                   boundingRect().left() + kEffectLabelOutline * scale);
    // The items and rows were filled in step, so the same index means the same row in both; this
    // relies on separate() returning one shift per row in the order given.
    for (std::size_t index = 0; index < items.size(); ++index)
        items[index]->moveBy(shifts[index], 0);
}

// Sets the highlight as a whole: a component whose id is not in the list loses it, and an empty
// list clears the layer.
void LayerItem::highlightElementItems(const QList<Id>& ids)
{
    for (ElementComponent* component : qAsConst(m_components))
        component->setHighlighted(ids.contains(component->element()->id()));
}

// Unlike highlightElementItems(), this leaves the components that are not named as they are. Ids
// unknown to this layer are skipped.
void LayerItem::unhighlightElementItems(const QList<Id>& ids)
{
    for (Id id : ids) {
        if (ElementComponent* component = m_componentsById.value(id))
            component->setHighlighted(false);
    }
}

// Keeps the highlight on the elements that the selected oral controls refer to and takes it from
// all others. With no oral control selected, the list is empty and every highlight goes.
void LayerItem::clearTemporaryDecorations()
{
    QList<Id> kept;
    for (const ElementItem* item : selectedElementItems()) {
        if (const auto* oral = dynamic_cast<const ztc::ElementOralControl*>(item->element()->model()))
            kept.append(oral->GetReferenceRef());
    }
    highlightElementItems(kept);
}

// The look-up by id also finds members of states, so text inside a state can take the paste. An
// unknown id or an element that is not text is ignored.
void LayerItem::pasteText(Id elementId, TextPasteOption option)
{
    ElementItem* item = elementItem(elementId);
    if (item && item->element()->isType("text"))
        item->pasteText(option);
}

void LayerItem::stopActivities()
{
    for (ElementComponent* component : qAsConst(m_components))
        component->item()->stopActivities();
}

void LayerItem::beginToSave()
{
    // A clip still in progress is given up, not carried out, before the items prepare for saving.
    cancelClip();
    for (ElementComponent* component : qAsConst(m_components)) {
        ElementItem* item = component->item();
        item->beginToSave();
        // Members of states have no entry in m_components and are reached through their owner's
        // item.
        for (ElementItem* member : item->allStatesElements())
            member->beginToSave();
    }
}

void LayerItem::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    for (ElementComponent* component : qAsConst(m_components)) {
        if (component->element()->isType("videoSurface"))
            component->item()->setVideoFrame(frame);
    }
}

// Covers the layer's own components and, through each item, the components of all its states'
// members.
void LayerItem::updateEffectLabels()
{
    for (ElementComponent* component : qAsConst(m_components)) {
        component->updateEffectLabelZValues();
        for (ElementComponent* member : component->item()->allStatesElementsComponents())
            member->updateEffectLabelZValues();
    }
}

void LayerItem::updateAllMarkedEffects()
{
    for (ElementComponent* component : qAsConst(m_components)) {
        if (component->element()->isType("text"))
            component->item()->responseTextEffects();
    }
}

// Clipping pictures

void LayerItem::clip(Element* element)
{
    // Null and elements that cannot be clipped are turned away here, before the component enters
    // its clipping mode.
    if (!element || !element_util::canClipElement(*element))
        return;
    if (ElementComponent* component = elementComponent(element))
        component->beginToClip();
}

// The layer keeps no record of a clip; it asks the image elements each time. The first one found
// is returned, so cancelClip() and executeClip() deal with one clip per call.
ElementComponent* LayerItem::clippingComponent() const
{
    for (ElementComponent* component : m_components) {
        const auto* image = dynamic_cast<const ImageElement*>(component->element());
        if (image && component->element()->isType("image") && image->isClipping())
            return component;
    }
    return nullptr;
}

// Returns whether there was a clip to give up.
bool LayerItem::cancelClip()
{
    ElementComponent* component = clippingComponent();
    if (!component)
        return false;
    component->endClipping();
    component->item()->cancelClip();
    return true;
}

// Ends the clip and turns the cut into an undoable command. True means that a command was sent
// out; false means that nothing was being clipped or that the cut was empty.
bool LayerItem::executeClip()
{
    ElementComponent* component = clippingComponent();
    if (!component)
        return false;
    // The cut is made in the frame's shape, which ending the clip clears.
    const undo_cmds::ClippingCommand::ClipInfo info = component->item()->executeClip();
    component->endClipping();
    // A cut of, say, 0 by 40 leaves no picture. The clip has already ended by now, but no command
    // is made.
    if (info.width <= 0 || info.height <= 0)
        return false;
    auto* command = new undo_cmds::ClippingCommand(undo_cmds::forCommand(*component->element()), nullptr);
    command->setInfo(info);
    // The command is not put on a stack here: it leaves through undoCommandYielded, which the page
    // item passes on.
    undo_stack::yield(this, &LayerItem::undoCommandYielded, command);
    return true;
}

// Effects

void LayerItem::onEffectGroupNumbersChanged(const QList<EffectGroup*>&)
{
    // The labels are laid out inside each row first, because the separation measures the rows by
    // their children.
    for (const ElementComponent* component : qAsConst(m_components)) {
        if (component->effectParts())
            component->effectParts()->layoutLabels();
    }
    separateEffectLabelRows();
}

// Every layer may hear of the effect; without a component for its element, this one has nothing to
// do. A text also renews its marks when the effect applies to part of it, whether or not the
// element has badge parts.
void LayerItem::onEffectInserted(int, Effect* effect)
{
    ElementComponent* component = effect ? elementComponent(effect->element()) : nullptr;
    if (!component)
        return;
    if (component->element()->isType("text") && isPartTextEffect(effect))
        component->item()->responseTextEffects();
    if (component->effectParts()) {
        component->effectParts()->addEffect(effect);
        separateEffectLabelRows();
    }
}

void LayerItem::onEffectPropertyChanged(Effect* effect, ztc::EffectPropertyType property, void* trigger)
{
    ElementComponent* component = effect ? elementComponent(effect->element()) : nullptr;
    if (!component)
        return;
    // A text item that made the change itself, and so is the trigger, is not asked to respond to
    // it again.
    if (component->element()->isType("text") && isPartTextEffect(effect) && trigger != component->item())
        component->item()->responseTextEffects();
    // A new effect type or move type hands the effect to editEffect() again, while a new end point
    // or letter range only needs the present edit item laid out. Other properties change nothing
    // here.
    switch (property) {
    case ztc::EffectPropertyType::EffectType:
    case ztc::EffectPropertyType::MoveType:
        component->editEffect(effect);
        break;
    case ztc::EffectPropertyType::EndPoint:
    case ztc::EffectPropertyType::LetterRange:
        component->layoutEffectEditItem();
        break;
    default:
        break;
    }
}

void LayerItem::onEffectAboutToBeRemoved(Effect* effect)
{
    ElementComponent* component = effect ? elementComponent(effect->element()) : nullptr;
    ElementEffectParts* parts = component ? component->effectParts() : nullptr;
    if (!parts)
        return;
    // The edit is ended while the effect still exists, so that the component does not go on
    // editing an effect that is about to go.
    if (parts->editedEffect() == effect)
        component->editEffect(nullptr);
    parts->removeEffect(effect);
    separateEffectLabelRows();
}

// The effect is gone by now, so its action type arrives as a number and is turned back into the
// enum for the test. The text renews its marks here and not in onEffectAboutToBeRemoved(), where
// the effect is still present.
void LayerItem::onEffectRemoved(Element* element, int, int actionType)
{
    ElementComponent* component = element ? elementComponent(element) : nullptr;
    if (component && element->isType("text") && ztcb::text_util::isPartTextEffect(ztc::EffectActionType(actionType)))
        component->item()->responseTextEffects();
}

void LayerItem::onEffectsPurposesChanged(const QList<Effect*>& effects)
{
    for (Effect* effect : effects) {
        ElementComponent* component = elementComponent(effect->element());
        ElementEffectParts* parts = component ? component->effectParts() : nullptr;
        if (!parts)
            continue;
        // An effect that serves as a trigger carries no badge; one with any other purpose gets
        // one.
        if (effect->purpose() == ztc::EffectPurpose::Trigger)
            parts->removeEffect(effect);
        else
            parts->addEffect(effect);
    }
}

// Renews the badges and text marks, then ends the editing on every component before it begins
// anew, so that no earlier edit item remains.
void LayerItem::onSelectedEffectsChanged()
{
    updateEffectLabels();
    updateAllMarkedEffects();
    for (ElementComponent* component : qAsConst(m_components))
        component->editEffect(nullptr);
    const QList<Effect*>& selected = m_layer->page()->selectionModel()->selectedEffectsToEdit();
    // Only a single selected effect is edited: with none or with two selected, all components stay
    // without an edit item. If the one effect belongs to another layer, the look-up below finds
    // nothing.
    if (selected.size() != 1)
        return;
    if (ElementComponent* component = elementComponent(selected.first()->element()))
        component->editEffect(selected.first());
}
