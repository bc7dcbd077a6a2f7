/*
 * Decides whether a content item is painted: a grab takes every item, a state child follows its
 * parent's current state, and others follow their own visibility.
 */
#include "editor/items/content/paint_visibility.h"

#include "editor/document/elements/element.h"
#include "editor/document/states/state.h"
#include "editor/items/content/content_item.h"

bool contentNeedsPaint(const ContentItem& item, bool grabbing)
{
    if (grabbing)
        return true;
    const Element* element = item.element();
    if (element->isStateChild()) {
        const Element* parent = element->stateParentElement();
        const State* current = parent ? parent->currentState() : nullptr;
        // Without a parent or a current state, the child is painted.
        return !current || current->id() == element->stateId();
    }
    return item.isVisible();
}
