/*
 * QUndoStack::push() calls redo() at once, so the first call only sets a flag; undo runs back to
 * front because each step was made on the state its predecessor left.
 */
#include "editor/undo/done_steps_command.h"

namespace undo_cmds {

DoneStepsCommand::DoneStepsCommand(const QString& name, std::vector<std::unique_ptr<QUndoCommand>> steps)
    : m_steps(std::move(steps))
{
    setText(name);
}

void DoneStepsCommand::undo()
{
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        (*step)->undo();
}

void DoneStepsCommand::redo()
{
    // The steps ran before the push.
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    for (const std::unique_ptr<QUndoCommand>& step : m_steps)
        step->redo();
}

} // namespace undo_cmds
