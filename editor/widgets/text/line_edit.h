#pragma once

#include <QLineEdit>

class TypingUndo;

/// The editor's one-line edit. It reports focus changes, and reports the end of editing at every focus loss, also
/// for text that a validator refuses: listeners commit the current text then and must tolerate repeats. Its undo and
/// redo keys step through text typed since that end; otherwise they undo and redo the document's steps.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

signals:
    void focusedIn();
    void focusedOut();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TypingUndo* m_typing = nullptr;
};
