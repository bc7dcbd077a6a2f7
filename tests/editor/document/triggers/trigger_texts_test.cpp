/*
 * Pins the exact wording that the editor shows for trigger actions, assignments, guards and
 * conditions. A fixture builds a small courseware with named stories, pages, a layer, two
 * elements, an effect, a sound and a variable, so that every id in an action or operand can be
 * turned into a name. Most tests then walk a table of inputs and expected texts, including ids
 * that lead to nothing. Such ids give empty or shortened text by default, and a "missing ..." name
 * when the caller asks for it. The last tests cover which conditions fit which objects and how new
 * cases are numbered.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_texts.h"
#include "model/constants.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/page.h"
#include "model/resource_manager.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/variables/variable_manager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ztc::Operand;
using ztc::OperandType;
using Op = ztc::Expression::Operator;

// Also used as q + q for an empty pair of quotes, which is the text where a name could not be
// found but its place in the sentence stays.
const QString q = QStringLiteral("\"");

QString quoted(const QString& text)
{
    return q + text + q;
}

// The titles and names set here reappear in the expected texts, so changing one means changing the
// tables too.
struct TriggerTexts : testing::Test
{
    TriggerTexts()
    {
        // A second story is needed to show numbering. The expected texts count from 1 in the order
        // of creation: "2 T" for the second story, "2.1 Start" and "2.2 End" for its pages.
        courseware.newStory(0)->setTitle("Intro");
        Story* second = courseware.newStory(0);
        second->setTitle("T");
        page = second->newPage(0);
        page->setTitle("Start");
        other = second->newPage(0);
        other->setTitle("End");
        layer = page->baseLayer();
        layer->setName("Layer 1");
        button = layer->elementManager()->addElement("rect", 0);
        // Texts that name an element with its layer join the two by a hyphen, as in "Layer
        // 1-Button 2".
        button->setName("Button 2", false);
        // The pointer refers to the effect held by the button's model, so its id can be read when
        // an action is built.
        effect = button->model()->GetEffects().Add(std::make_unique<ztc::Effect>(0));
        effect->name = "Fly";
        // The cast is unchecked and holds because the type name asks for a dynamic panel; the two
        // must be changed together.
        panel = static_cast<DynamicPanelElement*>(layer->elementManager()->addElement("dynamicPanel", 0));
        panel->setName("Panel", false);
        panel->addPanel("one", 0);
        // The action refers to the sound by "ding", while its text is put together from the title
        // and the extension, giving "Ding.mp3".
        courseware.model()->GetResources().Add("ding", "mp3", "Ding", {}, 1, {}, "audio", ztc::ResourceLocation::Local);
        // The id is kept instead of the variable, since operands refer to variables by id.
        score = courseware.variableManager()->Add(ztc::VariableType::Number, "score", "0")->id;
    }

    // Passes no choice for missing targets, so it shows the default, in which they are left
    // unnamed.
    QString text(const ztc::TriggerAction& action) { return trigger_util::actionText(page.Get(), &action); }

    // Stands before the handles and pointers taken from it, so it outlives them when the fixture
    // is destroyed.
    Courseware courseware;
    SharedPage page;
    SharedPage other;
    Layer* layer = nullptr;
    Element* button = nullptr;
    ztc::Effect* effect = nullptr;
    DynamicPanelElement* panel = nullptr;
    int score = 0;
};

// Builds an action in one expression so that it fits in a table row. The action type is given
// explicitly at each call, which lets a generic lambda convert to the function parameter.
template <class Action>
std::unique_ptr<ztc::TriggerAction> action(std::function<void(Action&)> fill)
{
    // Fields that the lambda leaves alone keep their defaults, and several rows rely on that to
    // describe an unfinished action.
    auto made = std::make_unique<Action>();
    fill(*made);
    return made;
}

// For kinds whose text depends on nothing but the kind, so no fields need filling.
std::unique_ptr<ztc::TriggerAction> kindOnly(ztc::ActionType type)
{
    return ztc::NewAction(type);
}

} // namespace

TEST_F(TriggerTexts, DescribeEveryKindOfAction)
{
    // An id that belongs to no element, layer or variable in the fixture.
    const int gone = 424242;
    const struct
    {
        // Owned through the base type, so that rows can hold different kinds of action while the
        // loop treats them alike.
        std::unique_ptr<ztc::TriggerAction> action;
        QString text;
    } cases[] = {
        {action<ztc::OpenUrlAction>([](auto&) {}), "open url"},
        {action<ztc::OpenUrlAction>([](auto& a) { a.url = "http://x"; }), "open url " + quoted("http://x")},
        {std::make_unique<ztc::GotoAction>(ztc::ActionType::GotoStory), "go to story"},
        {[&] {
             // Built in a lambda that is called at once, because this class takes its kind in the
             // constructor and the helper above makes actions without arguments.
             auto a = std::make_unique<ztc::GotoAction>(ztc::ActionType::GotoStory);
             // Index 1 is the second story, whose shown number is 2.
             a->storyId = courseware.storyAt(1)->id();
             return std::unique_ptr<ztc::TriggerAction>(std::move(a));
         }(),
         "go to story " + quoted("2 T")},
        {[&] {
             auto a = std::make_unique<ztc::GotoAction>(ztc::ActionType::GotoPage);
             // A page is shown with its story's number in front: second page of story 2, hence
             // "2.2 End".
             a->pageId = other->id();
             return std::unique_ptr<ztc::TriggerAction>(std::move(a));
         }(),
         "go to page " + quoted("2.2 End")},
        {[&] {
             auto a = std::make_unique<ztc::MediaAction>(ztc::ActionType::PauseMedia);
             // The class is shared by several media kinds, so the verb comes from the kind and the
             // name from the target.
             a->targetId = button->id();
             return std::unique_ptr<ztc::TriggerAction>(std::move(a));
         }(),
         "pause media " + quoted("Layer 1-Button 2")},
        {kindOnly(ztc::ActionType::PlayMainMedia), "play main media"},
        {action<ztc::SoundEffectAction>([](auto& a) { a.resourceId = "ding"; }),
         "play sound effect " + quoted("Ding.mp3")},
        {action<ztc::SoundEffectAction>([](auto& a) { a.resourceId = "none"; }), "play sound effect " + quoted(".mp3")},
        {action<ztc::DynamicPanelAction>([&](auto& a) {
             // The state must match a panel by name. "one" was added in the fixture, so it is
             // quoted in the text.
             a.targetId = panel->id();
             a.state = "one";
         }),
         "change " + quoted("Layer 1-Panel") + " to " + quoted("one")},
        // A panel that was removed keeps its element.
        {action<ztc::DynamicPanelAction>([&](auto& a) {
             // No panel is called "two", so the element is still named and the state becomes an
             // empty pair of quotes.
             a.targetId = panel->id();
             a.state = "two";
         }),
         "change " + quoted("Layer 1-Panel") + " to " + q + q},
        {action<ztc::DynamicPanelAction>([&](auto& a) { a.targetId = gone; }), "change dynamic panel state"},
        {action<ztc::EffectAction>([&](auto& a) {
             // Both ids resolve here, which gives the full sentence. In the next two rows a
             // missing effect falls back to the kind's words, and a missing element leaves the
             // text empty.
             a.targetId = button->id();
             a.effectId = effect->id;
         }),
         quoted("Layer 1-Button 2") + " execute effect " + quoted("Fly")},
        {action<ztc::EffectAction>([&](auto& a) { a.targetId = button->id(); }), "execute effect"},
        {action<ztc::EffectAction>([&](auto& a) { a.targetId = gone; }), ""},
        {action<ztc::RescissionRestrictionsAction>([&](auto& a) { a.pageId = page->id(); }),
         "allowed to skip page " + quoted("2.1 Start")},
        {action<ztc::ShowLayerAction>([&](auto& a) { a.targetId = layer->id(); }), "show " + quoted("Layer 1")},
        {action<ztc::HideLayerAction>([&](auto& a) { a.targetId = gone; }), "hide"},
        {kindOnly(ztc::ActionType::ShowAllLayers), "show all layers"},
        {kindOnly(ztc::ActionType::HideAllLayers), "hide all layers"},
        {action<ztc::ChangeElementStateAction>([](auto& a) { a.stateName = "Pressed"; }),
         "Change element " + q + q + " state to " + quoted("Pressed")},
        {action<ztc::ChangeElementStateAction>([&](auto& a) {
             // This sentence uses the bare element name without its layer. The row before has no
             // target and shows empty quotes in the same place.
             a.targetId = button->id();
             a.stateName = "Pressed";
         }),
         "Change element " + quoted("Button 2") + " state to " + quoted("Pressed")},
        {action<ztc::RestudyPagesTriggerAction>([&](auto& a) {
             // The constant is a marker for whichever page is current and gets words instead of a
             // number and title. Entries are quoted one by one and joined by a space.
             a.ids = {ztc::Constants::kActionCurPageId, other->id()};
         }),
         "restudy pages " + quoted("current page") + " " + quoted("2.2 End")},
        {kindOnly(ztc::ActionType::Restudy), ""},
    };
    // The kind is printed as a number on failure, since the rows have no names of their own.
    for (const auto& entry : cases)
        EXPECT_EQ(text(*entry.action), entry.text) << static_cast<int>(entry.action->type);
    // A null page or a null action gives empty text, so callers need no check of their own.
    EXPECT_EQ(trigger_util::actionText(nullptr, cases[0].action.get()), "");
    EXPECT_EQ(trigger_util::actionText(page.Get(), nullptr), "");
    // The title is a separate text from the description: the same kind reads "show all layers"
    // there.
    EXPECT_EQ(trigger_util::actionTitle(*page, *kindOnly(ztc::ActionType::ShowAllLayers)), "All layers");
}

TEST_F(TriggerTexts, SayWhatAnAssignmentSets)
{
    // A second variable, so that the source and the target of an assignment can be told apart in
    // the text.
    const int count = courseware.variableManager()->Add(ztc::VariableType::Number, "count", "")->id;
    // Fills both sides of one assignment and returns its text. The target decides the first half
    // of the sentence, the value's kind the second.
    const auto assign = [&](Operand target, Operand value) {
        ztc::AssignmentAction made;
        made.lvalue = target;
        made.rvalue = value;
        return text(made);
    };
    const Operand toVariable(OperandType::Variable, score);
    // An assignment to an element names the element but not the property, so "text" does not
    // appear in the expected sentences.
    const Operand toElement(OperandType::ElementProperty, button->id(), "text");
    const QString scoreName = quoted("score");
    const QString buttonName = quoted("Button 2");

    // The value is described by the variable's name and not by its content, which is empty here.
    EXPECT_EQ(assign(toVariable, Operand(OperandType::Variable, count)),
              "Set the variable value of " + scoreName + " as the value of " + quoted("count"));
    EXPECT_EQ(assign(toVariable, Operand(OperandType::ElementResult, button->id())),
              "Set the variable value of " + scoreName + " as the result of " + buttonName + " element");
    EXPECT_EQ(assign(toVariable, Operand(OperandType::Expression, 0, "count+1")),
              "Set the variable value of " + scoreName + " as an expression " + quoted("count+1"));
    // Number and text values differ in wording: "as a value" for a number, "as a string" for a
    // text.
    EXPECT_EQ(assign(toVariable, Operand(OperandType::Number, 0, "3")),
              "Set the variable value of " + scoreName + " as a value " + quoted("3"));
    EXPECT_EQ(assign(toElement, Operand(OperandType::Text, 0, "hi")),
              "Set the value of " + buttonName + " as a string " + quoted("hi"));
    EXPECT_EQ(assign(toElement, Operand(OperandType::ElementProperty, button->id())),
              "Set the value of " + buttonName + " as the value of " + buttonName + " element");
    // A missing source keeps the sentence with empty quotes, whereas a missing target gives up the
    // whole sentence, as the next check shows.
    EXPECT_EQ(assign(toElement, Operand(OperandType::Variable, 999)),
              "Set the value of " + buttonName + " as the value of " + q + q);
    // Unknown targets and value kinds fall back to the kind's name.
    EXPECT_EQ(assign(Operand(OperandType::Variable, 999), Operand(OperandType::Number, 0, "1")), "assignment");
    // The same kind of value is described when the target is a variable, so what counts is the
    // pairing of target and value.
    EXPECT_EQ(assign(toElement, Operand(OperandType::ElementResult, button->id())), "assignment");
    EXPECT_EQ(assign(toVariable, Operand(OperandType::StateName, 0, "x")), "assignment");
    EXPECT_EQ(assign(Operand(OperandType::LayerProperty, layer->id()), Operand(OperandType::Number, 0, "1")),
              "assignment");
}

TEST_F(TriggerTexts, DescribeGuards)
{
    ztc::DragDropExercise exercise;
    // Three questions with ids that do not start at 1, to show that the letter comes from the
    // position: id 9 is third and reads "Question C".
    for (int id : {7, 8, 9}) {
        ztc::DragDropExercise::Question question;
        question.id = id;
        exercise.AddQuestion(std::move(question));
    }
    const struct
    {
        // The comma-separated arguments are kind, id, text and, for a question, the question's id.
        // Literal kinds use id 0 and carry their value in the text.
        Operand operand;
        QString text;
    } operands[] = {
        {Operand(OperandType::Variable, score), quoted("score") + ".value"},
        {Operand(OperandType::Variable, 999), ""},
        {Operand(OperandType::ElementProperty, button->id(), "visible"), quoted("Layer 1-Button 2") + ".visible"},
        {Operand(OperandType::ElementResult, button->id(), "unknown"), quoted("Layer 1-Button 2") + "."},
        {Operand(OperandType::ElementProperty, 999, "text"), ""},
        {Operand(OperandType::Expression, 0, "a+1"), "expression " + quoted("a+1")},
        {Operand(OperandType::ExerciseResult, 1, "result"), "Exercise.result"},
        {Operand(OperandType::QuestionResult, 1, "result", 9), "Question C.result"},
        {Operand(OperandType::Number, 0, "3"), "3"},
        {Operand(OperandType::Boolean, 0, "true"), "true"},
        {Operand(OperandType::Text, 0, "x"), quoted("x")},
        {Operand(OperandType::StateName, 0, "one"), quoted("one")},
        {Operand(OperandType::LayerProperty, layer->id(), "visible"), quoted("Layer 1") + ".visible"},
        {Operand(OperandType::None), ""},
    };
    // The exercise is passed for every row, though it matters just for the row that needs a
    // question's letter.
    for (const auto& entry : operands) {
        EXPECT_EQ(trigger_util::getOperandDescription(*page, entry.operand, &exercise), entry.text)
            << static_cast<int>(entry.operand.type);
    }
    // Without an exercise, that of the current layer; the question is not there.
    page->selectionModel()->setCurrentLayer(layer);
    // When the question cannot be found the letter is dropped and the rest of the text stays.
    EXPECT_EQ(trigger_util::getOperandDescription(*page, Operand(OperandType::QuestionResult, 1, "result", 9), nullptr),
              "Question.result");

    // Two different comparisons, so that the order of the joined parts can be seen.
    const ztc::Expression a{Operand(OperandType::Variable, score), Operand(OperandType::Number, 0, "3"), Op::Equal};
    const ztc::Expression b{Operand(OperandType::Variable, score), Operand(OperandType::Number, 0, "9"), Op::Less};
    // Starts with no comparison. Such a guard is described by empty text, without the brackets or
    // the "if".
    ztc::ExpressionCondition guard;
    guard.expression.SetOperator(Op::And);
    ztc::TriggerCase triggerCase("case1");
    triggerCase.SetExpressionCondition(guard);
    EXPECT_EQ(trigger_util::getCaseExprDescription(*page, triggerCase, false, nullptr), "");

    guard.expression.AddSub(a);
    // The guard is set again after each addition, so that the description is made from a case that
    // holds the new comparisons.
    triggerCase.SetExpressionCondition(guard);
    const QString first = quoted("score") + ".value == 3";
    EXPECT_EQ(trigger_util::getCaseExprDescription(*page, triggerCase, false, nullptr), "( if " + first + " )");
    guard.expression.AddSub(b);
    // The first comparison is added twice on purpose: duplicates are kept and shown again in their
    // place.
    guard.expression.AddSub(a);
    triggerCase.SetExpressionCondition(guard);
    const QString second = quoted("score") + ".value < 9";
    // The flag turns "if" into "else if"; the comparisons themselves read the same.
    EXPECT_EQ(trigger_util::getCaseExprDescription(*page, triggerCase, true, nullptr),
              "( else if " + first + " and " + second + " and " + first + " )");
    guard.expression.SetOperator(Op::Or);
    // Describes the expression directly, so the guard need not go back into the case. The brackets
    // and the "if" belong to the case description and are absent here.
    EXPECT_EQ(trigger_util::getCompositeExprDescription(*page, guard.expression, nullptr),
              first + " or " + second + " or " + first);
}

// Checks the option that puts a placeholder where a target's name would stand, so that a reader
// can see that something is gone.
TEST_F(TriggerTexts, NameTargetsThatAreGoneOnlyWhenAsked)
{
    const int gone = 424242;
    const QString element = quoted("missing element");
    const struct
    {
        // The property after the dot is still shown for a missing target, as in the quoted
        // "missing element" followed by ".visible".
        Operand operand;
        QString named;
    } operands[] = {
        {Operand(OperandType::Variable, gone), quoted("missing variable") + ".value"},
        {Operand(OperandType::ElementProperty, gone, "visible"), element + ".visible"},
        {Operand(OperandType::ElementResult, gone, "result"), element + ".result"},
        {Operand(OperandType::LayerProperty, gone, "visible"), quoted("missing layer") + ".visible"},
        // Id 0 never named a target, so nothing is gone.
        {Operand(OperandType::ElementProperty, 0, "visible"), ""},
        {Operand(OperandType::Variable, score), quoted("score") + ".value"},
    };
    for (const auto& entry : operands) {
        // The last argument switches the placeholders on. The final row has an existing variable,
        // which shows that names that can be found are unaffected.
        EXPECT_EQ(trigger_util::getOperandDescription(*page, entry.operand, nullptr, trigger_util::Missing::Named),
                  entry.named)
            << static_cast<int>(entry.operand.type) << " " << entry.operand.id;
    }
    // The left side has no target and the right side is a literal, so the two texts below differ
    // on the left alone.
    const ztc::Expression shown{Operand(OperandType::ElementProperty, gone, "visible"),
                                Operand(OperandType::Boolean, 0, "true"), Op::Equal};
    ztc::ExpressionCondition guard;
    // With one comparison there is nothing to join, so the operator between comparisons does not
    // show in the text.
    guard.expression.AddSub(shown);
    ztc::TriggerCase triggerCase("case1");
    triggerCase.SetExpressionCondition(guard);
    EXPECT_EQ(trigger_util::getCaseExprDescription(*page, triggerCase, false, nullptr, trigger_util::Missing::Named),
              "( if " + element + ".visible == true )");
    // Without the option the left operand is empty and its space goes with it, which leaves "( if
    // == true )".
    EXPECT_EQ(trigger_util::getCaseExprDescription(*page, triggerCase, false, nullptr), "( if == true )");

    ztc::AssignmentAction assign;
    // The target exists and just the value is gone, so the sentence is kept and the placeholder
    // lands at its end.
    assign.lvalue = Operand(OperandType::Variable, score);
    assign.rvalue = Operand(OperandType::Variable, gone);
    const struct
    {
        std::unique_ptr<ztc::TriggerAction> action;
        QString named;
    } actions[] = {
        {[&] {
             auto a = std::make_unique<ztc::MediaAction>(ztc::ActionType::PlayMedia);
             // By default such an action shows its verb alone; the last check of this test
             // compares that with the named form.
             a->targetId = gone;
             return std::unique_ptr<ztc::TriggerAction>(std::move(a));
         }(),
         "play media " + element},
        {action<ztc::EffectAction>([&](auto& a) { a.targetId = gone; }), element + " execute effect"},
        {action<ztc::HideLayerAction>([&](auto& a) { a.targetId = gone; }), "hide " + quoted("missing layer")},
        {action<ztc::ChangeElementStateAction>([&](auto& a) {
             // The state name comes from the action itself, so it is shown even though the element
             // cannot be found.
             a.targetId = gone;
             a.stateName = "Pressed";
         }),
         "Change element " + element + " state to " + quoted("Pressed")},
        {std::make_unique<ztc::AssignmentAction>(assign),
         "Set the variable value of " + quoted("score") + " as the value of " + quoted("missing variable")},
        // Where the kind's own words stand for a gone target, they stay.
        {action<ztc::DynamicPanelAction>([&](auto& a) { a.targetId = gone; }), "change dynamic panel state"},
        {std::make_unique<ztc::GotoAction>(ztc::ActionType::GotoStory), "go to story"},
    };
    for (const auto& entry : actions) {
        // Calls the function directly, because the fixture's helper leaves the option at its
        // default.
        EXPECT_EQ(trigger_util::actionText(page.Get(), entry.action.get(), trigger_util::Missing::Named), entry.named)
            << static_cast<int>(entry.action->type);
    }
    // The first row again, now through the helper: "play media" with no placeholder.
    EXPECT_EQ(text(*actions[0].action), "play media");
}

TEST_F(TriggerTexts, NameConditionsAndVariables)
{
    // These functions take the kind as a plain number, so the numbers in this test are fixed
    // values that a reordered enumeration would break.
    EXPECT_EQ(trigger_util::getTriggerTypeStr(1), "click");
    EXPECT_EQ(trigger_util::getTriggerTypeStr(10), "Variable Changed");
    EXPECT_EQ(trigger_util::getTriggerTypeStr(14), "unchecked");
    // Kinds without a text of their own return an empty string. The number is printed on failure
    // to tell which one gained a text.
    for (int silent : {0, 9, 18, 19, 20, 21, 26})
        EXPECT_EQ(trigger_util::getTriggerTypeStr(silent), "") << silent;
    // These names are separate from the action descriptions: "goto story" here, "go to story"
    // there. Changing one does not change the other.
    EXPECT_EQ(trigger_util::getActionTypeStr(2), "goto story");
    EXPECT_EQ(trigger_util::getActionTypeStr(15), "show all layer");
    EXPECT_EQ(trigger_util::getActionTypeStr(18), "");

    ztc::VariableChangedCondition observing(0);
    // Nothing is observed yet, which gives an empty name just like a null condition does.
    EXPECT_EQ(trigger_util::getVariableName(*page, &observing), "");
    // Of two observed variables one exists, and its name is the whole result; the unknown id
    // leaves no trace.
    observing.observables = {Operand(OperandType::Variable, score), Operand(OperandType::Variable, 999)};
    EXPECT_EQ(trigger_util::getVariableName(*page, &observing), "score");
    observing.observables = {Operand(OperandType::Variable, 999)};
    EXPECT_EQ(trigger_util::getVariableName(*page, &observing), "");
    EXPECT_EQ(trigger_util::getVariableName(*page, nullptr), "");
}

TEST_F(TriggerTexts, TellWhichConditionsFitWhichObjects)
{
    // Condition 4 is accepted for the same kind of object in the next check, so it is 24 that
    // makes this list fail. One unfit entry is enough to reject a list.
    EXPECT_FALSE(trigger_util::areSupportedConditions(1, {4, 24}));
    EXPECT_TRUE(trigger_util::areSupportedConditions(1, {4, 5, 6, 7, 8, 10}));
    // An empty list has no entry that could be unfit, so it is accepted.
    EXPECT_TRUE(trigger_util::areSupportedConditions(2, {}));
    EXPECT_TRUE(trigger_util::areSupportedConditions(2, {24, 25}));
    EXPECT_FALSE(trigger_util::areSupportedConditions(2, {1}));
    EXPECT_TRUE(trigger_util::areSupportedConditions(3, {24}));
    // Tests a number inside the group together with its neighbour outside, which pins the upper
    // edge at 5.
    EXPECT_TRUE(trigger_util::isMediaAction(5) && !trigger_util::isMediaAction(6));
    EXPECT_TRUE(trigger_util::isMainMediaAction(7) && !trigger_util::isMainMediaAction(4));
    EXPECT_TRUE(trigger_util::isTimeCondition(6) && !trigger_util::isTimeCondition(18));

    // The id is 0 and the page's model is still returned, so this condition finds its target
    // without one.
    EXPECT_EQ(trigger_util::conditionTarget(page.Get(), 7, 0), page->model());
    EXPECT_EQ(trigger_util::conditionTarget(page.Get(), 24, layer->id()), layer->model());
    // An id that no layer has gives null, so the result must be checked before use.
    EXPECT_EQ(trigger_util::conditionTarget(page.Get(), 25, 999), nullptr);
    // The same id parameter is looked up among elements for this condition, where 24 looked among
    // layers.
    EXPECT_EQ(trigger_util::conditionTarget(page.Get(), 1, button->id()), button->model());
    EXPECT_EQ(trigger_util::conditionTarget(page.Get(), 1, 999), nullptr);
}

// Needs no fixture, as a name depends just on the names already taken.
TEST(TriggerCaseNames, TakeTheFirstFreeNumber)
{
    ztc::Trigger trigger;
    EXPECT_EQ(trigger_util::genCaseName(trigger), "case1");
    trigger.AddCase("case1");
    trigger.AddCase("case3");
    // With "case1" and "case3" taken, the gap is filled first. Counting the cases would give
    // "case3", which is already in use.
    EXPECT_EQ(trigger_util::genCaseName(trigger), "case2");
    // The overload for a set of names follows the same rule; with no gap the number after the last
    // one is used.
    EXPECT_EQ(trigger_util::genCaseName(QSet<QString>{"case1", "case2"}), "case3");
    EXPECT_EQ(trigger_util::genCaseName(QSet<QString>{}), "case1");
}
