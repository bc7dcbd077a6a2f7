/*
 * Builds one layer whose exercise, question and triggers refer to an element, to each other and to
 * the layer by id, then runs the id rewrites of layer_util over it in turn: elements, triggers,
 * layer. After each rewrite the references must follow the new ids. The steps share that one
 * layer, so a later check rests on the state the earlier steps left.
 */
#include "editor/document/pages/layer_util.h"
#include "model/elements/all_elements.h"
#include "model/layer.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace builder;

TEST(LayerUtil, PastedExercisesFollowTheNewIdsOfTheirElementsAndTriggers)
{
    ztc::Layer layer(1);
    Add<ztc::ElementRect>(layer.GetElements(), 5);
    ztc::DragDropExercise& exercise = layer.GetExercise();
    exercise.submitButton = 5;
    exercise.resetButton = 5;
    ztc::DragDropExercise::Question question;
    question.inputTarget = 5;
    question.correctInputs = {{5, 6}};
    AddTrigger(question.triggers);
    question.onSubmit = question.triggers.GetAt(0)->GetId();
    exercise.questions.push_back(question);
    AddTrigger(exercise.triggers);
    exercise.onSubmit = exercise.triggers.GetAt(0)->GetId();
    exercise.onRedo = exercise.onSubmit;
    auto& show = AddAction<ztc::ShowLayerAction>(AddTrigger(layer.GetTriggers()), ztc::ActionType::ShowLayer);
    show.targetId = 1;

    // The map sends 5 to 9 and 6 to 0. The expected {9, 6} shows that a new id of 0 leaves the old
    // id in place.
    layer_util::mapNewElementId(layer, {{5, 9}, {6, 0}});
    EXPECT_EQ(exercise.submitButton, 9);
    EXPECT_EQ(exercise.resetButton, 9);
    EXPECT_EQ(exercise.questions[0].inputTarget, 9);
    EXPECT_EQ(exercise.questions[0].correctInputs, (std::vector<std::vector<int>>{{9, 6}}));

    const int oldHandler = exercise.onSubmit;
    const int oldFeedback = exercise.questions[0].onSubmit;
    layer_util::renewTriggerIds(layer);
    EXPECT_NE(exercise.onSubmit, oldHandler);
    EXPECT_EQ(exercise.onSubmit, exercise.triggers.GetAt(0)->GetId());
    // onRedo held the same id as onSubmit, so both must land on the same renewed trigger.
    EXPECT_EQ(exercise.onRedo, exercise.onSubmit);
    EXPECT_NE(exercise.questions[0].onSubmit, oldFeedback);
    EXPECT_EQ(exercise.questions[0].onSubmit, exercise.questions[0].triggers.GetAt(0)->GetId());

    layer_util::mapNewLayerId(layer, {{1, 2}});
    EXPECT_EQ(layer.GetId(), 2);
    EXPECT_EQ(show.targetId, 2);

    QSet<ztc::Element*> all;
    layer_util::enumElements(layer, all, {});
    EXPECT_EQ(all.size(), 1);
}
