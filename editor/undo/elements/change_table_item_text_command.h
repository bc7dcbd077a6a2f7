#pragma once

#include "editor/undo/elements/element_undo_command.h"

#include <QString>

namespace undo_cmds {

/// The text of one cell of a table. The push writes the new text, provided the cell existed at construction.
class ChangeTableItemTextCommand : public ElementUndoCommand
{
public:
    ChangeTableItemTextCommand(Element& table, int row, int column, const QString& newText,
                               QUndoCommand* parent = nullptr);

    /// What the Edit menu calls the step: the typing of a cell's editor.
    static QString stepName();

    void undo() override;
    void redo() override;

private:
    /// False when the table or the cell is gone.
    bool write(const QString& text);

    QString m_oldText;
    int m_row;
    int m_column;
    QString m_newText;
};

} // namespace undo_cmds
