#pragma once

#include "editor/document/id.h"
#include "editor/undo/media_library/media_library_commands.h"

#include <memory>

namespace undo_cmds {

class RemoveMediasCommand;

/// A slice dragged from a page's primary media into the library: the slice leaves the page, with its timers and
/// groups as the slice removal treats them, and the resource goes in at the library index (outside the library it
/// is appended).
class DropResourceCommand : public ResourceUndoCommand
{
public:
    DropResourceCommand(Courseware& courseware, Id pageId, int sliceIndex, const ztc::MediaResource& resource,
                        int libraryIndex, QUndoCommand* parent = nullptr);
    ~DropResourceCommand() override;

    void redo() override;
    void undo() override;

private:
    ztc::MediaResource m_resource;
    int m_libraryIndex;                            ///< Where the last redo put the resource.
    std::unique_ptr<RemoveMediasCommand> m_remove; ///< None when the page did not exist.
};

} // namespace undo_cmds
