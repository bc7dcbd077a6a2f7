#pragma once

#include "editor/document/id.h"
#include "editor/undo/undo_command.h"

class Story;

namespace undo_cmds {

/// The base of the edits of one story's sequence of pages. It finds the story again by id. Redo ends by marking the
/// story modified, which marks the courseware too; undo puts back the flags of the story and of the whole document
/// recorded at construction.
class StoryUndoCommand : public UndoCommand
{
public:
    explicit StoryUndoCommand(Story& story, QUndoCommand* parent = nullptr);
    StoryUndoCommand(Story& story, ResolveConflictMethod method, QUndoCommand* parent = nullptr);

    /// Null once the courseware or the story is gone.
    Story* story() const;

protected:
    void restoreStoryModified(Story& story) const;
    void restorePrimaryMediaModified(Story& story) const;

private:
    Id m_storyId;
    RecordedFlag m_storyModified;
    RecordedFlag m_primaryMediaModified;
    RecordedFlag m_coursewareModified;
};

} // namespace undo_cmds
