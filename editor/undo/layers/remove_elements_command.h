#pragma once

#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QList>

#include <memory>

class Element;

namespace ztc {
class Element;
}

namespace undo_cmds {

/// Removes elements, a group with its members. Undo puts back copies with their ids, names, places and z values,
/// the pages of their dynamic panels and the records of the files they show.
class RemoveElementsCommand : public LayerUndoCommand
{
public:
    RemoveElementsCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);
    ~RemoveElementsCommand() override;

    void redo() override;
    void undo() override;

private:
    void afterChange(Page& page) const;

    struct Removal
    {
        Id id;
        std::unique_ptr<ztc::Element> copy;
        Id groupId; // 0 at the top level
    };

    ElementMimeData m_record;  // As cut: with the resources and panel pages that the copies need.
    KeptResources m_resources; // The records of those resources, as they are now.
    std::vector<Removal> m_removals;
    GroupLayouts m_groupLayouts; // Of the groups that lose members.
};

} // namespace undo_cmds
