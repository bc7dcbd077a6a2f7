/*
 * Holds what the story edits share: the story's id, and the modified flags of the story, its
 * primary media and the courseware as they were before the edit. Derived commands call story() at
 * each step and put the flags back at the end of undo().
 */
#include "editor/undo/stories/story_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"

namespace undo_cmds {

StoryUndoCommand::StoryUndoCommand(Story& story, QUndoCommand* parent)
    : StoryUndoCommand(story, ResolveConflictMethod::NoConflict, parent)
{}

// The story must belong to a courseware, which is read here without a check. The flags have to be
// recorded at construction, before the first redo marks anything.
StoryUndoCommand::StoryUndoCommand(Story& story, ResolveConflictMethod method, QUndoCommand* parent)
    : UndoCommand(*story.courseware(), method, parent)
    , m_storyId(story.id())
    , m_storyModified(recordFlag(story.isModified()))
    , m_primaryMediaModified(recordFlag(story.isPrimaryMediaModified()))
    , m_coursewareModified(recordFlag(story.courseware()->isModified()))
{}

Story* StoryUndoCommand::story() const
{
    Courseware* document = courseware();
    return document ? document->storyById(m_storyId) : nullptr;
}

void StoryUndoCommand::restoreStoryModified(Story& story) const
{
    // The courseware's flag is only cleared here; when the flag to restore is true, it is left as
    // it stands.
    restoreModified(story, m_storyModified);
    // Marking the story marked the courseware itself, which the story's flag does not reach.
    if (!flagToRestore(m_coursewareModified))
        courseware()->setModified(false);
}

void StoryUndoCommand::restorePrimaryMediaModified(Story& story) const
{
    story.setPrimaryMediaModified(flagToRestore(m_primaryMediaModified));
}

} // namespace undo_cmds
