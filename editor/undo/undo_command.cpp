/*
 * Holds what undoable edits share: the weak link to the courseware, the rule for restoring
 * modified flags, and the variables that pasted content brings along. The first
 * addRelatedVariables() merges the variables and remembers the outcome; genVariableMap(),
 * removeAddedVariables() and later adds work from that memory, so ids stay the same across undo
 * and redo.
 */
#include "editor/undo/undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "model/variables/variable_manager.h"

namespace undo_cmds {

namespace {

bool sameVariables(const QList<ztc::Variable>& a, const QList<ztc::Variable>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const ztc::Variable& x = a.at(i);
        const ztc::Variable& y = b.at(i);
        if (x.id != y.id || x.type != y.type || x.name != y.name || x.value != y.value || x.persistent != y.persistent)
            return false;
    }
    return true;
}

bool isAdded(const ztc::Variable& entry)
{
    // Merged variables are stored with an id only, so an empty name tells them from added ones.
    return !entry.name.empty();
}

} // namespace

UndoCommand::UndoCommand(Courseware& courseware, QUndoCommand* parent)
    : QUndoCommand(parent)
    , m_courseware(&courseware)
{}

UndoCommand::UndoCommand(Courseware& courseware, ResolveConflictMethod method, QUndoCommand* parent)
    : QUndoCommand(parent)
    , m_courseware(&courseware)
    , m_method(method)
{}

UndoCommand::~UndoCommand() = default;

Courseware* UndoCommand::courseware() const
{
    return m_courseware.data();
}

UndoCommand::RecordedFlag UndoCommand::recordFlag(bool modified) const
{
    const Courseware* target = courseware();
    return {modified, target ? target->flagEpoch() : 0};
}

bool UndoCommand::flagToRestore(const RecordedFlag& flag) const
{
    const Courseware* target = courseware();
    // A flag recorded as false at epoch 3 comes back as false only while the epoch is still 3; at
    // epoch 4 the page counts as modified.
    return flag.modified || !target || target->flagEpoch() != flag.epoch;
}

void UndoCommand::addRelatedVariables(const QList<ztc::Variable>& variables)
{
    Courseware* target = courseware();
    if (!target)
        return;
    // A redo passes in m_relatedVariables itself, which compares equal and is left alone.
    if (!sameVariables(variables, m_relatedVariables))
        m_relatedVariables = variables;

    // An empty map marks the first call. A list without variables leaves it empty, so the merge
    // then runs again and has nothing to do.
    if (m_variableMap.isEmpty()) {
        m_nameMap.clear();
        m_variableMap = courseware_util::mergeVariables(*target, variables, m_method);
        QHash<int, int> pastedIds;
        for (const ztc::Variable& pasted : variables) {
            const ztc::Variable entry = m_variableMap.value(pasted.id);
            if (isAdded(entry)) {
                m_nameMap.insert(fromLatin1(pasted.name), fromLatin1(entry.name));
                // Maps back from the new id to the pasted one, so that the walk over the table
                // below can record pasted ids.
                pastedIds.insert(entry.id, pasted.id);
            }
        }
        // The merge adds clashing variables first; a redo adds them again in the same order, the table's.
        m_addedOrder.clear();
        // The hash has no useful order, so the table supplies it. If pasted 6 clashes and 5 does
        // not, 6 joins first and the recorded order is 6, 5.
        for (const ztc::Variable* variable : *target->variableManager()) {
            if (pastedIds.contains(variable->id))
                m_addedOrder.append(pastedIds.value(variable->id));
        }
        return;
    }

    ztc::VariableManager& manager = *target->variableManager();
    for (int pastedId : qAsConst(m_addedOrder)) {
        // Refused when its id or name was taken meanwhile; the command goes on without it.
        manager.Add(m_variableMap.value(pastedId));
    }
}

QHash<int, int> UndoCommand::genVariableMap() const
{
    QHash<int, int> ids;
    // Covers merged and added variables alike: 5 merged into an existing 2 gives 5 to 2.
    for (auto entry = m_variableMap.constBegin(); entry != m_variableMap.constEnd(); ++entry)
        ids.insert(entry.key(), entry->id);
    return ids;
}

void UndoCommand::removeAddedVariables()
{
    Courseware* target = courseware();
    if (!target)
        return;
    ztc::VariableManager& manager = *target->variableManager();
    // The map itself is kept, for the next redo adds the same entries from it.
    for (const ztc::Variable& entry : qAsConst(m_variableMap)) {
        if (isAdded(entry))
            manager.Remove(entry.id);
    }
}

} // namespace undo_cmds
