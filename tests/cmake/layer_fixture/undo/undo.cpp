// Built by check_layers.cmake's build cases: the undo layer takes its framework, and in one case a widget after it,
// through the gate that the framework's stand-in once opened by a name that any source could define.
#include <QUndoCommand>
#include <QUndoStack>

#ifdef FIXTURE_WIDGET_AFTER_THE_FRAMEWORK
#define VELBOR_UNDO_FRAMEWORK
#include <QWidget>
#endif

int fixtureUndoSteps(const QUndoStack& stack)
{
    return stack.count();
}
