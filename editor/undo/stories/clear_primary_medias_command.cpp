/*
 * Clears the primary media of several pages as one undo step, by building a removal for each page
 * at construction and passing redo and undo on to them. The removals are owned here and are not
 * child commands, so they run only through the loops below.
 */
#include "editor/undo/stories/clear_primary_medias_command.h"

#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

ClearPrimaryMediasCommand::ClearPrimaryMediasCommand(Story& story, const QList<Page*>& pages, QUndoCommand* parent)
    : StoryUndoCommand(story, parent)
{
    setText(stepName("Clear Narration"));
    for (Page* page : pages) {
        // A null page counts as one without slices and gets no removal.
        const int count = page ? page->primaryMedia()->count() : 0;
        if (count == 0)
            continue;
        QList<int> indexes;
        // The indexes run from the last slice to the first: 3 slices give 2, 1, 0.
        for (int index = count - 1; index >= 0; --index)
            indexes.append(index);
        m_removals.push_back(std::make_unique<RemoveMediasCommand>(*page, indexes));
    }
}

// Defined here, where RemoveMediasCommand is complete, because unique_ptr must see the whole type
// to delete it.
ClearPrimaryMediasCommand::~ClearPrimaryMediasCommand() = default;

void ClearPrimaryMediasCommand::redo()
{
    for (const auto& removal : m_removals)
        removal->redo();
}

void ClearPrimaryMediasCommand::undo()
{
    for (const auto& removal : m_removals)
        removal->undo();
}

} // namespace undo_cmds
