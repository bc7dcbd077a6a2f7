#pragma once

#include "editor/document/id.h"
#include "editor/undo/undo_command.h"

class DynamicPanelElement;
class Page;

namespace undo_cmds {

/// A base for the edits of one dynamic panel: it finds the panel's page and the panel again by id on every step.
class DynamicPanelUndoCommand : public UndoCommand
{
public:
    DynamicPanelUndoCommand(Page& page, Id elementId, QUndoCommand* parent = nullptr);

    /// Null once the courseware or the page is gone.
    Page* page() const;
    /// Null once the page is gone or holds no dynamic panel of that id.
    DynamicPanelElement* element() const;

private:
    Id m_pageId;
    Id m_elementId;
};

} // namespace undo_cmds
