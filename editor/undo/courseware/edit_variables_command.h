#pragma once

#include "editor/undo/courseware/courseware_undo_command.h"
#include "model/variables/variable_manager.h"

namespace undo_cmds {

/// Replaces the courseware's variables by the set that the variable dialog edited. A variable that keeps its id
/// under another name is renamed in every expression of the courseware too, both ways.
class EditVariablesCommand : public CoursewareUndoCommand
{
public:
    EditVariablesCommand(Courseware& courseware, const ztc::VariableManager& edited, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(Courseware& courseware, const ztc::VariableManager& variables) const;

    ztc::VariableManager m_old;
    ztc::VariableManager m_new;
};

} // namespace undo_cmds
