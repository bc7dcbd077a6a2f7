/*
 * Checks the steps that group and ungroup radio buttons and the step that edits a page's
 * drag-and-drop exercise. addRadios() puts four buttons on the page in a known state, which the
 * case table uses as preparation and the ExerciseCommands fixture applies before each test. The
 * steps run on the fixture's stack, and the tests read the result from the models, and for
 * exercises also from the page's flags and the layer's tip signal.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/exercises/edit_exercise_command.h"
#include "editor/undo/exercises/radio_group_commands.h"
#include "model/elements/element_radio_button.h"
#include "model/page.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

// The radio buttons that prepare() adds: the first two in group 700, the last two checked.
constexpr int kRadios[] = {9101, 9102, 9103, 9104};
constexpr int kRadioGroup = 700;

ztc::ElementRadioButton& radio(FixtureCourseware& f, int id)
{
    return *f.page(kPage).elementById(id)->model()->As<ztc::ElementRadioButton>();
}

QList<Element*> radios(FixtureCourseware& f, std::initializer_list<int> ids)
{
    QList<Element*> found;
    for (int id : ids)
        found.append(f.page(kPage).elementById(id));
    return found;
}

void addRadios(FixtureCourseware& f)
{
    for (int i = 0; i < 4; ++i) {
        Element* button = base(f).elementManager()->addElement("radioButton", kRadios[i]);
        auto* model = button->model()->As<ztc::ElementRadioButton>();
        // 0 stands for no group, which is why two buttons may both be checked here.
        model->SetRadioGroupId(i < 2 ? kRadioGroup : 0);
        model->SetChecked(i >= 2);
    }
}

ztc::DragDropExercise twoQuestions()
{
    ztc::DragDropExercise exercise;
    for (int target : {101, 102}) {
        ztc::DragDropExercise::Question question;
        question.inputTarget = target;
        question.correctInputs = {{103}};
        exercise.AddQuestion(question);
    }
    return exercise;
}

std::vector<CommandCase> exerciseCases()
{
    using namespace undo_cmds;
    return {
        {"BuildRadioGroup",
         [](FixtureCourseware& f) {
             // One button from group 700 and two checked ones from outside: the step has to change
             // group ids and also take off a check, and undo must return both.
             return new BuildRadioGroupCommand(base(f), radios(f, {9101, 9103, 9104}));
         },
         addRadios},
        {"CancelRadioGroup",
         [](FixtureCourseware& f) { return new CancelRadioGroupCommand(base(f), radios(f, {9101})); }, addRadios},
        {"AddExercise",
         [](FixtureCourseware& f) { return new EditExerciseCommand(base(f), twoQuestions(), false); },
         {},
         true,
         false},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Exercises, exerciseCases());
} // namespace undo_test

namespace {

struct ExerciseCommands : testing::Test
{
    ExerciseCommands() { addRadios(f); }

    FixtureCourseware f;
};

} // namespace

TEST_F(ExerciseCommands, AGroupOfRadioButtonsKeepsOneCheckAndUndoGivesBackBoth)
{
    // The stack owns the step after the push. The pointer stays good for asking the group id
    // because nothing else is pushed that could delete the step once it is undone.
    auto* build = new undo_cmds::BuildRadioGroupCommand(base(f), radios(f, {9102, 9103, 9104}));
    f.stack().push(build);
    int checked = 0;
    for (int id : {9102, 9103, 9104}) {
        EXPECT_EQ(radio(f, id).GetRadioGroupId(), build->radioGroupId());
        checked += radio(f, id).GetChecked() ? 1 : 0;
    }
    // Two of the three come in checked, and a group allows one. Which one stays checked is left
    // open by the test.
    EXPECT_EQ(checked, 1);
    // 9101 is not a target and stays in 700, so reusing that id would pull it into the new group.
    EXPECT_NE(build->radioGroupId(), kRadioGroup);

    f.stack().undo();
    EXPECT_EQ(radio(f, 9102).GetRadioGroupId(), kRadioGroup);
    EXPECT_TRUE(radio(f, 9103).GetChecked());
    EXPECT_TRUE(radio(f, 9104).GetChecked());
    f.stack().redo();
    EXPECT_EQ(radio(f, 9103).GetRadioGroupId(), build->radioGroupId());
}

TEST_F(ExerciseCommands, UngroupingOneButtonDissolvesItsWholeGroup)
{
    for (int id : {9103, 9104})
        radio(f, id).SetRadioGroupId(kRadioGroup);
    // One button of the four is named, together with 101, which is not one of the buttons added
    // above and must not disturb the step.
    f.stack().push(new undo_cmds::CancelRadioGroupCommand(base(f), radios(f, {9103, 101})));
    for (int id : kRadios)
        EXPECT_EQ(radio(f, id).GetRadioGroupId(), 0) << id;
    f.stack().undo();
    for (int id : kRadios)
        EXPECT_EQ(radio(f, id).GetRadioGroupId(), kRadioGroup) << id;
}

TEST_F(ExerciseCommands, AnAddedExerciseForbidsSkippingUntilUndoneAndThePageStaysModified)
{
    Page& page = f.page(kPage);
    // Cleared so that the flag seen after the undo comes from the step: undoing an exercise leaves
    // the page modified instead of restoring this state.
    page.setModified(false);
    QList<int> tips;
    // Collects the states in the order sent, so the test also notices a signal that is missing or
    // sent twice.
    QObject::connect(&base(f), &Layer::updateDragDropExerciseTip, [&tips](int state) { tips.append(state); });
    f.stack().push(new undo_cmds::EditExerciseCommand(base(f), twoQuestions(), false));
    EXPECT_TRUE(page.model()->IsProhibitSkipPage());
    EXPECT_TRUE(page.model()->IsRecordLeavingStateEnabled());
    EXPECT_EQ(base(f).exercise().questions.size(), 2u);

    f.stack().undo();
    EXPECT_FALSE(page.model()->IsProhibitSkipPage());
    EXPECT_FALSE(page.model()->IsRecordLeavingStateEnabled());
    EXPECT_FALSE(base(f).containsExercise());
    EXPECT_TRUE(page.isModified());
    EXPECT_EQ(tips, (QList<int>{Layer::kHasExercise, Layer::kHasNoExercise}));

    // Dismissed: the flags stay as they are.
    f.stack().redo();
    // The empty exercise with true is the dismissal: the questions go and the tip changes, but
    // skipping stays forbidden.
    f.stack().push(new undo_cmds::EditExerciseCommand(base(f), ztc::DragDropExercise(), true));
    EXPECT_EQ(tips.last(), Layer::kHasNoExercise);
    EXPECT_TRUE(page.model()->IsProhibitSkipPage());
    f.stack().undo();
    EXPECT_EQ(base(f).exercise().questions.size(), 2u);
}
