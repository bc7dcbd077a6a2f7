/*
 * Keeps the page's id and modified flag as they are at construction and looks the page up anew on
 * each call of page(), so a command holds no Page pointer between steps and must check for null
 * each time.
 */
#include "editor/undo/pages/page_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"

namespace undo_cmds {

PageUndoCommand::PageUndoCommand(Page& page, QUndoCommand* parent)
    : PageUndoCommand(page, ResolveConflictMethod::NoConflict, parent)
{}

PageUndoCommand::PageUndoCommand(Page& page, ResolveConflictMethod method, QUndoCommand* parent)
    : UndoCommand(*page.courseware(), method, parent)
    , m_pageId(page.id())
    , m_pageModified(recordFlag(page.isModified()))
{}

Page* PageUndoCommand::page() const
{
    Courseware* document = courseware();
    return document ? document->pageById(m_pageId) : nullptr;
}

void PageUndoCommand::restorePageModified(Page& page) const
{
    restoreModified(page, m_pageModified);
}

} // namespace undo_cmds
