#pragma once

#include "editor/undo/content_dependencies.h"
#include "editor/undo/pages/page_undo_command.h"

#include <QHash>
#include <QList>

#include <memory>
#include <vector>

class Layer;

namespace ztc {
class Layer;
}

// The edits of a page's list of layers. Renaming and showing layers are value commands (layer_values.h).
namespace undo_cmds {

/// Adds a new layer directly above the target layer (0: with the z value 0) and makes it current. Later redos add
/// the same layer again, with the id, name, colour and place of the first, and give the page's other layers their
/// z values of then too, which the first redo moved up; undo moves them back.
class AddLayerCommand : public PageUndoCommand
{
public:
    AddLayerCommand(Page& page, Id targetLayerId, QUndoCommand* parent = nullptr);
    ~AddLayerCommand() override;

    void redo() override;
    void undo() override;

private:
    Id m_targetLayerId;
    Id m_previousLayerId;
    std::unique_ptr<ztc::Layer> m_added;
    QHash<Id, int> m_zBefore;
    QHash<Id, int> m_zAfter;
};

/// Removes layers; undo brings them back with their ids, names, colours, z values and contents, with the pages of
/// their dynamic panels and the records of their resources, and makes the layer current that was.
class RemoveLayersCommand : public PageUndoCommand
{
public:
    RemoveLayersCommand(Page& page, const QList<Layer*>& layers, QUndoCommand* parent = nullptr);
    ~RemoveLayersCommand() override;

    void redo() override;
    void undo() override;

private:
    std::vector<std::unique_ptr<ztc::Layer>> m_layers;
    ContentDependencies m_dependencies;
    Id m_previousLayerId;
};

/// Makes a layer current. A layer that is gone leaves the current one.
class SetCurrentLayerCommand : public PageUndoCommand
{
public:
    SetCurrentLayerCommand(Page& page, Id layerId, QUndoCommand* parent = nullptr);
    SetCurrentLayerCommand(Page& page, Id previousLayerId, Id layerId, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    Id m_previousLayerId;
    Id m_layerId;
};

/// Opens or closes a layer in the layer list. Undo gives the layer the state it had at construction.
class ChangeLayerExpandedCommand : public PageUndoCommand
{
public:
    ChangeLayerExpandedCommand(Page& page, Id layerId, bool expanded, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void setExpanded(bool expanded);

    Id m_layerId;
    bool m_expanded;
    bool m_wasExpanded = false;
};

/// The base of the commands that restack layers: undo gives every layer of the page its z value of before.
class RestackLayersCommand : public PageUndoCommand
{
public:
    void undo() override;

protected:
    explicit RestackLayersCommand(Page& page, QUndoCommand* parent);

private:
    QHash<Id, int> m_zValues;
};

class MoveLayersCommand : public RestackLayersCommand
{
public:
    enum MoveKind { Up = 0, Down = 1, ToTop = 2, ToBottom = 3 };

    MoveLayersCommand(Page& page, const QList<Layer*>& layers, int kind, QUndoCommand* parent = nullptr);

    void redo() override;

private:
    int m_kind;
    QList<Id> m_layerIds;
};

/// Places a layer directly above another.
class MoveToLayerCommand : public RestackLayersCommand
{
public:
    MoveToLayerCommand(Page& page, Id layerId, Id targetLayerId, QUndoCommand* parent = nullptr);

    void redo() override;

private:
    Id m_layerId;
    Id m_targetLayerId;
};

} // namespace undo_cmds
