#pragma once

#include "editor/document/id.h"
#include "editor/undo/courseware/courseware_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QList>
#include <QString>

namespace undo_cmds {

/// Points every slice of the first story's pages that plays a resource at its replacement, which lasts the given
/// time. Undo gives exactly the slices that redo changed their resource and times back. Both put back the record of
/// the resource they point slices at when a save dropped it.
class ReplaceMediaResourceFullyCommand : public CoursewareUndoCommand
{
public:
    /// `duration` is the replacement's length in milliseconds.
    ReplaceMediaResourceFullyCommand(Courseware& courseware, const QString& oldId, const QString& newId,
                                     qint64 duration, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    struct ChangedSlice
    {
        Id pageId;
        int index;
        std::string res;
        qint64 endTime;
        qint64 maxEndTime;
    };

    QString m_oldId;
    QString m_newId;
    qint64 m_duration;
    QList<ChangedSlice> m_changed; ///< By the last redo.
    KeptResources m_records;       ///< Of both resources.
};

} // namespace undo_cmds
