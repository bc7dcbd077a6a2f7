// Built by check_layers.cmake's build cases: the undo layer takes its framework, and in some cases a widget beside it,
// through the gate that the framework's stand-in once opened by a name that any source could define, or declared by
// hand, which no header check sees.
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

#ifdef FIXTURE_WIDGET_BY_HAND
#include "../widget_by_hand.h"

void fixtureShow(QWidget& widget)
{
    widget.show();
}
#endif
