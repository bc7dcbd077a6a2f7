/*
 * Exercises the undo commands that work on the pages of a story, from adding, removing and moving
 * to pasting and clearing primary media. A table of cases is registered for the shared checks, and
 * the tests below look closer at single commands: page order, ids, the current page, resources and
 * the modified flag. Many tests run the deferred deletes after an undo, so that a redo has to
 * rebuild pages from what the command recorded and not from objects that are still around. Whole
 * documents are compared through sameDocument().
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/stories/clear_primary_medias_command.h"
#include "editor/undo/stories/paste_pages_command.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/stories/story_commands.h"
#include "model/element.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger_action.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

// The story that holds pages 11 and 12, in this order, when the fixture is new.
Story& firstStory(FixtureCourseware& fixture)
{
    return *fixture.courseware().storyAt(0);
}

/// Five pages in the first story; their ids by index.
QList<Id> fivePages(FixtureCourseware& fixture)
{
    // The new pages are made without commands, so undo cannot go below five pages. Their ids are
    // not known beforehand, which is why the tests work with the returned list.
    Story& story = firstStory(fixture);
    while (story.pageCount() < 5)
        story.newPage(0);
    QList<Id> ids;
    for (int i = 0; i < story.pageCount(); ++i)
        ids.append(story.findPageAt(i)->id());
    return ids;
}

// The ids come in page order, so comparing two of these lists checks the places as well as which
// pages there are.
QList<Id> pageIds(const Story& story)
{
    QList<Id> ids;
    for (int i = 0; i < story.pageCount(); ++i)
        ids.append(story.findPageAt(i)->id());
    return ids;
}

std::vector<CommandCase> storyCases()
{
    using namespace undo_cmds;
    // Setup for cases whose result depends on the current page: with 11 current, a new page lands
    // at index 1, between 11 and 12, and not at the end.
    const auto current = [](FixtureCourseware& f) { firstStory(f).selectionModel()->setCurrentPageId(11, true); };
    return {
        {"RenameStory",
         [](FixtureCourseware& f) { return new RenameStoryCommand(firstStory(f), QStringLiteral("Chapter")); }},
        {"AddPageAtTheEnd", [](FixtureCourseware& f) { return new AddPageCommand(firstStory(f)); }},
        {"AddPageAfterTheCurrent", [](FixtureCourseware& f) { return new AddPageCommand(firstStory(f)); }, current},
        {"AddSummaryPage", [](FixtureCourseware& f) { return new AddSummaryPageCommand(firstStory(f)); }},
        {"AddExercisePage", [](FixtureCourseware& f) { return new AddExercisePageCommand(firstStory(f)); }},
        {"RemoveAPageWithPanels",
         [](FixtureCourseware& f) { return new RemovePagesCommand(firstStory(f), {&f.page(11)}); }},
        {"RemoveAllPages",
         [](FixtureCourseware& f) {
             // The pages are listed against their order in the story, so the command cannot take
             // the list's order for theirs. Afterwards no page is left that could become current.
             return new RemovePagesCommand(firstStory(f), {&f.page(12), &f.page(11)});
         }},
        {"MovePagesToTheFront",
         [](FixtureCourseware& f) { return new MovePagesCommand(firstStory(f), {&f.page(12)}, 0); }},
        {"PastePagesOfThisCourseware",
         [](FixtureCourseware& f) {
             // The copies go into the second story of the same document, where they exist beside
             // their originals and so need ids of their own.
             return new PastePagesCommand(*f.courseware().storyAt(1), PageMimeData({&f.page(11), &f.page(12)}),
                                          ResolveConflictMethod::NoConflict, PagePasteOption::Whole);
         }},
        {"PastePagesOfAnotherCoursewareWithoutMedia",
         [](FixtureCourseware& f) {
             // The other document ends with this lambda, before the command is pushed. Whatever
             // the paste needs, on a later redo too, must have been copied into the command by
             // then.
             FixtureCourseware other(QStringLiteral("other"));
             return new PastePagesCommand(firstStory(f), PageMimeData({&other.page(11)}),
                                          ResolveConflictMethod::AddAsNewVariables,
                                          PagePasteOption::WithoutPrimaryMedia);
         },
         current},
        {"ClearPrimaryMedias",
         [](FixtureCourseware& f) {
             // Page 11 has two slices and page 12 none, so one command meets both kinds of page.
             return new ClearPrimaryMediasCommand(firstStory(f), {&f.page(12), &f.page(11)});
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Stories, storyCases());
} // namespace undo_test

TEST(StoryCommands, AnAddedPageComesBackWithItsIdsAndItsElement)
{
    FixtureCourseware fixture;
    Story& story = firstStory(fixture);
    story.selectionModel()->setCurrentPageId(11, true);
    fixture.stack().push(new undo_cmds::AddSummaryPageCommand(story));
    ASSERT_EQ(story.pageCount(), 3);
    Page* added = story.findPageAt(1);
    // The ids of the page, its layer and its element are all noted, as redo has to restore each of
    // them and not just the page's.
    const Id pageId = added->id();
    const Id layerId = added->baseLayer()->id();
    ASSERT_EQ(added->baseLayer()->elements().size(), 1);
    const Id elementId = added->baseLayer()->elements().first()->id();
    EXPECT_EQ(story.selectionModel()->currentPageId(), pageId);

    fixture.stack().undo();
    // Without this the removed page's objects could still be waiting for deletion when redo runs.
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(story.pageCount(), 2);
    EXPECT_EQ(story.selectionModel()->currentPageId(), 11);
    fixture.stack().redo();
    added = story.findPageAt(1);
    EXPECT_EQ(added->id(), pageId);
    EXPECT_EQ(added->baseLayer()->id(), layerId);
    ASSERT_EQ(added->baseLayer()->elements().size(), 1);
    EXPECT_EQ(added->baseLayer()->elements().first()->id(), elementId);
    EXPECT_EQ(added->baseLayer()->elements().first()->type(), QStringLiteral("summaryControl"));

    // Pushed on top of the redone page. An exercise page differs in two ways: it may not be
    // skipped, and its first element is a widget.
    fixture.stack().push(new undo_cmds::AddExercisePageCommand(story));
    EXPECT_TRUE(story.selectionModel()->currentPage()->model()->IsProhibitSkipPage());
    EXPECT_EQ(story.selectionModel()->currentPage()->baseLayer()->elements().first()->type(), QStringLiteral("widget"));
}

// The page view takes a new page's thumbnail as the page shows: the page holds its content by then, at every redo.
TEST(StoryCommands, AnAddedPageHoldsItsContentWhenItBecomesCurrent)
{
    const struct
    {
        const char* name;
        std::function<QUndoCommand*(Story&)> make;
        const char* type;
    } cases[] = {
        {"summary", [](Story& story) { return new undo_cmds::AddSummaryPageCommand(story); }, "summaryControl"},
        {"exercise", [](Story& story) { return new undo_cmds::AddExercisePageCommand(story); }, "widget"},
    };
    for (const auto& c : cases) {
        FixtureCourseware fixture;
        Story& story = firstStory(fixture);
        // Noted so that the handler can tell the new page from the old ones: undo makes an old
        // page current again, and that must not be counted.
        const QList<Id> before = pageIds(story);
        // What each new page held as it became current.
        QStringList shown;
        // The content is read inside the signal and not after the push. A page that is filled only
        // after becoming current would be recorded as "nothing", even though it looks complete
        // later.
        QObject::connect(story.selectionModel(), &StorySelectionModel::currentPageChanged, [&](Page* page) {
            if (!page || before.contains(page->id()))
                return;
            const QList<Element*> elements = page->baseLayer()->elements();
            shown.append(elements.isEmpty() ? QStringLiteral("nothing") : elements.first()->type());
        });
        fixture.stack().push(c.make(story));
        fixture.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        fixture.stack().redo();
        // Two entries are expected, one from the push, which runs the first redo, and one from the
        // redo after the undo.
        EXPECT_EQ(shown, QStringList({c.type, c.type})) << c.name;
    }
}

TEST(StoryCommands, RemovingPagesMakesTheNeighbourCurrentFirst)
{
    // Indexes among five pages. The page that becomes current is the one in front of the removed
    // pages, as with 3 and 4 removed, which gives 2. When the removal starts at the first page
    // there is none in front, so removing 0 and 1 gives the page behind them, 2.
    const struct
    {
        QList<int> removed;
        int current;
    } cases[] = {{{0, 1}, 2}, {{3, 4}, 2}, {{2}, 1}};
    for (const auto& c : cases) {
        FixtureCourseware fixture;
        const QList<Id> ids = fivePages(fixture);
        Story& story = firstStory(fixture);
        QList<Page*> removed;
        for (const int index : c.removed)
            removed.append(story.findPageAt(index));
        // The last page is current at the start, and undo has to return to it, also when it was
        // not among the removed pages.
        story.selectionModel()->setCurrentIndex(4, true);
        // Filled each time a page is about to go. Only the first entry is checked: it shows that
        // the current page had changed before any page was removed.
        QList<Id> currentOnRemoval;
        QObject::connect(&story, &Story::pageAboutToBeRemoved,
                         [&] { currentOnRemoval.append(story.selectionModel()->currentPageId()); });
        fixture.stack().push(new undo_cmds::RemovePagesCommand(story, removed));
        ASSERT_FALSE(currentOnRemoval.isEmpty());
        EXPECT_EQ(currentOnRemoval.first(), ids.at(c.current)) << c.removed.first();
        fixture.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_EQ(pageIds(story), ids);
        EXPECT_EQ(story.selectionModel()->currentIndex(), 4);
    }
}

TEST(StoryCommands, ARemovedPageComesBackWithItsDepthsPanelsAndFiles)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    // Gaps, as earlier removals of elements leave them.
    int z = 0;
    // Gives the elements the z values 10, 20, 30 and so on. If undo numbered them afresh, the gaps
    // would be lost. Page 31, shown by panel 107, gets a value of its own for the same reason.
    for (ztc::Element* element : fixture.layer(11, 201).model()->GetElements())
        element->SetZValue(z += 10);
    (*fixture.page(31).baseLayer()->model()->GetElements().begin())->SetZValue(7);
    const QString before = sameDocument(courseware);

    fixture.stack().push(new undo_cmds::RemovePagesCommand(firstStory(fixture), {&fixture.page(11)}));
    FixtureCourseware::runDeferredDeletes();
    // The panel's page goes together with the page that holds the panel.
    ASSERT_FALSE(courseware.pageById(31));
    // Does what a save does while the page is gone: unused resources are dropped and this document
    // becomes the saved one. Undo then has to bring back the files as well, and leaves the
    // document modified.
    courseware.resourceManager()->clean(QString());
    courseware.markSaved();
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();

    EXPECT_TRUE(sameText(before, sameDocument(courseware)));
    z = 0;
    for (const ztc::Element* element : fixture.layer(11, 201).model()->GetElements())
        EXPECT_EQ(element->GetZValue(), z += 10) << element->GetId();
    EXPECT_EQ((*fixture.page(31).baseLayer()->model()->GetElements().begin())->GetZValue(), 7);
    auto* panel = dynamic_cast<DynamicPanelElement*>(fixture.page(11).elementById(107));
    ASSERT_TRUE(panel);
    // The panel must show the very page that the document now knows as 31, not a second copy of
    // it.
    EXPECT_EQ(panel->panelPage(0), courseware.pageById(31));
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("pic-1")));
    EXPECT_TRUE(courseware.isModified());
}

TEST(StoryCommands, MovedPagesKeepTheirOrderAndAPageMadeAgainKeepsItsPlace)
{
    FixtureCourseware fixture;
    const QList<Id> ids = fivePages(fixture);
    Story& story = firstStory(fixture);
    // The pages are listed as 3 and then 1, but keep their order in the story: 1 and 3 go to the
    // front, followed by 0, 2 and 4.
    fixture.stack().push(new undo_cmds::MovePagesCommand(story, {story.findPageAt(3), story.findPageAt(1)}, 0));
    EXPECT_EQ(pageIds(story), (QList<Id>{ids[1], ids[3], ids[0], ids[2], ids[4]}));
    fixture.stack().undo();
    EXPECT_EQ(pageIds(story), ids);

    // A page in front of the target is removed and made again, without the number of its place.
    fixture.stack().push(new undo_cmds::MovePagesCommand(story, {story.findPageAt(4)}, 2));
    fixture.stack().undo();
    // Removes page 1 and makes it again from its XML under the same id, so the command meets
    // another object than the one it was made with.
    const QString xml = page_util::toXml(*story.findPageAt(1));
    story.removePageAt(1);
    FixtureCourseware::runDeferredDeletes();
    ASSERT_TRUE(story.insertPage(1, xml, ids[1], false));
    // With its number gone, the page can only be placed by where it stands in the story. Redo must
    // still count it as one of the two pages in front of target 2, which gives 0, 1, 4, 2, 3.
    story.findPageAt(1)->model()->SetNumber(-1);
    fixture.stack().redo();
    EXPECT_EQ(pageIds(story), (QList<Id>{ids[0], ids[1], ids[4], ids[2], ids[3]}));
}

TEST(StoryCommands, PastedPagesGetNewIdsEachTimeAndTheSameOnRedo)
{
    FixtureCourseware fixture;
    FixtureCourseware other(QStringLiteral("other"));
    Courseware& courseware = fixture.courseware();
    Story& story = *courseware.storyAt(1);
    // Both pastes read this one record, so differing ids must come from the commands and not from
    // the source.
    const PageMimeData record({&other.page(11)});
    // The plain pointers are kept to read the variable maps later; the stack owns the commands
    // once they are pushed.
    auto* first = new undo_cmds::PastePagesCommand(story, record, ResolveConflictMethod::AddAsNewVariables,
                                                   undo_cmds::PagePasteOption::WithoutPrimaryMedia);
    fixture.stack().push(first);
    auto* second = new undo_cmds::PastePagesCommand(story, record, ResolveConflictMethod::AddAsNewVariables,
                                                    undo_cmds::PagePasteOption::Whole);
    fixture.stack().push(second);
    ASSERT_EQ(story.pageCount(), 3);
    const QList<Id> pasted = pageIds(story);
    EXPECT_NE(pasted[1], pasted[2]);
    EXPECT_NE(pasted[1], 11);
    EXPECT_EQ(story.findPageAt(1)->primaryMedia()->count(), 0);
    EXPECT_EQ(story.findPageAt(2)->primaryMedia()->count(), 2) << "the second paste went after the first";

    // The copy's panel shows a new page, and its trigger sets the variable that came with it.
    const Page& copy = *story.findPageAt(2);
    auto* panel = dynamic_cast<const DynamicPanelElement*>(copy.elementById(107));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->panelCount(), 1);
    EXPECT_NE(panel->panelPage(0)->id(), 31);
    // Variable 1 of the source gets a new id in each paste, so the two maps must disagree. The
    // copied trigger has to assign to the variable of its own paste.
    const int score = second->genVariableMap().value(1);
    EXPECT_NE(score, first->genVariableMap().value(1));
    const auto& click = *copy.elementById(101)->model()->GetTriggers().GetAt(0)->GetCaseAt(0);
    EXPECT_EQ(click.GetActionAt(1)->As<ztc::AssignmentAction>()->lvalue.id, score);

    const QString after = sameDocument(courseware);
    // Both pastes are undone before either is redone, so the first redo runs without the second
    // paste's pages and variables in the document.
    fixture.stack().undo();
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(story.pageCount(), 1);
    EXPECT_FALSE(courseware.variableManager()->GetById(score));
    fixture.stack().redo();
    fixture.stack().redo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(pageIds(story), pasted);
    EXPECT_TRUE(sameText(after, sameDocument(courseware)));
}

TEST(StoryCommands, ClearingPrimaryMediaTakesEverySliceOffThePagesThatHaveThem)
{
    FixtureCourseware fixture;
    // The reference is used through push and undo, because this command empties the page's media
    // and does not replace the page.
    MediaResourceManager& media = *fixture.page(11).primaryMedia();
    ASSERT_EQ(media.count(), 2);
    const QString before = sameDocument(fixture.courseware());

    fixture.stack().push(new undo_cmds::ClearPrimaryMediasCommand(firstStory(fixture), {&fixture.page(11)}));
    EXPECT_EQ(media.count(), 0);
    EXPECT_TRUE(fixture.page(11).isModified());
    fixture.stack().undo();
    EXPECT_EQ(media.count(), 2);
    EXPECT_TRUE(sameText(before, sameDocument(fixture.courseware())));
    // The push had marked the page as modified, and undo has to clear that too.
    EXPECT_FALSE(fixture.courseware().isModified());

    // Pages without slices give the command nothing to do either way.
    fixture.stack().push(new undo_cmds::ClearPrimaryMediasCommand(firstStory(fixture), {&fixture.page(12)}));
    // The command still takes a place on the stack, but with nothing to clear it must not make the
    // document look changed.
    EXPECT_FALSE(fixture.courseware().isModified());
    fixture.stack().undo();
    EXPECT_FALSE(fixture.courseware().isModified());
    EXPECT_TRUE(sameText(before, sameDocument(fixture.courseware())));
}

// Records read duplicates as they come: a page listed twice gives two copies, and undo takes out both.
TEST(StoryCommands, APageListedTwiceIsPastedTwiceAndUndoTakesOutBoth)
{
    FixtureCourseware fixture;
    Story& story = firstStory(fixture);
    const QString before = sameDocument(fixture.courseware());
    fixture.stack().push(new undo_cmds::PastePagesCommand(story, PageMimeData({&fixture.page(12), &fixture.page(12)}),
                                                          ResolveConflictMethod::NoConflict,
                                                          undo_cmds::PagePasteOption::Whole));
    ASSERT_EQ(story.pageCount(), 4);
    // The two copies need different ids, and redo has to give both the same ids again, in the same
    // order.
    const QList<Id> pasted = pageIds(story);
    const QString after = sameDocument(fixture.courseware());
    fixture.stack().undo();
    FixtureCourseware::runDeferredDeletes();
    // Both copies go with one undo, which leaves the two pages that were there before.
    EXPECT_EQ(story.pageCount(), 2);
    EXPECT_TRUE(sameText(before, sameDocument(fixture.courseware())));
    fixture.stack().redo();
    FixtureCourseware::runDeferredDeletes();
    EXPECT_EQ(pageIds(story), pasted);
    EXPECT_TRUE(sameText(after, sameDocument(fixture.courseware())));
}
