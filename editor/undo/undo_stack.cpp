#include "editor/undo/undo_stack.h"

#include <QUndoCommand>

#include <memory>

namespace undo_stack {
namespace {

QPointer<QUndoStack>& installed()
{
    static QPointer<QUndoStack> stack;
    return stack;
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
    owned->redo();
}

void clear()
{
    if (QUndoStack* stack = current())
        stack->clear();
}

Scoped::Scoped()
    : m_previous(current())
{
    m_stack.setUndoLimit(kUndoLimit);
    install(&m_stack);
}

Scoped::~Scoped()
{
    install(m_previous.data());
}

} // namespace undo_stack
