/*
 * Runs the undo commands that act on a whole courseware, those for stories, variables and media
 * resources, against a fixture document. A table of makers goes to the shared case runner, and the
 * tests below it check by hand what needs closer aim: ids, signal order, panels, expressions and
 * resource records. Each test pushes a command on the fixture's stack, looks, undoes, and in some
 * tests redoes. Deferred deletes are run between steps where a test must not lean on objects that
 * are merely waiting to be deleted, and a save is imitated by cleaning the resources and marking
 * the courseware saved.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/courseware/edit_variables_command.h"
#include "editor/undo/courseware/replace_media_resource_command.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "model/element.h"
#include "model/media_resource_manager.h"
#include "model/page.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

// Walks from the page down on each call, so a caller gets the action as it stands after the latest
// push or undo. The path is fixed: element 101 on page 11, first trigger, first case, second
// action. The cast result is dereferenced unchecked, so the fixture must keep an assignment there.
ztc::AssignmentAction& assignment(FixtureCourseware& fixture)
{
    const auto& click = *fixture.page(11).elementById(101)->model()->GetTriggers().GetAt(0)->GetCaseAt(0);
    return *click.GetActionAt(1)->As<ztc::AssignmentAction>();
}

/// The assignment takes its value from an expression that names "score".
void scoreInAnExpression(FixtureCourseware& fixture)
{
    assignment(fixture).rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "score+1");
}

// Edits a copy, so the courseware keeps its own variables until a command applies the result.
// Variable 1 keeps its id while its name changes, which makes this a rename and not a removal plus
// an addition; "done" is added so that one edit covers both kinds of change.
ztc::VariableManager renamedScore(const Courseware& courseware)
{
    ztc::VariableManager edited = *courseware.variableManager();
    edited.GetById(1)->name = "points";
    edited.Add(ztc::VariableType::Boolean, "done", "false");
    return edited;
}

// Each maker builds its command from the fixture it is given, so no case depends on another.
// EditVariables also names scoreInAnExpression, because a rename has nothing to rewrite unless
// some expression uses the old name.
std::vector<CommandCase> coursewareCases()
{
    using namespace undo_cmds;
    return {
        {"AddStory", [](FixtureCourseware& f) { return new AddStoryCommand(f.courseware()); }},
        {"RemoveTheFirstStory", [](FixtureCourseware& f) { return new RemoveStoryCommand(f.courseware(), {0}); }},
        {"RemoveAllStories",
         [](FixtureCourseware& f) {
             // The fixture has two stories, so this empties the courseware. The indexes are given
             // from high to low on purpose: the command may not count on a sorted list.
             return new RemoveStoryCommand(f.courseware(), {1, 0});
         }},
        {"SetCurrentPage",
         [](FixtureCourseware& f) { return new SetCurrentPageCommand(f.courseware(), 2, 21); },
         {},
         false},
        {"EditVariables",
         [](FixtureCourseware& f) { return new EditVariablesCommand(f.courseware(), renamedScore(f.courseware())); },
         scoreInAnExpression},
        {"ReplaceAMediaResourceFully",
         [](FixtureCourseware& f) {
             return new ReplaceMediaResourceFullyCommand(f.courseware(), QStringLiteral("voice-1"),
                                                         QStringLiteral("voice-2"), 9000);
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Courseware, coursewareCases());
} // namespace undo_test

TEST(CoursewareCommands, AnAddedStoryComesBackWithItsIds)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // Picks a story other than the new one, so that undo has a definite selection to go back to.
    courseware.selectionModel()->setCurrentStory(Id(2));
    fixture.stack().push(new undo_cmds::AddStoryCommand(courseware));
    ASSERT_EQ(courseware.storyCount(), 3);
    Story* added = courseware.storyAt(2);
    EXPECT_EQ(courseware.selectionModel()->currentStory(), added);
    // Ids are kept by value, because the undo takes the story away and `added` may not be used
    // again until it is fetched anew.
    const Id storyId = added->id();
    ASSERT_EQ(added->pageCount(), 1);
    const Id pageId = added->findPageAt(0)->id();
    const Id layerId = added->findPageAt(0)->baseLayer()->id();

    fixture.stack().undo();
    // Clears out objects awaiting deletion, so the redo below has to bring back the same ids
    // without the old story, page and layer lingering.
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(courseware.storyCount(), 2);
    EXPECT_EQ(courseware.selectionModel()->currentStoryId(), 2);
    fixture.stack().redo();
    added = courseware.storyAt(2);
    EXPECT_EQ(added->id(), storyId);
    EXPECT_EQ(added->findPageAt(0)->id(), pageId);
    EXPECT_EQ(added->findPageAt(0)->baseLayer()->id(), layerId);
}

TEST(CoursewareCommands, RemovingStoriesMakesANeighbourCurrentFirst)
{
    const struct
    {
        QList<int> removed;
        // The expected choice is the story just before the first removed one, or the next that
        // stays if there is none before. Of five stories, removing {2, 3} leaves 1 current, {4}
        // leaves 3, and {0, 4} leaves 1, since nothing stands before 0.
        int current; ///< Index before the removal; 5 for none.
    } cases[] = {{{0}, 1}, {{4}, 3}, {{0, 4}, 1}, {{2, 3}, 1}, {{0, 1, 2, 3, 4}, 5}};
    for (const auto& c : cases) {
        FixtureCourseware fixture;
        Courseware& courseware = fixture.courseware();
        while (courseware.storyCount() < 5)
            courseware.newStory(0)->newPage(0);
        QList<Id> ids;
        for (const Story* story : courseware.stories())
            ids.append(story->id());
        QList<Id> currentOnRemoval;
        // The signal comes before a story goes, so the list shows which story was current at each
        // removal. Its first entry proves that the selection moved before anything was taken out.
        QObject::connect(&courseware, &Courseware::storyAboutToBeRemoved,
                         [&] { currentOnRemoval.append(courseware.selectionModel()->currentStoryId()); });
        fixture.stack().push(new undo_cmds::RemoveStoryCommand(courseware, c.removed));
        ASSERT_FALSE(currentOnRemoval.isEmpty());
        // Index 5 lies past the end of the five ids, so value() falls back to 0, the id reported
        // when no story is current.
        EXPECT_EQ(currentOnRemoval.first(), ids.value(c.current, 0)) << c.removed.first() << " " << c.removed.size();

        fixture.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        QList<Id> restored;
        for (const Story* story : courseware.stories())
            restored.append(story->id());
        // Compares order as well as ids: each story has to return to its old index, also when the
        // removed ones were not neighbours, as with {0, 4}.
        EXPECT_EQ(restored, ids);
    }
}

TEST(CoursewareCommands, ARemovedStoryComesBackWithEditablePanelsAndItsFiles)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    const QString before = sameDocument(courseware);
    fixture.stack().push(new undo_cmds::RemoveStoryCommand(courseware, {0}));
    FixtureCourseware::runDeferredDeletes();
    ASSERT_FALSE(courseware.pageById(31));
    // Imitates a save while the story is out. Resources that only this story used can lose their
    // records here, so the undo has to bring back those as well as the story.
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();

    EXPECT_TRUE(sameText(before, sameDocument(courseware)));
    // Equal text is not enough: both elements must again be dynamic panels in the editor, each
    // with one panel whose page exists.
    for (const Id panelId : {107, 114}) {
        auto* panel = dynamic_cast<DynamicPanelElement*>(fixture.page(11).elementById(panelId));
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->panelCount(), 1) << panelId;
        EXPECT_TRUE(panel->panelPage(0));
    }
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("pic-1")));
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("pic-2")));
    // The saved state is the one without the story, so undoing past it leaves something to save.
    EXPECT_TRUE(courseware.isModified());
}

TEST(CoursewareCommands, RenamedVariablesAreRenamedInExpressionsBothWays)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // Has to come before the push, as the command can only rewrite expressions that exist by then.
    // The content goes from "score+1" to "points+1" and back.
    scoreInAnExpression(fixture);
    courseware.selectionModel()->setCurrentStory(Id(1));
    courseware.storyAt(0)->selectionModel()->setCurrentPageId(11, true);
    QSignalSpy announced(fixture.page(11).triggerManager(), &TriggerManager::casesExpressionsChanged);

    fixture.stack().push(new undo_cmds::EditVariablesCommand(courseware, renamedScore(courseware)));
    EXPECT_EQ(courseware.variableManager()->GetById(1)->name, "points");
    EXPECT_TRUE(courseware.variableManager()->Contains("done"));
    EXPECT_EQ(assignment(fixture).rvalue.content, "points+1");
    fixture.stack().undo();
    EXPECT_EQ(courseware.variableManager()->GetById(1)->name, "score");
    EXPECT_FALSE(courseware.variableManager()->Contains("done"));
    EXPECT_EQ(assignment(fixture).rvalue.content, "score+1");
    // One announcement for the push and one for the undo, so listeners hear of the rewritten
    // expressions in both directions.
    EXPECT_EQ(announced.size(), 2);
}

TEST(CoursewareCommands, UndoingAFullReplacementTouchesOnlyTheSlicesItChanged)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    courseware.storyAt(0)->newPage(0);
    ztc::MediaResourceManager& slices = *fixture.page(11).primaryMedia()->model();
    slices.GetAt(1)->endTime = 5000; // The slice of the new resource ends early, and stays so.

    fixture.stack().push(new undo_cmds::ReplaceMediaResourceFullyCommand(courseware, QStringLiteral("voice-1"),
                                                                         QStringLiteral("voice-2"), 9000));
    EXPECT_EQ(slices.GetAt(0)->res, "voice-2");
    EXPECT_EQ(slices.GetAt(0)->maxEndTime, 9000);
    // The second slice played voice-2 already, so its own end of 5000 must not be stretched to the
    // 9000 passed to the command.
    EXPECT_EQ(slices.GetAt(1)->endTime, 5000);
    fixture.stack().undo();
    EXPECT_EQ(slices.GetAt(0)->res, "voice-1");
    EXPECT_EQ(slices.GetAt(0)->maxEndTime, 4000);
    EXPECT_EQ(slices.GetAt(0)->endTime, 4000);
    // After the push both slices play voice-2, so the undo can't tell by resource which ones to
    // turn back. It has to know which slices it changed: the first returns to voice-1 and 4000,
    // the second stays as it was.
    EXPECT_EQ(slices.GetAt(1)->res, "voice-2");
    EXPECT_EQ(slices.GetAt(1)->maxEndTime, 9000);
    EXPECT_FALSE(courseware.isModified());
}

// A resource that only the slices played is dropped by the save after a full replacement; undo brings it back with
// its record, and so does a redo after the replacement's own record went.
TEST(CoursewareCommands, AFullReplacementKeepsTheRecordsOfBothResourcesThroughASave)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // Empties the courseware's own media, which leaves only page slices to play voice-1. Once they
    // are replaced nothing holds it, and the clean below drops it.
    courseware.mediaResourceManager()->clear();
    courseware.model()->GetResources().Add("voice-3", "mp3", "voice", "", 1024, "", "audio",
                                           ztc::ResourceLocation::Local);
    fixture.stack().push(new undo_cmds::ReplaceMediaResourceFullyCommand(courseware, QStringLiteral("voice-1"),
                                                                         QStringLiteral("voice-3"), 2000));
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    // Guards the test itself: if the record had survived the clean, finding it after the undo
    // would prove nothing.
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("voice-1")));
    fixture.stack().undo();
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("voice-1")));
    EXPECT_EQ(fixture.page(11).primaryMedia()->model()->GetAt(0)->res, "voice-1");

    // The second imitated save happens in the undone state, where voice-1 is played again and
    // voice-3 is the unused one.
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("voice-3")));
    fixture.stack().redo();
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("voice-3")));
    // The last save was made with the replacement undone, so redoing it moves the courseware away
    // from what was saved.
    EXPECT_TRUE(courseware.isModified());
}
