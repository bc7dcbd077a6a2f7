#pragma once

#include "editor/undo/media/media_undo_command.h"
#include "model/media_resource.h"
#include "model/timer_manager.h"

#include <QList>

namespace undo_cmds {

/// Removes slices of a page's primary media. Their timers go and their groups are no longer placed; later timers and
/// groups move with their slices. Undo brings all of them back.
class RemoveMediasCommand : public MediaUndoCommand
{
public:
    /// Indexes in any order; those that name no slice are left out.
    RemoveMediasCommand(Page& page, const QList<int>& indexes, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    struct RemovedSlice
    {
        int index = 0;
        ztc::MediaResource slice;
        QList<QPair<int, ztc::Timer>> timers; // With their indexes among the page's timers.
    };

    QList<RemovedSlice> m_entries; // Ascending by index.
    GroupTimes m_groupTimes;
};

} // namespace undo_cmds
