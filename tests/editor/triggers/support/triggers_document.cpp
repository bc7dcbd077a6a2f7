/*
 * Builds the courseware in the plain ztc model with fixed ids, writes that model out as editor XML
 * and opens the XML as the document the caller gets. Effects, layers and variables are referred to
 * by id, so the constant used where an object is made has to be the one used in the actions that
 * point at it. Selection and the modified flag belong to the opened document and are set only
 * after it has been read.
 */
#include "tests/editor/triggers/support/triggers_document.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "model/effects/effect.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

namespace triggers_test {

namespace {

// Returns the trigger that Add hands back, not the local one, so what callers add through the
// reference ends up in the list. The trigger already has one case, which is why callers can use
// GetCaseAt(0) without a check.
ztc::Trigger& addTrigger(ztc::TriggerList& triggers, int id, const ztc::TriggerCondition& condition,
                         const std::string& caseName)
{
    ztc::Trigger trigger;
    trigger.SetId(id);
    trigger.SetEventCondition(condition);
    trigger.AddCase(caseName);
    return *triggers.Add(trigger);
}

void fillBox(ztc::ElementRect& box)
{
    box.SetName("Box");
    auto effect = std::make_unique<ztc::Effect>(kBoxEffect);
    effect->type = ztc::EffectType::Enter;
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->duration = 500;
    effect->groupId = 1;
    effect->purpose = ztc::EffectPurpose::Trigger;
    effect->startTime = -1;
    effect->name = "Fade";
    effect->usedTime = 1; // the action below
    box.GetEffects().Add(std::move(effect));

    ztc::Trigger& trigger = addTrigger(box.GetTriggers(), kBoxTrigger, ztc::ClickCondition(kBox), "first");
    ztc::TriggerCase& first = *trigger.GetCaseAt(0);
    auto& play = builder::AddAction<ztc::EffectAction>(first, ztc::ActionType::Effect);
    play.targetId = kBox;
    play.effectId = kBoxEffect;
    auto& assign = builder::AddAction<ztc::AssignmentAction>(first, ztc::ActionType::Assignment);
    // A variable operand carries the variable's id, here 1 for "score"; the expression below
    // passes 0 in that place and carries its text, "1".
    assign.lvalue = ztc::Operand(ztc::OperandType::Variable, kScore);
    assign.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "1");
    ztc::TriggerCase& second = *trigger.AddCase("second");
    builder::AddAction<ztc::ShowLayerAction>(second, ztc::ActionType::ShowLayer).targetId = kQuizLayer;
}

} // namespace

std::unique_ptr<Courseware> triggersDocument()
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    ztc::Page& page = builder::AddPage(story, kPage);
    page.SetName("Start");
    builder::AddPage(story, 12).SetName("Middle");
    builder::AddPage(story, 13).SetName("End");
    // The new page already has a layer at index 0, so that one is made the base layer instead of
    // adding another.
    page.GetLayerAt(0)->SetId(kBaseLayer);
    page.GetLayerAt(0)->SetBaseLayer(true);
    page.GetLayerAt(0)->SetName("Base");
    ztc::Layer& quiz = *page.NewLayer(1, kQuizLayer);
    quiz.SetName("Quiz");
    quiz.SetColor("#7ed321");

    model.GetVariables().Add(kScore, ztc::VariableType::Number, "score", "0");
    model.GetVariables().Add(kName, ztc::VariableType::Text, "name", "\"\"");

    fillBox(builder::Add<ztc::ElementRect>(page, kBox));
    builder::Add<ztc::ElementText>(page, kCaption).SetName("Caption");
    auto& group = builder::Add<ztc::ElementGroup>(page, kGroup);
    group.SetName("Group");
    auto& member = builder::Add<ztc::ElementRect>(group, kGroupMember);
    member.SetName("Member");
    builder::AddAction<ztc::MainMediaAction>(
        *addTrigger(member.GetTriggers(), kMemberTrigger, ztc::ClickCondition(kGroupMember), "case").GetCaseAt(0),
        ztc::ActionType::PauseMainMedia);

    auto& panel = builder::Add<ztc::ElementDynamicPanel>(page, kPanel);
    panel.SetName("Panel");
    // Page 31 is made from the model but handed to the panel, not added to the story, whose own
    // pages stay 11, 12 and 13.
    panel.AddPanel("shown", builder::NewPage(model, kPanelPage));
    builder::AddAction<ztc::MainMediaAction>(
        *addTrigger(panel.GetTriggers(), kPanelTrigger, ztc::ClickCondition(kPanel), "case").GetCaseAt(0),
        ztc::ActionType::PlayMainMedia);

    auto& answer = builder::Add<ztc::ElementRect>(quiz.GetElements(), kAnswer);
    answer.SetName("Answer");
    auto& next = builder::AddAction<ztc::GotoAction>(
        *addTrigger(answer.GetTriggers(), kAnswerTrigger, ztc::HoverCondition(kAnswer, true), "case").GetCaseAt(0),
        ztc::ActionType::GotoPage);
    // None of the pages made here (11, 12, 13 and 31) has this id, so the action names no page of
    // this document.
    next.pageId = 9999;
    builder::AddAction<ztc::HideAllLayersAction>(
        *addTrigger(quiz.GetTriggers(), kLayerTrigger,
                    ztc::TriggerCondition(ztc::ConditionType::LayerShown, kQuizLayer), "case")
             .GetCaseAt(0),
        ztc::ActionType::HideAllLayers);

    builder::AddAction<ztc::MainMediaAction>(
        *addTrigger(page.GetTriggers(), kPageTrigger, ztc::PageEnterCondition(kPage), "case").GetCaseAt(0),
        ztc::ActionType::PauseMainMedia);

    auto courseware = std::make_unique<Courseware>();
    // EXPECT rather than ASSERT, because the fatal gtest macros can only be used in functions that
    // return void.
    EXPECT_TRUE(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)));
    // As the editor shows it: the first page of the first story.
    courseware->selectionModel()->setCurrentIndex(0);
    courseware->storyAt(0)->selectionModel()->setCurrentIndex(0, true);
    // Has to stay the last step, so that a flag set while opening or selecting does not reach the
    // tests.
    courseware->setModified(false);
    return courseware;
}

QString savedXml(const Courseware& courseware)
{
    return courseware_util::toEditorXml(courseware);
}

} // namespace triggers_test
