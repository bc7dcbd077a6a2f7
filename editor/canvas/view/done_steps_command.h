#pragma once

#include <QUndoCommand>

#include <memory>
#include <vector>

/// Commands that the canvas has already carried out, one after the other, as one undo step: the copies of an Alt-drag
/// and the move that followed. Its push does nothing; undo takes the steps back in reverse order, redo repeats them.
class DoneStepsCommand : public QUndoCommand
{
public:
    /// Takes the commands, each of which has run its first redo.
    explicit DoneStepsCommand(std::vector<std::unique_ptr<QUndoCommand>> steps);

    void undo() override;
    void redo() override;

private:
    std::vector<std::unique_ptr<QUndoCommand>> m_steps;
    bool m_pushed = false;
};
