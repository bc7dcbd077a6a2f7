/*
 * Checks the ready-made triggers for submitting, resetting and redoing an exercise. Each test
 * builds a bare exercise with a fixed id, calls a template function and reads the returned
 * trigger: its event, the source of that event, and its cases. Submit templates share one helper,
 * because a question and a whole exercise differ just in names and in the left operand of the
 * guard. No page or courseware is needed, as the templates work from the exercise alone.
 */
#include "editor/document/triggers/trigger_templates.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/triggers/trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The two ids differ so that a template that mixes up exercise and question fails the comparison.
constexpr int kExercise = 70;
constexpr int kQuestion = 71;

// Holds what varies between the left operands of the two submit templates; the exercise id and the
// property "result" are the same in both.
struct GuardShape
{
    ztc::OperandType left;
    // The question id for a question's result, or -1 where the operand concerns the whole
    // exercise.
    int extra;
};

/// The two cases of a submit template: their names and one comparison each, result == true, then == false.
void expectSubmitCases(const ztc::Trigger& trigger, const std::string& correct, const std::string& error,
                       GuardShape shape)
{
    // Fatal on a mismatch, since the loop goes on to dereference both cases.
    ASSERT_EQ(trigger.GetCaseCount(), 2);
    const char* expected[] = {"true", "false"};
    for (int i = 0; i < 2; ++i) {
        // Adds the index to a failure message, so that it tells whether the correct or the error
        // case broke.
        SCOPED_TRACE(i);
        const ztc::TriggerCase& triggerCase = *trigger.GetCaseAt(i);
        EXPECT_EQ(triggerCase.GetName(), i == 0 ? correct : error);
        EXPECT_EQ(triggerCase.GetActionCount(), 0);
        ASSERT_NE(triggerCase.GetExpressionCondition(), nullptr);
        const ztc::CompositeExpression& guard = triggerCase.GetExpressionCondition()->expression;
        EXPECT_EQ(guard.GetOperator(), ztc::Expression::Operator::And);
        // A single comparison under And has the same outcome as that comparison alone, and it is
        // fetched by index 0 next.
        ASSERT_EQ(guard.GetSubCount(), 1);
        const ztc::Expression& comparison = *guard.GetSubAt(0);
        // For question 71 of exercise 70 this is QuestionResult, 70, "result", 71; for the whole
        // exercise it is ExerciseResult, 70, "result", -1.
        EXPECT_EQ(comparison.lvalue, ztc::Operand(shape.left, kExercise, "result", shape.extra));
        EXPECT_EQ(comparison.op, ztc::Expression::Operator::Equal);
        EXPECT_EQ(comparison.rvalue, ztc::Operand(ztc::OperandType::Expression, 0, expected[i], -1));
    }
}

TEST(TriggerTemplatesTest, SubmitTemplatesCompareTheResultWithTrueAndFalse)
{
    const ztc::DragDropExercise exercise(kExercise);

    const auto question = trigger_util::createQuestionSubmitTrigger(exercise, kQuestion);
    ASSERT_NE(question->GetEventCondition(), nullptr);
    EXPECT_EQ(question->GetConditionType(), ztc::ConditionType::Submit);
    // The event comes from the question, while the guard's operand names the exercise and carries
    // the question as its extra value.
    EXPECT_EQ(question->GetEventCondition()->sourceId, kQuestion);
    expectSubmitCases(*question, "CorrectAnswer", "ErrorAnswer", {ztc::OperandType::QuestionResult, kQuestion});

    const auto whole = trigger_util::createExerciseSubmitTrigger(exercise);
    EXPECT_EQ(whole->GetConditionType(), ztc::ConditionType::Submit);
    EXPECT_EQ(whole->GetEventCondition()->sourceId, kExercise);
    expectSubmitCases(*whole, "CorrectCase", "ErrorCase", {ztc::OperandType::ExerciseResult, -1});
}

TEST(TriggerTemplatesTest, ResetAndRedoHaveOneUnguardedCase)
{
    const ztc::DragDropExercise exercise(kExercise);
    struct Case
    {
        // Lets both template functions run through the same loop, as they share one signature.
        std::function<std::unique_ptr<ztc::Trigger>(const ztc::DragDropExercise&)> make;
        ztc::ConditionType event;
        std::string name;
    };
    const Case cases[] = {
        {trigger_util::createExerciseResetTrigger, ztc::ConditionType::Reset, "ResetCase"},
        {trigger_util::createExerciseRedoTrigger, ztc::ConditionType::Redo, "RedoCase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto trigger = c.make(exercise);
        EXPECT_EQ(trigger->GetConditionType(), c.event);
        EXPECT_EQ(trigger->GetEventCondition()->sourceId, kExercise);
        ASSERT_EQ(trigger->GetCaseCount(), 1);
        const ztc::TriggerCase* only = trigger->GetCaseAt(0);
        EXPECT_EQ(only->GetName(), c.name);
        // With no guard the pointer is null, unlike the submit cases, so code that reads the
        // expression must check it first.
        EXPECT_EQ(only->GetExpressionCondition(), nullptr);
        // The case lacks its action until the author adds one.
        EXPECT_FALSE(trigger_util::isValidCase(nullptr, only));
    }
}

TEST(TriggerTemplatesTest, EachCallMakesATriggerOfItsOwn)
{
    const ztc::DragDropExercise exercise(kExercise);
    const auto first = trigger_util::createQuestionSubmitTrigger(exercise, kQuestion);
    const auto second = trigger_util::createQuestionSubmitTrigger(exercise, kQuestion);
    // Ids have to be distinct because a trigger is looked up by its id.
    EXPECT_NE(first->GetId(), second->GetId());
    ASSERT_EQ(first->GetCaseCount(), second->GetCaseCount());
    for (int i = 0; i < first->GetCaseCount(); ++i) {
        EXPECT_EQ(first->GetCaseAt(i)->GetName(), second->GetCaseAt(i)->GetName());
        // The pointers are dereferenced so that the comparisons are matched by content and not by
        // address.
        EXPECT_EQ(*first->GetCaseAt(i)->GetExpressionCondition()->expression.GetSubAt(0),
                  *second->GetCaseAt(i)->GetExpressionCondition()->expression.GetSubAt(0));
    }
}

} // namespace
