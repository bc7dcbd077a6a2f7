#pragma once

#include "model/object.h"
#include "model/variables/expression.h"

#include <QList>
#include <QSet>
#include <QString>

class Page;

namespace ztc {
class CompositeExpression;
struct DragDropExercise;
struct Operand;
class Trigger;
struct TriggerAction;
class TriggerCase;
struct VariableChangedCondition;
} // namespace ztc

/// What the trigger views show of conditions, actions and guards, in the translation context "Trigger", and the
/// kinds that belong to pages and layers. Missing targets leave their part of a text empty, unless a caller asks
/// for them by name; nothing is changed.
namespace trigger_util {

/// How a text names an element, variable or layer that is gone: not at all, or as "Deleted element" and the like,
/// as the trigger rows and cards do.
enum class Missing { Empty, Named };

// Kinds. The numbers are those of ztc::ConditionType and ztc::ActionType, which documents store.

/// Empty for kinds that the views do not offer.
QString getTriggerTypeStr(int conditionType);
QString getActionTypeStr(int actionType);
bool isMediaAction(int actionType);
bool isMainMediaAction(int actionType);
bool isTimeCondition(int conditionType);
/// The events of the page itself: its time line, entering, leaving, and variable changes.
bool isPageCondition(int conditionType);
bool isLayerCondition(int conditionType);
/// Whether an object of that kind can fire all of the conditions, as when pasting triggers onto it.
bool areSupportedConditions(int objectType, const QList<int>& conditionTypes);
/// The page's model for a page condition, the model layer with `sourceId` for a layer condition, otherwise the
/// model element with that id; null when it is missing.
ztc::Object* conditionTarget(Page* page, int conditionType, int sourceId);

// Actions

/// What the action works on: a URL, a story, a page, an element, a sound, a panel or a layer.
QString actionTitle(const Page& page, const ztc::TriggerAction& action);
/// The line that the action rows show.
QString actionText(const Page* page, const ztc::TriggerAction* action, Missing missing = Missing::Empty);
QString setDynamicTitle(const QString& target, const QString& panel);

// Guards

/// The translated name of a known operand property, otherwise empty.
QString getPropertyName(const QString& property);
QString getOperatorDescription(ztc::Expression::Operator op);
/// The question operands of `exercise`, or without one of the exercise of the page's current layer.
QString getOperandDescription(const Page& page, const ztc::Operand& operand, const ztc::DragDropExercise* exercise,
                              Missing missing = Missing::Empty);
QString getExprDescription(const Page& page, const ztc::Expression& expression, const ztc::DragDropExercise* exercise,
                           Missing missing = Missing::Empty);
QString getCompositeExprDescription(const Page& page, const ztc::CompositeExpression& guard,
                                    const ztc::DragDropExercise* exercise, Missing missing = Missing::Empty);
/// "( if ... )", or "( else if ... )" with `elseCase`; empty without a guard that has a text.
QString getCaseExprDescription(const Page& page, const ztc::TriggerCase& triggerCase, bool elseCase,
                               const ztc::DragDropExercise* exercise, Missing missing = Missing::Empty);
/// The name of the first variable that the condition observes.
QString getVariableName(const Page& page, const ztc::VariableChangedCondition* condition);

// Case names

/// The first of "case1", "case2" ... that is not taken.
QString genCaseName(const QSet<QString>& names);
QString genCaseName(const ztc::Trigger& trigger);
/// What the list calls a case without a name: "case" and its position counted from 1.
QString defaultCaseName(const ztc::Trigger& trigger, const ztc::TriggerCase& triggerCase);
/// A name for a case without one at `position` (from 0): its default name, or the first free one when that is taken.
QString nameForNamelessCase(const QSet<QString>& names, int position);
/// Names each case of the trigger that has no name, as the commands that make cases do.
void nameNamelessCases(ztc::Trigger& trigger);

} // namespace trigger_util
