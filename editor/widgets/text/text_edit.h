#pragma once

#include <QTextEdit>

/// The editor's rich text edit. Paste, undo and redo keys go to the owner as signals instead of acting on the text:
/// undo and redo when the key of a press that matched them is let go, with or without its modifiers still held. Tab
/// and Shift+Tab insert and remove two-space indents.
class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);

    /// Loads HTML without a signal of the edit, and without the vertical scroll bar moving the view.
    void setHtml2(const QString& html);
    /// Gives every character this highlight; the cursor and the selection stay.
    void setBackgroundColor(const QColor& color);
    /// The caret-sized rectangle before the character at `index`, in document coordinates; null when there is none.
    QRectF characterRect(int index) const;
    /// Whether the first block runs right to left.
    bool isRTL() const;

signals:
    void pastePressed();
    void undoPressed();
    void redoPressed();
    void editingFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// What the release of the key held now does.
    enum class HeldStep { None, Undo, Redo };

    void removeIndent();

    HeldStep m_heldStep = HeldStep::None;
    int m_heldKey = 0;
};
