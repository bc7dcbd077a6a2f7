#pragma once

#include <QLineEdit>

class TypingUndo;

/// The editor's one-line edit. It reports focus changes, and reports the end of editing at every focus loss that ends
/// typing (`TypingUndo::focusOutEndsTyping`), also for text that a validator refuses: listeners commit the current
/// text then and must tolerate repeats. Its undo and redo keys step through text typed since that end; otherwise they
/// undo and redo the document's steps.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

    /// Shows `text` whole, however long, and bounds what is typed at `bound` characters: typing and pasting never make
    /// the text longer than that, or than it already is where a stored text is longer. A paste is cut to the room
    /// left, as by a maximum length, which alone would cut `text` itself. Takes the place of a validator.
    void setTextWithTypedBound(const QString& text, int bound);
    /// Where its undo and redo keys go.
    const TypingUndo& typingUndo() const { return *m_typing; }

signals:
    void focusedIn();
    void focusedOut();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class TypedBound;

    TypingUndo* m_typing = nullptr;
    TypedBound* m_typedBound = nullptr;
};
