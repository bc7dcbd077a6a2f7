/*
 * Works out a layer's selection on demand by walking the selected flags of its elements, their
 * state members and their children; no list is kept between calls. Selecting passes through
 * applySelectionRule(), which decides which element really gets the flag so that members of a
 * group and top-level elements do not mix. The private helpers mostly just set flags, and the
 * public methods emit selectionChanged() once the flags stand.
 */
#include "editor/document/selection/layer_selection_model.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/read_only_list.h"
#include "editor/document/states/state_util.h"

#include <QSignalBlocker>

#include <algorithm>

LayerSelectionModel::LayerSelectionModel(Layer* layer)
    : QObject(layer)
    , m_layer(layer)
{}

QList<Element*> LayerSelectionModel::gather() const
{
    QList<Element*> selected;
    for (Element* element : m_layer->elementManager()->elements()) {
        if (element->isSelected())
            selected.append(element);
        selected.append(element->selectedStatesElements());
        gatherSelectedChildren(element, selected);
    }
    return selected;
}

void LayerSelectionModel::gatherSelectedChildren(Element* element, QList<Element*>& list) const
{
    for (Element* child : element->children()) {
        if (child->isSelected())
            list.append(child);
        list.append(child->selectedStatesElements());
        gatherSelectedChildren(child, list);
    }
}

QList<const Element*> LayerSelectionModel::selectedElements() const
{
    return ReadOnlyList<Element>(gather()).toList();
}

// Filters the full selection, so the order of gather() is kept; the flags themselves stay set on
// the elements left out.
QList<Element*> LayerSelectionModel::gatherUnlocked() const
{
    QList<Element*> unlocked = gather();
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(),
                                  [](const Element* e) {
                                      return e->isLocked() || e->hasLockedChild() || state_util::isEditingStateOf(e);
                                  }),
                   unlocked.end());
    return unlocked;
}

QList<const Element*> LayerSelectionModel::unlockedSelectedElements() const
{
    return ReadOnlyList<Element>(gatherUnlocked()).toList();
}

QList<Element*> LayerSelectionModel::selectedElementsToEdit()
{
    return gather();
}

QList<Element*> LayerSelectionModel::unlockedSelectedElementsToEdit()
{
    return gatherUnlocked();
}

// The list is gathered in full before any flag changes. No signal is sent here, so a caller can
// combine clearing with selecting and announce both at once.
bool LayerSelectionModel::clearFlags()
{
    const QList<Element*> selected = gather();
    for (Element* element : selected)
        element->setSelected(false);
    return !selected.isEmpty();
}

void LayerSelectionModel::applySelectionRule(Element* element)
{
    const QList<Element*> selected = gather();
    applySelectionRule(element, selected.isEmpty() ? nullptr : selected.first());
}

// Say group G has members a and b, and T is top-level. With a selected, b shares its parent and is
// simply added. With a selected and T asked for, a is dropped and G and T end up selected. With T
// selected and a asked for, G is selected in place of a.
Element* LayerSelectionModel::applySelectionRule(Element* element, Element* selected)
{
    Element* target = element;
    if (element->parent() && element->parent()->isType("summaryControl"))
        target = element->parent();
    if (!selected || selected->parent() == target->parent()) {
        target->setSelected(true);
        return target;
    }
    // Lift the selection to the top level.
    if (Element* group = selected->parent()) {
        // Listeners get this signal while nothing is selected; the callers emit again once the new
        // flags are set.
        if (clearFlags())
            emit selectionChanged();
        group->setSelected(true);
    }
    Element* lifted = target->parent() ? target->parent() : target;
    lifted->setSelected(true);
    return lifted;
}

void LayerSelectionModel::selectElement(Element* element, bool exclusive)
{
    if (!element)
        return;
    if (!element->isSelected()) {
        if (exclusive) {
            // Without the blocker, clearing would announce an empty selection just before the
            // signal for the new one.
            const QSignalBlocker blocker(this);
            unselectAllElements();
        }
        applySelectionRule(element);
        emit selectionChanged();
        return;
    }
    if (!exclusive)
        return;
    // The element is selected already, so it only remains to drop the others; when it is the sole
    // one, nothing changes and no signal goes out.
    const QList<Element*> selected = gather();
    if (selected.size() <= 1)
        return;
    for (Element* other : selected) {
        if (other != element)
            other->setSelected(false);
    }
    emit selectionChanged();
}

void LayerSelectionModel::selectElements(const QList<Element*>& elements, bool exclusive)
{
    bool changed = false;
    if (exclusive)
        changed = clearFlags();
    // The selection keeps to one level, so one selected element tells which: looked up once for the whole list.
    const QList<Element*> selected = gather();
    // After an exclusive clear this is null, so the first element of the list sets the level for
    // the rest.
    Element* level = selected.isEmpty() ? nullptr : selected.first();
    for (Element* element : elements) {
        if (element && !element->isSelected()) {
            // The answer replaces the old level element because lifting may have cleared that
            // one's flag; comparing with it further would lift again and again.
            level = applySelectionRule(element, level);
            changed = true;
        }
    }
    if (changed)
        emit selectionChanged();
}

void LayerSelectionModel::selectAllElements()
{
    bool changed = false;
    // Only the top-level elements are asked for; if members of a group were selected before, the
    // rule lifts them to their group.
    for (Element* element : m_layer->elementManager()->elements()) {
        if (!element->isSelected()) {
            applySelectionRule(element);
            changed = true;
        }
    }
    if (changed)
        emit selectionChanged();
}

void LayerSelectionModel::unselectElement(Element* element)
{
    if (!element || !element->isSelected())
        return;
    element->setSelected(false);
    emit selectionChanged();
}

void LayerSelectionModel::unselectElements(const QList<Element*>& elements)
{
    bool changed = false;
    for (Element* element : elements) {
        if (element && element->isSelected()) {
            element->setSelected(false);
            changed = true;
        }
    }
    if (changed)
        emit selectionChanged();
}

void LayerSelectionModel::unselectAllElements()
{
    if (clearFlags())
        emit selectionChanged();
}

void LayerSelectionModel::shiftSelectElement(Element* element)
{
    if (!element)
        return;
    {
        // The steps below pass through half-finished selections, so signals are held back until
        // the block ends.
        const QSignalBlocker blocker(this);
        if (!element->isSelected())
            applySelectionRule(element);
        QList<Element*> sorted = gather();
        // Highest z value first. With 9, 5 and 2 selected and 5 clicked, 2 is unselected and the
        // range becomes 5 to 9. With only 9 selected and 2 clicked, nothing is cut and every
        // sibling from 2 to 9 is selected.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Element* a, const Element* b) { return a->zValue() > b->zValue(); });
        int at = sorted.indexOf(element);
        // The rule may have flagged the parent instead of the element, as for a summary control or
        // a lifted member.
        if (at < 0 && element->parent())
            at = sorted.indexOf(element->parent());
        if (at > 0 && at < sorted.size() - 1) {
            // Going from the end keeps the lower indexes valid, and taking the entries out makes
            // the clicked element the last, which sets `lowest` below.
            for (int k = sorted.size() - 1; k > at; --k)
                sorted.takeAt(k)->setSelected(false);
        }
        if (!sorted.isEmpty()) {
            Element* top = sorted.first();
            const int highest = top->zValue();
            const int lowest = sorted.last()->zValue();
            // The range is filled on the level of the selection only: the members of the same
            // group, or the layer's top-level elements.
            const QList<Element*> siblings =
                top->parent() ? top->parent()->children() : m_layer->elementManager()->elements();
            for (Element* sibling : siblings) {
                if (!sibling->isSelected() && sibling->zValue() >= lowest && sibling->zValue() <= highest)
                    sibling->setSelected(true);
            }
        }
    }
    // Stands outside the block because the blocker would swallow it; it is sent whether or not a
    // flag changed.
    emit selectionChanged();
}
