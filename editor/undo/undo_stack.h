#pragma once

#include <QPointer>
#include <QUndoStack>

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
