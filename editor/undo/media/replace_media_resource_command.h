#pragma once

#include "editor/undo/media/change_media_command.h"
#include "model/media_resource.h"

#include <QString>

#include <memory>

namespace undo_cmds {

/// Makes a slice of a page's primary media play the whole of another resource. The slice's timers and groups past
/// the new length go, and later groups follow the change of length; undo brings them all back.
class ReplaceMediaResourceCommand : public MediaUndoCommand
{
public:
    /// `duration` is the new resource's length in milliseconds, 0 when it is not known (the slice keeps its length);
    /// an empty id makes the slice silence.
    ReplaceMediaResourceCommand(Page& page, int index, const QString& resId, bool isVideo, qint64 duration,
                                QUndoCommand* parent = nullptr);
    ~ReplaceMediaResourceCommand() override;

    void undo() override;
    void redo() override;

private:
    int m_index;
    ztc::MediaResource m_oldSlice;
    QString m_resId;
    bool m_isVideo;
    qint64 m_duration;
    std::unique_ptr<ChangeMediaCommand> m_change;
};

} // namespace undo_cmds
