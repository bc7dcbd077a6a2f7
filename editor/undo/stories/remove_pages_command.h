#pragma once

#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/element_depths.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/stories/story_undo_command.h"

#include <QList>

class Page;

namespace undo_cmds {

/// Removes pages of a story. Undo brings each back at its place with its id, read from its XML, with the records of
/// its resources, the pages of its dynamic panels and the z values of all their elements; removing a page never
/// removes variables.
class RemovePagesCommand : public StoryUndoCommand
{
public:
    RemovePagesCommand(Story& story, const QList<Page*>& pages, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    struct RemovedPage
    {
        int index;
        Id id;
        PageMimeData record;
    };

    int m_previousIndex;
    QList<RemovedPage> m_removed; ///< By index, lowest first.
    ElementDepths m_depths;
    KeptResources m_resources; ///< The records of the resources that the pages' records list, as they were.
};

} // namespace undo_cmds
