#include "editor/undo/done_steps_command.h"

namespace undo_cmds {

DoneStepsCommand::DoneStepsCommand(std::vector<std::unique_ptr<QUndoCommand>> steps)
    : m_steps(std::move(steps))
{
    if (!m_steps.empty())
        setText(m_steps.front()->text());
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
