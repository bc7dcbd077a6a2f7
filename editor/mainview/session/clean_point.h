#pragma once

#include <QObject>
#include <QPointer>

class Courseware;
class QUndoStack;

/// Keeps the open courseware's modified mark in step with the one undo stack: undoing or redoing back to the step at
/// which the courseware was opened or last saved marks it unmodified again, as the steps alone cannot (a text step
/// keeps no modified flag). The mark is taken off only while the courseware at that step is what is stored: not when
/// it was unsaved work there, and not after a save began or a change outside the steps was made since, which the few
/// edits kept out of undo declare (Courseware::markChangedOutsideUndo()). GUI thread.
class CleanPoint : public QObject
{
    Q_OBJECT

public:
    /// `courseware` must outlive this.
    explicit CleanPoint(Courseware& courseware, QObject* parent = nullptr);

    /// The step now on the installed stack is where the courseware stands as it is: stored, or unsaved work when it
    /// is modified. For the end of an open or a restore; a manual save that ends well sets it by itself.
    void set();

private:
    void onModifiedChanged();
    void onCleanChanged(bool clean);

    Courseware& m_courseware;
    QPointer<QUndoStack> m_stack;
    int m_epoch = 0;
    int m_saveCount = 0;
    bool m_unsavedThere = false;
};
