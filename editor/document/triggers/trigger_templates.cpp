/*
 * Builds ready-made triggers for a drag-and-drop exercise. The two submit functions make an
 * operand for the result concerned and pass it to submitTrigger(), which adds a case for each
 * outcome; reset and redo go through oneCaseTrigger(). The caller owns the returned trigger, which
 * is not yet attached to an object.
 */
#include "editor/document/triggers/trigger_templates.h"

#include "model/elements/drag_drop_exercise.h"
#include "model/triggers/trigger.h"

#include <QCoreApplication>

namespace trigger_util {

namespace {

constexpr char kContext[] = "Trigger";
constexpr char kResult[] = "result";

// Translates at the time of the call, so the stored name keeps the language of that moment. The
// callers mark the literals with QT_TRANSLATE_NOOP, because the translation tools cannot see text
// behind a variable.
std::string caseName(const char* source)
{
    return QCoreApplication::translate(kContext, source).toStdString();
}

/// `result == true` (or false) of the exercise's or one question's result.
ztc::ExpressionCondition resultGuard(const ztc::Operand& result, bool expected)
{
    ztc::Expression comparison;
    comparison.lvalue = result;
    comparison.op = ztc::Expression::Operator::Equal;
    // The truth value is given as an expression operand with the text "true" or "false", not as a
    // Boolean operand.
    comparison.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, expected ? "true" : "false");
    ztc::ExpressionCondition guard;
    // The comparison is the guard's one member, so no joining operator comes into play.
    guard.expression.AddSub(comparison);
    return guard;
}

std::unique_ptr<ztc::Trigger> submitTrigger(int sourceId, const ztc::Operand& result, const char* correctName,
                                            const char* errorName)
{
    auto trigger = std::make_unique<ztc::Trigger>();
    trigger->SetEventCondition(ztc::SubmitCondition(sourceId));
    trigger->AddCase(caseName(correctName))->SetExpressionCondition(resultGuard(result, true));
    trigger->AddCase(caseName(errorName))->SetExpressionCondition(resultGuard(result, false));
    return trigger;
}

std::unique_ptr<ztc::Trigger> oneCaseTrigger(ztc::ConditionType event, int sourceId, const char* name)
{
    auto trigger = std::make_unique<ztc::Trigger>();
    trigger->SetEventCondition(ztc::TriggerCondition(event, sourceId));
    trigger->AddCase(caseName(name));
    return trigger;
}

} // namespace

std::unique_ptr<ztc::Trigger> createQuestionSubmitTrigger(const ztc::DragDropExercise& exercise, int questionId)
{
    // For exercise 3 and question 7 the operand holds id 3 and extra 7, while the event's source
    // is 7.
    const ztc::Operand result(ztc::OperandType::QuestionResult, exercise.id, kResult, questionId);
    return submitTrigger(questionId, result, QT_TRANSLATE_NOOP("Trigger", "CorrectAnswer"),
                         QT_TRANSLATE_NOOP("Trigger", "ErrorAnswer"));
}

std::unique_ptr<ztc::Trigger> createExerciseSubmitTrigger(const ztc::DragDropExercise& exercise)
{
    const ztc::Operand result(ztc::OperandType::ExerciseResult, exercise.id, kResult);
    return submitTrigger(exercise.id, result, QT_TRANSLATE_NOOP("Trigger", "CorrectCase"),
                         QT_TRANSLATE_NOOP("Trigger", "ErrorCase"));
}

std::unique_ptr<ztc::Trigger> createExerciseResetTrigger(const ztc::DragDropExercise& exercise)
{
    return oneCaseTrigger(ztc::ConditionType::Reset, exercise.id, QT_TRANSLATE_NOOP("Trigger", "ResetCase"));
}

std::unique_ptr<ztc::Trigger> createExerciseRedoTrigger(const ztc::DragDropExercise& exercise)
{
    return oneCaseTrigger(ztc::ConditionType::Redo, exercise.id, QT_TRANSLATE_NOOP("Trigger", "RedoCase"));
}

} // namespace trigger_util
