#pragma once

#include <QPointer>
#include <QUndoStack>

#include <memory>

class QUndoCommand;

/// The editor's one undo stack, as code below the application object reaches it. The application object owns the stack
/// and installs it here; a test installs one of its own. Everything runs on the GUI thread.
namespace undo_stack {

/// How many steps the stack keeps.
constexpr int kUndoLimit = 200;

/// The installed stack, or null when none is installed (or it was destroyed).
QUndoStack* current();

/// Borrows `stack`, which replaces the one installed before; null uninstalls.
void install(QUndoStack* stack);

/// Pushes `command` onto the installed stack, which takes it. Without a stack the command is run once and deleted, so
/// an edit is never silently dropped.
void push(QUndoCommand* command);

/// Clears the installed stack, as closing or opening a courseware does.
void clear();

// Handing commands over. A view gives an edit to its host by emitting `undoCommandYielded(QUndoCommand*)`, and hosts
// relay that signal upwards. The command belongs to the receiver that take()s it, and to nobody else: a second
// receiver gets nothing, and a command that no receiver takes is pushed once the signal returns.

namespace detail {
/// Puts `command` on offer; false when it is on offer already, as it is while a relay passes it on.
bool offer(QUndoCommand* command);
/// Ends the offer: a command that nobody took is pushed.
void settle(QUndoCommand* command);
} // namespace detail

/// Emits `signal` of `sender` with `command`, which the sender no longer owns afterwards.
template <class Sender, class Owner>
void yield(Sender* sender, void (Owner::*signal)(QUndoCommand*), QUndoCommand* command)
{
    if (!command)
        return;
    const bool offered = detail::offer(command);
    (static_cast<Owner*>(sender)->*signal)(command);
    if (offered)
        detail::settle(command);
}

/// What a receiver of a yielded command owns: the command, or null when another receiver took it first. A command
/// that is not on offer, handed over by a direct call, is simply owned.
std::unique_ptr<QUndoCommand> take(QUndoCommand* command);

/// The receiver of a host that pushes what it is handed: takes the command and pushes it onto the installed stack.
void pushYielded(QUndoCommand* command);
/// The same onto a stack of the caller's.
void pushYieldedTo(QUndoStack& stack, QUndoCommand* command);

/// Installs a stack with the editor's limit for as long as it lives, and puts back the one it found: for tests and
/// for windows that run without the application object.
class Scoped
{
public:
    Scoped();
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    QUndoStack& stack() { return m_stack; }

private:
    QUndoStack m_stack;
    QPointer<QUndoStack> m_previous;
};

} // namespace undo_stack
