/*
 * Moves a slice into the library by running a slice removal on the page and then inserting a copy
 * of the resource. Undo takes the steps back in the opposite order. The library is looked up
 * first, so without one neither side changes.
 */
#include "editor/undo/media_library/drop_resource_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

DropResourceCommand::DropResourceCommand(Courseware& courseware, Id pageId, int sliceIndex,
                                         const ztc::MediaResource& resource, int libraryIndex, QUndoCommand* parent)
    : ResourceUndoCommand(courseware, parent)
    , m_resource(resource)
    , m_libraryIndex(libraryIndex)
{
    setText(stepName("Add to Library"));
    // A page that is not found leaves the removal null, and the command then works on the library
    // alone.
    if (Page* page = courseware.pageById(pageId))
        m_remove = std::make_unique<RemoveMediasCommand>(*page, QList<int>{sliceIndex});
}

DropResourceCommand::~DropResourceCommand() = default;

void DropResourceCommand::redo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    if (m_remove)
        m_remove->redo();
    // The index actually used is kept, because undo removes the entry there and the next redo
    // inserts there.
    m_libraryIndex = target->insert(m_libraryIndex, MediaResource(m_resource));
    courseware()->setModified(true);
}

void DropResourceCommand::undo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    target->removeAt(m_libraryIndex);
    if (m_remove)
        m_remove->undo();
    restoreFlags();
}

} // namespace undo_cmds
