#pragma once

#include "editor/undo/stories/story_undo_command.h"

#include <QList>

#include <memory>
#include <vector>

class Page;

namespace undo_cmds {

class RemoveMediasCommand;

/// Takes every slice of primary media off the given pages. Each page that has slices gets a removal of its own,
/// which puts back the page's flags, timers and groups; the command marks nothing itself.
class ClearPrimaryMediasCommand : public StoryUndoCommand
{
public:
    ClearPrimaryMediasCommand(Story& story, const QList<Page*>& pages, QUndoCommand* parent = nullptr);
    ~ClearPrimaryMediasCommand() override;

    void redo() override;
    void undo() override;

private:
    std::vector<std::unique_ptr<RemoveMediasCommand>> m_removals;
};

} // namespace undo_cmds
