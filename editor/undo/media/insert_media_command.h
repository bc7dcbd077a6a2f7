#pragma once

#include "editor/undo/media/media_undo_command.h"
#include "model/media_resource.h"

#include <QList>

class MediaResource;

namespace undo_cmds {

/// Inserts slices into a page's primary media: new, pasted, or dragged from the courseware's media library, which
/// then loses that entry. Later timers and groups move with the slices they belong to.
class InsertMediaCommand : public MediaUndoCommand
{
public:
    /// `index` -1 appends. `coursewareListIndex` is the library entry that the slice was dragged from, when
    /// `fromCoursewareList`.
    InsertMediaCommand(Page& page, int index, const MediaResource& slice, bool fromCoursewareList,
                       int coursewareListIndex, QUndoCommand* parent = nullptr);
    /// Pasted slices, in their order.
    InsertMediaCommand(Page& page, int index, const QList<MediaResource>& slices, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    int m_index;
    QList<ztc::MediaResource> m_slices;
    bool m_fromCoursewareList = false;
    int m_coursewareListIndex = -1;
    int m_insertedAt = -1; // Where the first slice went.
    bool m_tookLibraryEntry = false;
    GroupTimes m_groupTimes; // Before the last redo.
};

} // namespace undo_cmds
