#include "editor/undo/media/replace_media_resource_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

ReplaceMediaResourceCommand::ReplaceMediaResourceCommand(Page& page, int index, const QString& resId, bool isVideo,
                                                         qint64 duration, QUndoCommand* parent)
    : MediaUndoCommand(page, parent)
    , m_index(index)
    , m_oldSlice(*page.primaryMedia()->at(index).model())
    , m_resId(resId)
    , m_isVideo(isVideo)
    // A file whose length could not be read plays as long as the slice did, which keeps its timers and groups.
    , m_duration(duration > 0 ? duration : m_oldSlice.endTime - m_oldSlice.startTime)
    , m_change(std::make_unique<ChangeMediaCommand>(page, index))
{
    setText(stepName("Replace Clip"));
    keepResourcesOf(m_oldSlice);
    ztc::MediaResource replacement;
    replacement.res = toLatin1(resId);
    keepResourcesOf(replacement);
}

ReplaceMediaResourceCommand::~ReplaceMediaResourceCommand() = default;

void ReplaceMediaResourceCommand::redo()
{
    Page* target = page();
    if (!target || !target->primaryMedia()->model()->GetAt(m_index))
        return;
    restoreResources();
    MediaResourceManager& media = *target->primaryMedia();
    media.replaceRefResId(m_index, m_resId, m_isVideo, m_duration);
    m_change->setDuration(m_duration, true);
    m_change->redo();
    media.setModified(true);
    target->setModified(true);
}

void ReplaceMediaResourceCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    MediaResourceManager& media = *target->primaryMedia();
    ztc::MediaResource* slice = media.model()->GetAt(m_index);
    if (!slice)
        return;
    restoreResources();
    media.replaceRefResId(m_index, fromLatin1(m_oldSlice.res), m_oldSlice.type == ztc::MediaType::Video,
                          m_oldSlice.maxEndTime);
    // The kind may be one that a replacement never makes.
    slice->type = m_oldSlice.type;
    // Gives the slice its period back, and the timers and groups their places.
    m_change->undo();
    restoreFlags(*target);
}

} // namespace undo_cmds
