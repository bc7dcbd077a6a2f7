#include "editor/undo/inverse_command.h"

namespace undo_cmds {

InverseCommand::InverseCommand(std::unique_ptr<QUndoCommand> inverse, const QString& name)
    : m_inverse(std::move(inverse))
{
    setText(name);
}

void InverseCommand::undo()
{
    m_inverse->redo();
}

void InverseCommand::redo()
{
    // The edit was made before the push.
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    m_inverse->undo();
}

} // namespace undo_cmds
