#pragma once

#include "editor/undo/media/media_undo_command.h"
#include "model/timer_manager.h"

#include <QList>

namespace undo_cmds {

/// Trims or stretches a slice of a page's primary media at its end or at its start. Timers and groups of the slice
/// stay on the same moment of it, those that fall outside go (timers) or are no longer placed (groups), and the groups
/// of later slices follow the change of length.
class ChangeMediaCommand : public MediaUndoCommand
{
public:
    /// Built when the stretching starts; setDuration() completes it before the push.
    ChangeMediaCommand(Page& page, int index, QUndoCommand* parent = nullptr);

    /// The final length in milliseconds, and whether the end moves (else the start). Records what the steps change
    /// from the page as it is now; a later call replaces what an earlier one recorded. The length is what the slice's
    /// file allows; a length of nothing leaves the slice as it is.
    void setDuration(qint64 duration, bool atEnd);

    void undo() override;
    void redo() override;

private:
    struct IndexedTimer
    {
        int index = 0;
        ztc::Timer timer;
    };
    struct GroupTime
    {
        int groupId = 0;
        qint64 time = -1;
    };

    int m_index;
    qint64 m_oldStart = 0;
    qint64 m_oldEnd = 0;
    qint64 m_duration = -1; // Not set yet.
    bool m_atEnd = true;
    QList<IndexedTimer> m_removedTimers;
    QList<IndexedTimer> m_shiftedTimers; // With their old starts.
    qint64 m_shift = 0;
    QList<GroupTime> m_oldGroupTimes;
    QList<GroupTime> m_newGroupTimes;
};

} // namespace undo_cmds
