#include "editor/mainview/session/clean_point.h"

#include "editor/document/courseware/courseware.h"
#include "editor/undo/undo_stack.h"

#include <algorithm>
#include <utility>

CleanPoint::CleanPoint(Courseware& courseware, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
{
    connect(&courseware, &Courseware::modifiedChanged, this, &CleanPoint::onModifiedChanged);
}

void CleanPoint::set()
{
    watch(undo_stack::current());
    if (m_stack)
        m_stack->setClean();
    m_epoch = m_courseware.flagEpoch();
    m_saveCount = m_courseware.saveCount();
    m_unsavedThere = m_courseware.isModified();
    m_touched = false;
}

void CleanPoint::watch(QUndoStack* stack)
{
    if (stack == m_stack)
        return;
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stack;
    m_commands.clear();
    m_unchanging.clear();
    m_index = 0;
    if (!stack)
        return;
    for (int index = 0; index < stack->count(); ++index)
        m_commands.append(stack->command(index));
    m_index = stack->index();
    connect(stack, &QUndoStack::indexChanged, this, &CleanPoint::onIndexChanged);
    connect(stack, &QUndoStack::cleanChanged, this, &CleanPoint::onCleanChanged);
}

void CleanPoint::onModifiedChanged()
{
    m_touched = true;
    // Only a save that the user asked for clears the flags once it has begun; an automatic one leaves them.
    if (m_stack && m_courseware.saveCount() != m_saveCount && !m_courseware.isModified())
        set();
}

void CleanPoint::onIndexChanged(int index)
{
    if (!m_stack)
        return;
    takeSteps(index, std::exchange(m_touched, false));
    // The stack tells of a step onto its clean index itself. Where steps that change nothing lead from there, the
    // clean index follows, so that the stack keeps it through the steps that it drops or replaces.
    const int clean = m_stack->cleanIndex();
    if (clean >= 0 && clean != index && changesNothingBetween(clean, index))
        m_stack->setClean();
}

void CleanPoint::onCleanChanged(bool clean)
{
    // A cleared stack is clean too; whoever cleared it sets the point again.
    if (!clean || !m_stack || m_stack->count() == 0 || m_unsavedThere)
        return;
    if (m_courseware.flagEpoch() != m_epoch || !m_courseware.isModified())
        return;
    m_courseware.setModified(false);
    // That touched no step.
    m_touched = false;
}

void CleanPoint::takeSteps(int index, bool touched)
{
    // A command is known by its address. The stack deletes commands only inside the calls that then tell of the new
    // index, and a command is made before it is pushed, so an address seen again after such a call is a new command.
    const QSet<const QUndoCommand*> before(m_commands.cbegin(), m_commands.cend());
    QVector<const QUndoCommand*> commands;
    commands.reserve(m_stack->count());
    QSet<const QUndoCommand*> unchanging;
    for (int position = 0; position < m_stack->count(); ++position) {
        const QUndoCommand* command = m_stack->command(position);
        commands.append(command);
        // A pushed command records what changed since the last step, also what its edit did before the push.
        const bool pushed = !before.contains(command);
        if (pushed ? !touched : m_unchanging.contains(command))
            unchanging.insert(command);
    }
    if (touched && commands == m_commands) {
        // Undone or redone; at the same index, merged into the command below it.
        const int from = std::min(m_index, index);
        const int to = std::max(m_index, index);
        for (int position = from; position < to; ++position)
            unchanging.remove(commands.at(position));
        if (from == to && index > 0)
            unchanging.remove(commands.at(index - 1));
    }
    m_commands = std::move(commands);
    m_unchanging = std::move(unchanging);
    m_index = index;
}

bool CleanPoint::changesNothingBetween(int from, int to) const
{
    for (int position = std::min(from, to); position < std::max(from, to); ++position) {
        if (!m_unchanging.contains(m_stack->command(position)))
            return false;
    }
    return true;
}
