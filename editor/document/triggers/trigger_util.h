#pragma once

#include "editor/document/id.h"
#include "model/object.h"
#include "model/triggers/trigger_action.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <QList>

class Courseware;
class DynamicPanelElement;
class Element;
class ElementManager;
class Layer;
class Page;

namespace ztc {
class CompositeExpression;
struct Expression;
struct Operand;
class Trigger;
struct TriggerAction;
class TriggerCase;
struct TriggerCondition;
class TriggerList;
} // namespace ztc

using IdMap = QHash<int, int>;
using NameMap = QHash<QString, QString>;

/// The editor's rules about triggers: how often they play effects, and what they name.
namespace trigger_util {

// Whether the parts of a trigger are complete. A null page or case, and a courseware without a current story, make
// actions invalid.

bool isValidAction(const Page* page, const ztc::TriggerAction& action);
bool isValidOperands(const Page* page, const ztc::Operand& left, const ztc::Operand& right);
bool isValidExprDescription(const Page* page, const ztc::Expression& expression);
bool isValidOperandDescription(const Page* page, const ztc::Operand& operand);
/// Whether the case has an action.
bool isValidCase(const Page* page, const ztc::TriggerCase* triggerCase);
/// Whether every comparison of the guard is complete; true without a guard.
bool isValidCaseExpr(const Page* page, const ztc::TriggerCase* triggerCase);

/// An empty action of the kind, for a paste to fill; the caller owns it. Null for kind 18 and unknown kinds.
ztc::TriggerAction* createNewTriggerAction(int kind);
bool usedAction(const ztc::Trigger* trigger, ztc::ActionType kind);

// Finding triggers and their targets

/// The manager that holds the element of a panel action: on a story page any layer's, on a panel page also the
/// story page's panel. The layer's own when none does.
const ElementManager* getElementManager(const Layer* layer, Id elementId);
/// The elements that may fire a trigger: top-level ones and members of groups, but no dynamic panel.
QList<const Element*> elementsForTriggerSource(const ElementManager* manager);
/// Searches the page's triggers on the base layer first, then the layer's, then its elements'.
ztc::TriggerCase* triggerCase(Layer* layer, Id triggerId, int caseIndex);
/// The trigger's index within its list, or -1.
int triggerIndexById(Layer* layer, Id triggerId);
/// The page, a layer or an element of the page, or null.
ztc::Object* targetObject(Page* page, ztc::Object::ObjectType type, Id id);
/// Every condition may be offered.
bool canCreateTrigger(const Element* element, Id triggerId, int conditionKind);

// The durations that sound and effect actions carry, for the player to time the actions of a group. Each sound file
// is probed once per call.

void updateActionData(Courseware& courseware);
void updateActionData(Page& page);
void updateActionData(Layer& layer);
void updateActionData(Layer& layer, ztc::Trigger& trigger);
void updateActionData(Layer& layer, ztc::TriggerCase& triggerCase);

/// The execute-effect actions of the trigger that play the effect.
int effectUsedTimes(const ztc::Trigger* trigger, Id effectId);
int statEffectUsedTimes(const ztc::TriggerList& triggers, Id effectId);
/// Over the page's triggers, its layers', their elements' with group members, and their exercises'.
int statEffectUsedTimes(const Page& page, Id effectId);
/// The same for every effect at once, by effect id.
QHash<Id, int> statEffectsUsedTimes(const Page& page);

/// What became of a panel of a dynamic panel.
enum class DynamicActionState { Removed = 0, Renamed = 1 };

/// Points the actions that show a renamed panel at its new name, or empties the names of panels that are gone, in
/// every trigger of the page and of the element's panel pages; then the page's trigger manager announces it.
void updateChangeDynamicStateAction(Page* page, DynamicPanelElement* panel, DynamicActionState state,
                                    const QString& oldName, const QString& newName);

// What pasted triggers name. An id that a map lacks, or maps to 0, stays; so does a name without a new one.
// Variable names are read and renamed in script operands only, never in text literals.

/// Adds the ids of the variables that the guard, action, case or trigger uses.
void relatedVariables(const Courseware& courseware, const ztc::CompositeExpression& guard, QSet<int>& ids);
void relatedVariables(const Courseware& courseware, const ztc::TriggerAction& action, QSet<int>& ids);
void relatedVariables(const Courseware& courseware, const ztc::TriggerCase& triggerCase, QSet<int>& ids);
void relatedVariables(const Courseware& courseware, const ztc::Trigger& trigger, QSet<int>& ids);

void mapNewVariableId(ztc::TriggerCondition* condition, const IdMap& ids, const NameMap& names);
void mapNewVariableId(ztc::CompositeExpression& guard, const IdMap& ids, const NameMap& names);
void mapNewVariableId(ztc::TriggerAction& action, const IdMap& ids, const NameMap& names);
void mapNewVariableId(ztc::TriggerCase& triggerCase, const IdMap& ids, const NameMap& names);
void mapNewVariableId(ztc::Trigger& trigger, const IdMap& ids, const NameMap& names);

/// Element ids of conditions, element operands of both kinds and the actions on elements.
void mapNewElementId(ztc::TriggerCondition* condition, const IdMap& ids);
void mapNewElementId(ztc::CompositeExpression& guard, const IdMap& ids);
void mapNewElementId(ztc::TriggerAction& action, const IdMap& ids);
void mapNewElementId(ztc::TriggerCase& triggerCase, const IdMap& ids);
void mapNewElementId(ztc::Trigger& trigger, const IdMap& ids);

void mapNewStateId(ztc::TriggerAction& action, const IdMap& ids);
void mapNewStateId(ztc::TriggerCase& triggerCase, const IdMap& ids);
void mapNewStateId(ztc::Trigger& trigger, const IdMap& ids);

void mapNewEffectId(ztc::TriggerAction& action, const IdMap& ids);
void mapNewEffectId(ztc::Trigger& trigger, const IdMap& ids);

/// Layer actions, layer operands and the conditions on a layer's showing and hiding.
void mapNewLayerId(ztc::TriggerAction& action, const IdMap& ids);
void mapNewLayerId(ztc::TriggerCase& triggerCase, const IdMap& ids);
void mapNewLayerId(ztc::Trigger& trigger, const IdMap& ids);

} // namespace trigger_util
