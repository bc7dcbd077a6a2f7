#include "editor/undo/media/insert_media_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

InsertMediaCommand::InsertMediaCommand(Page& page, int index, const MediaResource& slice, bool fromCoursewareList,
                                       int coursewareListIndex, QUndoCommand* parent)
    : InsertMediaCommand(page, index, QList<MediaResource>{slice}, parent)
{
    setText(stepName("Insert Clip"));
    m_fromCoursewareList = fromCoursewareList;
    m_coursewareListIndex = coursewareListIndex;
}

InsertMediaCommand::InsertMediaCommand(Page& page, int index, const QList<MediaResource>& slices, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_index(index >= 0 && index < page.primaryMedia()->count() ? index : page.primaryMedia()->count())
{
    setText(stepName("Insert Clip"));
    for (const MediaResource& slice : slices) {
        m_slices.append(*slice.model());
        keepResourcesOf(*slice.model());
    }
}

void InsertMediaCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    restoreResources();
    m_groupTimes = groupTimes(*target);
    MediaResourceManager& media = *target->primaryMedia();
    for (int k = m_slices.size() - 1; k >= 0; --k) {
        m_insertedAt = media.insert(m_index, MediaResource(m_slices.at(k)));
        followInsertion(*target, m_insertedAt, m_slices.at(k).GetDuration(), true);
    }
    // After the last one: a group that lay past the end keeps its time, whatever the order the slices went in.
    followTrackEnd(*target);
    if (m_fromCoursewareList) {
        MediaResourceManager& library = *courseware()->mediaResourceManager();
        m_tookLibraryEntry = m_coursewareListIndex >= 0 && m_coursewareListIndex < library.count();
        library.removeAt(m_coursewareListIndex);
    }
    target->setModified(true);
}

void InsertMediaCommand::undo()
{
    Page* target = page();
    if (!target || m_insertedAt < 0)
        return;
    refreshResources();
    MediaResourceManager& media = *target->primaryMedia();
    for (const ztc::MediaResource& slice : qAsConst(m_slices)) {
        media.removeAt(m_insertedAt);
        followRemoval(*target, m_insertedAt, slice.GetDuration());
    }
    // A group at the start of the slice that now follows the inserted ones read as the end of the last of them, and
    // the removal unplaced it.
    restoreGroupTimes(*target, m_groupTimes);
    restoreFlags(*target);
    if (m_tookLibraryEntry && !m_slices.isEmpty())
        courseware()->mediaResourceManager()->insert(m_coursewareListIndex, MediaResource(m_slices.first()));
}

} // namespace undo_cmds
