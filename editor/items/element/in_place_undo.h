#pragma once

#include <QObject>
#include <QString>

/// The undo and redo of an editor that an element item opens on the canvas for typing and that keeps steps of its own
/// until the typing is stored (a table's cell, an input box). While its undo and redo keys stay in it, the Edit menu
/// and the tool bar offer what those keys would do, and do it through here. GUI thread.
class InPlaceUndo : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether the undo key, and the redo keys, stay in the editor now rather than reaching the document's steps.
    virtual bool keepsUndo() const = 0;
    virtual bool keepsRedo() const = 0;
    /// Whether the editor has typing to take back, or typing taken back to do again.
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    /// The step that the typing becomes once it is stored, as the stack names it.
    virtual QString stepName() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

signals:
    /// What the functions above answer may have changed: an editor opened or closed, or typing in it.
    void changed();
};
