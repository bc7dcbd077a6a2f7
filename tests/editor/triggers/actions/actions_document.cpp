/*
 * Builds one small courseware in the model layer, turns it into the editor's XML and loads that
 * into an editor `Courseware`. Tests therefore get a document that came in through `openFromXml`,
 * not one assembled from editor objects by hand. The model is local to `actionsDocument` and gone
 * when it returns; the caller owns the editor document alone. `layerOf` then finds the layer that
 * an action editor is opened on.
 */
#include "tests/editor/triggers/actions/actions_document.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "model/effects/effect.h"
#include "model/state.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

namespace actions_test {

namespace {

// The sign of `start` decides the purpose: "Fade" passes -1 and becomes a Trigger effect, "Timed"
// passes 1000 and becomes a Timeline effect. The negative start is stored as it is.
void addEffect(ztc::Element& element, int id, const char* name, std::int64_t start, int group)
{
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->type = ztc::EffectType::Enter;
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->duration = 500;
    effect->groupId = group;
    effect->purpose = start < 0 ? ztc::EffectPurpose::Trigger : ztc::EffectPurpose::Timeline;
    effect->startTime = start;
    effect->name = name;
    element.GetEffects().Add(std::move(effect));
}

} // namespace

std::unique_ptr<Courseware> actionsDocument()
{
    using builder::Add;
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    ztc::Page& page = builder::AddPage(story, kPage);
    page.SetName("Start");
    for (int id : {12, 13, 14})
        builder::AddPage(story, id).SetName("Page " + std::to_string(id));
    ztc::Story& second = *model.AddStory(2);
    second.SetTitle("Second");
    builder::AddPage(second, 21).SetName("Other");
    // The page already has its first layer here, so that layer is given the fixed id and the base
    // flag instead of a new one being added.
    page.GetLayerAt(0)->SetId(kBaseLayer);
    page.GetLayerAt(0)->SetBaseLayer(true);
    page.GetLayerAt(0)->SetName("Base");
    ztc::Layer& quiz = *page.NewLayer(1, kQuizLayer);
    quiz.SetName("Quiz");

    model.GetVariables().Add(kScore, ztc::VariableType::Number, "score", "0");
    model.GetVariables().Add(kName, ztc::VariableType::Text, "name", "\"\"");
    model.GetVariables().Add(kDone, ztc::VariableType::Boolean, "done", "0");
    model.GetVariables().Add(kLevel, ztc::VariableType::Number, "level", "1");

    auto& box = Add<ztc::ElementRect>(page, kBox);
    box.SetName("Box");
    addEffect(box, kFade, "Fade", -1, 1);
    addEffect(box, kTimed, "Timed", 1000, 2);
    Add<ztc::ElementText>(page, kCaption).SetName("Caption");
    auto& group = Add<ztc::ElementGroup>(page, kGroup);
    group.SetName("Group");
    Add<ztc::ElementText>(group, kMember).SetName("Member");
    auto& stated = Add<ztc::ElementRect>(page, kStated);
    stated.SetName("Stated");
    stated.GetStates().AddById(601)->SetName("normal");
    stated.GetStates().AddById(kHover)->SetName("hover");
    stated.SetDefaultStateName("normal");

    // Added to the quiz layer's own element list; the calls above that pass `page` or `group` put
    // their elements elsewhere.
    Add<ztc::ElementAudio>(quiz.GetElements(), kAudio).SetName("Song");
    auto& panel = Add<ztc::ElementDynamicPanel>(quiz.GetElements(), kPanel);
    panel.SetName("Panel");
    panel.AddPanel("one", builder::NewPage(model, kPanelPage));
    panel.AddPanel("two", builder::NewPage(model, 32));
    auto& digits = Add<ztc::ElementInputText>(quiz.GetElements(), kDigits);
    digits.SetName("Digits");
    digits.SetDigitalOnly(true);
    Add<ztc::ElementOralControl>(quiz.GetElements(), kOral).SetName("Oral");

    auto courseware = std::make_unique<Courseware>();
    // EXPECT, since ASSERT cannot be used in a function that returns a value; a failed load is
    // reported and the code goes on.
    EXPECT_TRUE(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)));
    courseware->selectionModel()->setCurrentIndex(0);
    courseware->storyAt(0)->selectionModel()->setCurrentIndex(0, true);
    // Cleared last, so that neither the loading nor the selections above can leave the document
    // marked as modified.
    courseware->setModified(false);
    return courseware;
}

// Looks only on page 11 and dereferences both lookups unchecked, so `layerId` must be 201 or 202.
Layer& layerOf(Courseware& courseware, int layerId)
{
    return *courseware.pageById(kPage)->layerById(layerId);
}

} // namespace actions_test
