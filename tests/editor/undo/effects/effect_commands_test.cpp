/*
 * Checks how effect commands treat groups, order, selection and settings on a page with two
 * rectangles. The tests put effects in place directly through the effect manager, push one or more
 * commands, and compare the layout by ids, since commands may replace the editor's effect objects.
 * Several tests call settle after their setup and later expect an unmodified page, so setup
 * belongs before that call.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/effects/move_effects_command.h"
#include "editor/undo/effects/remove_effects_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "model/effects/effect.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/elements/element_page.h"

#include <QSignalSpy>

namespace {

using Value = ztc::EffectActionType;

struct Effects : undo_test::ElementPage
{
    Effects()
    {
        manager = page->effectManager();
        first = add("rect");
        second = add("rect", {100, 0});
    }

    /// A new effect of the element, untimed, in a group of its own unless `groupId` names one.
    Effect* effectOn(Element* element, int groupId = 0)
    {
        ztc::Effect* model = effect_util::newEffect(element, Value::FadeIn);
        // Set before the effect is added, because the manager places it by this id. Two effects
        // share a group when the second is given the first one's groupId(); 0 asks for a new
        // group.
        model->groupId = groupId;
        return manager->addNewEffect(element, model);
    }

    /// By group: the ids of its effects.
    QList<QList<Id>> layout() const
    {
        QList<QList<Id>> groups;
        for (const EffectGroup* group : manager->groups()) {
            QList<Id> ids;
            for (const Effect* effect : group->effects())
                ids.append(effect->id());
            groups.append(ids);
        }
        return groups;
    }

    // The layout shows only effect ids, so a group remade under another id would look the same
    // there. This list catches that.
    QList<int> groupIds() const
    {
        QList<int> ids;
        for (const EffectGroup* group : manager->groups())
            ids.append(group->id());
        return ids;
    }

    EffectManager* manager = nullptr;
    Element* first = nullptr;
    Element* second = nullptr;
};

} // namespace

TEST_F(Effects, AddingAgainGivesTheSameEffectsInGroupsOfTheSameIds)
{
    settle();
    layer->selectionModel()->selectElement(first, true);
    ztc::Effect* one = effect_util::newEffect(first, Value::FadeIn);
    // Taken before the push, so that the test can still ask for the effect by id after the undo
    // has removed it.
    const Id oneId = one->id;
    stack.push(new undo_cmds::AddEffectsCommand(page.Get(), {first}, {one}));
    // One effect is selected beside the element.
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>({first}));
    ASSERT_EQ(page->selectionModel()->selectedEffects().size(), 1);
    EXPECT_EQ(page->selectionModel()->selectedEffects().first()->id(), oneId);

    stack.push(new undo_cmds::AddEffectsCommand(
        page.Get(), {first, second},
        {effect_util::newEffect(first, Value::FadeOut), effect_util::newEffect(second, Value::FadeIn)}));
    // Adding to two elements at once selects the two new effects and no element, unlike the single
    // addition above, which keeps its element selected.
    EXPECT_TRUE(layer->selectionModel()->selectedElements().isEmpty());
    EXPECT_EQ(page->selectionModel()->selectedEffects().size(), 2);
    const auto groups = layout();
    const auto ids = groupIds();
    ASSERT_EQ(groups.size(), 3);

    stack.undo();
    stack.undo();
    EXPECT_TRUE(layout().isEmpty());
    // The effect must leave the element's model too, and not just the page's groups.
    EXPECT_TRUE(first->model()->GetEffects().GetById(oneId) == nullptr);
    EXPECT_FALSE(page->isModified());
    stack.redo();
    stack.redo();
    EXPECT_EQ(layout(), groups);
    EXPECT_EQ(groupIds(), ids);
}

TEST_F(Effects, UndoingARemovalRemakesTheGroupAndTheOrderWithinIt)
{
    Effect* a = effectOn(first);
    const int groupId = a->groupId();
    Effect* b = effectOn(second, groupId);
    Effect* c = effectOn(first, groupId);
    Effect* alone = effectOn(second);
    const auto before = layout();
    settle();

    // Given in another order than they stand in.
    stack.push(new undo_cmds::RemoveEffectsCommand(page.Get(), {b, a}));
    // The groups were {a, b, c} and {alone}. The removal names b before a, yet the undo has to put
    // a first and b second, ahead of c.
    EXPECT_EQ(layout(), QList<QList<Id>>({{c->id()}, {alone->id()}}));
    stack.undo();
    EXPECT_EQ(layout(), before);
    EXPECT_FALSE(page->isModified());

    QSignalSpy removed(manager, &EffectManager::groupAboutToBeRemoved);
    // Takes the only effect of the second group, so the group goes with it. The spy is created
    // after the first undo and therefore counts this removal alone.
    stack.push(new undo_cmds::RemoveEffectsCommand(page.Get(), {manager->groupAt(1)->effectAt(0)}));
    EXPECT_EQ(removed.count(), 1);
    stack.undo();
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(manager->groupAt(0)->id(), groupId);
}

TEST_F(Effects, MovingIntoAGroupAppendsByOldGroupAndPlaceAndUndoPutsEachBack)
{
    Effect* target = effectOn(first);
    Effect* zeroA = effectOn(first);
    Effect* zeroB = effectOn(second, zeroA->groupId());
    Effect* two = effectOn(second);
    const auto before = layout();
    EffectGroup* targetGroup = manager->groupById(target->groupId());
    // Ids are read before the push, because the handles of moved effects don't outlive the move.
    const Id ids[] = {zeroA->id(), zeroB->id(), two->id()};

    stack.push(new undo_cmds::MoveEffectsCommand(page.Get(), {two, zeroB, zeroA}, targetGroup));
    // The effects were passed as two, zeroB, zeroA but land as zeroA, zeroB, two: sorted by their
    // old group, then by their place in it, behind the target already there.
    EXPECT_EQ(layout(), QList<QList<Id>>({{target->id(), ids[0], ids[1], ids[2]}}));
    stack.undo();
    EXPECT_EQ(layout(), before);
}

TEST_F(Effects, MovingWithoutTargetFoundsGroupsAtTheEndThatRedoFoundsAgain)
{
    Effect* a = effectOn(first);
    effectOn(second, a->groupId());
    effectOn(second);
    // A move gives the effect a new handle.
    const Id moved = a->id();
    stack.push(new undo_cmds::MoveEffectsCommand(page.Get(), {a}, nullptr));
    // Two groups become three: the first keeps its other effect, so it stays, and the moved effect
    // founds a new one at the end.
    ASSERT_EQ(manager->groupCount(), 3);
    EXPECT_EQ(manager->groupAt(2)->effectAt(0)->id(), moved);
    const auto ids = groupIds();
    stack.undo();
    EXPECT_EQ(manager->groupCount(), 2);
    stack.redo();
    EXPECT_EQ(groupIds(), ids);
}

TEST_F(Effects, UndoingASettingsEditRestoresEverySettingAndLeavesThePlace)
{
    Effect* effect = effectOn(first);
    Effect* other = effectOn(second, effect->groupId());
    effect->model()->AddPoint(10, 10);
    // A copy by value, since the edits below write to the live model and a reference would change
    // with it.
    ztc::Effect before = *effect->model();
    courseware.resourceManager()->model()->Add("tick", "wav", "tick", {}, 3, {}, "audio", ztc::ResourceLocation::Local);
    effect->model()->resId = "tick";
    settle();

    // Made before any edit so that it holds the settings undo must restore. The edits then go
    // straight to the effect, and setChange marks their end.
    auto* command = new undo_cmds::ChangeEffectsPropertyCommand(page.Get(), {effect});
    effect->setDuration(2500);
    effect->model()->ClearPoints();
    effect->model()->AddPoint(80, 90);
    effect->model()->AddControlPoint(40, 0);
    // Drops the only use of "tick", so the Clean after the push removes its record and the undo
    // has to restore the resource along with the reference to it.
    effect->setResId({});
    QList<ztc::EffectPropertyType> announced;
    QObject::connect(manager, &EffectManager::effectPropertyChanged, manager,
                     [&announced](Effect*, ztc::EffectPropertyType kind, void*) { announced.append(kind); });
    command->setChange({effect}, ztc::EffectPropertyType::EndPoint, nullptr);
    EXPECT_EQ(announced.size(), 1);
    stack.push(command);
    courseware.resourceManager()->model()->Clean(nullptr, false);

    stack.undo();
    const ztc::Effect& model = *effect->model();
    EXPECT_EQ(model.duration, before.duration);
    ASSERT_EQ(model.GetPointCount(), 1);
    EXPECT_EQ(model.GetPointAt(0), (ztc::Point{10, 10}));
    EXPECT_EQ(model.GetControlPointCount(), 0);
    EXPECT_EQ(model.resId, "tick");
    EXPECT_TRUE(courseware.resourceManager()->model()->Contains("tick"));
    // The same handles in the same places: a settings edit writes into the existing effect, unlike
    // a move. That is also why `model` can still be read after the redo.
    EXPECT_EQ(manager->groupAt(0)->effectAt(0), effect);
    EXPECT_EQ(manager->groupAt(0)->effectAt(1), other);
    // Once by the edit's end, once again at the push, and by undo.
    EXPECT_EQ(announced,
              QList<ztc::EffectPropertyType>({ztc::EffectPropertyType::EndPoint, ztc::EffectPropertyType::EndPoint,
                                              ztc::EffectPropertyType::EndPoint}));
    EXPECT_FALSE(page->isModified());

    stack.redo();
    EXPECT_EQ(effect->duration(), 2500);
    EXPECT_EQ(model.GetControlPointCount(), 1);
}

TEST_F(Effects, GroupTimesAreSetAndSortedBothWaysAndAGoneGroupIsSkipped)
{
    Effect* early = effectOn(first);
    Effect* late = effectOn(second);
    Effect* gone = effectOn(second);
    EffectGroup* earlyGroup = manager->groupById(early->groupId());
    EffectGroup* lateGroup = manager->groupById(late->groupId());
    // Times are set on the groups directly, and the sort then puts them in order, so the command
    // starts from 1000 before 3000.
    earlyGroup->setAbsoluteTime(1000);
    lateGroup->setAbsoluteTime(3000);
    manager->sortGroupsByTime();
    const Id goneId = gone->id();

    stack.push(new undo_cmds::SetEffectsTimesCommand(
        page.Get(), {earlyGroup, lateGroup, manager->groupById(gone->groupId())}, {5000, 2000, 4000}));
    // Groups and times are paired by position: early gets 5000 and late 2000, so late moves to the
    // front. The undo brings back 1000 and 3000 and with them the old order.
    EXPECT_EQ(manager->groupAt(0), lateGroup);
    EXPECT_EQ(early->model()->startTime, 5000);
    stack.undo();
    EXPECT_EQ(manager->groupAt(0), earlyGroup);
    EXPECT_EQ(late->model()->startTime, 3000);

    // Bypasses the stack so that the redo meets a group that no longer exists. The manager lets go
    // of the effect first, while its model is still alive; the model is then removed by the saved
    // id, as `gone` may not be used any more.
    manager->removeEffect(gone->model());
    second->model()->GetEffects().Remove(second->model()->GetEffects().GetById(goneId));
    stack.redo();
    // The redo must not remake the missing group, but it still times and sorts the two that are
    // left.
    EXPECT_EQ(manager->groupCount(), 2);
    EXPECT_EQ(manager->groupAt(0), lateGroup);
}
