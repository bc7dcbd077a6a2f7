/*
 * Covers two kinds of exercises: choice questions with their list of options, and drag and drop
 * exercises with questions that link target elements to accepted inputs. Both hand out ids of
 * their own, which the cases follow through adding, copying, reordering and deleting. Settings and
 * feedback of a drag and drop exercise are pushed down to its questions, so the cases read them
 * back from there.
 */
#include "model/elements/drag_drop_exercise.h"
#include "model/elements/element_choice_exercise.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

std::string optionIds(const ElementChoiceExercise& question)
{
    std::string ids;
    for (const ChoiceOption* option : question.GetOptions())
        ids += option->GetId();
    return ids;
}

TEST(ChoiceExercise, NewOptionsTakeTheLowestFreeIdAndTheFirstOptionsType)
{
    ElementChoiceExercise question;
    EXPECT_EQ(question.GetOptionType(), ChoiceOptionType::None);
    question.AddOption(ChoiceOptionType::Image);
    EXPECT_EQ(question.AddOption(ChoiceOptionType::Text)->GetType(), ChoiceOptionType::Image);
    question.SetOptionCount(ChoiceOptionType::Image, 4);
    question.RemoveOptionAt(1);
    EXPECT_EQ(question.InsertOption(0, ChoiceOptionType::Text)->GetType(), ChoiceOptionType::Image);
    // The four options had the ids 0 to 3. Removing index 1 frees id 1, the lowest one, and the
    // insertion at the front takes it, hence "1023".
    EXPECT_EQ(optionIds(question), "1023");

    const ChoiceOption* moved = question.GetOptionAt(0);
    question.SwapOptions(0, 2);
    // Index 4 is past the end, so only the first swap counts and gives "2013". The lower count
    // then cuts the last option, which leaves "201".
    question.SwapOptions(0, 4);
    question.SetOptionCount(ChoiceOptionType::Image, 3);
    EXPECT_EQ(optionIds(question), "201");
    // Swapping moves the options without creating new ones, so the pointer taken earlier still
    // names option 1.
    EXPECT_EQ(question.GetOptionById("1"), moved);
}

TEST(ChoiceExercise, IsCompletedOnlyWhenNothingIsMissing)
{
    ElementChoiceExercise complete;
    complete.SetContent("2 + 2?");
    complete.SetAnswer("0");
    complete.AddOption(ChoiceOptionType::Text)->SetText("4");
    EXPECT_TRUE(complete.IsCompleted());

    using Change = void (*)(ElementChoiceExercise&);
    // A gap breaks one condition of a complete question. Enabling audio or an image without a
    // resource is a gap, and so is an option that has text but is now of type Audio.
    const Change gaps[] = {
        [](ElementChoiceExercise& q) { q.SetContent(""); },
        [](ElementChoiceExercise& q) { q.SetAnswer(""); },
        [](ElementChoiceExercise& q) { q.SetContentAudioResEnabled(true); },
        [](ElementChoiceExercise& q) { q.SetContentImageResEnabled(true); },
        [](ElementChoiceExercise& q) { q.SetOptionText(0, ""); },
        [](ElementChoiceExercise& q) { q.GetOptionAt(0)->SetType(ChoiceOptionType::Audio); },
    };
    for (const Change& gap : gaps) {
        ElementChoiceExercise question(complete);
        gap(question);
        // The pointer difference prints the index of the gap that failed.
        EXPECT_FALSE(question.IsCompleted()) << &gap - gaps;
    }
}

TEST(ChoiceExercise, ACopyForgetsTheLearnersChoice)
{
    ElementChoiceExercise question;
    question.SetOptionCount(ChoiceOptionType::Text, 2);
    question.SetChoicedId("1");
    const ElementChoiceExercise copy(question);
    EXPECT_EQ(optionIds(copy), "01");
    EXPECT_EQ(copy.GetChoicedId(), "");
}

DragDropExercise::Question question(int target, std::vector<std::vector<int>> answers = {})
{
    DragDropExercise::Question result;
    result.inputTarget = target;
    result.correctInputs = std::move(answers);
    return result;
}

TEST(DragDropExercise, QuestionsGetUniqueIdsAndFollowTheExercisesSettings)
{
    DragDropExercise exercise(1);
    exercise.SetInputAlignment(InputAlignment::Column);
    const int firstId = exercise.AddQuestion(question(10))->id;
    // The argument is an element of the container that the call extends. The copy needs its own
    // id, and its triggers must name that id as their owner.
    const auto* twin = exercise.AddQuestion(exercise.questions[0]);
    EXPECT_NE(firstId, 0);
    EXPECT_NE(twin->id, firstId);
    EXPECT_EQ(twin->triggers.GetOwnerId(), twin->id);
    EXPECT_EQ(twin->inputAlignment, InputAlignment::Column);
    // Both questions have target 10, and the first match wins.
    EXPECT_EQ(exercise.GetQuestionIndex(10), 0);

    exercise.SetInputSorted(true);
    EXPECT_TRUE(twin->inputSorted);

    const int twinId = twin->id;
    exercise.AddQuestions({question(11), exercise.questions[1], question(12)});
    ASSERT_EQ(exercise.questions.size(), 5u);
    // The copied question arrived with the id of the twin, which is taken. Adding several at once
    // must therefore renumber and pass on the settings just as adding one does.
    EXPECT_NE(exercise.questions[3].id, twinId);
    EXPECT_EQ(exercise.questions[3].triggers.GetOwnerId(), exercise.questions[3].id);
    EXPECT_TRUE(exercise.questions[4].inputSorted);
}

TEST(DragDropExercise, UniformFeedbackIsCopiedFromTheFirstQuestion)
{
    DragDropExercise exercise(1);
    for (const int target : {10, 11, 12})
        exercise.AddQuestion(question(target));
    Trigger feedback;
    feedback.SetId(500);
    exercise.questions[0].triggers.Add(feedback);
    exercise.ApplyTriggerToQuestions(true);
    // A trigger that onSubmit does not name is not feedback, so nothing is copied.
    EXPECT_TRUE(exercise.questions[1].triggers.IsEmpty()) << "the first question names no feedback yet";

    exercise.questions[0].onSubmit = 500;
    exercise.ApplyTriggerToQuestions(true);
    // The copy gets an id of its own, 502 for the question at index 2, and onSubmit there refers
    // to that copy instead of 500.
    EXPECT_EQ(exercise.questions[2].onSubmit, 502);
    EXPECT_TRUE(exercise.questions[2].triggers.GetById(502));

    // Switching off clears the feedback of the later questions, while the first one keeps its own.
    exercise.ApplyTriggerToQuestions(false);
    EXPECT_EQ(exercise.questions[0].onSubmit, 500);
    EXPECT_EQ(exercise.questions[2].onSubmit, 0);
    EXPECT_TRUE(exercise.questions[2].triggers.IsEmpty());
}

TEST(DragDropExercise, ForgetsADeletedElementInEveryRole)
{
    DragDropExercise exercise(1);
    exercise.submitButton = 5;
    exercise.resetButton = 6;
    exercise.AddQuestion(question(10, {{20, 21}, {20}}));
    exercise.AddQuestion(question(11, {{22}}));
    EXPECT_TRUE(exercise.IsValidInput(10, 21));
    EXPECT_FALSE(exercise.IsValidInput(10, 22));

    EXPECT_FALSE(exercise.RemoveElement(99));
    // The ids stand for a button, a target and an input. Deleting target 11 drops its question;
    // deleting input 20 turns {{20, 21}, {20}} into {{21}, {}}, so an emptied group stays.
    for (const int id : {5, 11, 20})
        EXPECT_TRUE(exercise.RemoveElement(id));
    EXPECT_EQ(exercise.submitButton, 0);
    EXPECT_EQ(exercise.resetButton, 6);
    EXPECT_FALSE(exercise.IsInputTarget(11));
    EXPECT_EQ(exercise.questions.at(0).correctInputs, (std::vector<std::vector<int>>{{21}, {}}));
}

} // namespace
} // namespace ztc
