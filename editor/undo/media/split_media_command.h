#pragma once

#include "editor/undo/media/media_undo_command.h"

#include <QString>

namespace undo_cmds {

/// Cuts a slice of a page's primary media in two; the second part gets a name of its own. Timers and groups after
/// the cut go with the second part; one exactly at the cut stays with the first.
class SplitMediaCommand : public MediaUndoCommand
{
public:
    /// `offset` is the cut, in milliseconds from the slice's beginning.
    SplitMediaCommand(Page& page, int index, qint64 offset, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    /// Every placed group finds its slice and its time in it again: the track's times stay as they were.
    static void replaceGroups(Page& page);

    int m_index;
    qint64 m_offset;
    QString m_newName; // Of the second part, chosen by the first redo.
};

} // namespace undo_cmds
