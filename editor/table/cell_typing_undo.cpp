/*
 * Passes undo and redo on to the text document of the cell editor open at that moment. The editor
 * is looked up at each call and never stored, so none can be left dangling; follow() moves the
 * signal connections along whenever the table reports another editor.
 */
#include "editor/table/cell_typing_undo.h"

#include "editor/table/element_table_widget.h"
#include "editor/undo/elements/change_table_item_text_command.h"

#include <QTextDocument>
#include <QTextEdit>

CellTypingUndo::CellTypingUndo(ElementTableWidget& cells)
    : InPlaceUndo(&cells)
    , m_cells(cells)
{
    connect(&cells, &ElementTableWidget::editorChanged, this, &CellTypingUndo::follow);
}

QTextEdit* CellTypingUndo::editor() const
{
    // The current cell's widget counts only while an item is being edited; the cast gives null for
    // any widget but a text edit.
    return m_cells.editedItem() ? qobject_cast<QTextEdit*>(m_cells.indexWidget(m_cells.currentIndex())) : nullptr;
}

bool CellTypingUndo::canUndo() const
{
    const QTextEdit* open = editor();
    return open && open->document()->isUndoAvailable();
}

bool CellTypingUndo::canRedo() const
{
    const QTextEdit* open = editor();
    return open && open->document()->isRedoAvailable();
}

QString CellTypingUndo::stepName() const
{
    return undo_cmds::ChangeTableItemTextCommand::stepName();
}

void CellTypingUndo::undo()
{
    if (QTextEdit* open = editor())
        open->undo();
}

void CellTypingUndo::redo()
{
    if (QTextEdit* open = editor())
        open->redo();
}

void CellTypingUndo::follow()
{
    // The previous editor's document must no longer report here. On the first call the connections
    // are empty, which disconnect() accepts.
    disconnect(m_undoAvailable);
    disconnect(m_redoAvailable);
    if (const QTextEdit* open = editor()) {
        m_undoAvailable = connect(open->document(), &QTextDocument::undoAvailable, this, &InPlaceUndo::changed);
        m_redoAvailable = connect(open->document(), &QTextDocument::redoAvailable, this, &InPlaceUndo::changed);
    }
    // Sent even without an editor, because closing one also changes what can be undone.
    emit changed();
}
