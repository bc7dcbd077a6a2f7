/*
 * These tests check the helpers that renumber, search, validate and refresh triggers and elements
 * when a document is edited or pasted into. One trigger built by namingTrigger holds references by
 * id and by name, and several tests pass it through the mapping and collecting helpers to see
 * which references move. The others build a small live document, from courseware through story,
 * page and layer to elements, then read results back from the model objects beneath the editor
 * wrappers. Mapping takes place in two steps: first collect a table from old to new ids, then
 * rewrite the tree with it.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_oral_control.h"
#include "model/elements/element_text.h"
#include "model/resource_manager.h"
#include "model/state.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/variables/variable_manager.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/probed_media_facts.h"

#include <QDir>

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using ztc::Operand;
using ztc::OperandType;

// The five ids differ, so a mapper that rewrites the wrong kind of reference shows up as a wrong
// number. The mapping test adds 100 to each, for example 5 becomes 105 and 30 becomes 130.
constexpr int kVariable = 5;
constexpr int kElement = 10;
constexpr int kLayer = 30;
constexpr int kEffect = 40;
constexpr int kState = 50;

/// A trigger that names every kind of thing that a paste renews.
ztc::Trigger namingTrigger()
{
    // Tests reach into this trigger by position, so the order of observables, comparisons and
    // actions below is part of its contract. Append new entries at the end of each list.
    ztc::Trigger trigger;
    ztc::VariableChangedCondition observing(0);
    // The variable is listed twice on purpose: a rewrite that stopped at the first match would
    // leave index 1 with the old id. Index 2 holds the element and index 3 the layer.
    observing.observables = {Operand(OperandType::Variable, kVariable), Operand(OperandType::Variable, kVariable),
                             Operand(OperandType::ElementProperty, kElement, "x"),
                             Operand(OperandType::LayerProperty, kLayer, "visible")};
    trigger.SetEventCondition(observing);

    ztc::TriggerCase* triggerCase = trigger.AddCase("case");
    ztc::ExpressionCondition guard;
    // Comparison 0 names variables by id on the left and by name inside an expression on the
    // right. Comparison 1 has a text literal that merely looks like a variable name, and
    // comparison 2 refers to the layer.
    guard.expression.AddSub({Operand(OperandType::Variable, kVariable), Operand(OperandType::Expression, 0, "a + b")});
    guard.expression.AddSub({Operand(OperandType::ElementResult, kElement), Operand(OperandType::Text, 0, "a")});
    guard.expression.AddSub({Operand(OperandType::LayerProperty, kLayer), Operand(OperandType::Number, 0, "1")});
    triggerCase->SetExpressionCondition(guard);

    // Actions land at fixed indexes: 0 plays the effect, 1 changes the state, 2 shows the layer, 3
    // assigns the variable. Two of them share one target element but carry a second id of their
    // own kind.
    auto effect = std::make_unique<ztc::EffectAction>();
    effect->targetId = kElement;
    effect->effectId = kEffect;
    triggerCase->AddAction(std::move(effect));
    auto state = std::make_unique<ztc::ChangeElementStateAction>();
    state->targetId = kElement;
    state->stateId = kState;
    triggerCase->AddAction(std::move(state));
    auto show = std::make_unique<ztc::ShowLayerAction>();
    show->targetId = kLayer;
    triggerCase->AddAction(std::move(show));
    auto assignment = std::make_unique<ztc::AssignmentAction>();
    assignment->lvalue = Operand(OperandType::Variable, kVariable);
    // The name "ab" begins with "a", so renaming has to work on whole names. With a renamed to c
    // the result is "c * 2 + ab + c", where a plain text replacement would give "c * 2 + cb + c".
    assignment->rvalue = Operand(OperandType::Expression, 0, "a * 2 + ab + a");
    triggerCase->AddAction(std::move(assignment));
    return trigger;
}

// Kind has to be the type that was added at this index of the first case, because the cast result
// is dereferenced unchecked. The reference points into the trigger itself, so it shows later
// changes.
template <class Kind>
Kind& action(ztc::Trigger& trigger, int index)
{
    return *trigger.GetCaseAt(0)->GetActionAt(index)->As<Kind>();
}

// Needs a trigger whose first case already has an expression condition. The index follows the
// order of the AddSub calls in namingTrigger.
ztc::Expression& comparison(ztc::Trigger& trigger, int index)
{
    return *trigger.GetCaseAt(0)->GetExpressionCondition()->expression.GetSubs().GetAt(index);
}

} // namespace

TEST(TriggerUtil, RewritesWhatPastedTriggersName)
{
    ztc::Trigger trigger = namingTrigger();
    // A new id of 0 means there is no replacement, and the old id has to stay.
    const QHash<int, int> none{{kVariable, 0}, {kElement, 0}};
    trigger_util::mapNewElementId(trigger, none);
    trigger_util::mapNewVariableId(trigger, none, {});
    // Only the element is checked directly here. That the variable also kept its id follows from
    // the next mapping: had 5 turned into 0, the lookup of 5 would miss and the checks for 105
    // would fail.
    EXPECT_EQ(action<ztc::EffectAction>(trigger, 0).targetId, kElement);

    // Two tables work side by side: the first renumbers operands that hold an id, the second
    // renames variables inside expression text.
    trigger_util::mapNewVariableId(trigger, {{kVariable, 105}}, {{"a", "c"}});
    // This pointer is read again after the element and layer mappings below, so the mappers must
    // edit the event condition in place rather than replace it.
    auto* observing = trigger.GetEventCondition()->As<ztc::VariableChangedCondition>();
    EXPECT_EQ(observing->observables[0].id, 105);
    EXPECT_EQ(observing->observables[1].id, 105);
    EXPECT_EQ(comparison(trigger, 0).lvalue.id, 105);
    EXPECT_EQ(comparison(trigger, 0).rvalue.content, "c + b");
    // A text literal is no reference to a variable.
    EXPECT_EQ(comparison(trigger, 1).rvalue.content, "a");
    EXPECT_EQ(action<ztc::AssignmentAction>(trigger, 3).lvalue.id, 105);
    EXPECT_EQ(action<ztc::AssignmentAction>(trigger, 3).rvalue.content, "c * 2 + ab + c");

    // One element table has to reach the event condition, the guard and the targets of both
    // element actions.
    trigger_util::mapNewElementId(trigger, {{kElement, 110}});
    EXPECT_EQ(observing->observables[2].id, 110);
    EXPECT_EQ(comparison(trigger, 1).lvalue.id, 110);
    EXPECT_EQ(action<ztc::EffectAction>(trigger, 0).targetId, 110);
    EXPECT_EQ(action<ztc::ChangeElementStateAction>(trigger, 1).targetId, 110);

    // The effect and state ids are still found although their actions' target already moved from
    // 10 to 110, so these mappers go by the effect or state id and not by the old target.
    trigger_util::mapNewEffectId(trigger, {{kEffect, 140}});
    trigger_util::mapNewStateId(trigger, {{kState, 150}});
    trigger_util::mapNewLayerId(trigger, {{kLayer, 130}});
    EXPECT_EQ(action<ztc::EffectAction>(trigger, 0).effectId, 140);
    EXPECT_EQ(action<ztc::ChangeElementStateAction>(trigger, 1).stateId, 150);
    EXPECT_EQ(action<ztc::ShowLayerAction>(trigger, 2).targetId, 130);
    EXPECT_EQ(comparison(trigger, 2).lvalue.id, 130);
    EXPECT_EQ(observing->observables[3].id, 130);

    // A layer event keeps its layer in the condition's sourceId instead of in an operand, which is
    // a separate place for the mapper to cover.
    ztc::Trigger onLayer;
    onLayer.SetEventCondition(ztc::NewCondition(ztc::ConditionType::LayerShown, kLayer).get());
    trigger_util::mapNewLayerId(onLayer, {{kLayer, 130}});
    EXPECT_EQ(onLayer.GetEventCondition()->sourceId, 130);
}

TEST(TriggerUtil, CollectsTheVariablesThatTriggersUse)
{
    Courseware courseware;
    ztc::VariableManager& variables = courseware.model()->GetVariables();
    // Expressions name variables by text, so "a" and "b" must exist in the courseware before their
    // names can be resolved to ids.
    const int a = variables.Add(ztc::VariableType::Number, "a", "0")->id;
    const int b = variables.Add(ztc::VariableType::Number, "b", "0")->id;
    variables.Add(ztc::VariableType::Number, "unused", "0");

    ztc::Trigger trigger = namingTrigger();
    QSet<int> ids;
    trigger_util::relatedVariables(courseware, trigger, ids);
    // The id 5 comes straight from the operands, while a and b are found through "a + b" and "a *
    // 2 + ab + a". Neither the variable "unused" nor the unknown name "ab" adds an entry.
    EXPECT_EQ(ids, (QSet<int>{kVariable, a, b}));

    // A trigger that only observes a variable carries it too.
    ztc::Trigger observer;
    ztc::VariableChangedCondition observing(0);
    observing.observables = {Operand(OperandType::Variable, 77)};
    observer.SetEventCondition(observing);
    // Emptied first, so that the set can hold only what the observer contributes.
    ids.clear();
    trigger_util::relatedVariables(courseware, observer, ids);
    EXPECT_EQ(ids, (QSet<int>{77}));
}

TEST(ElementUtil, RenewsTheIdsOfPastedElements)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    const ztc::ElementFactoryManager& factories = page->elementFactoryManager();
    // Three levels are built, a group in a group with a rectangle inside, to show how deep each
    // helper goes. The effect sits on the outer group and the trigger on the inner one.
    auto group = factories.CreateElement("group");
    ztc::Element* child = factories.CreateElement("group", 0, *group);
    ztc::Element* grandchild = factories.CreateElement("rect", 0, *child);
    ztc::Effect* effect = group->GetEffects().Add(std::make_unique<ztc::Effect>(0));
    // Saved early because getNewEffectIds does more than fill its table: it also gives the effect
    // a new group id at once.
    const int oldGroupOfEffect = effect->groupId;
    ztc::Trigger trigger = namingTrigger();
    // The action targets the very element that owns the trigger, so after mapping the target must
    // follow that element to its new id.
    trigger.GetCaseAt(0)->GetActionAt(0)->As<ztc::EffectAction>()->targetId = child->GetId();
    child->GetTriggers().Add(trigger);

    QHash<int, int> elements;
    QHash<int, int> effects;
    element_util::getNewElementIds(elements, group.get());
    element_util::getNewEffectIds(effects, group.get());
    // Two entries for three elements: the rectangle on the third level is not renumbered, and the
    // check further down confirms that it keeps its old id.
    EXPECT_EQ(elements.size(), 2);
    EXPECT_NE(effect->groupId, oldGroupOfEffect);

    // The old ids must be read before mapping, since the table is keyed by them and mapping
    // overwrites them in the elements.
    const int oldChild = child->GetId();
    const int oldGrandchild = grandchild->GetId();
    element_util::mapNewElementId(*group, elements);
    element_util::mapNewEffectId(*group, effects);
    EXPECT_EQ(child->GetId(), elements.value(oldChild));
    EXPECT_EQ(grandchild->GetId(), oldGrandchild);
    // The tree holds a single effect, so the first entry of the table is the one for it.
    EXPECT_EQ(effect->id, effects.begin().value());
    ztc::Trigger* pasted = child->GetTriggers().GetAt(0);
    EXPECT_EQ(pasted->GetCaseAt(0)->GetActionAt(0)->As<ztc::EffectAction>()->targetId, child->GetId());

    const int oldTrigger = pasted->GetId();
    // Called on the outer group, yet the trigger belongs to the child, so the renewal has to
    // descend into members.
    element_util::renewTriggerIds(*group);
    EXPECT_NE(pasted->GetId(), oldTrigger);

    // The variables of a member's triggers travel with the group.
    Element* wrapped = page->baseLayer()->elementManager()->addElement(std::move(group), nullptr);
    // The group has been moved into the element manager and its unique_ptr is empty now, so from
    // here on the element is reached through the wrapper.
    QSet<int> ids;
    element_util::relatedVariables(*wrapped, ids);
    EXPECT_TRUE(ids.contains(kVariable));

    // A fragment of XML makes the same kind again under a new id.
    const QString xml = element_util::toXML(*wrapped, false);
    // The function returns a raw pointer that the caller owns, hence the unique_ptr around it.
    std::unique_ptr<ztc::Element> copy(element_util::createElementValueFromXML(*page->baseLayer(), "group", xml));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetChildCount(), 1);
    // With empty XML the helper still makes an element of the given kind, and gives it an id other
    // than 0.
    std::unique_ptr<ztc::Element> blank(element_util::createElementValueFromXML(*page->baseLayer(), "rect", {}));
    ASSERT_TRUE(blank);
    EXPECT_NE(blank->GetId(), 0);
}

// An oral control refers to another element by id, and that element need not be part of the paste.
// The reference 321 stays when the table lacks it and when the table maps it to 0, and changes
// only when a real new id, 400, is given.
TEST(ElementUtil, KeepsAnOralReferenceOutsideThePaste)
{
    ztc::ElementFactoryManager factories;
    auto oral = factories.CreateElement("oralControl");
    auto* control = oral->As<ztc::ElementOralControl>();
    control->SetReferenceRef(321, "", true);
    element_util::mapNewElementId(*oral, {{654, 987}});
    EXPECT_EQ(control->GetReferenceRef(), 321);
    element_util::mapNewElementId(*oral, {{321, 0}});
    EXPECT_EQ(control->GetReferenceRef(), 321);
    element_util::mapNewElementId(*oral, {{321, 400}});
    EXPECT_EQ(control->GetReferenceRef(), 400);
}

// Actions refer to a panel's state by name, not by id, so renaming or removing a panel has to
// rewrite that name in triggers both on the page and on the panel's own pages.
TEST(TriggerUtil, KeepsPanelActionsInStepWithTheirPanels)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    auto* panel = static_cast<DynamicPanelElement*>(page->baseLayer()->elementManager()->addElement("dynamicPanel", 0));
    ASSERT_TRUE(panel->addPanel("one", 0) && panel->addPanel("two", 0));
    // Two actions of one case on the page, and one on a panel page.
    const auto showAction = [panel](const char* name) {
        // Each call builds a fresh action, because AddAction takes ownership of what it is given.
        auto action = std::make_unique<ztc::DynamicPanelAction>();
        action->targetId = panel->id();
        action->state = name;
        return action;
    };
    ztc::Trigger onPage;
    ztc::TriggerCase* triggerCase = onPage.AddCase("case");
    triggerCase->AddAction(showAction("two"));
    triggerCase->AddAction(showAction("two"));
    page->model()->GetTriggers().Add(onPage);
    ztc::Trigger onPanelPage;
    onPanelPage.AddCase("case")->AddAction(showAction("two"));
    // This trigger lives on the page of panel "one", so it is still there to be read after panel
    // "two" is removed.
    panel->panelPage(0)->model()->GetTriggers().Add(onPanelPage);
    // Looks the action up in the owner's model on each call, so the checks read what the document
    // holds rather than the local triggers.
    const auto state = [](const Page* owner, int action) {
        return owner->model()
            ->GetTriggers()
            .GetAt(0)
            ->GetCaseAt(0)
            ->GetActionAt(action)
            ->As<ztc::DynamicPanelAction>()
            ->state;
    };

    // Counts signals of the page's own trigger manager. The rename touches two actions in one case
    // there, yet it has to be announced once.
    int announced = 0;
    QObject::connect(page->triggerManager(), &TriggerManager::casesExpressionsChanged, [&] { ++announced; });
    // Panels are numbered from 0 in the order they were added, so 1 is "two".
    panel->renamePanel(1, "second");
    EXPECT_EQ(state(page.Get(), 0), "second");
    EXPECT_EQ(state(page.Get(), 1), "second");
    EXPECT_EQ(state(panel->panelPage(0), 0), "second");
    EXPECT_EQ(announced, 1);

    panel->removePanel(1);
    // The actions outlive the removed panel; only the name they carried is emptied.
    EXPECT_EQ(state(page.Get(), 1), "");
    EXPECT_EQ(state(panel->panelPage(0), 0), "");
}

TEST(ElementUtil, WritesThePlayersFormOfATextAndItsDefaultFont)
{
    ztc::ElementFactoryManager factories;
    auto element = factories.CreateElement("text");
    auto* text = element->As<ztc::ElementText>();
    // The content mixes a placeholder paragraph with line breaks between and after paragraphs. In
    // the player's form the placeholder shows up as "{empty}" and the newlines are gone.
    text->SetContent("<p>" + element_util::textPlaceholder().toStdString() + "</p>\n<p>b</p>\n\r");
    element_util::updateTextPlayerContent(*text);
    const QString player = QString::fromStdString(text->GetPlayerContent());
    EXPECT_TRUE(player.contains("{empty}")) << player.toStdString();
    EXPECT_FALSE(player.contains('\n'));

    // The stored size is not a pixel count: 2 becomes 24 pixels. An empty family falls back to the
    // editor's default font.
    text->SetFontSize(2);
    text->SetFontFamily("");
    QTextDocument document;
    element_util::setDefaultFont(&document, *text);
    EXPECT_EQ(document.defaultFont().pixelSize(), 24);
    EXPECT_EQ(document.defaultFont().family(), QStringLiteral("Source Han Sans CN Regular"));
}

TEST(TriggerUtil, FindsTriggersAndTheirSources)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    ElementManager* elements = page->baseLayer()->elementManager();
    Element* text = elements->addElement("text", 0);
    Element* panel = elements->addElement("dynamicPanel", 0);
    Element* group = elements->buildGroup({text, panel}, 0, false);
    Element* alone = elements->addElement("dynamicPanel", 0);
    // The group comes before its member, and both dynamic panels are left out, whether inside the
    // group or standing alone.
    EXPECT_EQ(trigger_util::elementsForTriggerSource(elements), (QList<const Element*>{group, text}));
    Q_UNUSED(alone)

    // The page's triggers come first on the base layer, and only there.
    ztc::Trigger trigger;
    trigger.AddCase("page");
    page->model()->GetTriggers().Add(trigger);
    // The copy keeps the id of the page's trigger. One id therefore exists on the page and on both
    // layers, and the case names tell which one a lookup found.
    ztc::Trigger onLayer = trigger;
    onLayer.GetCaseAt(0)->SetName("layer");
    page->baseLayer()->model()->GetTriggers().Add(onLayer);
    Layer* upper = page->newLayer(0);
    upper->model()->GetTriggers().Add(onLayer);
    // The base layer has its own trigger with this id, but the page's is found first. The upper
    // layer has no such precedence and yields its own.
    EXPECT_EQ(trigger_util::triggerCase(page->baseLayer(), trigger.GetId(), 0)->GetName(), "page");
    EXPECT_EQ(trigger_util::triggerCase(upper, trigger.GetId(), 0)->GetName(), "layer");
    EXPECT_EQ(trigger_util::triggerIndexById(upper, trigger.GetId()), 0);
    EXPECT_EQ(trigger_util::triggerIndexById(upper, 424242), -1);

    EXPECT_EQ(trigger_util::targetObject(page.Get(), ztc::ObjectType::Element, text->id()), text->model());
    EXPECT_EQ(trigger_util::targetObject(page.Get(), ztc::ObjectType::Layer, upper->id()), upper->model());
    // A page is found only under its own id; any other id yields null even though a page was
    // passed in.
    EXPECT_FALSE(trigger_util::targetObject(page.Get(), ztc::ObjectType::Page, page->id() + 1));
    // The text is on the base layer while the search starts from the upper one, so the search has
    // to cover the page's other layers.
    EXPECT_EQ(trigger_util::getElementManager(upper, text->id()), elements);
}

// Actions are made from a plain number. Kinds 19 and 12 come with preset contents, while 18, 20
// and 0 yield null, so callers have to check the result before using it.
TEST(TriggerUtil, MakesEmptyActionsForAPaste)
{
    const std::unique_ptr<ztc::TriggerAction> pages(trigger_util::createNewTriggerAction(19));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->As<ztc::RestudyPagesTriggerAction>()->ids, std::vector<int>{8888});
    const std::unique_ptr<ztc::TriggerAction> skip(trigger_util::createNewTriggerAction(12));
    EXPECT_EQ(skip->As<ztc::RescissionRestrictionsAction>()->restriction, "skipPage");
    EXPECT_FALSE(trigger_util::createNewTriggerAction(18));
    EXPECT_FALSE(trigger_util::createNewTriggerAction(20));
    EXPECT_FALSE(trigger_util::createNewTriggerAction(0));

    ztc::Trigger trigger = namingTrigger();
    EXPECT_TRUE(trigger_util::usedAction(&trigger, ztc::ActionType::ShowLayer));
    EXPECT_FALSE(trigger_util::usedAction(&trigger, ztc::ActionType::OpenUrl));
    // A null trigger is accepted and counts as using no action.
    EXPECT_FALSE(trigger_util::usedAction(nullptr, ztc::ActionType::ShowLayer));
}

TEST(TriggerUtil, JudgesWhetherActionsAreComplete)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    SharedPage first = story->newPage(0);
    SharedPage last = story->newPage(0);
    // The ids 9999 and -9999 act as moves relative to the page being checked: the first is valid
    // only where a page follows, the second only where one precedes.
    ztc::GotoAction next(ztc::ActionType::GotoPage);
    next.pageId = 9999;
    ztc::GotoAction previous(ztc::ActionType::GotoPage);
    previous.pageId = -9999;
    // Without a current story nothing is valid.
    EXPECT_FALSE(trigger_util::isValidAction(first.Get(), next));

    // Validation finds the neighbouring pages through the current story, so the selection must be
    // set before the checks below can succeed.
    courseware.selectionModel()->setCurrentStory(story);
    EXPECT_TRUE(trigger_util::isValidAction(first.Get(), next));
    EXPECT_FALSE(trigger_util::isValidAction(last.Get(), next));
    EXPECT_FALSE(trigger_util::isValidAction(first.Get(), previous));
    EXPECT_TRUE(trigger_util::isValidAction(last.Get(), previous));

    ztc::ShowAllLayersAction showAll;
    EXPECT_FALSE(trigger_util::isValidAction(first.Get(), showAll));
    // A fresh page has no layer beyond its base, so there is nothing to show until this one is
    // added.
    first->newLayer(0);
    EXPECT_TRUE(trigger_util::isValidAction(first.Get(), showAll));

    ztc::ChangeElementStateAction state;
    // No element has this id, and the action is still accepted: its state name is filled in, and
    // the missing target does not count against it.
    state.targetId = 98765;
    state.stateName = "normal";
    EXPECT_TRUE(trigger_util::isValidAction(first.Get(), state));

    ztc::RestudyPagesTriggerAction restudy;
    // An empty list of pages is valid. So is 8888 beside a real page, but one unknown id makes the
    // whole list invalid.
    EXPECT_TRUE(trigger_util::isValidAction(first.Get(), restudy));
    restudy.ids = {8888, last->id()};
    EXPECT_TRUE(trigger_util::isValidAction(first.Get(), restudy));
    restudy.ids.push_back(424242);
    EXPECT_FALSE(trigger_util::isValidAction(first.Get(), restudy));

    ztc::TriggerCase empty("empty");
    // A case without actions is incomplete, while its missing guard is fine, since a case need not
    // have a condition.
    EXPECT_FALSE(trigger_util::isValidCase(first.Get(), &empty));
    EXPECT_TRUE(trigger_util::isValidCaseExpr(first.Get(), &empty));
    ztc::ExpressionCondition guard;
    // Once a guard exists its operands must be filled in; the empty number on the left is enough
    // to fail it.
    guard.expression.AddSub({Operand(OperandType::Number, 0, ""), Operand(OperandType::Number, 0, "1")});
    empty.SetExpressionCondition(guard);
    EXPECT_FALSE(trigger_util::isValidCaseExpr(first.Get(), &empty));

    // A panel's state must name one of its panels.
    auto* panel =
        static_cast<DynamicPanelElement*>(first->baseLayer()->elementManager()->addElement("dynamicPanel", 0));
    panel->addPanel("one", 0);
    const Operand target(OperandType::ElementProperty, panel->id(), "state");
    EXPECT_TRUE(trigger_util::isValidOperands(first.Get(), target, Operand(OperandType::StateName, 0, "one")));
    EXPECT_FALSE(trigger_util::isValidOperands(first.Get(), target, Operand(OperandType::StateName, 0, "gone")));
    EXPECT_FALSE(trigger_util::isValidOperands(first.Get(), target, Operand(OperandType::StateName, 0, "")));
}

TEST(TriggerUtil, RefreshesTheDurationsOfSoundAndEffectActions)
{
    // What the editor's media engine reads of the sound.
    const test_support::ProbedMediaFacts media;
    Courseware courseware;
    const QDir dir(test_support::scratchPath());
    // The resource root has to point at the folder with the tone, since the "beep" resource
    // registered below is a local one with the extension "wav".
    courseware.setResRootDir(dir.absolutePath());
    test_support::makeTone(dir.filePath("beep.wav").toStdString(), {});
    courseware.model()->GetResources().Add("beep", "wav", "beep", {}, 1, {}, "audio", ztc::ResourceLocation::Local);
    SharedPage page = courseware.newStory(0)->newPage(0);
    ElementManager* elements = page->baseLayer()->elementManager();
    Element* member = elements->addElement("rect", 0, QPoint(0, 0));
    ztc::Effect* effect = member->model()->GetEffects().Add(std::make_unique<ztc::Effect>(0));
    // The effect's own timing is set here, while the action that plays it starts without a
    // duration and must receive the effect's total.
    effect->duration = 300;
    effect->repeatCount = 1;
    // Grouping puts the rectangle one level down, so the update must descend into groups to reach
    // its effect and its trigger.
    Element* group = elements->buildGroup({member}, 0, false);

    ztc::Trigger trigger;
    ztc::TriggerCase* triggerCase = trigger.AddCase("case");
    auto sound = std::make_unique<ztc::SoundEffectAction>();
    sound->resourceId = "beep";
    triggerCase->AddAction(std::move(sound));
    auto play = std::make_unique<ztc::EffectAction>();
    play->targetId = member->id();
    play->effectId = effect->id;
    triggerCase->AddAction(std::move(play));
    page->baseLayer()->model()->GetTriggers().Add(trigger);
    // A member's own triggers, and the page's, are visited too.
    member->model()->GetTriggers().Add(trigger);
    page->model()->GetTriggers().Add(trigger);
    Q_UNUSED(group)

    trigger_util::updateActionData(courseware);
    // Results are read from the owners' triggers, not from the local one, which served only as the
    // pattern for all three.
    const ztc::TriggerCase* updated = page->baseLayer()->model()->GetTriggers().GetAt(0)->GetCaseAt(0);
    // The default tone lasts about a second, and the tolerance of 50 ms leaves room for how the
    // length is measured.
    EXPECT_NEAR(updated->GetActionAt(0)->As<ztc::SoundEffectAction>()->duration, 1000, 50);
    EXPECT_EQ(updated->GetActionAt(1)->As<ztc::EffectAction>()->duration, effect->GetTotalDuration());
    // Without this, the equality above would also hold if both durations were 0.
    EXPECT_GT(effect->GetTotalDuration(), 0);
    for (const ztc::Object* owner :
         {static_cast<ztc::Object*>(member->model()), static_cast<ztc::Object*>(page->model())}) {
        const ztc::TriggerCase* visited = owner->GetTriggers().GetAt(0)->GetCaseAt(0);
        EXPECT_NEAR(visited->GetActionAt(0)->As<ztc::SoundEffectAction>()->duration, 1000, 50);
        EXPECT_EQ(visited->GetActionAt(1)->As<ztc::EffectAction>()->duration, effect->GetTotalDuration());
    }
}
