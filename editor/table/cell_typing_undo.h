#pragma once

#include "editor/items/element/in_place_undo.h"

class ElementTableWidget;
class QTextEdit;

/// The undo of a table's open cell editor. Its keys step through what was typed since the cell opened, which becomes
/// one step of the document as the cell closes; below that they do nothing while the cell is open. A child of the
/// cell widget that it follows.
class CellTypingUndo : public InPlaceUndo
{
    Q_OBJECT

public:
    explicit CellTypingUndo(ElementTableWidget& cells);

    bool keepsUndo() const override { return editor() != nullptr; }
    bool keepsRedo() const override { return editor() != nullptr; }
    bool canUndo() const override;
    bool canRedo() const override;
    QString stepName() const override;
    void undo() override;
    void redo() override;

private:
    /// The cell editor open now, or null.
    QTextEdit* editor() const;
    void follow();

    ElementTableWidget& m_cells;
    QMetaObject::Connection m_undoAvailable;
    QMetaObject::Connection m_redoAvailable;
};
