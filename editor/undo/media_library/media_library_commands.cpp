/*
 * Edits the courseware's media list by index, with one undoable command per kind of edit. The
 * commands look the library up anew in redo and undo, do nothing once it is gone, and otherwise
 * finish undo through the shared flag restoring. Inserting and removing also keep resource
 * records, which they refresh before entries leave the list and restore before entries return.
 * Since entries are known by index alone, undo relies on the list being as redo left it.
 */
#include "editor/undo/media_library/media_library_commands.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/undo/step_names.h"

#include <algorithm>

namespace undo_cmds {

// The base

ResourceUndoCommand::ResourceUndoCommand(Courseware& courseware, QUndoCommand* parent)
    : UndoCommand(courseware, parent)
    , m_coursewareModified(recordFlag(courseware.isModified()))
    , m_libraryModified(recordFlag(courseware.mediaResourceManager()->isModified()))
{}

MediaResourceManager* ResourceUndoCommand::library() const
{
    Courseware* document = courseware();
    return document ? document->mediaResourceManager() : nullptr;
}

// Callers check the library first, as neither it nor the courseware is tested for null here.
void ResourceUndoCommand::restoreFlags()
{
    library()->setModified(flagToRestore(m_libraryModified));
    UndoCommand::restoreModified(*courseware(), m_coursewareModified);
}

// Inserting

InsertResourcesCommand::InsertResourcesCommand(Courseware& courseware, const QList<AddedResource>& resources,
                                               QUndoCommand* parent)
    : ResourceUndoCommand(courseware, parent)
    , m_resources(resources)
{
    setText(stepName("Add to Library"));
    ztc::ResourceIdSet ids;
    for (const AddedResource& entry : resources)
        ztc::AddResourceId(ids, entry.resource.res);
    // The ids are gathered into one set, so a resource that is listed twice is kept once.
    m_records.keep(courseware, ids);
}

InsertResourcesCommand::InsertResourcesCommand(Courseware& courseware, const ztc::MediaResource& resource, int index,
                                               QUndoCommand* parent)
    : InsertResourcesCommand(courseware, {{resource, index}}, parent)
{
    setText(stepName("Add to Library"));
}

void InsertResourcesCommand::redo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    // The records come back before the entries that refer to them.
    m_records.restore(*courseware());
    // Appending is inserting at the end, so that appended entries keep their order as well.
    const int count = target->count();
    // Works on a copy, so that m_resources keeps the requested indexes and an appending entry
    // finds the end of the library afresh at each redo.
    QList<AddedResource> sorted = m_resources;
    for (AddedResource& entry : sorted) {
        if (entry.index < 0 || entry.index > count)
            entry.index = count;
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AddedResource& a, const AddedResource& b) { return a.index < b.index; });
    // From the highest index down, each index still means the library as it was; the entries before an entry in
    // the sorted list end up in front of it.
    for (int i = sorted.size() - 1; i >= 0; --i)
        target->insert(sorted.at(i).index, MediaResource(sorted.at(i).resource));
    // An entry ends up at its index plus the number of entries sorted before it. With three
    // resources in the library and X at 1, Y at -1 and Z at 1, the sorted indexes are X 1, Z 1, Y
    // 3, and the final places are 1, 2 and 5.
    m_inserted.clear();
    for (int i = 0; i < sorted.size(); ++i)
        m_inserted.append(sorted.at(i).index + i);
    courseware()->setModified(true);
}

void InsertResourcesCommand::undo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    m_records.refresh(*courseware());
    // From the highest place down, so that a removal does not shift the places still to be
    // cleared.
    for (int i = m_inserted.size() - 1; i >= 0; --i)
        target->removeAt(m_inserted.at(i));
    restoreFlags();
}

// Removing

RemoveResourceCommand::RemoveResourceCommand(Courseware& courseware, int index, QUndoCommand* parent)
    : ResourceUndoCommand(courseware, parent)
    , m_index(index)
{
    setText(stepName("Delete from Library"));
    // An index without a resource leaves m_found false, and undo then inserts nothing.
    if (const ztc::MediaResource* resource = courseware.mediaResourceManager()->model()->GetAt(index)) {
        m_resource = *resource;
        m_found = true;
        m_record.keep(courseware, {resource->res});
    }
}

void RemoveResourceCommand::redo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    m_record.refresh(*courseware());
    target->removeAt(m_index);
    courseware()->setModified(true);
}

void RemoveResourceCommand::undo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    if (m_found) {
        // The record has to be there again before the library entry that names it.
        m_record.restore(*courseware());
        target->insert(m_index, MediaResource(m_resource));
    }
    restoreFlags();
}

// Renaming

RenameResourceCommand::RenameResourceCommand(Courseware& courseware, int index, const QString& name,
                                             QUndoCommand* parent)
    : ResourceUndoCommand(courseware, parent)
    , m_index(index)
    , m_newName(name)
{
    setText(stepName("Rename Resource"));
    // This check reads m_index, which the initializer list has set by now.
    if (isInLibrary())
        m_oldName = courseware.mediaResourceManager()->at(index).name();
}

bool RenameResourceCommand::isInLibrary() const
{
    const MediaResourceManager* target = library();
    return target && m_index >= 0 && m_index < target->count();
}

void RenameResourceCommand::redo()
{
    // Leaves before the modified flag is touched, so an index outside the library has no effect
    // whatever.
    if (!isInLibrary())
        return;
    library()->changeResourceName(m_index, m_newName);
    courseware()->setModified(true);
}

void RenameResourceCommand::undo()
{
    if (!isInLibrary())
        return;
    library()->changeResourceName(m_index, m_oldName);
    restoreFlags();
}

// Moving

MoveResourceCommand::MoveResourceCommand(Courseware& courseware, int from, int to, QUndoCommand* parent)
    : ResourceUndoCommand(courseware, parent)
    , m_from(from)
    , m_to(to)
{
    setText(stepName("Move Resource"));
}

void MoveResourceCommand::redo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    target->move(m_from, m_to);
    courseware()->setModified(true);
}

void MoveResourceCommand::undo()
{
    MediaResourceManager* target = library();
    if (!target)
        return;
    // Taking the resource out first shifts what follows it. In A B C D, moving 0 in front of 3
    // gives B C A D with A at 2, which is to - 1, and undo moves it in front of 0. Moving 3 in
    // front of 1 gives A D B C, and undo moves 1 in front of 4, the end of the list, which is from
    // + 1.
    if (m_from < m_to)
        target->move(m_to - 1, m_from);
    else
        target->move(m_to, m_from + 1);
    restoreFlags();
}

} // namespace undo_cmds
