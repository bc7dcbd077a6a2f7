#pragma once

#include "editor/undo/undo_command.h"

namespace undo_cmds {

/// The base of the edits of the courseware as a whole. Undo puts back the document's flag recorded at
/// construction, which takes a walk of the document.
class CoursewareUndoCommand : public UndoCommand
{
public:
    explicit CoursewareUndoCommand(Courseware& courseware, QUndoCommand* parent = nullptr);
    CoursewareUndoCommand(Courseware& courseware, ResolveConflictMethod method, QUndoCommand* parent = nullptr);

protected:
    void restoreCoursewareModified(Courseware& courseware) const;

private:
    RecordedFlag m_coursewareModified;
};

} // namespace undo_cmds
