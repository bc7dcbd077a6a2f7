#pragma once

#include "editor/undo/layers/layer_undo_command.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

class Element;

namespace undo_cmds {

/// Moves one element just above a target element, joining the target's group, or to the top or bottom of a layer;
/// the layer may be another of the same page, which then becomes current. The first redo decides the steps, runs them
/// and keeps them; later redos and undos replay them. A group left with one member is dissolved.
class LayerMoveToCommand : public LayerUndoCommand
{
public:
    LayerMoveToCommand(Element& element, Element& target, QUndoCommand* parent = nullptr);
    LayerMoveToCommand(Element& element, Layer& layer, bool toBottom, QUndoCommand* parent = nullptr);
    ~LayerMoveToCommand() override;

    void redo() override;
    void undo() override;

private:
    void planInLayer(Layer& layer, Element& moved, Element* target);
    void planToOtherLayer(Page& page, Layer& source, Layer& destination, Element& moved, Element* target);
    /// Runs a new step at once and keeps it.
    void run(QUndoCommand* step);
    /// The moved element where it is now: in the target layer once it went there, else in its own.
    Element* movedElement(Layer& source, Layer& destination) const;

    Id m_elementId;
    Id m_targetLayerId;
    Id m_targetId = 0;
    bool m_toBottom = false;
    std::vector<std::unique_ptr<QUndoCommand>> m_steps;
};

} // namespace undo_cmds
