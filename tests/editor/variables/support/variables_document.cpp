/*
 * Builds a small ztc model in memory, turns it into editor XML and opens that XML as a Courseware,
 * so the returned document has been through the loader. The ztc model is local and ends with the
 * call; the caller owns only the Courseware.
 */
#include "tests/editor/variables/support/variables_document.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

namespace variables_test {

std::unique_ptr<Courseware> variablesDocument()
{
    using builder::Add;
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    ztc::Page& page = builder::AddPage(story, kPage);
    builder::AddPage(story, kBarePage).GetLayerAt(0)->SetBaseLayer(true);
    page.GetLayerAt(0)->SetId(kBaseLayer);
    page.GetLayerAt(0)->SetBaseLayer(true);
    page.GetLayerAt(0)->SetName("Base");
    page.NewLayer(1, kQuizLayer)->SetName("Quiz");
    // The index matches the position given to NewLayer above; the inputs, panel and oral control
    // go into this layer.
    ztc::Layer& quiz = *page.GetLayerAt(1);

    model.GetVariables().Add(kScore, ztc::VariableType::Number, "score", "0");
    // The initial value is two quote characters, not an empty C++ string; the other types take
    // bare values.
    model.GetVariables().Add(kName, ztc::VariableType::Text, "name", "\"\"");
    model.GetVariables().Add(kDone, ztc::VariableType::Boolean, "done", "0");
    model.GetVariables().Add(kLevel, ztc::VariableType::Number, "level", "1");

    Add<ztc::ElementRect>(page, kBox).SetName("Box");
    Add<ztc::ElementText>(page, kCaption).SetName("Caption");
    auto& group = Add<ztc::ElementGroup>(page, kGroup);
    group.SetName("Group");
    // Added to the group rather than the page, which gives the document a nested element.
    Add<ztc::ElementText>(group, kInner).SetName("Inner");
    Add<ztc::ElementRadioButton>(page, kRadio).SetName("Choice");
    auto& digits = Add<ztc::ElementInputText>(quiz.GetElements(), kDigits);
    digits.SetName("Digits");
    digits.SetDigitalOnly(true);
    Add<ztc::ElementInputText>(quiz.GetElements(), kFreeInput).SetName("Words");
    auto& panel = Add<ztc::ElementDynamicPanel>(quiz.GetElements(), kPanel);
    panel.SetName("Panel");
    panel.AddPanel("one", builder::NewPage(model, 31));
    panel.AddPanel("two", builder::NewPage(model, 32));
    Add<ztc::ElementOralControl>(quiz.GetElements(), kOral).SetName("Oral");

    auto courseware = std::make_unique<Courseware>();
    // EXPECT, as gtest's fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)));
    courseware->selectionModel()->setCurrentIndex(0);
    courseware->storyAt(0)->selectionModel()->setCurrentIndex(0, true);
    // Comes after opening and selecting, so that a modified flag set by either is cleared before
    // the caller sees the document.
    courseware->setModified(false);
    return courseware;
}

} // namespace variables_test
