/*
 * Times two parts of the trigger editor at two sizes each, the larger ten times the smaller, and
 * reports the ratio of the times. A generated model is turned into editor XML and opened as a
 * courseware, which a measurement then shows in the Trigger tab or in the trigger dialog. Building
 * and opening happen inside each measurement but before its clock starts, so every run has a fresh
 * courseware and only the widgets' work is timed.
 */
#include "benchmarks/support/bench.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/triggers/action_list/trigger_action_list_view.h"
#include "editor/triggers/action_list/trigger_action_list_widget.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/triggers/dialog/trigger_edit_view.h"
#include "editor/triggers/list/trigger_list_widget.h"
#include "editor/undo/courseware/edit_variables_command.h"
#include "editor/undo/undo_stack.h"
#include "model/triggers/trigger.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QApplication>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kTriggersPerElement = 10;
constexpr int kPageId = 1;
constexpr int kVariable = 1;

// Takes the model through its XML form, so the widgets work on a courseware that was opened rather
// than assembled in place. Throws if the XML does not open, which ends the benchmark instead of
// timing an empty document.
std::unique_ptr<Courseware> open(ztc::Courseware& model)
{
    auto courseware = std::make_unique<Courseware>();
    if (!courseware_util::openFromXml(*courseware, courseware_util::toEditorXml(model)))
        throw std::runtime_error("the generated courseware does not open");
    // The story is made current before its first page, so both levels of selection point at the
    // generated content.
    courseware->selectionModel()->setCurrentIndex(0);
    courseware->storyAt(0)->selectionModel()->setCurrentIndex(0, true);
    return courseware;
}

/// One page whose rectangles hold `triggers` click triggers, each of one case that sets the variable and plays
/// the narration.
std::unique_ptr<Courseware> triggersPage(int triggers)
{
    // The model is only needed until open() has written it out as XML, so it can be a local here.
    ztc::Courseware model(&builder::Factories());
    ztc::Page& page = builder::AddPage(*model.AddStory(1), kPageId);
    // panel() asks the opened page for its baseLayer(), so the generated layer is marked as that
    // one.
    page.GetLayerAt(0)->SetBaseLayer(true);
    model.GetVariables().Add(kVariable, ztc::VariableType::Number, "score", "0");
    int id = 1000;
    // Integer division: 1000 triggers give 100 rectangles of ten, and 100 give ten rectangles. A
    // count that is no multiple of ten would be rounded down.
    for (int e = 0; e < triggers / kTriggersPerElement; ++e) {
        auto& rect = builder::Add<ztc::ElementRect>(page, ++id);
        rect.SetName("Box " + std::to_string(e));
        for (int t = 0; t < kTriggersPerElement; ++t) {
            ztc::TriggerCase& triggerCase = builder::AddTrigger(rect.GetTriggers());
            auto& assign = builder::AddAction<ztc::AssignmentAction>(triggerCase, ztc::ActionType::Assignment);
            assign.lvalue = ztc::Operand(ztc::OperandType::Variable, kVariable);
            assign.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "1");
            builder::AddAction<ztc::MainMediaAction>(triggerCase, ztc::ActionType::PlayMainMedia);
        }
    }
    return open(model);
}

/// The Trigger tab built on the base layer with nothing selected, then refreshed after a variable rename.
bench::Measurement panel(int triggers)
{
    return [triggers] {
        const std::unique_ptr<Courseware> courseware = triggersPage(triggers);
        Page* page = courseware->pageById(kPageId);
        ztc::VariableManager renamed = courseware->model()->GetVariables();
        // The new name is prepared ahead of the timing, which then covers pushing the rename and
        // what follows from it. As each run opens its own courseware, the variable is "score"
        // again at the start of the next.
        renamed.GetById(kVariable)->name = "points";
        return bench::wallSeconds([&] {
            TriggerListWidget tab;
            tab.setLayer(page->baseLayer());
            // Declared after the tab and so destroyed before it; the destruction of both falls
            // within the measured time.
            undo_stack::Scoped undo;
            undo.stack().push(new undo_cmds::EditVariablesCommand(*courseware, renamed));
            // Handles the events already queued by the build and the rename, so that refreshes put
            // off to the event loop are counted too.
            QApplication::processEvents();
        });
    };
}

/// `pages` story pages; the first holds one element with a trigger whose case goes to each of ten pages in turn.
std::unique_ptr<Courseware> storyPages(int pages)
{
    ztc::Courseware model(&builder::Factories());
    ztc::Story& story = *model.AddStory(1);
    for (int p = 0; p < pages; ++p)
        builder::AddPage(story, kPageId + p).SetName("Page " + std::to_string(p));
    ztc::Page& first = *story.GetPageAt(0).page;
    first.GetLayerAt(0)->SetBaseLayer(true);
    auto& rect = builder::Add<ztc::ElementRect>(first, 1000);
    ztc::TriggerCase& triggerCase = builder::AddTrigger(rect.GetTriggers());
    for (int a = 0; a < 10; ++a) {
        auto& jump = builder::AddAction<ztc::GotoAction>(triggerCase, ztc::ActionType::GotoPage);
        jump.storyId = 1;
        // Spreads the targets over the story: multiplying before dividing keeps the steps even.
        // With 2000 pages, a = 1 gives 1 + 1999 / 10 = 200 and a = 9 gives 1 + 17991 / 10 = 1800;
        // with 200 pages the same actions go to 20 and 180. Each target is thus an existing page.
        jump.pageId = kPageId + (pages - 1) * a / 10;
    }
    return open(model);
}

/// The dialog opened at the case's first go-to-page action, then each action of the case shown in turn.
bench::Measurement dialog(int pages)
{
    return [pages] {
        const std::unique_ptr<Courseware> courseware = storyPages(pages);
        Element* element = courseware->pageById(kPageId)->elementById(1000);
        ztc::Trigger& trigger = *element->model()->GetTriggers().GetAt(0);
        return bench::wallSeconds([&] {
            TriggerEditDialog edit(*element, trigger, 0, 0, nullptr);
            TriggerActionListView& actions = *edit.view()->actionList()->view();
            // The actions are taken from the case that the list view itself holds, since
            // setCurrentAction() is given pointers to them.
            ztc::TriggerCase& shown = *edit.view()->actionList()->view()->triggerCase();
            for (ztc::TriggerAction* action : shown.GetActions())
                actions.setCurrentAction(action);
            QApplication::processEvents();
        });
    };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    bench::Report report;
    // Ten times the triggers: time that grows linearly gives a ratio near 10, which leaves some
    // room below 13, while quadratic growth would come near 100.
    report.add("trigger-panel", bench::medianRatio(panel(1000), panel(100)), 13.0);
    // Only the number of pages grows tenfold here; the case has ten actions at both sizes.
    report.add("trigger-dialog", bench::medianRatio(dialog(2000), dialog(200)), 13.0);
    return report.exitCode();
}
