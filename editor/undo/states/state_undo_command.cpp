/*
 * Gives the state commands their common ground: it remembers page, layer and element by id and
 * resolves them afresh on each call, so a command survives the rebuilding of those objects. Each
 * lookup passes null on when a step finds nothing, and callers must check for it. It also keeps
 * the resources the element uses and the page's modified flag from before the change.
 */
#include "editor/undo/states/state_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"

namespace undo_cmds {

StateUndoCommand::StateInfo StateUndoCommand::StateInfo::of(const State* state)
{
    return state ? StateInfo{state->parentElementId(), state->id()} : StateInfo{};
}

// `element` must not be null and must be on a page and a layer. The modified flag is recorded
// here, so a command has to be constructed before its change is made.
StateUndoCommand::StateUndoCommand(Element* element, QUndoCommand* parent)
    : UndoCommand(*element->courseware(), parent)
    , m_pageId(element->page()->id())
    , m_layerId(element->layer()->id())
    , m_elementId(element->id())
    , m_pageModified(recordFlag(element->page()->isModified()))
{
    keepResources();
}

// Can be called again after a change, to cover resources that the element has come to use since
// construction.
void StateUndoCommand::keepResources()
{
    Courseware* target = courseware();
    if (const Element* element = parentElement(); target && element)
        m_resources.keepUsedBy(*target, *element->model());
}

void StateUndoCommand::restoreResources()
{
    if (Courseware* target = courseware())
        m_resources.renew(*target);
}

Page* StateUndoCommand::getPage() const
{
    Courseware* target = courseware();
    return target ? target->pageById(m_pageId) : nullptr;
}

Layer* StateUndoCommand::getLayer() const
{
    Page* page = getPage();
    return page ? page->layerById(m_layerId) : nullptr;
}

StateManager* StateUndoCommand::stateManager() const
{
    Page* page = getPage();
    return page ? page->stateManager() : nullptr;
}

Element* StateUndoCommand::parentElement() const
{
    Page* page = getPage();
    return page ? page->elementById(m_elementId) : nullptr;
}

ElementManager* StateUndoCommand::elementManager() const
{
    Layer* layer = getLayer();
    return layer ? layer->elementManager() : nullptr;
}

State* StateUndoCommand::stateByInfo(const StateInfo& info) const
{
    // Only the state id is used; the state is sought on this command's own element.
    return info.isEmpty() ? nullptr : stateById(info.stateId);
}

State* StateUndoCommand::stateById(Id stateId) const
{
    ElementManager* manager = elementManager();
    Element* element = manager ? manager->elementById(m_elementId, true) : nullptr;
    return element ? element->stateById(stateId) : nullptr;
}

void StateUndoCommand::restoreModifiedFlags()
{
    // Does nothing when the page is gone.
    if (Page* page = getPage())
        restoreModified(*page, m_pageModified);
}

void StateUndoCommand::markPageModified()
{
    if (Page* page = getPage())
        page->setModified(true);
}

} // namespace undo_cmds
