// The stacking operations of ElementManager. Z values are compared among siblings only, and are swapped or placed
// beyond the siblings' range, never renumbered as a whole.

#include "editor/document/element_manager/element_manager.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"

#include <algorithm>

// The list includes the element itself, so callers that look for a neighbour have to skip it. An
// element without a parent is compared with the manager's top-level elements.
QList<const Element*> ElementManager::siblings(const Element* element) const
{
    const Element* parent = element->parent();
    return parent ? parent->children().toList() : elements().toList();
}

// Walks the siblings from the lowest z upwards and takes the first that lies strictly higher,
// which is the nearest one above. Siblings with an equal z count as neither above nor below: with
// values 1, 3, 3 and 5, either element at 3 gets the one at 5.
const Element* ElementManager::siblingAbove(const Element* element) const
{
    QList<const Element*> sorted = siblings(element);
    element_util::sortByZValue(sorted);
    for (const Element* sibling : qAsConst(sorted)) {
        if (sibling != element && sibling->zValue() > element->zValue())
            return sibling;
    }
    return nullptr;
}

// Walks the same ascending order backwards, so the first sibling with a strictly smaller z is the
// nearest one below.
const Element* ElementManager::siblingBelow(const Element* element) const
{
    QList<const Element*> sorted = siblings(element);
    element_util::sortByZValue(sorted);
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        if (*it != element && (*it)->zValue() < element->zValue())
            return *it;
    }
    return nullptr;
}

// An id of 0 means "not given". A state id wins over a group id, and with neither, the values of
// allElements() are read. An unknown state or group yields an empty map.
QMap<Id, int> ElementManager::elementsZValues(Id groupId, Id stateId) const
{
    QMap<Id, int> values;
    const auto take = [&values](const auto& elements) {
        for (const Element* element : elements)
            values.insert(element->id(), element->zValue());
    };
    if (stateId != 0) {
        if (const Element* owner = elementByStateId(stateId))
            take(owner->stateElements(stateId));
    } else if (groupId != 0) {
        if (const Element* group = elementById(groupId, true))
            take(group->children());
    } else {
        take(allElements());
    }
    return values;
}

// Works from the elements, not from the map: an element missing from the map keeps its z, and an
// id without an element is passed over. Values saved earlier can therefore be applied after the
// set of elements has changed.
void ElementManager::applyZValues(const QMap<Id, int>& values, const QList<Element*>& elements)
{
    for (Element* element : elements) {
        const auto found = values.constFind(element->id());
        if (found != values.constEnd())
            element->setZValue(*found);
    }
}

// Chooses its scope by the same ids and in the same order as elementsZValues(), so a map read with
// one pair of ids must be written back with that pair.
void ElementManager::setElementsZValues(const QMap<Id, int>& values, Id groupId, Id stateId)
{
    if (stateId != 0) {
        Element* owner = elementByStateId(stateId);
        if (!owner)
            return;
        applyZValues(values, owner->stateElements(stateId));
        // A change inside a state is announced by the page's state manager instead of
        // elementsZValuesChanged. Without a manager the values are still applied, but nothing is
        // emitted.
        if (StateManager* manager = m_layer->page()->stateManager())
            emit manager->stateIndexChanged(stateId, {});
        return;
    }
    if (groupId == 0) {
        applyZValues(values, allElements());
        emit elementsZValuesChanged(nullptr, QPrivateSignal());
        return;
    }
    if (Element* group = elementById(groupId, true)) {
        applyZValues(values, group->children());
        emit elementsZValuesChanged(group, QPrivateSignal());
    }
}

void ElementManager::resetStateZValue(Id stateId)
{
    Element* owner = elementByStateId(stateId);
    if (!owner)
        return;
    owner->stateById(stateId)->sortElements();
    if (StateManager* manager = m_layer->page()->stateManager())
        emit manager->stateIndexChanged(stateId, {});
}

bool ElementManager::zCanMoveUp(const Element* element) const
{
    return element && siblingAbove(element);
}

bool ElementManager::zCanMoveDown(const Element* element) const
{
    return element && siblingBelow(element);
}

// Compares with the highest z of all siblings, the element included. With values 1, 4 and 4,
// neither element at 4 can move to the top, because each already has the maximum.
bool ElementManager::zCanMoveToTop(const Element* element) const
{
    return element && element->zValue() < element_util::maxZValue(siblings(element));
}

bool ElementManager::zCanMoveToBottom(const Element* element) const
{
    return element && element->zValue() > element_util::minZValue(siblings(element));
}

// One failing element refuses the whole selection. The null check has to come before
// inSameGroup(), which dereferences every entry.
template <class Test>
bool ElementManager::allPass(const QList<const Element*>& elements, Test test) const
{
    if (elements.isEmpty() || elements.contains(nullptr) || !element_util::inSameGroup(elements))
        return false;
    return std::all_of(elements.begin(), elements.end(),
                       [&](const Element* element) { return (this->*test)(element); });
}

bool ElementManager::zCanMoveUp(const QList<const Element*>& elements) const
{
    // The cast picks the single-element overload; the bare name would be ambiguous as a template
    // argument.
    return allPass(elements, static_cast<bool (ElementManager::*)(const Element*) const>(&ElementManager::zCanMoveUp));
}

bool ElementManager::zCanMoveDown(const QList<const Element*>& elements) const
{
    return allPass(elements,
                   static_cast<bool (ElementManager::*)(const Element*) const>(&ElementManager::zCanMoveDown));
}

bool ElementManager::zCanMoveToTop(const QList<const Element*>& elements) const
{
    return allPass(elements,
                   static_cast<bool (ElementManager::*)(const Element*) const>(&ElementManager::zCanMoveToTop));
}

bool ElementManager::zCanMoveToBottom(const QList<const Element*>& elements) const
{
    return allPass(elements,
                   static_cast<bool (ElementManager::*)(const Element*) const>(&ElementManager::zCanMoveToBottom));
}

// Each element swaps z with its nearest higher sibling. With A=1, B=2, C=3 and A and B selected, B
// and C swap first (B=3, C=2), then A and C (A=2, C=1), giving C, A, B. Starting with A would swap
// A and B and then swap them back.
void ElementManager::zMoveUp(const QList<Element*>& elements)
{
    if (!zCanMoveUp(constParts(elements)))
        return;
    // The highest first, so that a run of neighbours moves together.
    QList<Element*> sorted = elements;
    std::sort(sorted.begin(), sorted.end(),
              [](const Element* a, const Element* b) { return a->zValue() > b->zValue(); });
    for (Element* element : qAsConst(sorted)) {
        // Looked up anew for each element, since the swaps before it have changed the order.
        if (Element* above = siblingAbove(element)) {
            const int z = above->zValue();
            above->setZValue(element->zValue());
            element->setZValue(z);
        }
    }
    emit elementsZValuesChanged(nullptr, QPrivateSignal());
}

void ElementManager::zMoveDown(const QList<Element*>& elements)
{
    if (!zCanMoveDown(constParts(elements)))
        return;
    QList<Element*> sorted = elements;
    element_util::sortByZValue(sorted);
    // Lowest first, the mirror of zMoveUp(): with A=1, B=2, C=3 and B and C selected, B trades
    // with A, then C trades with A, giving B, C, A.
    for (Element* element : qAsConst(sorted)) {
        if (Element* below = siblingBelow(element)) {
            const int z = below->zValue();
            below->setZValue(element->zValue());
            element->setZValue(z);
        }
    }
    emit elementsZValuesChanged(nullptr, QPrivateSignal());
}

void ElementManager::zMoveToTop(const QList<Element*>& elements)
{
    if (!zCanMoveToTop(constParts(elements)))
        return;
    // The check above has ensured a selection that is not empty and shares one parent, so the
    // first element's siblings stand for all.
    int z = element_util::maxZValue(siblings(elements.first()));
    QList<Element*> sorted = elements;
    element_util::sortByZValue(sorted);
    // Ascending order keeps the selection's own stacking: with a maximum of 5, elements at 1 and 3
    // become 6 and 7.
    for (Element* element : qAsConst(sorted))
        element->setZValue(++z);
    emit elementsZValuesChanged(nullptr, QPrivateSignal());
}

void ElementManager::zMoveToBottom(const QList<Element*>& elements)
{
    if (!zCanMoveToBottom(constParts(elements)))
        return;
    int z = element_util::minZValue(siblings(elements.first()));
    QList<Element*> sorted = elements;
    std::sort(sorted.begin(), sorted.end(),
              [](const Element* a, const Element* b) { return a->zValue() > b->zValue(); });
    // Descending order, because z counts down: with a minimum of 0, elements at 4 and 2 become -1
    // and -2, so the former stays above the latter. Negative values are normal here.
    for (Element* element : qAsConst(sorted))
        element->setZValue(--z);
    emit elementsZValuesChanged(nullptr, QPrivateSignal());
}

// Puts the element directly above `other`, or below all its siblings when `other` is null.
// Elements with different parents are left alone and no signal is sent; moveTo() handles that
// case.
void ElementManager::zMoveUpTo(Element* element, Element* other)
{
    if (!element)
        return;
    if (other) {
        if (other->parent() != element->parent())
            return;
        element_util::zMoveUp(siblings(element), element, other);
    } else {
        element->setZValue(element_util::minZValue(siblings(element)) - 1);
    }
    emit elementsZValuesChanged(element->parent(), QPrivateSignal());
}

void ElementManager::moveTo(Element* element, Element* other)
{
    if (!element)
        return;
    if (!other || other->parent() == element->parent()) {
        zMoveUpTo(element, other);
        return;
    }
    // The element must have left its old group and joined the new one before siblings() is called
    // below, because zMoveUp() does nothing when `other` is not among the siblings it is given.
    if (element->parent())
        takeFromGroup(element->parent(), element);
    if (other->parent())
        moveToGroup(element, other->parent(), true);
    element_util::zMoveUp(siblings(element), element, other);
    emit elementsZValuesChanged(element->parent(), QPrivateSignal());
}
