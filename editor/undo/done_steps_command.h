#pragma once

#include <QUndoCommand>

#include <memory>
#include <vector>

namespace undo_cmds {

/// Commands that a view has already carried out, one after the other, as one undo step: the copies of an Alt-drag and
/// the move that followed, or a rule applied on the way of a resize and the resize. Its push does nothing; undo takes
/// the steps back in reverse order, redo repeats them. The step has a name of its own, that of the edit that the
/// author made: none of its parts names it as a whole.
class DoneStepsCommand : public QUndoCommand
{
public:
    /// Takes the commands, each of which has run its first redo.
    DoneStepsCommand(const QString& name, std::vector<std::unique_ptr<QUndoCommand>> steps);

    void undo() override;
    void redo() override;

private:
    std::vector<std::unique_ptr<QUndoCommand>> m_steps;
    bool m_pushed = false;
};

} // namespace undo_cmds
