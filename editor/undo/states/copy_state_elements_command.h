#pragma once

#include "editor/undo/states/state_undo_command.h"

#include <QList>

#include <memory>
#include <vector>

namespace ztc {
class Element;
}

namespace undo_cmds {

/// Copies elements of the state being edited into the same state, where they stand, with new ids and above the
/// state's elements; the main element's copy is an ordinary addition. The copies stay unselected, as an Alt-drag
/// leaves them behind. Undo deletes them; redo puts the same copies back.
class CopyStateElementsCommand : public StateUndoCommand
{
public:
    explicit CopyStateElementsCommand(State* state, QUndoCommand* parent = nullptr);
    ~CopyStateElementsCommand() override;
    /// Copies those of `elements` that belong to the state; false when there is none.
    bool copy(const QList<Element*>& elements);
    void undo() override;
    void redo() override;

private:
    void addCopies();

    Id m_stateId = 0;
    std::vector<std::unique_ptr<ztc::Element>> m_copies;
};

} // namespace undo_cmds
