/*
 * Checks moving an element or a group by dropping it on another element or on a layer. A table of
 * short cases goes to the shared case macro, and the tests below it look at single results: ids, z
 * values, parents, selection and triggers. A move to another layer puts a different object under
 * the same id, so the tests look elements up again after a push, undo or redo.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/layer_move_to_command.h"
#include "model/triggers/trigger.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <gtest/gtest.h>

namespace {

using undo_cmds::LayerMoveToCommand;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

constexpr int kUpper = 202;

// On the base layer 104 is a group of 105 and 106, while 101, 102, 103, 107 and 109 stand alone;
// 111 is on the upper layer. A case has a name, a function that makes the command and, if needed,
// one that prepares the document first.
std::vector<CommandCase> moveCases()
{
    return {
        {"MoveAboveAnElement", [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 101), el(f, 109)); }},
        {"MoveALastButOneMemberOut",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 105), el(f, 101)); }},
        {"MoveAMemberAboveAnother",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 105), el(f, 106)); }},
        {"MoveIntoAGroup", [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 101), el(f, 105)); }},
        {"MoveToTheBottom", [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 103), base(f), true); }},
        {"MoveToAnotherLayer",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 101), f.layer(kPage, kUpper), false); }},
        {"MoveAboveAnElementOfAnotherLayer",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 102), el(f, 111)); }},
        {"MoveAMemberToAnotherLayer",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 105), f.layer(kPage, kUpper), false); }},
        {"MoveIntoAGroupOfAnotherLayer",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(el(f, 111), el(f, 106)); }},
        {"MoveAGroupOntoAMemberOfAnotherGroup",
         [](FixtureCourseware& f) { return new LayerMoveToCommand(*el(f, 101).parent(), el(f, 105)); },
         [](FixtureCourseware& f) {
             // 101 has a parent to move only after this grouping, so it has to run before the
             // command is made.
             base(f).elementManager()->buildGroup(els(f, {101, 102}), 0, true);
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Moves, moveCases());
} // namespace undo_test

namespace {

// The page and the layer refer into the fixture, so the fixture must stay the first member.
struct MoveCommand : testing::Test
{
    FixtureCourseware f;
    Page& page = f.page(kPage);
    Layer& upper = f.layer(kPage, kUpper);
};

} // namespace

TEST_F(MoveCommand, AnElementMovedToAnotherLayerKeepsItsIdZAndEditableTriggers)
{
    // The z value and the trigger's id are read before the push, because afterwards the element of
    // the other layer is a new object.
    Element& moved = el(f, 101);
    const int z = moved.zValue();
    const Id trigger = moved.model()->GetTriggers().GetAt(0)->GetId();
    // Starts from the base layer, so that the upper one can be current later only through the
    // command.
    page.selectionModel()->setCurrentLayer(&base(f));
    f.stack().push(new LayerMoveToCommand(moved, upper, false));

    Element* copy = upper.elementManager()->elementById(101);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(base(f).elementManager()->elementById(101));
    EXPECT_EQ(copy->zValue(), z);
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(page.selectionModel()->currentLayer(), &upper);
    // The page's trigger lookup must lead to the model of the element now in use, or edits to the
    // trigger would reach the one that was moved away.
    EXPECT_EQ(page.triggerManager()->triggerById(trigger).first, copy->model());

    // The second round undoes what a redo made, not what the first push made.
    for (int round = 0; round < 2; ++round) {
        f.stack().undo();
        Element* back = base(f).elementManager()->elementById(101);
        ASSERT_TRUE(back);
        EXPECT_EQ(page.selectionModel()->currentLayer(), &base(f));
        EXPECT_EQ(page.triggerManager()->triggerById(trigger).first, back->model()) << "undo " << round;
        f.stack().redo();
        copy = upper.elementManager()->elementById(101);
        ASSERT_TRUE(copy);
        EXPECT_EQ(page.triggerManager()->triggerById(trigger).first, copy->model()) << "redo " << round;
    }
}

TEST_F(MoveCommand, AGroupDroppedOnItselfOrOnItsOwnMemberStaysAsItWas)
{
    // Clears the flag first, so that the check at the end shows whether either drop marked the
    // page.
    page.setModified(false);
    const QString before = undo_test::sameDocument(f.courseware());
    // 105 belongs to 104, so here the group would have to land inside itself.
    f.stack().push(new LayerMoveToCommand(el(f, 104), el(f, 105)));
    f.stack().push(new LayerMoveToCommand(el(f, 104), el(f, 104)));
    EXPECT_TRUE(undo_test::sameText(before, undo_test::sameDocument(f.courseware())));
    EXPECT_FALSE(page.isModified());
}

TEST_F(MoveCommand, TheLastButOneMemberLeavesAndTheGroupOfOneIsDissolved)
{
    const QString before = undo_test::sameDocument(f.courseware());
    // With 105 gone, 106 would be alone in 104. The group goes and both end up without a parent,
    // 105 one step above its target.
    f.stack().push(new LayerMoveToCommand(el(f, 105), el(f, 101)));
    EXPECT_FALSE(base(f).elementManager()->elementById(104));
    EXPECT_FALSE(el(f, 105).parent());
    EXPECT_FALSE(el(f, 106).parent());
    EXPECT_EQ(el(f, 105).zValue(), el(f, 101).zValue() + 1);
    f.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(el(f, 105).parent(), &el(f, 104));
    EXPECT_TRUE(undo_test::sameText(before, undo_test::sameDocument(f.courseware())));
}

TEST_F(MoveCommand, AMemberDroppedOnAnotherMemberStaysInTheGroupAboveIt)
{
    // If 105 were on top from the start, the last check would hold without any move.
    ASSERT_LT(el(f, 105).zValue(), el(f, 106).zValue());
    f.stack().push(new LayerMoveToCommand(el(f, 105), el(f, 106)));
    EXPECT_EQ(el(f, 105).parent(), &el(f, 104));
    EXPECT_EQ(el(f, 104).childCount(), 2);
    EXPECT_GT(el(f, 105).zValue(), el(f, 106).zValue());
}

TEST_F(MoveCommand, AGroupDroppedOnAMemberOfAnotherGroupGoesAboveThatGroup)
{
    // Groups hold elements one level deep only; a group never goes into another.
    f.stack().push(new undo_cmds::BuildGroupCommand(base(f), els(f, {101, 102})));
    // The second group is on the other layer, so that both ways of moving a group are covered,
    // within a layer and across layers.
    f.stack().push(new undo_cmds::BuildGroupCommand(
        upper, {upper.elementManager()->elementById(111), upper.elementManager()->elementById(113)}));
    Element* sameLayer = base(f).elementManager()->elementById(101)->parent();
    Element* otherLayer = upper.elementManager()->elementById(111)->parent();
    ASSERT_TRUE(sameLayer && otherLayer);
    // Groups are found by id after the moves, since the one from the upper layer is no longer the
    // same object.
    const Id sameId = sameLayer->id();
    const Id otherId = otherLayer->id();
    const QString before = undo_test::sameDocument(f.courseware());

    f.stack().push(new LayerMoveToCommand(*sameLayer, el(f, 105)));
    f.stack().push(new LayerMoveToCommand(*otherLayer, el(f, 106)));
    FixtureCourseware::runDeferredDeletes();
    for (const Id id : {sameId, otherId}) {
        // Both are looked for on the base layer, because that is where their targets 105 and 106
        // are.
        Element* group = base(f).elementManager()->elementById(id, true);
        ASSERT_TRUE(group) << id;
        EXPECT_FALSE(group->parent()) << id;
        EXPECT_GT(group->zValue(), el(f, 104).zValue()) << id;
        EXPECT_EQ(group->childCount(), 2) << id;
    }
    // Neither group was taken in: 104 still has just its own two members.
    EXPECT_EQ(el(f, 104).childCount(), 2);

    // Only the two moves are undone. The text to compare with was taken after the groups were
    // built.
    f.stack().undo();
    f.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_TRUE(undo_test::sameText(before, undo_test::sameDocument(f.courseware())));
}
