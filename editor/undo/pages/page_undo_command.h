#pragma once

#include "editor/document/id.h"
#include "editor/undo/undo_command.h"

class Page;

namespace undo_cmds {

/// The base of the edits of one page's own settings and of its list of layers. It finds the page again by id; redo
/// ends by marking the page modified, undo by restoring the flag recorded at construction.
class PageUndoCommand : public UndoCommand
{
public:
    explicit PageUndoCommand(Page& page, QUndoCommand* parent = nullptr);
    PageUndoCommand(Page& page, ResolveConflictMethod method, QUndoCommand* parent = nullptr);

    /// Null once the courseware or the page is gone.
    Page* page() const;
    Id pageId() const { return m_pageId; }

protected:
    void restorePageModified(Page& page) const;

private:
    Id m_pageId;
    RecordedFlag m_pageModified;
};

} // namespace undo_cmds
