#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

/// Where the undo and redo keys of a one-line field go. While text typed into the field waits to be committed, they
/// step through that text; once the owner has committed it (Return, leaving the field), and while the field shows
/// what the program put there, they leave the field, so that the window's undo and redo reach the document's steps.
/// A child of the line that it follows; the field hands it its shortcut overrides and key presses.
class TypingUndo : public QObject
{
    Q_OBJECT

public:
    explicit TypingUndo(QLineEdit& line);

    /// That of the field that has the keys, or null.
    static TypingUndo* ofFocusedField();

    /// The editor's redo keys: the platform's, and Ctrl+Y, which editors on every desktop take for redo.
    static QList<QKeySequence> redoKeys();
    /// Whether the key is one of the editor's undo or redo keys.
    static bool isUndoKey(const QKeyEvent& key);

    /// Marks a menu or a button that acts on the typing of the field that has the keys, or had them just before the
    /// click, and gives them back: Edit, and the tool bar's Undo and Redo.
    static void markActingOnTyping(QWidget& widget);
    /// Whether the focus loss ends the typing of the field, or the editor on the canvas, that loses the focus: it does
    /// unless the focus goes to a marked menu, which takes the keys while it is open, to a marked button, which takes
    /// them for its click, or out of the program's windows. The typing goes on after these, and the entries of the
    /// menu and the button act on it as its keys do; a dialog of the program that takes the keys ends it.
    static bool focusOutEndsTyping(const QFocusEvent& event);

    /// What the owner calls when the field's text is committed.
    void commit() { m_typed = false; }

    /// For the field's event(): takes a shortcut override of an undo or redo key, keeping the key in the field while
    /// typed text waits or an undone typing can be redone, and leaving it to the window otherwise, which also ends
    /// the typing. False for any other event.
    bool handleOverride(QEvent& event);
    /// For the field's keyPressEvent(): redoes typed text on a redo key that the line itself does not know. False when
    /// the key is left to the line.
    bool handleKey(const QKeyEvent& key) const;

    /// Whether the undo key, and the redo keys, stay in the field now rather than reaching the window.
    bool keepsUndo() const;
    bool keepsRedo() const;
    QLineEdit& line() const { return m_line; }

private:
    bool keeps(const QKeyEvent& key) const;

    QLineEdit& m_line;
    // Whether the user has typed since the last commit; the line's own flags tell what of that typing stands.
    bool m_typed = false;
};
