#pragma once

#include "editor/document/id.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/undo_command.h"

class Element;
class ElementManager;
class Layer;
class Page;
class State;
class StateManager;

namespace undo_cmds {

/// The base of the commands that edit an element's states. The state editor makes each command, lets its setup
/// operation do the change at once, and then hands it over; the push's redo therefore does nothing. Targets are found
/// again by id at every step; steps whose targets are gone change nothing.
class StateUndoCommand : public UndoCommand
{
public:
    /// A state as a command records it; its look-ups go by the state id, within the command's own element.
    struct StateInfo
    {
        Id parentElementId = 0;
        Id stateId = 0;

        static StateInfo of(const State* state);
        bool isEmpty() const { return stateId == 0; }
    };

    /// The element must be on a page of a courseware.
    explicit StateUndoCommand(Element* element, QUndoCommand* parent = nullptr);

protected:
    Page* getPage() const;
    Layer* getLayer() const;
    StateManager* stateManager() const;
    Element* parentElement() const;
    ElementManager* elementManager() const;
    State* stateByInfo(const StateInfo& info) const;
    State* stateById(Id stateId) const;

    /// Keeps the records of the resources that the element and its states use now, which a later step may bring back
    /// after a save has dropped them; restoreResources() adds them again. Every step calls restoreResources() first,
    /// which also takes the records again as the courseware has them now (KeptResources::renew()), so that a record
    /// comes back as it was last used.
    void keepResources();
    void restoreResources();
    /// Puts back the page's flag recorded at construction, unless a manual save has come since.
    void restoreModifiedFlags();
    void markPageModified();
    /// False until the first undo: the change was made before the push.
    bool isUndone() const { return m_undone; }
    void setUndone() { m_undone = true; }

    Id elementId() const { return m_elementId; }

private:
    Id m_pageId = 0;
    Id m_layerId = 0;
    Id m_elementId = 0;
    bool m_undone = false;
    RecordedFlag m_pageModified;
    KeptResources m_resources;
};

} // namespace undo_cmds
