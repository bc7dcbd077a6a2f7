/*
 * Checks the commands that add, paste, remove, rename and change triggers, their cases and their
 * actions. Small helpers look up the box's trigger or build triggers and clipboard data, and a
 * table of factories feeds them to the shared command cases. The tests below the table then push
 * single commands and compare names, action types, variables, effect counts, resources and the
 * modified flag after push, undo and redo. Pasted data comes from a second courseware whose
 * variables partly clash with those of the first, which is what makes variable merging visible.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/triggers/trigger_action_commands.h"
#include "editor/undo/triggers/trigger_case_commands.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/variables/variable_manager.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using Method = ResolveConflictMethod;

constexpr int kPage = 11;
constexpr int kBox = 101;   ///< Holds a click trigger with one case of two actions, and an effect.
constexpr int kOther = 109; ///< Holds no trigger.
constexpr int kEffect = 401;
constexpr int kLives = 7; ///< A variable of the other courseware only.

Page& page(FixtureCourseware& f)
{
    return f.page(kPage);
}

// Where other commands took the element or the trigger away, commands are made on stand-ins that the page lacks,
// and change nothing.

ztc::Element& model(FixtureCourseware& f, int id)
{
    // Static because the function returns a reference that has to outlive the call. The same
    // object is handed out to later callers too, so a command that wrote to it would carry its
    // change into other cases.
    static ztc::ElementRect missing(-1);
    Element* element = page(f).elementById(id);
    return element ? *element->model() : missing;
}

ztc::Trigger& boxTrigger(FixtureCourseware& f)
{
    static ztc::Trigger missing;
    ztc::Trigger* trigger = model(f, kBox).GetTriggers().GetAt(0);
    return trigger ? *trigger : missing;
}

/// Another courseware, whose box's trigger also sets the variable "lives" that this one lacks and plays its effect.
struct OtherCourseware
{
    OtherCourseware()
    {
        other.courseware().variableManager()->Add(kLives, ztc::VariableType::Number, "lives", "3");
        // The case starts with show layer and an assignment at indexes 0 and 1. The two actions
        // added here therefore land at 2 and 3, the indexes that pastedActions() and the checks on
        // pasted references count on.
        ztc::TriggerCase& triggerCase = *boxTrigger(other).GetCaseAt(0);
        auto assign = std::make_unique<ztc::AssignmentAction>();
        assign->lvalue = ztc::Operand(ztc::OperandType::Variable, kLives);
        // The left side refers to the variable by id, the right side by its name inside the
        // expression text, so a paste of this action meets both kinds of reference.
        assign->rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "lives - 1");
        triggerCase.AddAction(std::move(assign));
        auto play = std::make_unique<ztc::EffectAction>();
        play->targetId = kBox;
        play->effectId = kEffect;
        triggerCase.AddAction(std::move(play));
    }

    ztc::Trigger& trigger() { return boxTrigger(other); }
    ztc::TriggerCase& triggerCase() { return *trigger().GetCaseAt(0); }

    FixtureCourseware other{QStringLiteral("other")};
};

TriggerMimeData pastedTriggers()
{
    // The source courseware is destroyed when this function returns, before a command sees the
    // result, so the mime data has to stand on its own. The same holds for the two helpers below.
    OtherCourseware source;
    return TriggerMimeData(source.other.courseware(), &source.trigger());
}

TriggerCaseMimeData pastedCases()
{
    OtherCourseware source;
    // The same case goes in twice, so the pasted data holds two cases with one name, which the
    // naming tests below need.
    return TriggerCaseMimeData(source.other.courseware(), {&source.triggerCase(), &source.triggerCase()});
}

TriggerActionMimeData pastedActions()
{
    OtherCourseware source;
    const ztc::TriggerCase& triggerCase = source.triggerCase();
    // Leaves out the show layer action at index 0 and takes both assignments and the effect, which
    // show up as types 11, 11 and 10.
    return TriggerActionMimeData(source.other.courseware(),
                                 {triggerCase.GetActionAt(1), triggerCase.GetActionAt(2), triggerCase.GetActionAt(3)});
}

/// A trigger made in the editor: a hover that plays the box's effect.
std::unique_ptr<ztc::Trigger> hoverTrigger(int source)
{
    // The caller owns the result. The tests pass it on as a raw pointer, so it has to stay alive
    // at least until the command is constructed.
    auto trigger = std::make_unique<ztc::Trigger>();
    trigger->SetEventCondition(ztc::HoverCondition(source));
    auto play = std::make_unique<ztc::EffectAction>();
    play->targetId = kBox;
    play->effectId = kEffect;
    trigger->AddCase("case1")->AddAction(std::move(play));
    return trigger;
}

/// The box's trigger as the edit dialog gives it back: watching `source`, with a second case of the first's name.
std::unique_ptr<ztc::Trigger> editedBoxTrigger(FixtureCourseware& f, int source)
{
    std::unique_ptr<ztc::Trigger> edited = boxTrigger(f).Clone();
    edited->SetEventCondition(ztc::ClickCondition(source));
    if (const ztc::TriggerCase* first = edited->GetCaseAt(0)) {
        // Copied by value before AddCase, so the pointer into the list is no longer needed while
        // the list grows. Without its first action the second case has one action where the first
        // has two, which lets a test tell them apart.
        ztc::TriggerCase second = *first;
        second.RemoveActionAt(0);
        edited->AddCase(second);
    }
    return edited;
}

std::vector<CommandCase> triggerCases()
{
    using namespace undo_cmds;
    // Returns the element as the base type ztc::Object, the type that the page's own model is also
    // passed as when triggers are pasted onto the page. The lambdas that use it capture it by
    // value, because they run after this function has returned.
    const auto object = [](FixtureCourseware& f, int id) -> ztc::Object& { return model(f, id); };
    return {
        {"AddTriggerMadeInTheEditor",
         [=](FixtureCourseware& f) {
             // This trigger is deleted when the factory returns, while the command is pushed only
             // afterwards, so the command cannot go on using the pointer it was given.
             const std::unique_ptr<ztc::Trigger> made = hoverTrigger(kOther);
             return new AddTriggersCommand(page(f), object(f, kOther), QList<ztc::Trigger*>{made.get()});
         },
         {},
         true,
         false},
        {"PasteTriggersAddingVariables",
         [=](FixtureCourseware& f) {
             return new AddTriggersCommand(page(f), object(f, kOther), pastedTriggers(), Method::AddAsNewVariables);
         },
         {},
         true,
         false},
        {"PasteTriggersOntoThePage",
         [](FixtureCourseware& f) {
             return new AddTriggersCommand(page(f), *page(f).model(), pastedTriggers(), Method::MergeSameVariables);
         },
         {},
         true,
         false},
        {"RemoveTriggers",
         [=](FixtureCourseware& f) {
             // The box has one trigger, so index 0 names it and index 5 names nothing; the command
             // has to pass over the second.
             return new RemoveTriggersCommand(page(f), object(f, kBox), {0, 5});
         }},
        {"PasteCasesAddingVariables",
         [](FixtureCourseware& f) {
             return new AddTriggerCasesCommand(page(f), boxTrigger(f), 0, pastedCases(), Method::AddAsNewVariables);
         }},
        {"RemoveCases",
         [](FixtureCourseware& f) { return new RemoveTriggerCasesCommand(page(f), boxTrigger(f), {0}); }},
        {"RenameCase",
         [](FixtureCourseware& f) { return new RenameTriggerCaseCommand(page(f), boxTrigger(f), 0, "renamed"); }},
        {"PasteActionsAddingVariables",
         [](FixtureCourseware& f) {
             return new AddTriggerActionsCommand(page(f), boxTrigger(f), 0, 1, pastedActions(),
                                                 Method::AddAsNewVariables);
         }},
        {"RemoveActions",
         [](FixtureCourseware& f) {
             // Takes out both actions and so leaves the case empty, with the indexes given from
             // high to low.
             return new RemoveTriggerActionsCommand(page(f), boxTrigger(f), 0, {1, 0});
         }},
        {"ChangeTriggerInPlace",
         [=](FixtureCourseware& f) {
             // The edited trigger is a temporary that ends with this statement, so the command may
             // read it only while being constructed.
             return new ChangeTriggerCommand(page(f), object(f, kBox), boxTrigger(f), *editedBoxTrigger(f, kBox));
         }},
        {"RetargetTriggerToAnotherElement",
         [=](FixtureCourseware& f) {
             // The event now watches another element than the one that owns the trigger, which
             // makes the command move the trigger there instead of changing it in place.
             return new ChangeTriggerCommand(page(f), object(f, kBox), boxTrigger(f), *editedBoxTrigger(f, kOther));
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Triggers, triggerCases());
} // namespace undo_test

namespace {

// Builds a new fixture courseware for each test, so ids, names and counts start out the same. The
// helpers read the document through the lookups above rather than keep pointers, since a command
// may replace what they would point to.
struct TriggerCommands : testing::Test
{
    Page& target() { return page(f); }
    ztc::TriggerCase& boxCase() { return *boxTrigger(f).GetCaseAt(0); }

    // Gives the action types as numbers in list order, so one comparison covers both which actions
    // are there and where they stand.
    QStringList actionKinds()
    {
        QStringList kinds;
        for (const ztc::TriggerAction* action : boxCase().GetActions())
            kinds.append(QString::number(static_cast<int>(action->type)));
        return kinds;
    }

    QStringList caseNames(const ztc::Trigger& trigger)
    {
        QStringList names;
        for (const ztc::TriggerCase* triggerCase : trigger.GetCases())
            names.append(QString::fromStdString(triggerCase->GetName()));
        return names;
    }

    ztc::VariableManager& variables() { return *f.courseware().variableManager(); }

    FixtureCourseware f;
};

} // namespace

TEST_F(TriggerCommands, ActionsGoInAfterTheGivenOneAndComeOutInReverse)
{
    // The case holds show layer (13) and an assignment (11); two more make four.
    for (ztc::ActionType type : {ztc::ActionType::ShowAllLayers, ztc::ActionType::HideAllLayers})
        boxCase().AddAction(ztc::NewAction(type));
    ASSERT_EQ(actionKinds(), QStringList({"13", "11", "15", "16"}));

    // The last number is the index that the first pasted action gets: the three land at 3, 4 and
    // 5, and the action of type 16 moves from 3 to 6.
    f.stack().push(new undo_cmds::AddTriggerActionsCommand(target(), boxTrigger(f), 0, 3, pastedActions(),
                                                           Method::AddAsNewVariables));
    EXPECT_EQ(actionKinds(), QStringList({"13", "11", "15", "11", "11", "10", "16"}));
    f.stack().undo();
    EXPECT_EQ(actionKinds(), QStringList({"13", "11", "15", "16"}));

    // Indexes in any order; the highest goes first, and undo puts them back where they were.
    f.stack().push(new undo_cmds::RemoveTriggerActionsCommand(target(), boxTrigger(f), 0, {3, 1}));
    EXPECT_EQ(actionKinds(), QStringList({"13", "15"}));
    f.stack().undo();
    EXPECT_EQ(actionKinds(), QStringList({"13", "11", "15", "16"}));

    // A case the trigger lacks: nothing recorded, no variables merged.
    const int count = variables().GetCount();
    // The trigger has only case 0. Merging the variables before looking for case 4 would leave two
    // new ones behind, since the same actions add two when their case exists.
    f.stack().push(new undo_cmds::AddTriggerActionsCommand(target(), boxTrigger(f), 4, 0, pastedActions(),
                                                           Method::AddAsNewVariables));
    EXPECT_EQ(variables().GetCount(), count);
    EXPECT_EQ(actionKinds(), QStringList({"13", "11", "15", "16"}));
}

TEST_F(TriggerCommands, PastedCasesTakeFreeNamesOnlyWhereTheTriggerHasTheirs)
{
    // Both pasted cases are named "case", as the trigger's own one is.
    f.stack().push(
        new undo_cmds::AddTriggerCasesCommand(target(), boxTrigger(f), 1, pastedCases(), Method::MergeSameVariables));
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case1", "case2"}));
    f.stack().undo();
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case"}));

    f.stack().push(new undo_cmds::RenameTriggerCaseCommand(target(), boxTrigger(f), 0, "first"));
    f.stack().push(
        new undo_cmds::AddTriggerCasesCommand(target(), boxTrigger(f), 1, pastedCases(), Method::MergeSameVariables));
    // The trigger's own case is now "first", so the name "case" is free and both pasted cases keep
    // it: they are compared with the cases already in the trigger, not with each other.
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"first", "case", "case"}));
    f.stack().undo();
    f.stack().undo();
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case"}));
}

TEST_F(TriggerCommands, UndoTakesOutTheVariablesThatPastedTriggersCasesAndActionsAdded)
{
    const int before = variables().GetCount();
    // Returns factories instead of finished commands, so that each command is made only when its
    // turn comes, on the document as the earlier undo left it.
    const auto pastes = [&]() -> std::vector<std::function<QUndoCommand*()>> {
        return {
            [&] {
                return new undo_cmds::AddTriggersCommand(target(), model(f, kOther), pastedTriggers(),
                                                         Method::AddAsNewVariables);
            },
            [&] {
                return new undo_cmds::AddTriggerCasesCommand(target(), boxTrigger(f), 0, pastedCases(),
                                                             Method::AddAsNewVariables);
            },
            [&] {
                return new undo_cmds::AddTriggerActionsCommand(target(), boxTrigger(f), 0, 0, pastedActions(),
                                                               Method::AddAsNewVariables);
            },
        };
    };
    for (const auto& make : pastes()) {
        f.stack().push(make());
        // "score" clashes and comes as a new variable; "lives" is new here.
        ASSERT_EQ(variables().GetCount(), before + 2);
        const ztc::Variable* lives = variables().GetByName("lives");
        const ztc::Variable* renamed = variables().GetByName("NewVariable");
        ASSERT_TRUE(lives && renamed);
        // The ids are copied out because the undo below takes the variables away, and the pointers
        // must not be used after that.
        const int livesId = lives->id;
        const int renamedId = renamed->id;

        f.stack().undo();
        EXPECT_EQ(variables().GetCount(), before);
        EXPECT_FALSE(variables().GetByName("lives"));
        EXPECT_FALSE(variables().GetByName("NewVariable"));

        // Redo brings the same variables back.
        f.stack().redo();
        // The ids have to match as well as the names: pasted actions refer to variables by id, so
        // a variable added again under a new id would leave them pointing at nothing.
        ASSERT_TRUE(variables().GetByName("lives"));
        EXPECT_EQ(variables().GetByName("lives")->id, livesId);
        EXPECT_EQ(variables().GetByName("NewVariable")->id, renamedId);
        f.stack().undo();
        EXPECT_EQ(variables().GetCount(), before);
    }

    // The pasted references name the variables that stand for the pasted ones.
    f.stack().push(pastes()[0]());
    // The other element had no trigger of its own, so the pasted one is at index 0. In its case,
    // action 1 assigns to the clashing "score" and action 2 to "lives".
    const ztc::Trigger* pasted = model(f, kOther).GetTriggers().GetAt(0);
    ASSERT_TRUE(pasted);
    const auto* assign = pasted->GetCaseAt(0)->GetActionAt(1)->As<ztc::AssignmentAction>();
    ASSERT_TRUE(assign);
    EXPECT_EQ(assign->lvalue.id, variables().GetByName("NewVariable")->id);
    const auto* countdown = pasted->GetCaseAt(0)->GetActionAt(2)->As<ztc::AssignmentAction>();
    EXPECT_EQ(countdown->lvalue.id, variables().GetByName("lives")->id);
}

TEST_F(TriggerCommands, ARetargetedTriggerStaysEditableAlsoAfterUndo)
{
    const int id = boxTrigger(f).GetId();
    TriggerManager& triggers = *target().triggerManager();
    f.stack().push(
        new undo_cmds::ChangeTriggerCommand(target(), model(f, kBox), boxTrigger(f), *editedBoxTrigger(f, kOther)));
    EXPECT_TRUE(model(f, kBox).GetTriggers().IsEmpty());
    ASSERT_EQ(model(f, kOther).GetTriggers().GetCount(), 1);
    // The lookup gives the owning object and the trigger. The id stays the same through the move,
    // while the owner has to change with it, or later commands would search the wrong element.
    EXPECT_EQ(triggers.triggerById(id).first, &model(f, kOther));
    // A move keeps both cases named "case", whereas a change in place renames the second to
    // "case1".
    EXPECT_EQ(caseNames(*model(f, kOther).GetTriggers().GetAt(0)), QStringList({"case", "case"}));

    // Edits reach the moved trigger through the manager.
    ztc::Trigger& moved = *model(f, kOther).GetTriggers().GetAt(0);
    f.stack().push(new undo_cmds::RenameTriggerCaseCommand(target(), moved, 1, "second"));
    EXPECT_EQ(caseNames(moved), QStringList({"case", "second"}));
    f.stack().undo();
    // The first undo takes back the rename, the second the move. From here on the trigger is
    // looked up on the box again and no longer reached through `moved`.
    f.stack().undo();

    EXPECT_TRUE(model(f, kOther).GetTriggers().IsEmpty());
    ASSERT_EQ(model(f, kBox).GetTriggers().GetCount(), 1);
    EXPECT_EQ(triggers.triggerById(id).first, &model(f, kBox));
    // Shows that the manager knows the returned trigger again: a rename on it takes effect after
    // the undo.
    f.stack().push(new undo_cmds::RenameTriggerCaseCommand(target(), boxTrigger(f), 0, "back"));
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"back"}));
}

TEST_F(TriggerCommands, AChangeInPlaceRenamesADoubledCaseAndIsAnnounced)
{
    const int id = boxTrigger(f).GetId();
    QList<int> announced;
    // The signal has to name the box as owner, both on the change and on its undo. The ids are
    // collected so that the number of signals can be checked as well.
    QObject::connect(target().triggerManager(), &TriggerManager::triggerChanged, [&](ztc::Object* object, Id changed) {
        EXPECT_EQ(object, &model(f, kBox));
        announced.append(changed);
    });
    f.stack().push(
        new undo_cmds::ChangeTriggerCommand(target(), model(f, kBox), boxTrigger(f), *editedBoxTrigger(f, kBox)));
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case1"}));
    EXPECT_EQ(boxTrigger(f).GetCaseAt(1)->GetActionCount(), 1);
    f.stack().undo();
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case"}));
    EXPECT_EQ(boxCase().GetActionCount(), 2);
    // One signal for the push and one for the undo, both with the trigger's unchanged id.
    EXPECT_EQ(announced, QList<int>({id, id}));
    EXPECT_EQ(target().triggerManager()->triggerById(id).second, &boxTrigger(f));
}

TEST_F(TriggerCommands, UndoingAChangeInPlaceGivesBackCasesThatShareAName)
{
    // A paste into a trigger without a case of their name leaves two cases named "case" beside "renamed".
    f.stack().push(new undo_cmds::RenameTriggerCaseCommand(target(), boxTrigger(f), 0, "renamed"));
    f.stack().push(
        new undo_cmds::AddTriggerCasesCommand(target(), boxTrigger(f), 0, pastedCases(), Method::MergeSameVariables));
    ASSERT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case", "renamed"}));
    // The edited copy comes in as "case", "case", "renamed", "case". The first keeps its name and
    // the later doubles take the free ones, "case1" and "case2", while "renamed" stays in its
    // place.
    f.stack().push(
        new undo_cmds::ChangeTriggerCommand(target(), model(f, kBox), boxTrigger(f), *editedBoxTrigger(f, kBox)));
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case1", "renamed", "case2"}));
    f.stack().undo();
    // Undo has to restore the doubled names as they were. If it freed names the way the change
    // does, the second case would come back as "case1".
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case", "renamed"}));
    f.stack().redo();
    EXPECT_EQ(caseNames(boxTrigger(f)), QStringList({"case", "case1", "renamed", "case2"}));
}

TEST_F(TriggerCommands, AnEditedCopyUnderAnotherIdChangesTheTriggerInPlaceAndBack)
{
    const int id = boxTrigger(f).GetId();
    std::unique_ptr<ztc::Trigger> edited = editedBoxTrigger(f, kBox);
    // The id of the copy must not replace that of the trigger: the manager finds the trigger by
    // its id, and the commands below and above it on the stack may refer to it.
    edited->SetId(ztc::Trigger::GetNewId());
    f.stack().push(new undo_cmds::ChangeTriggerCommand(target(), model(f, kBox), boxTrigger(f), *edited));
    EXPECT_EQ(boxTrigger(f).GetId(), id);
    EXPECT_EQ(boxTrigger(f).GetCaseCount(), 2);
    f.stack().undo();
    EXPECT_EQ(boxTrigger(f).GetCaseCount(), 1);
    EXPECT_EQ(boxCase().GetActionCount(), 2);
    EXPECT_EQ(target().triggerManager()->triggerById(id).second, &boxTrigger(f));
}

TEST_F(TriggerCommands, UndoingAddedTriggersLeavesThePageModifiedOthersPutTheFlagBack)
{
    const std::unique_ptr<ztc::Trigger> made = hoverTrigger(kOther);
    f.stack().push(new undo_cmds::AddTriggersCommand(target(), model(f, kOther), QList<ztc::Trigger*>{made.get()}));
    EXPECT_EQ(model(f, kOther).GetTriggers().GetCount(), 1);
    f.stack().undo();
    EXPECT_TRUE(model(f, kOther).GetTriggers().IsEmpty());
    EXPECT_TRUE(target().isModified());

    // Clears the flag that the undone addition left set, so that the second half starts from an
    // unmodified page and can see the flag come back.
    f.courseware().setModified(false);
    f.stack().push(new undo_cmds::RemoveTriggersCommand(target(), model(f, kBox), {0}));
    EXPECT_TRUE(target().isModified());
    f.stack().undo();
    EXPECT_FALSE(target().isModified());
}

TEST_F(TriggerCommands, RecountTheEffectsThatTheirActionsPlay)
{
    ztc::Effect* effect = model(f, kBox).GetEffects().GetById(kEffect);
    ASSERT_TRUE(effect);
    // The count is compared with its value before the push, so the test doesn't depend on what
    // else in the fixture plays the effect.
    const int unused = effect->usedTime;
    const std::unique_ptr<ztc::Trigger> made = hoverTrigger(kOther);
    f.stack().push(new undo_cmds::AddTriggersCommand(target(), model(f, kOther), QList<ztc::Trigger*>{made.get()}));
    EXPECT_EQ(effect->usedTime, unused + 1);
    f.stack().undo();
    EXPECT_EQ(effect->usedTime, unused);
}

TEST(TriggerCommandsWithoutCourseware, DoNothing)
{
    // Declared outside the block so that it outlives the courseware, whose own stack would be
    // destroyed with it.
    QUndoStack stack;
    {
        FixtureCourseware f;
        const std::unique_ptr<ztc::Trigger> made = hoverTrigger(kOther);
        // Made before the next commands run, because one of them removes the only case that the
        // edited copy is built from.
        const std::unique_ptr<ztc::Trigger> edited = editedBoxTrigger(f, kOther);
        stack.push(new undo_cmds::AddTriggersCommand(page(f), model(f, kOther), QList<ztc::Trigger*>{made.get()}));
        stack.push(new undo_cmds::RemoveTriggerCasesCommand(page(f), boxTrigger(f), {0}));
        stack.push(new undo_cmds::ChangeTriggerCommand(page(f), model(f, kBox), boxTrigger(f), *edited));
    }
    stack.undo();
    stack.undo();
    stack.redo();
    // Three pushes, two undos and one redo give index 3 - 2 + 1 = 2. The stack goes on counting
    // steps even though the commands no longer have a document to work on.
    EXPECT_EQ(stack.index(), 2);
}

TEST_F(TriggerCommands, RemovedSoundsComeBackWithTheirFilesAfterACleanAndASave)
{
    QFile file(test_support::scratchPath("ding.mp3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not much of a sound");
    // Closing writes out the buffered bytes, so the file is complete on disk before the resource
    // manager takes it in.
    file.close();
    const QString ding = f.courseware().resourceManager()->add(file.fileName(), ztc::ResourceLocation::Local).id();
    ASSERT_FALSE(ding.isEmpty());
    auto sound = std::make_unique<ztc::SoundEffectAction>();
    sound->resourceId = ding.toStdString();
    // Becomes action 2, behind the two that the case already has; the last removal below relies on
    // that index.
    boxCase().AddAction(std::move(sound));

    const struct
    {
        const char* name;
        std::function<QUndoCommand*()> remove;
    } removals[] = {
        {"trigger", [&] { return new undo_cmds::RemoveTriggersCommand(target(), model(f, kBox), {0}); }},
        {"case", [&] { return new undo_cmds::RemoveTriggerCasesCommand(target(), boxTrigger(f), {0}); }},
        {"action", [&] { return new undo_cmds::RemoveTriggerActionsCommand(target(), boxTrigger(f), 0, {2}); }},
    };
    // The rounds build on each other: each undo has to bring back the trigger, case, action and
    // sound, or the next removal finds nothing to remove.
    for (const auto& removal : removals) {
        f.stack().push(removal.remove());
        // With the action gone nothing uses the sound any more, so cleaning drops it, and undo
        // can't rely on the manager still having it.
        f.courseware().resourceManager()->clean(QString());
        ASSERT_FALSE(f.courseware().resourceManager()->contains(ding)) << removal.name;
        f.courseware().markSaved();
        f.stack().undo();
        EXPECT_TRUE(f.courseware().resourceManager()->contains(ding)) << removal.name;
        EXPECT_TRUE(QFileInfo::exists(f.courseware().resourceLocalFileName(ding))) << removal.name;
        // The save took place while the sound was removed, so going back leaves the saved state.
        // Putting back the unmodified flag from before the push would hide that difference.
        EXPECT_TRUE(target().isModified()) << removal.name;
    }
}
