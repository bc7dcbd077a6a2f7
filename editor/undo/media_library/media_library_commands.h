#pragma once

#include "editor/undo/kept_resources.h"
#include "editor/undo/undo_command.h"
#include "model/media_resource.h"

#include <QList>
#include <QString>

class MediaResourceManager;

// The edits of the courseware's media library, the ordered list of audio and video resources that pages take their
// primary media from. The library works by index.
namespace undo_cmds {

/// The base of the library's edits. Redo marks the courseware modified; undo puts back the flags of the courseware
/// and of the library recorded at construction.
class ResourceUndoCommand : public UndoCommand
{
public:
    explicit ResourceUndoCommand(Courseware& courseware, QUndoCommand* parent = nullptr);

protected:
    /// Null once the courseware is gone.
    MediaResourceManager* library() const;
    void restoreFlags();

private:
    RecordedFlag m_coursewareModified;
    RecordedFlag m_libraryModified;
};

/// Inserts resources, each at its index; an index outside the library appends. Entries of one index, appended ones
/// too, go in in their listed order, and undo takes out exactly those that redo put in.
/// Redo puts back the records of the resources that a save dropped since an undo.
class InsertResourcesCommand : public ResourceUndoCommand
{
public:
    struct AddedResource
    {
        ztc::MediaResource resource;
        int index;
    };

    InsertResourcesCommand(Courseware& courseware, const QList<AddedResource>& resources,
                           QUndoCommand* parent = nullptr);
    InsertResourcesCommand(Courseware& courseware, const ztc::MediaResource& resource, int index,
                           QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QList<AddedResource> m_resources;
    QList<int> m_inserted; ///< Where the last redo put them, ascending.
    KeptResources m_records;
};

/// Undo puts back the resource's record too when a save dropped it.
class RemoveResourceCommand : public ResourceUndoCommand
{
public:
    RemoveResourceCommand(Courseware& courseware, int index, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_index;
    bool m_found = false;
    ztc::MediaResource m_resource;
    KeptResources m_record;
};

/// Does nothing at all at an index outside the library.
class RenameResourceCommand : public ResourceUndoCommand
{
public:
    RenameResourceCommand(Courseware& courseware, int index, const QString& name, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    bool isInLibrary() const;

    int m_index;
    QString m_newName;
    QString m_oldName;
};

/// Takes the resource at `from` and puts it in front of the one at `to`.
class MoveResourceCommand : public ResourceUndoCommand
{
public:
    MoveResourceCommand(Courseware& courseware, int from, int to, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    int m_from;
    int m_to;
};

} // namespace undo_cmds
