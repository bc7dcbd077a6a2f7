#pragma once

#include "editor/undo/media/media_undo_command.h"

#include <QList>

#include <memory>
#include <vector>

class Story;

namespace undo_cmds {

class InsertMediaCommand;
class RemoveMediasCommand;
class SplitMediaCommand;

/// Moves a slice to the start of the next page of the story. It leaves its timers behind and its groups unplaced;
/// the next page's own slices, timers and groups move after it. On the last page it does nothing.
class MoveToNextPageMediaCommand : public MediaUndoCommand
{
public:
    MoveToNextPageMediaCommand(Story& story, Page& page, int index, QUndoCommand* parent = nullptr);
    ~MoveToNextPageMediaCommand() override;

    void undo() override;
    void redo() override;

private:
    std::unique_ptr<RemoveMediasCommand> m_remove;
    std::unique_ptr<InsertMediaCommand> m_insert;
};

/// Cuts a slice and moves the part after the cut, and every later slice, in their order to the start of the next
/// page, which becomes current. The caller makes sure that there is a next page and that the cut lies inside the
/// slice.
class SplitToNextPageMediaCommand : public MediaUndoCommand
{
public:
    SplitToNextPageMediaCommand(Story& story, Page& page, int index, qint64 offset, QUndoCommand* parent = nullptr);
    ~SplitToNextPageMediaCommand() override;

    void undo() override;
    void redo() override;

private:
    Id m_storyId;
    int m_index;
    qint64 m_offset;
    // Made by the first redo, and used by every later one.
    std::unique_ptr<SplitMediaCommand> m_split;
    std::vector<std::unique_ptr<MoveToNextPageMediaCommand>> m_moves; // From the last slice down.
};

} // namespace undo_cmds
