/*
 * Clicks the view's check boxes and checks that each click lands in the exercise straight away,
 * with no separate apply step. The exercise is filled before the view is built, because the first
 * checks compare the boxes with the values set beforehand.
 */
#include "editor/exercises/drag_drop/drag_drop_setting_view.h"

#include "model/elements/drag_drop_exercise.h"

#include <QCheckBox>

#include <gtest/gtest.h>

TEST(DragDropSettingView, ShowsTheSettingsAndWritesAClickedBoxAtOnce)
{
    ztc::DragDropExercise exercise;
    // Two questions give the loop below something to check: the alignment has to reach each
    // question as well as the exercise.
    exercise.AddQuestion({});
    exercise.AddQuestion({});
    exercise.rejectError = true;
    exercise.inputAlignment = ztc::InputAlignment::None;
    DragDropSettingView view(&exercise);
    auto* vertical = view.findChild<QCheckBox*>("vertical_drop_cb");
    auto* overflow = view.findChild<QCheckBox*>("overflow_reject_cb");
    auto* error = view.findChild<QCheckBox*>("error_reject_cb");
    ASSERT_TRUE(vertical && overflow && error);
    EXPECT_FALSE(vertical->isChecked()) << "any alignment but the vertical one";
    EXPECT_FALSE(overflow->isChecked());
    EXPECT_TRUE(error->isChecked());
    EXPECT_EQ(exercise.inputAlignment, ztc::InputAlignment::None) << "showing writes nothing";

    vertical->click();
    EXPECT_EQ(exercise.inputAlignment, ztc::InputAlignment::Column);
    for (const auto& question : exercise.questions)
        EXPECT_EQ(question.inputAlignment, ztc::InputAlignment::Column);
    // Clearing the box yields Row, not the None that stood before the first click.
    vertical->click();
    EXPECT_EQ(exercise.inputAlignment, ztc::InputAlignment::Row);
    overflow->click();
    EXPECT_TRUE(exercise.rejectOverflow);
    error->click();
    EXPECT_FALSE(exercise.rejectError);
}
