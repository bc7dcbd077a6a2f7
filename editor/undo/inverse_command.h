#pragma once

#include <QString>
#include <QUndoCommand>

#include <memory>

namespace undo_cmds {

/// An edit that has been carried out already, as one undo step, told by the command that takes it back: undo runs
/// that command's redo, redo its undo. Its push does nothing. For edits that a task makes in several moves, such as a
/// story built around a video, whose inverse a command knows.
class InverseCommand : public QUndoCommand
{
public:
    /// `name` is the edit's, as the Edit menu shows it.
    InverseCommand(std::unique_ptr<QUndoCommand> inverse, const QString& name);

    void undo() override;
    void redo() override;

private:
    std::unique_ptr<QUndoCommand> m_inverse;
    bool m_pushed = false;
};

} // namespace undo_cmds
