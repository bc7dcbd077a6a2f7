#pragma once

#include "editor/undo/media/media_undo_command.h"

namespace undo_cmds {

/// Moves a slice of a page's primary media; its timers and groups go with it.
class MoveMediaCommand : public MediaUndoCommand
{
public:
    /// `to` is the place in the list as it is before the move, from 0 to the slice count.
    MoveMediaCommand(Page& page, int from, int to, QUndoCommand* parent = nullptr);

    /// Brings timers and groups in line after the slice at `from` was moved in front of the one at `to`: timers name
    /// their slice's new index, and groups keep their distance from their slice's beginning.
    static void onMoved(Page* page, int from, int to);

    void undo() override;
    void redo() override;

private:
    /// False for indexes that name no move, which leave the timers and groups alone too.
    bool isMove(const Page& page) const;

    int m_from;
    int m_to;
    GroupTimes m_groupTimes; // Before the last redo.
};

} // namespace undo_cmds
