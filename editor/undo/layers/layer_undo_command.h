#pragma once

#include "editor/document/courseware/courseware.h" // courseware() needs the whole class
#include "editor/document/id.h"
#include "editor/undo/undo_command.h"

class Element;
class Layer;
class Page;

namespace undo_cmds {

/// The base of the edits of one layer's elements. The page and the layer are found again by id on every step; when
/// either is gone the step does nothing.
class LayerUndoCommand : public UndoCommand
{
public:
    explicit LayerUndoCommand(Layer& layer, QUndoCommand* parent = nullptr);
    LayerUndoCommand(Layer& layer, ResolveConflictMethod method, QUndoCommand* parent = nullptr);

    Id pageId() const { return m_pageId; }
    Id layerId() const { return m_layerId; }
    /// Null when the courseware or the page is gone.
    Page* page() const;
    /// Null when the page or the layer is gone.
    Layer* layer() const;

    /// Whether a command that makes elements selects them at the end of redo. A compound command that selects the
    /// result itself clears it on its steps.
    bool selectOnRedo() const { return m_selectOnRedo; }
    void setSelectOnRedo(bool select) { m_selectOnRedo = select; }
    /// Whether the command recounts the page's effects after a change. The count compares every effect with every
    /// trigger, so a compound command clears it on its steps and recounts once itself.
    bool recountsEffects() const { return m_recountsEffects; }
    void setRecountsEffects(bool recount) { m_recountsEffects = recount; }

protected:
    /// What undo ends with: the page's modified flag as it was when the command was made, unless a manual save came
    /// since.
    void restorePageModified(Page& page) const;
    /// Counts the trigger actions that play each untimed effect of the page, unless a compound does it.
    void recountEffects(Page& page) const;

private:
    Id m_pageId;
    Id m_layerId;
    RecordedFlag m_pageFlag;
    bool m_selectOnRedo = true;
    bool m_recountsEffects = true;
};

} // namespace undo_cmds
