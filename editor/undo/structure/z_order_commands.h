#pragma once

#include "editor/undo/layers/group_layouts.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QList>
#include <QMap>

class Element;

// The restacking steps of a layer's elements, among siblings and into and out of groups. Each records the z values
// that undo writes back.
namespace undo_cmds {

/// The operations of LayerZMoveElementsCommand. Other values move nothing.
enum class ZMove { Up = 0, Down = 1, ToTop = 2, ToBottom = 3 };

/// Moves sibling elements one step up or down, or above or below all their siblings.
class LayerZMoveElementsCommand : public LayerUndoCommand
{
public:
    LayerZMoveElementsCommand(Layer& layer, const QList<Element*>& elements, int kind, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues;
    QList<Id> m_ids;
    int m_kind;
};

/// Places an element directly above a sibling.
class LayerZMoveUpToCommand : public LayerUndoCommand
{
public:
    LayerZMoveUpToCommand(Layer& layer, Element& element, Element& other, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues; // Of the moved element's siblings.
    Id m_elementId;
    Id m_otherId;
};

/// Puts a top-level element into the group of another, directly above it.
class LayerMoveToGroupCommand : public LayerUndoCommand
{
public:
    LayerMoveToGroupCommand(Layer& layer, Element& element, Element& other, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues;
    Id m_elementId;
    Id m_otherId;
    GroupLayouts m_layouts;
};

/// Takes an element out of its group to the top level.
class LayerTakeFromGroupCommand : public LayerUndoCommand
{
public:
    LayerTakeFromGroupCommand(Layer& layer, Element& element, Element& group, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QMap<Id, int> m_zValues; // Of the group's members.
    Id m_elementId;
    Id m_groupId;
    GroupLayouts m_layouts;
};

} // namespace undo_cmds
