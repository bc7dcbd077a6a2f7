#pragma once

#include "editor/undo/media/media_undo_command.h"
#include "model/timer_manager.h"

namespace undo_cmds {

/// Appends a timer to a page, not playing on by itself. Times are milliseconds.
class AddTimerCommand : public MediaUndoCommand
{
public:
    /// `start` counts from the beginning of the slice `mediaIndex`.
    AddTimerCommand(Page& page, int mediaIndex, qint64 start, qint64 duration, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    int m_timerIndex = -1; // Where the first redo put it.
    ztc::Timer m_timer;
};

/// Removes a timer of a page; undo puts it back at its index.
class RemoveTimerCommand : public MediaUndoCommand
{
public:
    RemoveTimerCommand(Page& page, int timerIndex, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    int m_timerIndex;
    bool m_found = false;
    ztc::Timer m_timer;
};

/// Moves a timer to a time on the page's time line, which may lie on another slice, and sets its duration and whether
/// playback goes on by itself.
class ChangeTimerCommand : public MediaUndoCommand
{
public:
    /// `time` counts from the page's beginning and lies on its primary media.
    ChangeTimerCommand(Page& page, int timerIndex, qint64 time, qint64 duration, bool autoPlaying,
                       QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    int m_timerIndex;
    qint64 m_time;
    int m_duration;
    bool m_autoPlaying;
    bool m_found = false;
    ztc::Timer m_old;
};

} // namespace undo_cmds
