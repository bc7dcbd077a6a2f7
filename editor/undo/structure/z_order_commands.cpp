/*
 * Restacks a layer's elements, and moves them into and out of groups, as undoable steps. The
 * constructors record z values and element ids before anything moves, and redo() and undo() look
 * the elements up again by id, so no element pointer is held between steps. A redo that finds its
 * elements gone or in the wrong place returns without a change. The group moves also record
 * layouts just before they act, then fit the group to its members. An undo reverses the membership
 * first, then writes back z values and layouts, and last the page's modified state.
 */
#include "editor/undo/structure/z_order_commands.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

namespace {

// Gives 0 for a top-level element, the same value that the commands pass to the element manager
// when no parent is meant.
Id parentId(const Element& element)
{
    return element.parent() ? element.parent()->id() : 0;
}

/// The layer of a command and two elements found in it by id; null where one is gone.
struct Targets
{
    Layer* layer = nullptr;
    Element* element = nullptr;
    Element* other = nullptr;
};

// Without a layer or a manager both elements stay null, so callers test the layer before they use
// its manager, and the elements after that.
Targets find(const LayerUndoCommand& command, Id elementId, Id otherId)
{
    Targets targets;
    targets.layer = command.layer();
    if (ElementManager* manager = targets.layer ? targets.layer->elementManager() : nullptr) {
        targets.element = manager->elementById(elementId, true);
        targets.other = manager->elementById(otherId, true);
    }
    return targets;
}

} // namespace

// The z values are read in the initialiser list, before the first redo can change them. Null
// elements are skipped, and only ids are kept.
LayerZMoveElementsCommand::LayerZMoveElementsCommand(Layer& layer, const QList<Element*>& elements, int kind,
                                                     QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(0, 0))
    , m_kind(kind)
{
    setText(stepName("Arrange"));
    for (const Element* element : elements) {
        if (element)
            m_ids.append(element->id());
    }
}

void LayerZMoveElementsCommand::redo()
{
    // Qualified, because the local variable hides the member function of the same name within its
    // own initialiser.
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    const QList<Element*> elements = manager.elementsByIds(m_ids, true);
    // ZMove has int as its underlying type, so the cast is defined for every stored kind; one
    // outside 0 to 3 matches no case.
    switch (static_cast<ZMove>(m_kind)) {
    case ZMove::Up:
        manager.zMoveUp(elements);
        break;
    case ZMove::Down:
        manager.zMoveDown(elements);
        break;
    case ZMove::ToTop:
        manager.zMoveToTop(elements);
        break;
    case ZMove::ToBottom:
        manager.zMoveToBottom(elements);
        break;
    }
    layer->page()->setModified(true);
}

void LayerZMoveElementsCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    layer->elementManager()->setElementsZValues(m_zValues, 0, 0);
    restorePageModified(*layer->page());
}

LayerZMoveUpToCommand::LayerZMoveUpToCommand(Layer& layer, Element& element, Element& other, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(parentId(element), 0))
    , m_elementId(element.id())
    , m_otherId(other.id())
{
    setText(stepName("Arrange"));
}

void LayerZMoveUpToCommand::redo()
{
    const auto [layer, element, other] = find(*this, m_elementId, m_otherId);
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    if (!element || !other)
        return;
    manager.zMoveUpTo(element, other);
    layer->page()->setModified(true);
}

void LayerZMoveUpToCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    // The move stays among siblings, so the parent found now is the one whose z values were
    // recorded. If the element is gone, only the page's modified state is restored.
    if (const Element* element = manager.elementById(m_elementId, true))
        manager.setElementsZValues(m_zValues, parentId(*element), 0);
    restorePageModified(*layer->page());
}

LayerMoveToGroupCommand::LayerMoveToGroupCommand(Layer& layer, Element& element, Element& other, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(0, 0))
    , m_elementId(element.id())
    , m_otherId(other.id())
{
    setText(stepName("Arrange"));
}

void LayerMoveToGroupCommand::redo()
{
    const auto [layer, element, other] = find(*this, m_elementId, m_otherId);
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    // The element must still be at the top level and the other one in a group, the state that
    // undo() returns to.
    if (!element || element->parent() || !other || !isGroup(other->parent()))
        return;
    Element* group = other->parent();
    // Each redo records afresh, and before the move, since fitGroup() below may change the group's
    // geometry.
    m_layouts.clear();
    m_layouts.record(group);
    m_layouts.record(element);
    manager.moveTo(element, other);
    fitGroup(group);
    layer->page()->setModified(true);
}

void LayerMoveToGroupCommand::undo()
{
    const auto [layer, element, other] = find(*this, m_elementId, m_otherId);
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    // Both must share a group, which is not so when redo() turned the move down.
    if (!element || !other || element->parent() != other->parent() || !isGroup(element->parent()))
        return;
    // The element has to be at the top level again before the z values for parent 0 are written;
    // these then replace whatever the move assigned.
    manager.takeFromGroup(element->parent(), element);
    manager.setElementsZValues(m_zValues, 0, 0);
    m_layouts.restore(*layer);
    restorePageModified(*layer->page());
}

// The element is still a member here, so its own z value is among those recorded for the group.
LayerTakeFromGroupCommand::LayerTakeFromGroupCommand(Layer& layer, Element& element, Element& group,
                                                     QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_zValues(layer.elementManager()->elementsZValues(group.id(), 0))
    , m_elementId(element.id())
    , m_groupId(group.id())
{
    setText(stepName("Arrange"));
}

void LayerTakeFromGroupCommand::redo()
{
    const auto [layer, element, group] = find(*this, m_elementId, m_groupId);
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    if (!element || !isGroup(group) || element->parent() != group)
        return;
    m_layouts.clear();
    m_layouts.record(group);
    manager.takeFromGroup(group, element);
    fitGroup(group);
    layer->page()->setModified(true);
}

void LayerTakeFromGroupCommand::undo()
{
    const auto [layer, element, group] = find(*this, m_elementId, m_groupId);
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    // An element that still has a parent was not taken out, so there is nothing to put back.
    if (!element || element->parent() || !isGroup(group))
        return;
    // Membership comes first: the z values recorded under the group's id include this element's,
    // and they override the place that the move gave it.
    manager.moveToGroup(element, group, true);
    manager.setElementsZValues(m_zValues, m_groupId, 0);
    m_layouts.restore(*layer);
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
