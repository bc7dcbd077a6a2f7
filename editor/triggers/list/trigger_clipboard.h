#pragma once

#include <QList>

class Page;
class QKeyEvent;
class QUndoCommand;
class QWidget;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// Copying and pasting the triggers, cases and actions of the trigger list through the system clipboard. A paste
/// asks about clashing variables on `parent` and answers the command that adds what the clipboard holds, for the
/// caller to yield; null when the clipboard holds no record of that kind. GUI thread only.
namespace trigger_clipboard {

/// The keys that the rows and cards of the trigger list answer.
enum class EditKey { None, Copy, Paste, Delete };
EditKey editKey(const QKeyEvent& event);

void copyTriggers(const Page& page, const QList<ztc::Trigger*>& triggers);
void copyCase(const Page& page, ztc::TriggerCase* triggerCase);
void copyAction(const Page& page, ztc::TriggerAction* action);

bool holdsTriggers();
bool holdsCases();
bool holdsActions();
/// Whether the clipboard holds triggers whose events the object can fire.
bool holdsTriggersFor(const ztc::Object& object);

/// Appends the clipboard's triggers to the object's; null also when the object cannot fire their events.
QUndoCommand* pasteTriggers(Page& page, const ztc::Object& object, QWidget* parent);
/// Inserts the clipboard's cases at `index` of the trigger.
QUndoCommand* pasteCases(Page& page, const ztc::Trigger& trigger, int index, QWidget* parent);
/// Inserts the clipboard's actions at `index` of the trigger's case.
QUndoCommand* pasteActions(Page& page, const ztc::Trigger& trigger, int caseIndex, int index, QWidget* parent);

} // namespace trigger_clipboard
