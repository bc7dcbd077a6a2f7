/*
 * Redirects media slices from one resource to another across the pages of the first story, and can
 * reverse exactly that. Redo snapshots a page's slices, lets the page's media manager do the
 * replacement, then compares and stores the old values of those that differ. Undo writes these
 * values straight into the model by page id and slice index, and therefore sends the announcements
 * itself.
 */
#include "editor/undo/courseware/replace_media_resource_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"
#include "model/media_resource.h"

namespace undo_cmds {

namespace {

bool sameSlice(const ztc::MediaResource& slice, const std::string& res, qint64 endTime, qint64 maxEndTime)
{
    return slice.res == res && slice.endTime == endTime && slice.maxEndTime == maxEndTime;
}

} // namespace

ReplaceMediaResourceFullyCommand::ReplaceMediaResourceFullyCommand(Courseware& courseware, const QString& oldId,
                                                                   const QString& newId, qint64 duration,
                                                                   QUndoCommand* parent)
    : CoursewareUndoCommand(courseware, parent)
    , m_oldId(oldId)
    , m_newId(newId)
    , m_duration(duration)
{
    setText(stepName("Replace Everywhere"));
    m_records.keep(courseware, {toLatin1(oldId), toLatin1(newId)});
}

void ReplaceMediaResourceFullyCommand::redo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    m_records.renew(*document);
    // Rebuilt on each redo, so undo works from what the latest run changed.
    m_changed.clear();
    if (Story* story = document->storyAt(0)) {
        for (const SharedPage& page : story->pages()) {
            MediaResourceManager& media = *page->primaryMedia();
            QList<ChangedSlice> before;
            for (int i = 0; i < media.count(); ++i) {
                const ztc::MediaResource& slice = *media.model()->GetAt(i);
                before.append({page->id(), i, slice.res, slice.endTime, slice.maxEndTime});
            }
            media.replaceRefResIdFully(m_oldId, m_newId, m_duration);
            for (const ChangedSlice& slice : qAsConst(before)) {
                const ztc::MediaResource* now = media.model()->GetAt(slice.index);
                // Comparing values, rather than testing for the old id, keeps a slice that already
                // played the new resource and did not change out of the list. With slices A, B, A
                // and A replaced by B, slices 0 and 2 are stored, and undo leaves slice 1 on B.
                if (now && !sameSlice(*now, slice.res, slice.endTime, slice.maxEndTime))
                    m_changed.append(slice);
            }
        }
    }
    document->setModified(true);
}

void ReplaceMediaResourceFullyCommand::undo()
{
    Courseware* document = courseware();
    if (!document)
        return;
    m_records.renew(*document);
    QList<MediaResourceManager*> touched;
    for (const ChangedSlice& slice : qAsConst(m_changed)) {
        Page* page = document->pageById(slice.pageId);
        ztc::MediaResource* model = page ? page->primaryMedia()->model()->GetAt(slice.index) : nullptr;
        // A page or slice that can no longer be found is skipped; the others are still restored.
        if (!model)
            continue;
        model->res = slice.res;
        model->endTime = slice.endTime;
        model->maxEndTime = slice.maxEndTime;
        page->primaryMedia()->announceResourceIdChanged(slice.index);
        // Each manager is listed once, so its duration is announced once, after all its slices
        // have their old times back.
        if (!touched.contains(page->primaryMedia()))
            touched.append(page->primaryMedia());
    }
    for (MediaResourceManager* media : qAsConst(touched))
        media->announceDurationChanged(media->duration());
    restoreCoursewareModified(*document);
}

} // namespace undo_cmds
