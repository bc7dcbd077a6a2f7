/*
 * Checks how a page's effects are gathered into groups that are ordered by time and numbered, and
 * how those groups follow changes to effects, elements, triggers and the selection. The fixture
 * builds a page with one rectangle, and its helper creates effects on that rectangle through the
 * manager. Tests then compare group times and numbers in list order, and use signal spies to see
 * which changes are announced. The tests without the fixture cover helper functions for default
 * values and for regrouping the effects of older documents.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/element_factory_manager.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Value = ztc::EffectActionType;

struct AnEffectManager : testing::Test
{
    AnEffectManager()
    {
        page = courseware.newStory(0)->newPage(0);
        manager = page->effectManager();
        element = page->baseLayer()->elementManager()->addElement("rect", 0, QPoint(0, 0));
    }

    /// A new effect on the element, at `time` or untimed, optionally in the group `groupId`.
    Effect* add(qint64 time, int groupId = 0, int groupNumber = -1)
    {
        ztc::Effect* model = effect_util::newEffect(element, Value::FadeIn);
        // Set before the effect is handed over, since the manager chooses its group and place from
        // the time, group id and group number.
        model->startTime = time;
        model->groupId = groupId;
        model->groupIndex = groupNumber;
        return manager->addNewEffect(element, model);
    }

    // The times of the groups in list order, where -1 marks a group that is not on the timeline.
    QList<qint64> times() const
    {
        QList<qint64> result;
        for (const EffectGroup* group : manager->groups())
            result.append(group->absoluteTime());
        return result;
    }

    QList<int> numbers() const
    {
        QList<int> result;
        for (const EffectGroup* group : manager->groups())
            result.append(group->number());
        return result;
    }

    Courseware courseware;
    SharedPage page;
    EffectManager* manager = nullptr;
    Element* element = nullptr;
};

} // namespace

TEST_F(AnEffectManager, PlacesNewGroupsByTimeAndNumbersThem)
{
    QSignalSpy inserted(manager, &EffectManager::groupInserted);
    QSignalSpy renumbered(manager, &EffectManager::groupsNumbersChanged);
    Effect* late = add(3000);
    Effect* untimed = add(-1);
    add(1000);
    // A group goes after those of the same time, so this one takes index 1, behind the earlier
    // group at 1000.
    Effect* sameTime = add(1000);
    EXPECT_EQ(times(), (QList<qint64>{1000, 1000, 3000, -1}));
    EXPECT_EQ(manager->groupAt(1)->effectAt(0), sameTime);
    EXPECT_EQ(numbers(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(inserted.count(), 4);
    // The first two went to the end, the last two into the middle.
    EXPECT_EQ(renumbered.count(), 2);
    // Group numbers are written back to the effect models as groups shift: this effect began at 0
    // and was pushed to 2 by the two groups at 1000.
    EXPECT_EQ(late->model()->groupIndex, 2);
    EXPECT_EQ(untimed->model()->groupIndex, 3);

    // An effect of a known group joins it.
    Effect* joined = add(3000, late->groupId());
    EXPECT_EQ(inserted.count(), 4);
    EXPECT_EQ(manager->groupById(late->groupId())->effects(), (QList<Effect*>{late, joined}));
    EXPECT_EQ(joined->index(), 1);

    // The number that older documents gave trigger effects goes past the end, at the end.
    add(-1, 0, EffectManager::kLastGroupNumber);
    EXPECT_EQ(manager->groupCount(), 5);
    EXPECT_EQ(manager->groupAt(4)->absoluteTime(), -1);
}

TEST_F(AnEffectManager, RemovesEmptiedGroupsAndSortsByTime)
{
    Effect* untimed = add(-1);
    add(3000);
    Effect* early = add(1000);
    // Moving a group's time does not move it until the list is sorted.
    manager->groupById(early->groupId())->setAbsoluteTime(5000);
    EXPECT_EQ(times(), (QList<qint64>{5000, 3000, -1}));
    // Untimed groups sort behind all timed ones, although -1 is the smallest value.
    manager->sortGroupsByTime();
    EXPECT_EQ(times(), (QList<qint64>{3000, 5000, -1}));

    QSignalSpy removing(manager, &EffectManager::groupAboutToBeRemoved);
    QSignalSpy renumbered(manager, &EffectManager::groupsNumbersChanged);
    // Fetched before the removal, because the test compares the model again once the manager has
    // let go of the effect.
    ztc::Effect* untimedModel = untimed->model();
    manager->removeEffect(untimedModel);
    EXPECT_EQ(removing.count(), 1);
    // The untimed group was the last one, so no other group changes its number and nothing is
    // announced.
    EXPECT_EQ(renumbered.count(), 0);
    // The effect stays with its element.
    EXPECT_EQ(element->model()->GetEffects().GetCount(), 3);
    manager->removeEffect(nullptr);

    // Clearing deletes the effects of the groups; the one taken out before stays.
    manager->clear();
    EXPECT_EQ(manager->groupCount(), 0);
    // Three effects were added to the element. Clearing deletes the two that were still in groups,
    // at 3000 and 5000, and leaves the one removed earlier.
    ASSERT_EQ(element->model()->GetEffects().GetCount(), 1);
    EXPECT_EQ(element->model()->GetEffects().GetAt(0), untimedModel);
}

TEST_F(AnEffectManager, CountsTheTriggersThatPlayUntimedEffects)
{
    Effect* played = add(-1);
    Effect* pairFirst = add(-1);
    // Joins the group of the previous effect, which makes that a group of two, while the first
    // effect stays alone in its own.
    add(-1, pairFirst->groupId());
    ztc::Trigger trigger;
    ztc::TriggerCase* triggerCase = trigger.AddCase("case");
    auto action = std::make_unique<ztc::EffectAction>();
    action->effectId = played->id();
    triggerCase->AddAction(std::move(action));
    // This action plays a member of the pair, to show that being named by a trigger is not enough
    // to be counted.
    auto other = std::make_unique<ztc::EffectAction>();
    other->effectId = pairFirst->id();
    triggerCase->AddAction(std::move(other));
    element->model()->GetTriggers().Add(trigger);

    QSignalSpy purposes(manager, &EffectManager::effectsPurposesChanged);
    // The counts are brought up to date by this call, so it has to come after the trigger is in
    // the element's model.
    manager->updateEffectsUsedTimesAndPurposes();
    EXPECT_EQ(played->usedTime(), 1);
    EXPECT_EQ(played->purpose(), ztc::EffectPurpose::Trigger);
    // Members of an untimed group of several effects are never trigger effects.
    EXPECT_EQ(pairFirst->usedTime(), 0);
    EXPECT_EQ(pairFirst->purpose(), ztc::EffectPurpose::Timeline);
    EXPECT_EQ(purposes.count(), 1);
    // The group of an effect that has become a trigger effect leaves the numbering and takes -1.
    EXPECT_EQ(manager->groupById(played->groupId())->number(), -1);
    EXPECT_EQ(manager->canBeTriggeredEffects(element), (QList<Effect*>{played}));
}

TEST_F(AnEffectManager, FollowsElementsAndLayers)
{
    Effect* effect = add(500);
    ElementManager* elements = page->baseLayer()->elementManager();
    QSignalSpy removed(manager, &EffectManager::effectRemoved);
    // Selected first, so that removing the element also has to take its effect out of the
    // selection.
    page->selectionModel()->selectEffect(effect, true);
    elements->removeElement(element);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(manager->groupCount(), 0);
    EXPECT_TRUE(page->selectionModel()->selectedEffects().isEmpty());

    // An element that comes with effects brings its groups.
    auto model = page->elementFactoryManager().CreateElement("rect");
    // The effect is attached before the element joins the page, so the manager has to pick it up
    // from the model.
    model->GetEffects().Add(std::make_unique<ztc::Effect>(0));
    Element* added = elements->addElement(std::move(model), nullptr);
    EXPECT_EQ(manager->groupCount(), 1);
    EXPECT_EQ(manager->groups(QList<Element*>{added}).size(), 1);
}

TEST_F(AnEffectManager, SelectsEffectsOfOnePurpose)
{
    QList<Effect*> e;
    for (int k = 0; k < 6; ++k)
        e.append(add(100 * k));
    PageSelectionModel* selection = page->selectionModel();
    const struct
    {
        // The index of the effect clicked with shift, then the indexes expected to be selected,
        // starting each time from 2 and 4.
        int shift;
        QList<int> selected;
    } cases[] = {{5, {4, 5}}, {3, {3, 4}}, {1, {1, 2}}};
    for (const auto& c : cases) {
        selection->selectEffects({e[2], e[4]});
        selection->shiftSelectEffect(e, e[c.shift]);
        QList<int> selected;
        for (Effect* effect : selection->selectedEffectsToEdit())
            selected.append(e.indexOf(effect));
        EXPECT_EQ(selected, c.selected) << c.shift;
    }

    e[5]->setPurpose(ztc::EffectPurpose::Trigger);
    selection->selectEffects({e[0]});
    // Passing false keeps the selection as long as the purpose is the same, so this effect joins
    // the first.
    selection->selectEffect(e[1], false);
    EXPECT_EQ(selection->selectedEffects(), (QList<const Effect*>{e[0], e[1]}));
    // A trigger effect cannot share a selection with timeline effects, so it replaces them even
    // with false.
    selection->selectEffect(e[5], false);
    EXPECT_EQ(selection->selectedEffects(), (QList<const Effect*>{e[5]}));
    EXPECT_TRUE(e[5]->isSelected() && !e[0]->isSelected());

    QSignalSpy trigger(selection, &PageSelectionModel::currentTriggerChanged);
    selection->setCurrentTrigger(nullptr, 7, 0, 0, false);
    selection->setCurrentTrigger(nullptr, 7, 0, 0, false);
    selection->setCurrentTrigger(nullptr, 7, 0, 0, true);
    // Three calls give two signals: the second repeats the first and is ignored, while the third
    // differs in its last argument alone and counts as a change.
    EXPECT_EQ(trigger.count(), 2);
}

TEST(EffectUtil, GivesTheDefaultsOfEachValue)
{
    EXPECT_EQ(effect_util::getTypeByValue(6), 0);
    EXPECT_EQ(effect_util::getTypeByValue(10), 2);
    EXPECT_EQ(effect_util::getTypeByValue(17), 1);
    // Neither 20, which has no name either, nor -1 is a known value, and both fall back to 0. That
    // is also the type of 6, so a result of 0 does not prove that a value is known.
    EXPECT_EQ(effect_util::getTypeByValue(20), 0);
    EXPECT_EQ(effect_util::getTypeByValue(-1), 0);
    EXPECT_EQ(effect_util::getEffectActionName(13, false), QStringLiteral("text_highlight"));
    EXPECT_TRUE(effect_util::getEffectActionName(20, false).isNull());
    EXPECT_EQ(effect_util::getEffectTypeStr(2, false), QStringLiteral("stress"));

    ztc::Effect model;
    // Leftover points, which applying defaults must clear: afterwards one default point remains
    // and no control point.
    model.AddPoint(5, 5);
    model.AddControlPoint(1, 1);
    Effect effect(nullptr, &model);
    effect_util::setDefaultValue(&effect, 9);
    ASSERT_EQ(model.GetPointCount(), 1);
    EXPECT_EQ(model.GetPointAt(0).x, 100);
    EXPECT_EQ(model.GetControlPointCount(), 0);
    EXPECT_TRUE(effect.direction().isEmpty());
    // The same effect is used again, so each call must overwrite what the last one set: the
    // direction is empty after 9 and "up" after 3.
    effect_util::setDefaultValue(&effect, 3);
    EXPECT_EQ(effect.direction(), QStringLiteral("up"));
    effect_util::setDefaultValue(&effect, 14);
    EXPECT_EQ(effect.duration(), 1000);
    EXPECT_FALSE(effect_util::setDefaultValue(nullptr, 1));

    // The new effect is not added to any element, so the test owns it and has to delete it.
    // Without an element it also gets no name.
    const std::unique_ptr<ztc::Effect> zoom(effect_util::newEffect(nullptr, Value::ZoomIn));
    EXPECT_EQ(zoom->duration, 1000);
    EXPECT_TRUE(zoom->name.empty());
}

TEST_F(AnEffectManager, StartsTextEffectsOnTheSelection)
{
    auto* text = static_cast<TextElement*>(page->baseLayer()->elementManager()->addElement("text", 0, QPoint(0, 0)));
    // The selection is given backwards, from 7 to 3, and the effect must still store the smaller
    // position as its start.
    text->setSelection(7, 3);
    const std::unique_ptr<ztc::Effect> bold(effect_util::newEffect(text, Value::TextBold));
    EXPECT_EQ(bold->startLetter, 3);
    EXPECT_EQ(bold->endLetter, 7);
    EXPECT_EQ(bold->duration, 0);
    EXPECT_FALSE(bold->name.empty());

    Effect* a = add(0);
    Effect* b = add(0);
    a->setDuration(500);
    b->setDuration(500);
    EXPECT_EQ(effect_util::getPropertyValue({a, b}, effect_util::EffectPropertyType::Duration), QVariant(500));
    b->setDuration(600);
    EXPECT_FALSE(effect_util::isSameProperty({a, b}, effect_util::EffectPropertyType::Duration));
    // An invalid value means that the effects disagree; when they agree, the common value comes
    // back, such as 500 above.
    EXPECT_FALSE(effect_util::getPropertyValue({a, b}, effect_util::EffectPropertyType::Duration).isValid());

    a->setName("Fade");
    // Names are compared with regard to case: "Fade" is taken on this page, "fade" is free.
    EXPECT_FALSE(effect_util::renameEnabled(page.Get(), "Fade"));
    EXPECT_TRUE(effect_util::renameEnabled(page.Get(), "fade"));
}

TEST(EffectUtil, RegroupsTriggerEffectsOfOldDocuments)
{
    // The two versions lie on either side of the boundary: 1.4 gets a new group id in place of 42,
    // and 1.5 keeps it.
    for (const char* version : {"1.4", "1.5"}) {
        ztc::ElementFactoryManager factories;
        ztc::Courseware courseware(&factories);
        courseware.SetVersionName(version);
        ztc::PagePtr page = courseware.GetPageManager().NewPage(0);
        auto element = std::make_unique<ztc::Element>("rect", 0);
        ztc::Effect* effect = element->GetEffects().Add(std::make_unique<ztc::Effect>(0));
        effect->purpose = ztc::EffectPurpose::Trigger;
        effect->groupId = 42;
        page->NewLayer(0, 0)->GetElements().AddElement(std::move(element));
        effect_util::compatibilityEffectGroup(&courseware);
        EXPECT_EQ(effect->groupId != 42, std::string(version) == "1.4") << version;
    }
}
