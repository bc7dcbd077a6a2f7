/*
 * Covers triggers from the inside out: conditions and actions, the cases that hold the actions,
 * triggers that hold the cases, and lists that own the triggers. Conditions and actions are
 * polymorphic and copied through Clone, so every level above depends on clones keeping their class
 * and their fields. The tests also fix which parts of an identity travel with a copy, and how
 * positions out of range are clamped or refused.
 */
#include "model/triggers/trigger_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

namespace ztc {
namespace {

// Joins the case names in order, so that one string comparison checks the whole sequence.
std::string CaseNames(const Trigger& trigger)
{
    std::string names;
    for (const TriggerCase* triggerCase : trigger.GetCases())
        names += triggerCase->GetName();
    return names;
}

// The case owns the action; the returned pointer is only for changing it further and is valid as
// long as the case keeps it.
SoundEffectAction* AddSound(TriggerCase& triggerCase, const std::string& resourceId, int groupId = 0, int delay = 0,
                            int duration = 0)
{
    auto* sound = triggerCase.AddAction(NewAction(ActionType::SoundEffect))->As<SoundEffectAction>();
    sound->resourceId = resourceId;
    sound->groupId = groupId;
    sound->delayTime = delay;
    sound->duration = duration;
    return sound;
}

TEST(TriggerCondition, EveryKindClonesToItsOwnClass)
{
    // LayerHidden is taken to be the last kind. A kind placed after it would not be tested until
    // this bound is moved.
    for (int number = 1; number <= static_cast<int>(ConditionType::LayerHidden); ++number) {
        const auto type = static_cast<ConditionType>(number);
        const auto condition = NewCondition(type, 7);
        const auto copy = condition->Clone();
        EXPECT_EQ(copy->type, type);
        // Compares the dynamic types. A class that forgot to override Clone would return its base
        // class with the right type number, which the check above would let through.
        EXPECT_EQ(typeid(*copy.get()), typeid(*condition.get())) << number;
        EXPECT_TRUE(copy->IsMatched(*condition)) << number;
    }
}

TEST(TriggerCondition, MatchesByKindSourceAndTimeText)
{
    // The flag for hiding after a click is not part of the match; the kind and the source are.
    EXPECT_TRUE(ClickCondition(1, true).IsMatched(ClickCondition(1, false)));
    EXPECT_FALSE(ClickCondition(1).IsMatched(ClickCondition(2)));
    EXPECT_FALSE(ClickCondition(1).IsMatched(HoverCondition(1)));

    const TimeCondition time(ConditionType::TimeSpan, 1, "00:01.000", 5);
    // The last number may differ, but the time is compared as text, so "0:1.0" does not match
    // "00:01.000" even though both name the same moment. A plain condition of the same kind and
    // source does not match either, as it has no time.
    EXPECT_TRUE(time.IsMatched(TimeCondition(ConditionType::TimeSpan, 1, "00:01.000", 9)));
    EXPECT_FALSE(time.IsMatched(TimeCondition(ConditionType::TimeSpan, 1, "0:1.0", 5)));
    EXPECT_FALSE(time.IsMatched(TriggerCondition(ConditionType::TimeSpan, 1)));
}

TEST(TriggerCondition, FindsObservablesByAllTheirFields)
{
    VariableChangedCondition condition(1);
    condition.observables.emplace_back(OperandType::ElementProperty, 4, "text");
    EXPECT_TRUE(condition.ContainsObservable(condition.GetOperandAt(0)));
    // A last field of 0 is not the same as leaving it out, so this operand differs from the stored
    // one.
    EXPECT_FALSE(condition.ContainsObservable(Operand(OperandType::ElementProperty, 4, "text", 0)));
    // An index outside the list yields a default operand rather than failing.
    EXPECT_EQ(condition.GetOperandAt(-1), Operand());
    EXPECT_EQ(condition.GetOperandAt(1), Operand());
}

TEST(TriggerAction, EveryKindClonesToItsOwnClass)
{
    EXPECT_FALSE(NewAction(ActionType::None));
    for (int number = 1; number <= static_cast<int>(ActionType::RestudyPages); ++number) {
        const auto action = NewAction(static_cast<ActionType>(number));
        // A field of the common base, set to show that each Clone override carries the base part
        // along.
        action->delayTime = 40;
        const auto copy = action->Clone();
        EXPECT_EQ(static_cast<int>(copy->type), number);
        EXPECT_EQ(copy->delayTime, 40);
        EXPECT_EQ(typeid(*copy.get()), typeid(*action.get())) << number;
    }
}

TEST(TriggerCase, ActionsOfAGroupWaitForEachOther)
{
    TriggerCase triggerCase;
    AddSound(triggerCase, "a", 7, 100, 500);
    AddSound(triggerCase, "b", 0, 50, 1000);
    AddSound(triggerCase, "c", 7, 0, 300);
    auto* pause = triggerCase.AddAction(NewAction(ActionType::PauseMedia))->As<MediaAction>();
    pause->groupId = 7;
    pause->delayTime = 20;
    pause->duration = 4000;
    AddSound(triggerCase, "d", 7);

    std::vector<int> starts;
    // Runs from one before the first action to one past the last; both ends give 0.
    for (int i = -1; i <= triggerCase.GetActionCount(); ++i)
        starts.push_back(triggerCase.GetActionStartTime(i));
    // A start time leaves out the action's own delay. In group 7, "c" waits for "a": 100 + 500 =
    // 600. The pause waits for "c": 600 + 300 = 900. "d" waits only for the pause's delay, 900 +
    // 20 = 920, as its duration of 4000 does not count. "b" has group 0, which means no group, and
    // starts at 0.
    EXPECT_EQ(starts, (std::vector{0, 0, 0, 600, 900, 920, 0}));
    // The effective times add each action's own delay, so "a" gives 100, "b" 50 and the pause 900
    // + 20 = 920.
    EXPECT_EQ(triggerCase.GetEffectiveStartTimes(), (std::vector{100, 50, 600, 920, 920}));

    pause->delayTime = std::numeric_limits<int>::max();
    // 900 plus the largest int would overflow, so the sum stops at the maximum.
    EXPECT_EQ(triggerCase.GetActionStartTime(4), std::numeric_limits<int>::max());
}

TEST(TriggerCase, MovesActions)
{
    // Here the target is the place the action ends up at, so 0 to 1 swaps the first two. A target
    // equal to the count, as in 1 to 3, means the end; anything beyond it or below zero leaves the
    // order alone. Each move starts from a fresh case.
    const std::tuple<int, int, std::string> moves[] = {{0, 1, "BAC"}, {0, 2, "BCA"},  {2, 0, "CAB"},
                                                       {1, 3, "ACB"}, {1, 1, "ABC"},  {0, 4, "ABC"},
                                                       {3, 0, "ABC"}, {-1, 1, "ABC"}, {1, -1, "ABC"}};
    for (const auto& [from, to, expected] : moves) {
        TriggerCase triggerCase;
        for (const char* name : {"A", "B", "C"})
            AddSound(triggerCase, name);
        triggerCase.MoveActionTo(from, to);

        std::string order;
        for (const TriggerAction* action : triggerCase.GetActions())
            order += action->As<SoundEffectAction>()->resourceId;
        EXPECT_EQ(order, expected) << from << " to " << to;
    }
}

TEST(TriggerCase, ReplacesOnlyActionsThatExist)
{
    TriggerCase triggerCase;
    AddSound(triggerCase, "a");
    AddSound(triggerCase, "b");

    auto action = NewAction(ActionType::Effect);
    triggerCase.ReplaceAction(2, std::move(action));
    triggerCase.ReplaceAction(0, nullptr);
    // std::move only permits taking the action. A refused replacement must leave it with the
    // caller, and it is used again below.
    ASSERT_TRUE(action);
    EXPECT_FALSE(triggerCase.ContainsEffectAction());

    triggerCase.ReplaceAction(0, std::move(action));
    triggerCase.SetActionsAutoId();
    EXPECT_EQ(triggerCase.GetActionCount(), 2);
    // Automatic ids start at 1, so the replaced first action is found under it.
    EXPECT_EQ(triggerCase.GetActionById(1)->type, ActionType::Effect);
}

TEST(TriggerCase, GroupIdRepeatsUntilItIsUsed)
{
    TriggerCase triggerCase;
    const int first = triggerCase.GenGroupId();
    EXPECT_EQ(triggerCase.GenGroupId(), first);
    AddSound(triggerCase, "a", first + 1);
    AddSound(triggerCase, "b", first);
    // Both first and first + 1 are now in use, so the next free id is first + 2.
    EXPECT_EQ(triggerCase.GenGroupId(), first + 2);
}

TEST(Trigger, CopiesKeepTheIdentityThatAssignmentLeavesAlone)
{
    Trigger source;
    source.SetExpand(false);
    source.SetEventCondition(ClickCondition(1, true));
    TriggerCase& sourceCase = *source.AddCase("a");
    sourceCase.SetElseEnabled(true);
    sourceCase.SetExpressionCondition(ExpressionCondition());
    AddSound(sourceCase, "ding");

    const Trigger copy(source);
    Trigger assigned;
    // Assignment takes over the contents but leaves the target's own id and expanded state, and
    // for a case its else flag. Copy construction takes those as well.
    assigned = source;
    TriggerCase assignedCase;
    assignedCase = sourceCase;
    // Emptying the source shows that the copies own their contents. It also keeps its id, which is
    // compared next.
    source.Clear();

    EXPECT_EQ(copy.GetId(), source.GetId());
    EXPECT_FALSE(copy.IsExpand());
    EXPECT_TRUE(copy.GetCaseAt(0)->IsElseEnabled());
    EXPECT_NE(assigned.GetId(), source.GetId());
    EXPECT_TRUE(assigned.IsExpand());
    EXPECT_TRUE(assigned.GetEventCondition()->As<ClickCondition>()->hideAfterClicked);
    EXPECT_TRUE(assigned.IsResourceUsed("ding"));
    EXPECT_FALSE(assignedCase.IsElseEnabled());
    EXPECT_TRUE(assignedCase.GetExpressionCondition());
    EXPECT_TRUE(assignedCase.IsResourceUsed("ding"));
}

TEST(Trigger, ClampsInsertionsAndRefusesBadSwaps)
{
    Trigger trigger;
    trigger.AddCase("b");
    // Positions outside the list are clamped when inserting, -3 to the front and 9 to the end,
    // whereas a swap with a missing case is refused.
    trigger.InsertCase(-3, TriggerCase("a"));
    trigger.InsertCase(9, TriggerCase("c"));
    EXPECT_FALSE(trigger.SwapCase(0, 3));
    EXPECT_EQ(CaseNames(trigger), "abc");
    EXPECT_TRUE(trigger.SwapCase(0, 2));
    EXPECT_EQ(CaseNames(trigger), "cba");
}

TEST(TriggerList, OwnsTheSourceOfItsConditionsAndRefusesTakenIds)
{
    Trigger trigger;
    trigger.SetEventCondition(ClickCondition(42));
    TriggerList list(7);
    // The list stores its own copy and sets the source of the condition from 42 to its owner, 7.
    // The original keeps its id, so adding it again is refused.
    const Trigger* stored = list.Add(trigger);
    EXPECT_EQ(stored->GetEventCondition()->sourceId, 7);
    EXPECT_FALSE(list.Add(trigger));
    EXPECT_FALSE(list.Insert(0, trigger));

    std::vector<std::unique_ptr<Trigger>> more;
    more.push_back(trigger.Clone());
    more.push_back(std::make_unique<Trigger>());
    more.back()->SetEventCondition(ClickCondition(42));
    more.push_back(more.back()->Clone());
    // Only one of the three gets in: the first clone has the id of the stored trigger, and the
    // last has the id of the one just before it in the same batch.
    list.AddAll(std::move(more));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->GetEventCondition()->sourceId, 7);

    TriggerList copy;
    copy = list;
    list.SetOwnerId(9);
    // A new owner is passed on to the stored triggers. The copied list has its own triggers and
    // owner, so its sources stay at 7, and it keeps the trigger ids.
    EXPECT_EQ(stored->GetEventCondition()->sourceId, 9);
    EXPECT_EQ(copy.GetById(trigger.GetId())->GetEventCondition()->sourceId, 7);
}

TEST(TriggerList, FindsTriggersByKindAndGathersTheirSounds)
{
    TriggerList list(1);
    // The new condition lives only until the end of this statement, so the trigger must take a
    // copy of it.
    for (const ConditionType type : {ConditionType::Click, ConditionType::Hover, ConditionType::Click})
        list.Add(Trigger())->SetEventCondition(*NewCondition(type));
    TriggerCase& triggerCase = *list.Add(Trigger())->AddCase("");
    AddSound(triggerCase, "ding");
    AddSound(triggerCase, "");

    EXPECT_EQ(list.GetTriggers(ConditionType::Click), (std::vector{list.GetAt(0), list.GetAt(2)}));
    // The trigger at index 3 was never given an event condition, and it does not count as one of
    // kind None.
    EXPECT_FALSE(list.ContainsTrigger(ConditionType::None));
    ResourceIdSet ids;
    list.GetResourceList(ids);
    EXPECT_EQ(ids, ResourceIdSet{"ding"});
    EXPECT_FALSE(list.IsResourceUsed("dong"));
}

} // namespace
} // namespace ztc
