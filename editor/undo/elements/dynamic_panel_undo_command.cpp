/*
 * Remembers a dynamic panel by page id and element id instead of by pointer, so that a step taken
 * after the page or the panel was deleted or made anew meets null or the present object, not a
 * stale pointer.
 */
#include "editor/undo/elements/dynamic_panel_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/page.h"

namespace undo_cmds {

DynamicPanelUndoCommand::DynamicPanelUndoCommand(Page& page, Id elementId, QUndoCommand* parent)
    : UndoCommand(*page.courseware(), parent)
    , m_pageId(page.id())
    , m_elementId(elementId)
{}

Page* DynamicPanelUndoCommand::page() const
{
    Courseware* document = courseware();
    return document ? document->pageById(m_pageId) : nullptr;
}

DynamicPanelElement* DynamicPanelUndoCommand::element() const
{
    Page* target = page();
    return target ? dynamic_cast<DynamicPanelElement*>(target->elementById(m_elementId)) : nullptr;
}

} // namespace undo_cmds
