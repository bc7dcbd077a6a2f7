#pragma once

#include "editor/document/courseware/courseware_util.h"
#include "model/variables/variable.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class Courseware;

namespace undo_cmds {

/// The base of the editor's undoable edits. A command holds its courseware weakly and finds its targets again by id
/// on every step; once the courseware is gone every step does nothing. It also brings the variables of pasted content
/// into the courseware, and takes out again what it added.
class UndoCommand : public QUndoCommand
{
public:
    explicit UndoCommand(Courseware& courseware, QUndoCommand* parent = nullptr);
    UndoCommand(Courseware& courseware, ResolveConflictMethod method, QUndoCommand* parent = nullptr);
    ~UndoCommand() override;

    /// Null once the courseware was destroyed; every step asks first.
    Courseware* courseware() const;
    ResolveConflictMethod conflictMethod() const { return m_method; }

    /// Adds the pasted variables that the courseware needs. The first call decides, by the conflict method, which are
    /// merged and which are added, and under which names; later calls add the same variables with the same ids.
    void addRelatedVariables(const QList<ztc::Variable>& variables);
    /// Pasted variable id to the id of the variable that stands for it here. Empty before addRelatedVariables().
    QHash<int, int> genVariableMap() const;
    /// Takes out the variables that addRelatedVariables() added; merged ones stay.
    void removeAddedVariables();

    /// A modified flag as a command records it, with the courseware's flag epoch at that moment.
    struct RecordedFlag
    {
        bool modified = false;
        int epoch = 0;
    };
    RecordedFlag recordFlag(bool modified) const;
    /// The flag that undo puts back: the recorded one while no save has taken the content and no change outside undo
    /// was made since it was recorded; otherwise true, as after redo, for the document no longer matches what was
    /// saved.
    bool flagToRestore(const RecordedFlag& flag) const;
    /// Sets that flag on a page, story or courseware.
    template <typename Target>
    void restoreModified(Target& target, const RecordedFlag& flag) const
    {
        target.setModified(flagToRestore(flag));
    }

    const QList<ztc::Variable>& relatedVariables() const { return m_relatedVariables; }
    /// Pasted name to the name here, for each pasted variable that was added.
    const QHash<QString, QString>& variableNameMap() const { return m_nameMap; }

private:
    QPointer<Courseware> m_courseware;
    QList<ztc::Variable> m_relatedVariables;
    // The entry of a merged variable has only an id; that of an added one is the whole variable as added.
    QHash<int, ztc::Variable> m_variableMap;
    QHash<QString, QString> m_nameMap;
    // The pasted ids of the added variables, in the order in which they joined the courseware.
    QList<int> m_addedOrder;
    ResolveConflictMethod m_method = ResolveConflictMethod::NoConflict;
};

} // namespace undo_cmds
