#pragma once

#include "editor/undo/layers/layer_undo_command.h"

#include <QPoint>
#include <QString>

namespace undo_cmds {

/// Adds a new element of a type with its defaults. The first redo fixes the element's id and place, and for a dynamic
/// panel its first panel page, which later redos make again with the same ids.
class AddElementCommand : public LayerUndoCommand
{
public:
    AddElementCommand(Layer& layer, const QString& type, QUndoCommand* parent = nullptr);

    Id elementId() const { return m_elementId; }

    void redo() override;
    void undo() override;

private:
    void addFirstPanel(Element& element);

    QString m_type;
    Id m_elementId = 0;
    QPoint m_position;
    bool m_savedProhibitSkip = false;
    Id m_panelPageId = 0;
    QString m_panelName;
    QString m_panelPageXml; // The panel page as the first redo made it, layer ids included.
};

} // namespace undo_cmds
