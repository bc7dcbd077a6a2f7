#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

class Courseware;
class QUndoCommand;
class QUndoStack;

/// Keeps the open courseware's modified mark in step with the one undo stack: undoing or redoing back to the step at
/// which the courseware was opened or last saved marks it unmodified again, as the steps alone cannot (a text step
/// keeps no modified flag). The mark is taken off only while the courseware at that step is what is stored: not when
/// it was unsaved work there, and not after a save began or a change outside the steps was made since, which the few
/// edits kept out of undo declare (Courseware::markChangedOutsideUndo()).
///
/// A step that touched no modified flag, as going to a page, changed no document: the stored step is wherever only
/// such steps lead from it, and moves with them. GUI thread.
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
    void watch(QUndoStack* stack);
    void onModifiedChanged();
    void onIndexChanged(int index);
    void onCleanChanged(bool clean);
    /// Notes which of the stack's commands are new and which ran since the last step, and whether they touched a flag.
    void takeSteps(int index, bool touched);
    bool changesNothingBetween(int from, int to) const;

    Courseware& m_courseware;
    QPointer<QUndoStack> m_stack;
    int m_epoch = 0;
    int m_saveCount = 0;
    bool m_unsavedThere = false;
    /// The stack's commands as the last step left them, and the index then.
    QVector<const QUndoCommand*> m_commands;
    int m_index = 0;
    /// The commands whose steps touched no modified flag. A command not seen pushed counts as a change.
    QSet<const QUndoCommand*> m_unchanging;
    /// A flag was touched since the last step: by the step now running, or by the edit that it records.
    bool m_touched = false;
};
