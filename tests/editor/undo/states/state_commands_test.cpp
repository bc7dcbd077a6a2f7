/*
 * Exercises the undo commands for element states twice over: through a table of named cases, and
 * through tests that push commands on a fixture's stack and compare states, ids, z values and the
 * saved document. The makers in the table fetch their elements by id each time they run and answer
 * null when the edit does not apply to the document as it is. A command is constructed for an
 * element or a state, then filled by a call such as add() or del(), and only then pushed. The
 * later tests replay fixed series of registered cases by name and compare the document with the
 * one noted for the same stack position.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/undo/states/state_commands.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/resource_manager.h"
#include "model/state.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;

constexpr int kOwner = 109; // a rectangle whose state "normal" holds the rectangle 110
constexpr int kPlain = 101; // a rectangle without states, below others
// The element whose effects are filtered when it gets its normal state, so the cases use it beside
// the plain rectangle.
constexpr int kText = 102;

// Looks the element up on page 11 anew at each call. Tests call it again after a push, undo or
// redo instead of holding on to a reference, as a command may put another object with the same id
// in place.
Element& element(FixtureCourseware& fixture, int id)
{
    Element* found = fixture.page(11).elementById(id);
    EXPECT_TRUE(found) << "no element " << id;
    return *found;
}

// The edit session belongs to the page, not to an element: currentEditState() of this manager
// tells which state of any element on page 11 is open, and null means that none is.
StateManager& states(FixtureCourseware& fixture)
{
    return *fixture.page(11).stateManager();
}

/// A copy of the state under a new id and name, with new member ids, as the state editor makes one.
std::unique_ptr<ztc::State> stateCopy(const State& source, const std::string& name)
{
    // Both the state and its members get fresh ids, because the copy ends up in the same document
    // as its source and states and elements are looked up by id.
    auto copy = std::make_unique<ztc::State>(*source.value());
    copy->SetId(ztc::State::GetNewId());
    copy->SetName(name);
    for (ztc::Element* member : copy->GetElements())
        member->SetId(ztc::Element::GenNewId());
    return copy;
}

/// The owner's "normal" state becomes its default with 110 as its main element, and a state "hover" follows it with
/// a main element moved aside and one more rectangle.
void giveStates(FixtureCourseware& fixture)
{
    // Works on the document directly and not through the stack, so undoing everything stops at
    // this setup and does not take it back.
    Element& owner = element(fixture, kOwner);
    State* normal = owner.stateByName("normal");
    // The main flag has to be set before the copy is made below: "hover" takes it over with its
    // copy of 110, and without it wrapper->mainElement() would have nothing to move.
    normal->elementById(110)->model()->SetStateMain(true);
    owner.changeDefautState(normal);
    // The model's list takes the state first, and the wrapper is then built around the pointer
    // that Add() gives back. Both lists get the state at their end, so "hover" has index 1 behind
    // "normal".
    ztc::State* hover = owner.model()->GetStates().Add(stateCopy(*normal, "hover"));
    auto* wrapper = new State(hover, &owner);
    owner.insertState(owner.stateCount(), wrapper, false);
    // This place differs from that of the main element in "normal", which makes a reset visible;
    // the reset test expects 450, 60 again after undo. The rectangle added next is the member at
    // index 1.
    wrapper->mainElement()->setPos(450, 60);
    wrapper->addNewElement("rect", 0, QPoint(420, 20));
}

// Commands get their arguments in a second call after construction, so setup runs on the new
// command before it is returned. The command is not pushed yet; the stack that it is pushed on
// takes ownership of it.
template <class Command, class Setup>
QUndoCommand* made(Element& target, Setup setup)
{
    auto* command = new Command(&target);
    setup(*command);
    return command;
}

/// The state editor offers the normal state only to an element without states.
QUndoCommand* normalStateFor(Element& element)
{
    // In the random walk a null skips the step, so this case applies again only after the state
    // has been undone.
    if (element.stateCount() > 0)
        return nullptr;
    return made<undo_cmds::AddNormalStateCommand>(element, [](auto& c) { c.add(); });
}

// Each entry has a name, a maker of the edit and, where the maker needs it, a function that first
// brings the document into shape. runSteps() finds entries by these names, so renaming one means
// changing the series at the end of the file as well.
std::vector<CommandCase> stateCases()
{
    return {
        {"BeginEditingAState",
         [](FixtureCourseware& f) {
             // The first argument is the state that was edited before, the second the one to open.
             // Null stands for no edit, which is also what undo returns to.
             Element& owner = element(f, kOwner);
             return made<undo_cmds::BeginEditStateCommand>(
                 owner, [&](auto& c) { c.setState(nullptr, owner.stateByName("normal")); });
         },
         {},
         false},
        {"EndEditingAState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // Whether this applies depends on the steps before it, since a walk reaches it both
             // with and without an open state.
             State* edited = states(f).currentEditState();
             if (!edited)
                 return nullptr;
             // The element is taken from the open state and not assumed to be the owner, because
             // the walk may have opened a state of 101 or 102 by giving it a normal state.
             return made<undo_cmds::EndEditStateCommand>(*edited->parentElement(), [&](auto& c) { c.end(edited); });
         },
         [](FixtureCourseware& f) { states(f).beginEditState(element(f, kOwner).stateByName("normal")); }, false, true,
         true},
        {"AddTheNormalState", [](FixtureCourseware& f) { return normalStateFor(element(f, kPlain)); }},
        // A text loses the effects that cannot play on states.
        {"AddTheNormalStateToAText", [](FixtureCourseware& f) { return normalStateFor(element(f, kText)); }},
        // The add-state dialog offers only names that the element does not have yet.
        {"AddACopyOfAState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element& owner = element(f, kOwner);
             const State* normal = owner.stateByName("normal");
             if (owner.stateByName("hover"))
                 return nullptr;
             // stateCopy() makes new ids at each call, so a "hover" added after an earlier one was
             // undone is another state under the same name.
             return made<undo_cmds::AddStateCommand>(
                 owner, [&](auto& c) { c.add(normal->id(), stateCopy(*normal, "hover"), true); });
         }},
        // A new state starts from the main element of "normal" alone: on 101 once it has its normal state, else on
        // the owner, whose "normal" has no main element.
        {"AddANewState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element& plain = element(f, kPlain);
             Element& owner = plain.stateByName("normal") ? plain : element(f, kOwner);
             const State* normal = owner.stateByName("normal");
             if (owner.stateByName("pressed"))
                 return nullptr;
             // The copy is stripped down to its main element. The loop runs from the back so that
             // removing a member does not shift those still to be looked at: with a main element
             // at 0 and another member at 1, k = 1 is removed and k = 0 stays. On the owner 110 is
             // not flagged as main, so it goes too.
             std::unique_ptr<ztc::State> fresh = stateCopy(*normal, "pressed");
             ztc::ElementList& members = fresh->GetElements();
             for (int k = members.GetElementCount() - 1; k >= 0; --k) {
                 if (!members.GetElementAt(k)->IsStateMain())
                     members.RemoveElement(members.GetElementAt(k));
             }
             // made() runs the lambda before it returns, so the captured local is still alive when
             // it is moved into the command.
             return made<undo_cmds::AddStateCommand>(owner,
                                                     [&](auto& c) { c.add(normal->id(), std::move(fresh), false); });
         }},
        // The cases below work on the owner's "hover", which the walk gets from AddACopyOfAState.
        {"DeleteTheDefaultState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // Applies only while "hover" is the default, because then the command also has to
             // choose another default. DeleteAState below takes "hover" whether it is the default
             // or not.
             Element& owner = element(f, kOwner);
             const State* hover = owner.stateByName("hover");
             if (!hover || owner.defaultState() != hover)
                 return nullptr;
             return made<undo_cmds::DeleteStateCommand>(owner, [&](auto& c) { c.del(hover->id()); });
         },
         [](FixtureCourseware& f) {
             giveStates(f);
             // giveStates() leaves "normal" as the default, so the default still has to be
             // switched for this case to apply.
             Element& owner = element(f, kOwner);
             owner.changeDefautState(owner.stateByName("hover"));
         },
         true, true, true},
        {"DeleteAState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element& owner = element(f, kOwner);
             const State* hover = owner.stateByName("hover");
             if (!hover)
                 return nullptr;
             return made<undo_cmds::DeleteStateCommand>(owner, [&](auto& c) { c.del(hover->id()); });
         },
         giveStates, true, true, true},
        // "hover" becomes the default, or "normal" again when "hover" is.
        {"ChangeTheDefaultState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             Element& owner = element(f, kOwner);
             const State* hover = owner.stateByName("hover");
             if (!hover)
                 return nullptr;
             // Choosing the state that is not the default now keeps this from being a change to
             // the same state. With no default at all, as in the untouched fixture, the choice is
             // "hover".
             const State* next = owner.defaultState() == hover ? owner.stateByName("normal") : hover;
             return made<undo_cmds::ChangeDefaultStateCommand>(owner, [&](auto& c) { c.setState(next->id()); });
         },
         giveStates, true, true, true},
        {"ResetAState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // In the walk "hover" can be a copy of a "normal" without a main element, so the
             // reset meets states with and without one.
             Element& owner = element(f, kOwner);
             const State* hover = owner.stateByName("hover");
             if (!hover)
                 return nullptr;
             return made<undo_cmds::ResetStateCommand>(owner, [&](auto& c) { c.reset(hover->id()); });
         },
         giveStates, true, true, true},
        // What is inserted while a state is edited joins that state.
        {"AddATextToTheEditedState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             State* edited = states(f).currentEditState();
             if (!edited)
                 return nullptr;
             // The unique_ptr holds the command until add() has answered. If add() gives no
             // element, the command is deleted here and the case counts as not applying; otherwise
             // release() hands it to the caller.
             auto command = std::make_unique<undo_cmds::AddStateElementCommand>(edited, QStringLiteral("text"));
             return command->add() ? command.release() : nullptr;
         },
         [](FixtureCourseware& f) { states(f).beginEditState(element(f, kOwner).stateByName("normal")); }, true, true,
         true},
        // Bringing the edited state's main element to the front of the state.
        {"RestackAnElementOfTheEditedState",
         [](FixtureCourseware& f) -> QUndoCommand* {
             State* edited = states(f).currentEditState();
             // The main element is asked for as well, because the walk can have a state open that
             // has none, such as a copy of the owner's "normal" before 110 is flagged.
             if (!edited || !edited->mainElement())
                 return nullptr;
             auto command = std::make_unique<undo_cmds::ZMoveStateElementsCommand>(edited, 2);
             // A false answer from move() means that there is no edit to push, so the command is
             // dropped and the maker answers null.
             return command->move({edited->mainElement()}) ? command.release() : nullptr;
         },
         [](FixtureCourseware& f) {
             giveStates(f);
             // "hover" is opened and not "normal", since it holds the added rectangle beside the
             // main element and so has an order to change.
             states(f).beginEditState(element(f, kOwner).stateByName("hover"));
         },
         true, true, true},
        // The Delete key while a state is edited takes away what the state added.
        {"RemoveWhatTheEditedStateAdded",
         [](FixtureCourseware& f) -> QUndoCommand* {
             State* edited = states(f).currentEditState();
             if (!edited)
                 return nullptr;
             auto command = std::make_unique<undo_cmds::RemoveStateElementsCommand>(edited);
             // The whole member list is handed over, the main element included. As with the cases
             // above, a false answer deletes the command and gives null.
             return command->remove(edited->elementList()) ? command.release() : nullptr;
         },
         [](FixtureCourseware& f) {
             giveStates(f);
             states(f).beginEditState(element(f, kOwner).stateByName("hover"));
         },
         true, true, true},
    };
}

// GoogleTest makes a new object of this type for each test, so every test starts with its own
// document and an empty past. owner() searches again at each call and thus gives the element as it
// is after the latest undo or redo.
struct StateCommands : testing::Test
{
    Element& owner() { return element(fixture, kOwner); }

    QList<Id> stateIds() { return stateIdsOf(owner()); }
    static QList<Id> stateIdsOf(const Element& element)
    {
        QList<Id> ids;
        for (const State* state : element.stateList())
            ids.append(state->id());
        return ids;
    }
    // The same ids read from the model's list instead of the wrappers'. The two lists are kept
    // side by side, so a command that puts a state back has to restore its place in both, and the
    // tests compare them.
    static QList<Id> modelStateIds(const Element& element)
    {
        QList<Id> ids;
        for (const ztc::State* state : element.model()->GetStates())
            ids.append(state->GetId());
        return ids;
    }

    FixtureCourseware fixture;
};

} // namespace

namespace undo_test {
// Puts the cases among those that registeredCases() gives out, where runSteps() can mix them with
// cases such as ZMoveToTop.
UNDO_COMMAND_CASES(States, stateCases());
} // namespace undo_test

TEST_F(StateCommands, TheNormalStateTakesTheElementsLookAndUndoGivesTheElementBack)
{
    // The look set here moves to the main element of the new state. The element itself goes to
    // rotation 0 and alpha 100, while the main element shows alpha 60 and rotation 10, which is
    // 370 less a full turn.
    Element& plain = element(fixture, kPlain);
    plain.setRotation(370);
    plain.setAlpha(60);
    // Longer than the names that adding cuts.
    plain.setName(QStringLiteral("The box of the first question"), true);
    // Read before the edit starts, since an edited element is shown lifted and its own z value
    // must come through unchanged.
    const int ownZ = plain.zValue();
    // The changes above went around the stack. Clearing the flag makes this the unmodified
    // document that undo has to return to.
    fixture.courseware().setModified(false);
    // add() already makes the state, and push() then calls redo() on the command, so that first
    // redo meets a document in which the work is done.
    auto* command = new undo_cmds::AddNormalStateCommand(&plain);
    command->add();
    fixture.stack().push(command);

    // Fetched again and not taken from plain, since the command may have replaced the object.
    Element* added = &element(fixture, kPlain);
    State* normal = added->defaultState();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(states(fixture).currentEditState(), normal);
    EXPECT_EQ(added->rotation(), 0);
    EXPECT_EQ(added->alpha(), 100);
    // Once it has states, the element no longer turns itself; the angle is the main element's.
    EXPECT_FALSE(added->isRotatable());
    ASSERT_NE(normal->mainElement(), nullptr);
    EXPECT_EQ(normal->mainElement()->rotation(), 10);
    EXPECT_EQ(normal->mainElement()->alpha(), 60);
    EXPECT_EQ(normal->mainElement()->localX(), 0);
    EXPECT_EQ(normal->mainElement()->localRotation(), 10) << "the player turns a state's element by this alone";
    // Kept to check that redo brings back the same main element id and does not make a new one.
    const Id main = normal->mainElement()->id();

    fixture.stack().undo();
    Element& back = element(fixture, kPlain);
    EXPECT_EQ(back.stateCount(), 0);
    EXPECT_EQ(back.rotation(), 10);
    EXPECT_EQ(back.alpha(), 60);
    EXPECT_EQ(back.zValue(), ownZ);
    EXPECT_EQ(back.name(), QStringLiteral("The box of the first question"));
    // The element's own trigger has to survive the way into the state and back.
    EXPECT_EQ(back.model()->GetTriggers().GetCount(), 1);
    EXPECT_EQ(states(fixture).currentEditState(), nullptr);
    EXPECT_FALSE(fixture.courseware().isModified());

    // Redone, the element is lifted only while its state is edited.
    fixture.stack().redo();
    Element& redone = element(fixture, kPlain);
    EXPECT_EQ(states(fixture).currentEditState(), redone.defaultState());
    EXPECT_EQ(redone.defaultState()->mainElement()->id(), main);
    EXPECT_EQ(redone.name(), QStringLiteral("The box of the first question"));
    fixture.page(11).endEditState();
    EXPECT_EQ(redone.zValue(), ownZ);
}

TEST_F(StateCommands, TheMainElementKeepsTheAngleWithinATurn)
{
    // Only what goes beyond a full turn is taken off: 360 stays 360 and does not become 0, 370
    // becomes 10, and -30 is not turned into 330.
    for (const auto& [angle, kept] : {std::pair{360, 360}, {370, 10}, {-30, -30}}) {
        // Each angle needs an element without states, so each round uses its own document instead
        // of the shared fixture.
        FixtureCourseware own;
        Element& plain = element(own, kPlain);
        plain.setRotation(angle);
        // Never pushed: the state is there after add() alone. The command is declared after the
        // document it works on, so it is destroyed first.
        undo_cmds::AddNormalStateCommand command(&plain);
        command.add();
        EXPECT_EQ(element(own, kPlain).defaultState()->mainElement()->rotation(), kept) << angle;
    }
}

TEST_F(StateCommands, ATextLosesTheEffectsThatCannotPlayOnStatesUntilUndone)
{
    Element& text = element(fixture, kText);
    EffectManager* effects = fixture.page(11).effectManager();
    // One effect of each kind: 501 is a text effect that has to go when the normal state is added,
    // and 502 a fade that may stay. They are added without a command, so undo must return to both.
    for (const auto& [id, value] :
         {std::pair{501, ztc::EffectActionType::TextType}, {502, ztc::EffectActionType::FadeIn}}) {
        auto effect = std::make_unique<ztc::Effect>(id);
        effect->effectValue = value;
        effects->addNewEffect(&text, effect.release());
    }
    // Makes sure that both effects arrived; otherwise the count of 1 below would prove nothing.
    ASSERT_EQ(text.model()->GetEffects().GetCount(), 2);
    auto* command = new undo_cmds::AddNormalStateCommand(&text);
    command->add();
    fixture.stack().push(command);
    const ztc::EffectList& kept = element(fixture, kText).model()->GetEffects();
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept.GetAt(0)->id, 502);

    fixture.stack().undo();
    EXPECT_EQ(element(fixture, kText).model()->GetEffects().GetCount(), 2);
    EXPECT_NE(element(fixture, kText).model()->GetEffects().GetById(501), nullptr);
}

TEST_F(StateCommands, DeletingTheDefaultStateEditsNormalAndUndoPutsBothBack)
{
    giveStates(fixture);
    owner().changeDefautState(owner().stateByName("hover"));
    // A third state after hover, so that the place of hover shows.
    auto* pressed =
        new State(owner().model()->GetStates().Add(stateCopy(*owner().stateByName("normal"), "pressed")), &owner());
    owner().insertState(owner().stateCount(), pressed, false);
    // The order is now "normal", "hover", "pressed". Undo has to put "hover" back at index 1,
    // which a state appended at the end would not satisfy.
    const QList<Id> before = stateIds();
    // The id is kept because the State object does not outlast its deletion, while the id must be
    // valid again after undo.
    const Id hover = owner().stateByName("hover")->id();

    auto* command = new undo_cmds::DeleteStateCommand(&owner());
    command->del(hover);
    fixture.stack().push(command);
    EXPECT_EQ(owner().defaultStateName(), QStringLiteral("normal"));
    EXPECT_EQ(states(fixture).currentEditState(), owner().stateByName("normal"));
    EXPECT_EQ(owner().stateById(hover), nullptr);

    fixture.stack().undo();
    EXPECT_EQ(stateIds(), before);
    EXPECT_EQ(modelStateIds(owner()), before);
    EXPECT_EQ(owner().defaultStateName(), QStringLiteral("hover"));
    // Undo restores two things, the default and the edit: "hover" is open again once it is back.
    EXPECT_EQ(states(fixture).currentEditState(), owner().stateById(hover));

    fixture.stack().redo();
    EXPECT_EQ(owner().defaultStateName(), QStringLiteral("normal"));
    EXPECT_EQ(states(fixture).currentEditState(), owner().stateByName("normal"));
    // Redo takes the state out of the wrappers and out of the model, so the two lists must still
    // agree.
    EXPECT_EQ(modelStateIds(owner()), stateIds());
}

TEST_F(StateCommands, AnAddedStateComesBackWithTheSameIds)
{
    const State* normal = owner().stateByName("normal");
    auto* command = new undo_cmds::AddStateCommand(&owner());
    command->add(normal->id(), stateCopy(*normal, "hover"), false);
    fixture.stack().push(command);
    const State* hover = owner().stateByName("hover");
    ASSERT_NE(hover, nullptr);
    // Redo has to bring back both the state's id and its member's. Commands further up the stack
    // name states by id, as DeleteStateCommand does, and would miss a state made under a new one.
    const Id id = hover->id();
    const Id member = hover->elementAt(0)->id();
    EXPECT_EQ(hover->elementAt(0)->zValue(), owner().zValue() + 1);
    EXPECT_EQ(states(fixture).currentEditState(), hover);

    fixture.stack().undo();
    EXPECT_EQ(owner().stateByName("hover"), nullptr);
    // Adding opened "hover"; undo leaves "normal" open, the state whose id was given to add().
    EXPECT_EQ(states(fixture).currentEditState(), owner().stateByName("normal"));
    fixture.stack().redo();
    ASSERT_NE(owner().stateById(id), nullptr);
    EXPECT_EQ(owner().stateById(id)->elementAt(0)->id(), member);
    EXPECT_NE(owner().model()->GetState(id), nullptr);
}

TEST_F(StateCommands, AnElementAddedToTheEditedStateStacksOnTopAndTheEditGoesOnAfterUndo)
{
    giveStates(fixture);
    State* hover = owner().stateByName("hover");
    // The edit is begun directly at the manager, so it is not on the stack. The undo below can
    // then take back only the text, and the edit has to go on.
    states(fixture).beginEditState(hover);
    Layer& layer = *owner().layer();
    const int layerElements = layer.elements().size();
    // "hover" has two members at this point. The text is thus expected as the third, with the
    // owner's z value plus 2, both after the push and after redo.
    const int members = hover->elementCount();
    auto* command = new undo_cmds::AddStateElementCommand(hover, QStringLiteral("text"));
    Element* text = command->add();
    ASSERT_NE(text, nullptr);
    fixture.stack().push(command);
    const Id id = text->id();
    EXPECT_EQ(hover->elementCount(), members + 1);
    EXPECT_EQ(hover->elementById(id), text);
    EXPECT_EQ(text->zValue(), owner().zValue() + members) << "above the state's elements";
    EXPECT_EQ(layer.elements().size(), layerElements) << "the layer gains no element";
    EXPECT_EQ(layer.selectionModel()->selectedElements(), QList<const Element*>({text}));
    EXPECT_EQ(states(fixture).currentEditState(), hover) << "selecting a member of the state keeps the edit";

    fixture.stack().undo();
    // The command changes the members of the state but keeps the state itself, so hover is used
    // across undo and redo, while the text is looked up by id each time.
    EXPECT_EQ(hover->elementById(id), nullptr);
    EXPECT_EQ(states(fixture).currentEditState(), hover);
    EXPECT_TRUE(layer.selectionModel()->selectedElements().contains(hover->mainElement()));
    fixture.stack().redo();
    ASSERT_NE(hover->elementById(id), nullptr);
    EXPECT_EQ(hover->elementById(id)->zValue(), owner().zValue() + members);
    EXPECT_EQ(states(fixture).currentEditState(), hover);
}

TEST_F(StateCommands, ResetKeepsTheMainElementAtTheDefaultPlaceAndUndoBringsBackTheRest)
{
    giveStates(fixture);
    const State* hover = owner().stateByName("hover");
    const Id id = hover->id();
    // Index 1 is the rectangle that giveStates() added; index 0 is the main element that the reset
    // keeps.
    const Id added = hover->elementAt(1)->id();
    auto* command = new undo_cmds::ResetStateCommand(&owner());
    command->reset(id);
    fixture.stack().push(command);
    // The state is looked up by id from here on and not through hover, as a reset may replace the
    // object. Only one of its two members is left.
    EXPECT_EQ(owner().stateById(id)->elementCount(), 1);
    EXPECT_EQ(owner().stateById(id)->mainElement()->pos(), owner().defaultState()->mainElement()->pos());

    fixture.stack().undo();
    EXPECT_EQ(owner().indexOfState(id), 1);
    EXPECT_NE(owner().stateById(id)->elementById(added), nullptr);
    EXPECT_EQ(owner().stateById(id)->mainElement()->pos(), QPoint(450, 60));

    // Nothing to reset: only the flag changes.
    undo_cmds::ResetStateCommand missing(&owner());
    // No state of the owner has this id. The command is run and undone without the stack, and
    // neither way may add or remove a state.
    missing.reset(4242);
    missing.undo();
    EXPECT_EQ(owner().stateCount(), 2);
}

TEST_F(StateCommands, UndoingABeginFromNoEditEndsTheEdit)
{
    // The state before the edit is given as null, so undo has to end the edit and not look for a
    // state to return to.
    State* normal = owner().stateByName("normal");
    auto* command = new undo_cmds::BeginEditStateCommand(&owner());
    command->setState(nullptr, normal);
    fixture.stack().push(command);
    EXPECT_EQ(states(fixture).currentEditState(), normal);
    fixture.stack().undo();
    EXPECT_EQ(states(fixture).currentEditState(), nullptr);
    fixture.stack().redo();
    EXPECT_EQ(states(fixture).currentEditState(), owner().stateByName("normal"));
}

TEST_F(StateCommands, UndoAfterASaveBringsBackTheRecordsOfAStatesPictures)
{
    giveStates(fixture);
    Courseware& courseware = fixture.courseware();
    // A picture that only a member of "hover" will use, so deleting that state leaves its record
    // without a user.
    courseware.model()->GetResources().Add("hover-picture", "png", "hover picture", "", 512, "", "image",
                                           ztc::ResourceLocation::Local);
    State* hover = owner().stateByName("hover");
    auto picture = std::make_unique<ztc::ElementPic>(0);
    picture->SetResId("hover-picture");
    ASSERT_NE(hover->addElementByValue(std::move(picture)), nullptr);

    auto* command = new undo_cmds::DeleteStateCommand(&owner());
    command->del(hover->id());
    fixture.stack().push(command);
    EXPECT_EQ(owner().stateByName("hover"), nullptr);
    EXPECT_FALSE(courseware.resourceManager()->isResourceUsed("hover-picture", false));

    // Stands for what a save does: the unused record is dropped from the model, and the document
    // without "hover" becomes the saved one. Undo can then no longer find the record there and has
    // to bring it along with the state.
    courseware.resourceManager()->clean(QString());
    ASSERT_EQ(courseware.model()->GetResources().GetById("hover-picture"), nullptr);
    courseware.markSaved();

    fixture.stack().undo();
    EXPECT_NE(courseware.model()->GetResources().GetById("hover-picture"), nullptr);
    // The saved document is the one after the deletion, so going back before it counts as a
    // change.
    EXPECT_TRUE(courseware.isModified());
}

// The state editor's session: edits run while a state is being edited, one after another on one stack. Every stack
// position, stepped back and forth, gives the document it stood for, the states in the saved XML included.
TEST_F(StateCommands, ASeriesOfStateEditsSavesTheRightStatesAtEveryStep)
{
    giveStates(fixture);
    // Marks position 0 as saved, which lets the loop below expect an unmodified document each time
    // everything is undone.
    fixture.courseware().markSaved();
    // The index in this list is the stack position: entry 0 is the document before any push, entry
    // n the one after n pushes.
    QStringList documents{undo_test::sameDocument(fixture.courseware())};
    // Objects waiting for deletion are removed before the document is noted, so that neither the
    // snapshot nor the next command can depend on them.
    const auto push = [this, &documents](QUndoCommand* command) {
        fixture.stack().push(command);
        FixtureCourseware::runDeferredDeletes();
        documents.append(undo_test::sameDocument(fixture.courseware()));
    };

    push(made<undo_cmds::BeginEditStateCommand>(
        owner(), [this](auto& c) { c.setState(nullptr, owner().stateByName("hover")); }));
    push(made<undo_cmds::AddStateCommand>(owner(), [this](auto& c) {
        c.add(owner().stateByName("hover")->id(), stateCopy(*owner().stateByName("hover"), "pressed"), true);
    }));
    push(made<undo_cmds::AddStateCommand>(owner(), [this](auto& c) {
        c.add(owner().stateByName("normal")->id(), stateCopy(*owner().stateByName("normal"), "blank"), false);
    }));
    push(made<undo_cmds::ResetStateCommand>(owner(),
                                            [this](auto& c) { c.reset(owner().stateByName("pressed")->id()); }));
    // "hover" was the source of "pressed", which must stay when "hover" goes.
    push(made<undo_cmds::DeleteStateCommand>(owner(), [this](auto& c) { c.del(owner().stateByName("hover")->id()); }));
    push(made<undo_cmds::AddNormalStateCommand>(element(fixture, kPlain), [](auto& c) { c.add(); }));
    // Adding the normal state to 101 moved the edit there from the owner, so the edit that ends
    // here is one of 101.
    push(made<undo_cmds::EndEditStateCommand>(element(fixture, kPlain),
                                              [this](auto& c) { c.end(states(fixture).currentEditState()); }));
    const QString last = documents.last();
    EXPECT_TRUE(last.contains(QLatin1String("\"pressed\"")));
    EXPECT_TRUE(last.contains(QLatin1String("\"blank\"")));
    EXPECT_FALSE(last.contains(QLatin1String("\"hover\"")));

    // Seven commands give eight documents: undo compares with entries 6 down to 0, redo with 1 up
    // to 7. The second round undoes commands that were last run by a redo and not by their first
    // push.
    for (int round = 0; round < 2; ++round) {
        for (int step = documents.size() - 2; step >= 0; --step) {
            fixture.stack().undo();
            FixtureCourseware::runDeferredDeletes();
            EXPECT_TRUE(undo_test::sameText(documents.at(step), undo_test::sameDocument(fixture.courseware())))
                << "undone to " << step << " in round " << round;
        }
        EXPECT_FALSE(fixture.courseware().isModified());
        for (int step = 1; step < documents.size(); ++step) {
            fixture.stack().redo();
            FixtureCourseware::runDeferredDeletes();
            EXPECT_TRUE(undo_test::sameText(documents.at(step), undo_test::sameDocument(fixture.courseware())))
                << "redone to " << step << " in round " << round;
        }
    }
}

namespace {

/// Runs registered cases and stack steps ("undo", "redo") as the random walk does. After each step the document must
/// be the one that the stack position stood for when a push reached it.
void runSteps(FixtureCourseware& fixture, const std::vector<std::string>& steps)
{
    QStringList documents{undo_test::sameDocument(fixture.courseware())};
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        if (step == "undo") {
            fixture.stack().undo();
        } else if (step == "redo") {
            fixture.stack().redo();
        } else {
            const auto& cases = undo_test::registeredCases();
            // A name that is not registered, or a case that does not apply at this point, ends the
            // series with a failure instead of being skipped as in the random walk.
            const auto found =
                std::find_if(cases.begin(), cases.end(), [&step](const CommandCase& c) { return c.name == step; });
            ASSERT_NE(found, cases.end());
            QUndoCommand* command = found->make(fixture);
            ASSERT_NE(command, nullptr);
            fixture.stack().push(command);
            FixtureCourseware::runDeferredDeletes();
            // A push after an undo drops the commands above, and the documents noted for them have
            // to go too. With positions 0 to 3 known, two undos and a push lead to position 2:
            // entries 0 and 1 stay and the new document becomes entry 2.
            documents = documents.mid(0, fixture.stack().index());
            documents.append(undo_test::sameDocument(fixture.courseware()));
            continue;
        }
        FixtureCourseware::runDeferredDeletes();
        EXPECT_TRUE(
            undo_test::sameText(documents.at(fixture.stack().index()), undo_test::sameDocument(fixture.courseware())));
    }
}

} // namespace

// A state edit lifts its element above the others only for the view: the saved document and what commands record
// keep the element's own z value, also when the edit ends behind the commands' backs (a move selects what it moved).
TEST(StateEditing, LeavesTheStoredZValuesToTheCommands)
{
    // Each series puts a state edit next to commands that depend on the stacking order. If a
    // command recorded the lifted z value, the undo or redo after it would give a document other
    // than the one noted.
    const std::vector<std::vector<std::string>> series{
        {"ZMoveToTop", "AddACopyOfAState", "undo"},
        {"MoveAboveAnElement", "BeginEditingAState", "undo", "redo", "MoveAboveAnElementOfAnotherLayer", "undo"},
        {"RemoveGroupMember", "undo", "AddTheNormalState", "MoveALastButOneMemberOut", "undo", "redo"},
    };
    for (const auto& steps : series) {
        SCOPED_TRACE(steps.front());
        // Each series needs a new document and stack, since runSteps() counts positions from an
        // empty stack.
        FixtureCourseware fixture;
        runSteps(fixture, steps);
    }
}

TEST(StateEditing, AnOwnerThatWasLiftedKeepsItsOwnZValueInTheSavedXml)
{
    FixtureCourseware fixture;
    Element& plain = element(fixture, kPlain);
    const int ownZ = plain.zValue();
    // The owner is edited first and so is lifted. Adding a state to 101 then has to end an edit
    // that no command began, and put the owner back to its own z value.
    states(fixture).beginEditState(element(fixture, kOwner).stateByName("normal"));
    auto* command = new undo_cmds::AddNormalStateCommand(&plain);
    command->add();
    fixture.stack().push(command);
    Element& edited = element(fixture, kPlain);
    // shownZValue() is what the view uses, and zValue() the element's own. During the edit the
    // first goes above the owner, while the second stays as it was.
    EXPECT_GT(edited.shownZValue(), element(fixture, kOwner).shownZValue());
    EXPECT_EQ(edited.zValue(), ownZ);
    EXPECT_EQ(element(fixture, kOwner).shownZValue(), element(fixture, kOwner).zValue());
    states(fixture).endEidtState();
    EXPECT_EQ(edited.shownZValue(), ownZ);
}

// A state's members are named when the state is made, and elements that come later may share their names (a paste
// names its copies against the layer's elements alone). Putting the owner back keeps the members' names.
TEST(StateEditing, PutsBackTheMembersOfAStateUnderTheNamesTheyHad)
{
    FixtureCourseware fixture;
    // The order matters: the state's member gets its name first, then the paste may bring elements
    // with the same name, and undoing the move to another layer has to put the owner back with its
    // members.
    runSteps(fixture, {"AddTheNormalState", "PasteIntoAGroup", "MoveToAnotherLayer", "undo", "redo", "undo"});
}

// The fixture's owner has states but no default one, as a stored element may; undoing a change of the default gives
// it none again.
TEST(StateEditing, UndoingAChangeOfTheDefaultStateCanLeaveNone)
{
    FixtureCourseware fixture;
    ASSERT_EQ(element(fixture, kOwner).defaultState(), nullptr);
    // With no default, ChangeTheDefaultState picks "hover". The series ends at stack position 1,
    // where "hover" exists but no state is the default.
    runSteps(fixture, {"AddACopyOfAState", "ChangeTheDefaultState", "undo", "redo", "undo"});
    EXPECT_EQ(element(fixture, kOwner).defaultState(), nullptr);
}
