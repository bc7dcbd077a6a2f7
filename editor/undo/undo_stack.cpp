/*
 * Routes commands to the installed undo stack, or runs them once when there is none. A command can
 * also be put on offer: a receiver claims it with take(), and settle() pushes it if nobody did.
 */
#include "editor/undo/undo_stack.h"

#include <QHash>
#include <QUndoCommand>

namespace undo_stack {
namespace {

QPointer<QUndoStack>& installed()
{
    // A QPointer turns null when its stack is destroyed, so current() can't return a dangling one.
    static QPointer<QUndoStack> stack;
    return stack;
}

/// The commands on offer, each with whether a receiver has taken it.
QHash<QUndoCommand*, bool>& onOffer()
{
    static QHash<QUndoCommand*, bool> commands;
    return commands;
}

} // namespace

QUndoStack* current()
{
    return installed().data();
}

void install(QUndoStack* stack)
{
    installed() = stack;
}

void push(QUndoCommand* command)
{
    std::unique_ptr<QUndoCommand> owned(command);
    if (!owned)
        return;
    if (QUndoStack* stack = current()) {
        stack->push(owned.release());
        return;
    }
    // Without a stack the edit still happens, but the command is deleted afterwards and can't be
    // undone.
    owned->redo();
}

void clear()
{
    if (QUndoStack* stack = current())
        stack->clear();
}

namespace detail {

bool offer(QUndoCommand* command)
{
    if (onOffer().contains(command))
        return false;
    onOffer().insert(command, false);
    return true;
}

void settle(QUndoCommand* command)
{
    // Removes the entry in either case; a taken command belongs to its receiver and is not
    // touched.
    if (!onOffer().take(command))
        push(command);
}

} // namespace detail

std::unique_ptr<QUndoCommand> take(QUndoCommand* command)
{
    const auto offered = onOffer().find(command);
    if (offered != onOffer().end()) {
        // A second taker gets null, so ownership is handed out once per offer.
        if (offered.value())
            return nullptr;
        offered.value() = true;
    }
    return std::unique_ptr<QUndoCommand>(command);
}

void pushYielded(QUndoCommand* command)
{
    push(take(command).release());
}

void pushYieldedTo(QUndoStack& stack, QUndoCommand* command)
{
    if (std::unique_ptr<QUndoCommand> owned = take(command))
        stack.push(owned.release());
}

Scoped::Scoped()
    : m_previous(current())
{
    m_stack.setUndoLimit(kUndoLimit);
    install(&m_stack);
}

Scoped::~Scoped()
{
    // Null if the previous stack is gone by now.
    install(m_previous.data());
}

} // namespace undo_stack
