/*
 * Captures the courseware's modified flag in the constructor, so a command has to be built before
 * its edit sets that flag; derived undo methods then put the captured value back through one call.
 */
#include "editor/undo/courseware/courseware_undo_command.h"

#include "editor/document/courseware/courseware.h"

namespace undo_cmds {

CoursewareUndoCommand::CoursewareUndoCommand(Courseware& courseware, QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, ResolveConflictMethod::NoConflict, parent)
{}

CoursewareUndoCommand::CoursewareUndoCommand(Courseware& courseware, ResolveConflictMethod method, QUndoCommand* parent)
    : UndoCommand(courseware, method, parent)
    , m_coursewareModified(recordFlag(courseware.isModified()))
{}

void CoursewareUndoCommand::restoreCoursewareModified(Courseware& courseware) const
{
    restoreModified(courseware, m_coursewareModified);
}

} // namespace undo_cmds
