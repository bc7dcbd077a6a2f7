/*
 * Checks the steps that edit a page's track of slices together with the timers and effect groups
 * placed on it. addTimeline() gives the page the slices voice-1, voice-2 and voice-3, with timers
 * 11 to 15 and groups 501 to 504. moments() writes down which place in which file each of them
 * marks, so a test can tell an edit that shifts slices from one that loses a timer, and
 * sameDocument() gives the document as text to compare after undo and redo. The same edits feed
 * the parameterized tests and the table of cases at the end.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/move_media_command.h"
#include "editor/undo/media/next_page_media_commands.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/media/replace_media_resource_command.h"
#include "editor/undo/media/split_media_command.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/timers/timer_commands.h"
#include "tests/editor/undo/media/timeline_fixture.h"
#include "tests/editor/undo/stack_walk.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace undo_cmds;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::kNextPage;
using undo_test::kTimelinePage;
using undo_test::moments;
using undo_test::sameDocument;
using undo_test::sameText;

using Moments = QMap<QString, QString>;

Story& firstStory(FixtureCourseware& f)
{
    return *f.courseware().storyById(1);
}

// The length is set before the step reaches the stack. atEnd tells which end moves: with false the
// start is moved and the end of the slice stays where it is in its file.
QUndoCommand* changeMedia(FixtureCourseware& f, int index, qint64 duration, bool atEnd)
{
    auto* command = new ChangeMediaCommand(f.page(kTimelinePage), index);
    command->setDuration(duration, atEnd);
    return command;
}

/// An edit of the first page's primary media, and the timers and groups that leave the kept media with it.
struct MediaEdit
{
    const char* name;
    std::function<QUndoCommand*(FixtureCourseware&)> make;
    QStringList lost;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of MediaEdit;
// with it a failure prints the edit's name and not the bytes of the struct.
void PrintTo(const MediaEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

Moments without(Moments all, const QStringList& tags)
{
    for (const QString& tag : tags)
        all.remove(tag);
    return all;
}

// The names double as gtest names, so they must be unique and hold only letters, digits and
// underscores. The indexes assume the three slices of addTimeline(): voice-1 of 4000 with timers
// 11 and 13, voice-2 of 9000 with timers 12 and 14, and voice-3 with timer 15.
std::vector<MediaEdit> mediaEdits()
{
    return {
        {"InsertSlice",
         [](FixtureCourseware& f) {
             // false and -1 say that the slice does not come from the library.
             return new InsertMediaCommand(f.page(kTimelinePage), 1,
                                           MediaResource(undo_test::slice("voice-2", 0, 5000)), false, -1);
         },
         {}},
        {"PasteSlicesAtTheEnd",
         [](FixtureCourseware& f) {
             return new InsertMediaCommand(f.page(kTimelinePage), -1,
                                           QList<MediaResource>{MediaResource(undo_test::slice("voice-1", 0, 700)),
                                                                MediaResource(undo_test::slice("voice-2", 0, 800))});
         },
         {}},
        {"MoveFirstSliceToTheEnd",
         [](FixtureCourseware& f) { return new MoveMediaCommand(f.page(kTimelinePage), 0, 3); },
         {}},
        {"MoveLastSliceToTheFront",
         [](FixtureCourseware& f) { return new MoveMediaCommand(f.page(kTimelinePage), 2, 0); },
         {}},
        {"TrimAtTheEnd", [](FixtureCourseware& f) { return changeMedia(f, 1, 5000, true); }, {"timer 14", "group 503"}},
        {"TrimAtTheStart",
         [](FixtureCourseware& f) { return changeMedia(f, 1, 6000, false); },
         {"timer 12", "group 502"}},
        {"StretchAtTheStart", [](FixtureCourseware& f) { return changeMedia(f, 2, 4000, false); }, {}},
        {"SplitSlice", [](FixtureCourseware& f) { return new SplitMediaCommand(f.page(kTimelinePage), 1, 4000); }, {}},
        {"RemoveSlices",
         [](FixtureCourseware& f) {
             // The indexes are out of order, and removing one slice must not make the step miss
             // the other. voice-2 stays, and with it timers 12 and 14 and groups 502 and 503.
             return new RemoveMediasCommand(f.page(kTimelinePage), {2, 0});
         },
         {"timer 11", "timer 13", "timer 15", "group 501", "group 504"}},
        {"MoveSliceToTheNextPage",
         [](FixtureCourseware& f) { return new MoveToNextPageMediaCommand(firstStory(f), f.page(kTimelinePage), 2); },
         {"timer 15", "group 504"}},
        {"SplitToTheNextPage",
         [](FixtureCourseware& f) {
             // The part behind 4000 leaves together with the slice after it. Timer 14 at 6000
             // goes, timer 12 at 2000 stays.
             return new SplitToNextPageMediaCommand(firstStory(f), f.page(kTimelinePage), 1, 4000);
         },
         {"timer 14", "timer 15", "group 503", "group 504"}},
    };
}

struct MediaEdits : testing::TestWithParam<MediaEdit>
{
    MediaEdits()
    {
        undo_test::addTimeline(f);
        f.courseware().setModified(false);
    }

    FixtureCourseware f;
};

TEST_P(MediaEdits, KeepTimersAndGroupsOnTheirMomentAndUndoBringsBackTheOthers)
{
    const MediaEdit& edit = GetParam();
    Page& page = f.page(kTimelinePage);
    Page& next = f.page(kNextPage);
    const QString before = sameDocument(f.courseware());
    const Moments start = moments(page);
    const Moments nextStart = moments(next);
    ASSERT_EQ(start.size(), 9);

    f.stack().push(edit.make(f));
    const Moments done = moments(page);
    // The moments name the file and the place in it, not the place in the slice, so a kept timer
    // reads the same even if its start within the slice has changed. Only the listed ones may be
    // missing.
    EXPECT_EQ(done, without(start, edit.lost));
    // Slices may arrive on the next page, but its own timers and groups stay on their slices and
    // none come along.
    EXPECT_EQ(moments(next), nextStart);
    const QString after = sameDocument(f.courseware());
    EXPECT_NE(before, after);

    // Two rounds, because a redo that leaves the step with wrong records of what it took away
    // shows only at the second undo.
    for (int round = 1; round <= 2; ++round) {
        f.stack().undo();
        EXPECT_TRUE(sameText(before, sameDocument(f.courseware()))) << "undo " << round;
        EXPECT_EQ(moments(page), start) << "undo " << round;
        EXPECT_FALSE(f.courseware().isModified()) << "undo " << round;
        f.stack().redo();
        EXPECT_TRUE(sameText(after, sameDocument(f.courseware()))) << "redo " << round;
        EXPECT_EQ(moments(page), done) << "redo " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(MediaCommands, MediaEdits, testing::ValuesIn(mediaEdits()),
                         [](const testing::TestParamInfo<MediaEdit>& info) { return info.param.name; });

// A suite of its own for TEST_F, with the same document. GetParam() must not be called here, as
// these tests have no parameter.
struct MediaCommands : MediaEdits
{
};

TEST_F(MediaCommands, ASeriesOfSliceEditsKeepsWhatStaysAndUndoesToTheStart)
{
    Page& page = f.page(kTimelinePage);
    const QString start = sameDocument(f.courseware());
    const Moments first = moments(page);
    Moments expected = first;
    // expected is carried from step to step, so a timer lost once must stay lost, and one that
    // vanishes at the wrong step is reported there.
    const auto step = [&](QUndoCommand* command, const QStringList& lost) {
        f.stack().push(command);
        expected = without(expected, lost);
        EXPECT_EQ(moments(page), expected) << "after step " << f.stack().count();
    };
    step(new InsertMediaCommand(page, 1, MediaResource(undo_test::slice("voice-2", 0, 5000)), false, -1), {});
    // The target counts the gaps between slices as they are before the move, so 4 is behind the
    // last of the four.
    step(new MoveMediaCommand(page, 0, 4), {});                      // voice-2 (5000), voice-2, voice-3, voice-1
    step(changeMedia(f, 1, 6500, false), {"timer 12", "group 502"}); // the long slice loses 2500 at its start
    step(new SplitMediaCommand(page, 1, 3000), {});                  // at 5500 in its file
    step(changeMedia(f, 2, 1500, true), {"group 503"});              // the rest keeps 5500 to 7000: timer 14 stays
    // Index 0 is the slice that the first step inserted. It carries no timer and no group, so
    // replacing its file loses none.
    step(new ReplaceMediaResourceCommand(page, 0, QStringLiteral("voice-1"), false, 4000), {});
    step(new RemoveMediasCommand(page, {3, 0}), {"timer 15", "group 504"}); // voice-3 and the replaced slice go
    // Left are voice-2 from 2500 to 5500, voice-2 from 5500 to 7000, and voice-1. Index 1 is the
    // part that holds timer 14 at 6000.
    step(new MoveToNextPageMediaCommand(firstStory(f), page, 1), {"timer 14"});
    const QString end = sameDocument(f.courseware());

    while (f.stack().canUndo())
        f.stack().undo();
    EXPECT_TRUE(sameText(start, sameDocument(f.courseware())));
    EXPECT_EQ(moments(page), first);
    EXPECT_FALSE(f.courseware().isModified());
    while (f.stack().canRedo())
        f.stack().redo();
    EXPECT_TRUE(sameText(end, sameDocument(f.courseware())));
}

TEST_F(MediaCommands, ShorteningAtTheStartDropsOnlyWhatItCutsAndShiftsTheRest)
{
    // Timer 12 lies at 2000, timer 14 at 6000; a new length of 6500 cuts 2500, and one of 7000 cuts 2000, which
    // leaves timer 12 at the new beginning.
    const TimerManager& timers = *f.page(kTimelinePage).timerManager();
    // Going from 9000 to 7000 cuts 2000 from the start, and timer 12 sits exactly on the cut: it
    // counts as kept and moves to 0.
    f.stack().push(changeMedia(f, 1, 7000, false));
    ASSERT_EQ(timers.count(), 5);
    EXPECT_EQ(timers.at(1)->start, 0);
    f.stack().undo();
    f.stack().push(changeMedia(f, 1, 6500, false));
    ASSERT_EQ(timers.count(), 4);
    // The durations 11 to 15 serve as names. With timer 12 gone the list is 11, 13, 14, 15, so
    // index 2 is timer 14, and its start falls from 6000 to 3500.
    EXPECT_EQ(timers.at(2)->duration, 14);
    EXPECT_EQ(timers.at(2)->start, 3500);
    f.stack().undo();
    ASSERT_EQ(timers.count(), 5);
    EXPECT_EQ(timers.at(1)->start, 2000);
    EXPECT_EQ(timers.at(3)->start, 6000);
}

TEST_F(MediaCommands, UndoingARemovalPutsTheTimersBackInTheirOrderAndTheGroupsOnTheirSlices)
{
    Page& page = f.page(kTimelinePage);
    f.stack().push(new RemoveMediasCommand(page, {0, 1}));
    EXPECT_EQ(page.timerManager()->count(), 1);
    f.stack().undo();
    // The timers of the two removed slices are interleaved, 11 and 13 on the first, 12 and 14 on
    // the second. Putting them back slice by slice would give another order than the one they had.
    QList<int> order;
    for (int k = 0; k < page.timerManager()->count(); ++k)
        order.append(page.timerManager()->at(k)->duration);
    EXPECT_EQ(order, (QList<int>{11, 12, 13, 14, 15}));
    QList<int> references;
    for (const EffectGroup* group : page.effectManager()->groups()) {
        if (group->absoluteTime() >= 0)
            references.append(group->reference());
    }
    EXPECT_EQ(references, (QList<int>{0, 1, 1, 2}));
}

TEST_F(MediaCommands, UndoingAReplacementBringsBackTheOldResourceTimersAndGroups)
{
    Page& page = f.page(kTimelinePage);
    const QString before = sameDocument(f.courseware());
    // An empty resource name makes a blank slice. At a length of 3000, timer 12 at 2000 still fits
    // and timer 14 at 6000 does not, hence four timers.
    f.stack().push(new ReplaceMediaResourceCommand(page, 1, QString(), false, 3000));
    const MediaResource replaced = page.primaryMedia()->at(1);
    EXPECT_EQ(replaced.type(), ztc::MediaType::Empty);
    EXPECT_EQ(replaced.duration(), 3000);
    EXPECT_EQ(page.timerManager()->count(), 4);
    f.stack().undo();
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
    EXPECT_EQ(page.primaryMedia()->at(1).refResId(), QStringLiteral("voice-2"));
}

// The page's XML keeps no slice without length, and the timers of later slices name theirs by index. A slice of
// no length would be lost with the timers' places once the page is read back, as when its removal is undone.
TEST(MediaCommandsOfNoLength, LeaveNoSliceThatThePagesXmlWouldDrop)
{
    const struct
    {
        const char* name;
        std::function<QUndoCommand*(FixtureCourseware&)> make;
        qint64 firstLength;
        const char* firstResource;
    } edits[] = {
        {"TrimToNothingAtTheEnd", [](FixtureCourseware& f) { return changeMedia(f, 0, 0, true); }, 4000, "voice-1"},
        {"TrimToNothingAtTheStart", [](FixtureCourseware& f) { return changeMedia(f, 0, 0, false); }, 4000, "voice-1"},
        {"TrimBelowNothing", [](FixtureCourseware& f) { return changeMedia(f, 0, -500, true); }, 4000, "voice-1"},
        // A file whose length could not be read: the slice keeps its length, and so its timers and groups.
        {"ReplaceByAFileOfUnknownLength",
         [](FixtureCourseware& f) {
             return new ReplaceMediaResourceCommand(f.page(kTimelinePage), 0, QStringLiteral("voice-2"), false, 0);
         },
         4000, "voice-2"},
    };
    for (const auto& edit : edits) {
        FixtureCourseware f;
        undo_test::addTimeline(f);
        // A timer on the second slice, which it names by index 1. If the first slice were lost
        // when the page is read back, this index would point at voice-3.
        f.page(kTimelinePage).timerManager()->add({1, 500, 16, false});
        const int timers = f.page(kTimelinePage).timerManager()->count();

        f.stack().push(edit.make(f));
        const MediaResourceManager& media = *f.page(kTimelinePage).primaryMedia();
        ASSERT_EQ(media.count(), 3) << edit.name;
        EXPECT_EQ(media.at(0).duration(), edit.firstLength) << edit.name;
        EXPECT_EQ(media.at(0).refResId(), QString::fromLatin1(edit.firstResource)) << edit.name;
        EXPECT_EQ(f.page(kTimelinePage).timerManager()->count(), timers) << edit.name;
        const QString edited = sameDocument(f.courseware());
        const Moments placed = moments(f.page(kTimelinePage));

        // Removing the page and undoing that sends it through its stored form. The deferred
        // deletes run in between, so that the old page object is gone and the checks see the page
        // that was read back.
        f.stack().push(new RemovePagesCommand(firstStory(f), {&f.page(kTimelinePage)}));
        FixtureCourseware::runDeferredDeletes();
        f.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_TRUE(sameText(edited, sameDocument(f.courseware()))) << edit.name;
        EXPECT_EQ(moments(f.page(kTimelinePage)), placed) << edit.name;

        f.stack().undo();
        f.stack().redo();
        EXPECT_TRUE(sameText(edited, sameDocument(f.courseware()))) << edit.name;
    }
}

TEST_F(MediaCommands, UndoAddsBackTheRecordOfARemovedSliceThatASaveDropped)
{
    Page& page = f.page(kTimelinePage);
    f.stack().push(new RemoveMediasCommand(page, {2}));
    // No slice uses voice-3 now, so clean() drops its record. The undo must add it back, or the
    // slice would name a resource that the document lacks.
    f.courseware().resourceManager()->clean(QString());
    ASSERT_FALSE(f.courseware().resourceManager()->model()->Contains("voice-3"));
    f.courseware().markSaved();
    f.stack().undo();
    EXPECT_TRUE(f.courseware().resourceManager()->model()->Contains("voice-3"));
    // The saved state is the one without the slice, so going back to the older one counts as a
    // change.
    EXPECT_TRUE(f.courseware().isModified());
}

TEST_F(MediaCommands, ADragFromTheLibraryTakesItsEntryAndUndoPutsItBack)
{
    MediaResourceManager& library = *f.courseware().mediaResourceManager();
    // Taken before the push, because the push removes the entry from the library. The true and 1
    // passed below name that entry as the origin.
    const MediaResource dragged(*library.at(1).model());
    f.stack().push(new InsertMediaCommand(f.page(kTimelinePage), 0, dragged, true, 1));
    EXPECT_EQ(library.count(), 1);
    EXPECT_EQ(f.page(kTimelinePage).primaryMedia()->at(0).refResId(), QStringLiteral("voice-2"));
    f.stack().undo();
    ASSERT_EQ(library.count(), 2);
    EXPECT_EQ(library.at(1).refResId(), QStringLiteral("voice-2"));
}

// The walk's cases drag the library's first entry onto the page and drop the page's last slice into the library.
// Once earlier steps have emptied the one or the other there is nothing to drag or drop. A blank slice in its place
// would be a slice of no length, which the page's XML does not keep, so the page would lose it when its removal is
// undone.
TEST(MediaCases, DragAndDropOnlySlicesThatAreThere)
{
    // The words are names of cases, so renaming DragSliceFromTheLibrary in mediaCases() breaks
    // both trails.
    const std::vector<std::vector<std::string>> trails{
        {"DragSliceFromTheLibrary", "DragSliceFromTheLibrary", "DragSliceFromTheLibrary", "RemoveAPageWithPanels",
         "undo"},
        {"ClearPrimaryMedias", "DropASliceIntoTheLibrary", "DragSliceFromTheLibrary", "DragSliceFromTheLibrary",
         "RemoveAPageWithPanels", "undo"},
    };
    for (const auto& trail : trails) {
        FixtureCourseware f;
        EXPECT_TRUE(undo_test::replayTrail(f, trail)) << trail.front();
        // "undo" adds no step, and an undone step still counts in the stack. The other one missing
        // is the case that found nothing: the third drag, as the library holds two slices, or the
        // drop from the emptied page. So 5 - 2 = 3 and 6 - 2 = 4.
        EXPECT_EQ(f.stack().count(), int(trail.size()) - 2) << trail.front();
    }
}

TEST_F(MediaCommands, SplittingNamesTheSecondPartAndKeepsATimerAtTheCutWithTheFirst)
{
    Page& page = f.page(kTimelinePage);
    undo_test::addTimer(page, 1, 4000, 16);
    page.primaryMedia()->changeResourceName(1, QStringLiteral("voice-2"));
    f.stack().push(new SplitMediaCommand(page, 1, 4000));
    ASSERT_EQ(page.primaryMedia()->count(), 4);
    EXPECT_EQ(page.primaryMedia()->at(2).name(), QStringLiteral("voice-2-1"));
    // Added last, so it has index 5, behind timers 11 to 15. A timer on the cut itself would fit
    // the end of the first part as well as the start of the second; the first one keeps it.
    const ztc::Timer& atCut = *page.timerManager()->at(5);
    EXPECT_EQ(atCut.mediaIndex, 1);
    EXPECT_EQ(atCut.start, 4000);
    EXPECT_EQ(page.timerManager()->at(3)->mediaIndex, 2); // timer 14, 6000 in
    EXPECT_EQ(page.timerManager()->at(3)->start, 2000);
    EXPECT_EQ(page.timerManager()->at(4)->mediaIndex, 3); // timer 15, on the former third slice

    // A slice without a name, as narration often is, splits into two without one; "-1" named nothing.
    page.primaryMedia()->changeResourceName(0, QString());
    f.stack().push(new SplitMediaCommand(page, 0, 1000));
    EXPECT_TRUE(page.primaryMedia()->at(1).name().isEmpty()) << page.primaryMedia()->at(1).name().toStdString();
    f.stack().undo();
    f.stack().redo();
    EXPECT_TRUE(page.primaryMedia()->at(1).name().isEmpty());
}

TEST_F(MediaCommands, SplittingToTheNextPageMakesItCurrentAndUndoTheFirstPageAgain)
{
    Page& page = f.page(kTimelinePage);
    Page& next = f.page(kNextPage);
    StorySelectionModel& selection = *firstStory(f).selectionModel();
    selection.setCurrentPage(&page, true);
    f.stack().push(new SplitToNextPageMediaCommand(firstStory(f), page, 1, 4000));
    EXPECT_EQ(selection.currentPage(), &next);
    QStringList names;
    for (int k = 0; k < next.primaryMedia()->count(); ++k)
        names.append(next.primaryMedia()->at(k).refResId());
    // The rest of voice-2 and the slice behind it go in front of the next page's own voice-1, in
    // the order they had.
    EXPECT_EQ(names, (QStringList{"voice-2", "voice-3", "voice-1"}));
    EXPECT_EQ(next.primaryMedia()->at(0).startTime(), 4000);
    EXPECT_EQ(page.primaryMedia()->count(), 2);
    f.stack().undo();
    EXPECT_EQ(selection.currentPage(), &page);
}

TEST_F(MediaCommands, StepsThatNameNoSliceDoNothing)
{
    const QString before = sameDocument(f.courseware());
    MediaResourceManager& library = *f.courseware().mediaResourceManager();
    const MediaResource dragged(*library.at(0).model());
    f.stack().push(new MoveToNextPageMediaCommand(firstStory(f), f.page(kNextPage), 0));
    // The page has slices 0 to 2, so 3 names none; the step after this one moves a slice to where
    // it already stands.
    f.stack().push(new MoveMediaCommand(f.page(kTimelinePage), 3, 0));
    f.stack().push(new MoveMediaCommand(f.page(kTimelinePage), 1, 1));
    f.stack().push(changeMedia(f, 3, 1000, true));
    f.stack().push(new ReplaceMediaResourceCommand(f.page(kTimelinePage), 3, QStringLiteral("voice-1"), false, 1000));
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
    // A drag whose library entry is gone leaves the library alone on undo.
    f.stack().push(new InsertMediaCommand(f.page(kTimelinePage), 0, dragged, true, 5));
    f.stack().undo();
    EXPECT_EQ(library.count(), 2);
    while (f.stack().canUndo())
        f.stack().undo();
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
}

TEST_F(MediaCommands, AGroupAtTheStartOfTheTrackComesBackThereOnUndo)
{
    // On the track, the start of a slice is also the end of the one before it; a group at 0 reads as the end of a
    // slice that goes in before it or is moved there.
    Page& page = f.page(kTimelinePage);
    undo_test::addTimedEffect(page, 101, 506, 0);
    // Each step is built only when its turn comes, from the page as it is then, and each pass of
    // the loop ends with an undo so that the next step starts from the same track.
    const std::vector<std::function<QUndoCommand*()>> edits = {
        [&] { return new InsertMediaCommand(page, 0, MediaResource(undo_test::slice("voice-2", 0, 5000)), false, -1); },
        [&] { return new MoveMediaCommand(page, 1, 0); },
        [&] { return new MoveMediaCommand(page, 0, 2); },
    };
    const QString before = sameDocument(f.courseware());
    const Moments start = moments(page);
    ASSERT_EQ(start.value(QStringLiteral("group 506")), QStringLiteral("voice-1@0"));
    for (std::size_t k = 0; k < edits.size(); ++k) {
        f.stack().push(edits[k]());
        const QString after = sameDocument(f.courseware());
        for (int round = 1; round <= 2; ++round) {
            f.stack().undo();
            EXPECT_EQ(moments(page), start) << "edit " << k << ", undo " << round;
            EXPECT_TRUE(sameText(before, sameDocument(f.courseware()))) << "edit " << k << ", undo " << round;
            f.stack().redo();
            EXPECT_TRUE(sameText(after, sameDocument(f.courseware()))) << "edit " << k << ", redo " << round;
        }
        f.stack().undo();
    }
}

TEST_F(MediaCommands, ARandomSeriesOfSliceAndTimerEditsUndoesAndRedoesToEachDocument)
{
    Page& page = f.page(kTimelinePage);
    const MediaResourceManager& media = *page.primaryMedia();
    // The fixed seed makes a failing run repeat with the same standard library;
    // uniform_int_distribution may draw differently under another.
    std::mt19937 random(20261228);
    // Draws from 0 to n - 1. For n = 0 it gives 0, since a distribution must not have its upper
    // bound below the lower one.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(random); };
    const auto length = [&](int slice) { return media.at(slice).duration(); };
    // The edits that the track offers for the page as it is; each needs a slice, or a timer where it says so.
    const std::vector<std::function<QUndoCommand*()>> edits = {
        [&] {
            // From -1, which means behind the last slice, up to count(): with three slices, -1 to
            // 3.
            return new InsertMediaCommand(page, below(media.count() + 2) - 1,
                                          MediaResource(undo_test::slice("voice-2", 0, 500 + below(8000))), false, -1);
        },
        [&] { return new MoveMediaCommand(page, below(media.count()), below(media.count() + 1)); },
        [&] { return changeMedia(f, below(media.count()), below(10000), below(2) == 0); },
        [&] {
            const int slice = below(media.count());
            // The cut lies inside the slice: for a length of 4000 it ranges from 1 to 3999.
            return new SplitMediaCommand(page, slice, 1 + below(int(length(slice)) - 1));
        },
        [&] {
            // Both draws may give the same index, so duplicates in the list are covered too.
            return new RemoveMediasCommand(page, {below(media.count()), below(media.count())});
        },
        [&] {
            return new ReplaceMediaResourceCommand(page, below(media.count()), QStringLiteral("voice-1"), false,
                                                   1000 + below(4000));
        },
        [&] { return new AddTimerCommand(page, below(media.count()), below(3000), 100 + below(100)); },
        [&] { return new RemoveTimerCommand(page, below(page.timerManager()->count())); },
        [&] {
            return new ChangeTimerCommand(page, below(page.timerManager()->count()), below(int(media.duration())), 300,
                                          below(2) == 1);
        },
    };
    undo_test::walkTheStack(f, random, int(edits.size()), 200, [&](int kind) -> QUndoCommand* {
        // Kinds 7 and 8 are the removal and the change of a timer, so a new edit goes in before
        // them and moves this bound, or it is taken for a timer edit. Without slices even the
        // insertion is withheld, and null tells the walk that there is nothing to push.
        const bool needsTimer = kind >= 7;
        if (media.count() == 0 || (needsTimer && page.timerManager()->count() == 0))
            return nullptr;
        return edits[kind]();
    });
}

// The do, undo and redo table

/// Slice edits of the fixture's first page as the track view makes them, for the random walk too: each looks at the
/// slices as they are and offers nothing where its slice is missing or too short to cut.
std::vector<CommandCase> walkedSliceEdits()
{
    // The return type is spelled out since the lambda would otherwise return a copy and not the
    // page's own track.
    const auto media = [](FixtureCourseware& f) -> MediaResourceManager& {
        return *f.page(kTimelinePage).primaryMedia();
    };
    // Captured by value here and with [=] below, because the table's lambdas outlive this function
    // and its locals.
    const auto length = [media](FixtureCourseware& f, int index) { return media(f).at(index).duration(); };
    return {
        {"SplitTheLastSlice",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             const int last = media(f).count() - 1;
             // An empty track gives last = -1. A length of 1 halves to 0, which is no cut, while
             // 9000 is cut at 4500.
             if (last < 0 || length(f, last) < 2)
                 return nullptr;
             return new SplitMediaCommand(f.page(kTimelinePage), last, length(f, last) / 2);
         }},
        {"MoveTheFirstSliceToTheEnd",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             if (media(f).count() < 2)
                 return nullptr;
             return new MoveMediaCommand(f.page(kTimelinePage), 0, media(f).count());
         }},
        {"TrimTheFirstSliceAtItsStart",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             if (media(f).empty() || length(f, 0) < 2)
                 return nullptr;
             // Keeps the second half, as false moves the start: a slice of 4000 becomes its last
             // 2000.
             return changeMedia(f, 0, length(f, 0) / 2, false);
         }},
        {"TrimTheLastSliceAtItsEnd",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             const int last = media(f).count() - 1;
             if (last < 0 || length(f, last) < 2)
                 return nullptr;
             return changeMedia(f, last, length(f, last) / 2, true);
         }},
        {"RemoveTheFirstSlice",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             if (media(f).empty())
                 return nullptr;
             return new RemoveMediasCommand(f.page(kTimelinePage), {0});
         }},
        {"MoveTheLastSliceToTheNextPage",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             if (media(f).empty())
                 return nullptr;
             return new MoveToNextPageMediaCommand(firstStory(f), f.page(kTimelinePage), media(f).count() - 1);
         }},
        {"SplitTheFirstSliceToTheNextPage",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             Story& story = firstStory(f);
             const int place = story.pageIndexOf(&f.page(kTimelinePage));
             // place is negative once the page is no longer in the story, and the last page has
             // none after it to take the rest.
             if (media(f).empty() || length(f, 0) < 2 || place < 0 || place + 1 >= story.pageCount())
                 return nullptr;
             return new SplitToNextPageMediaCommand(story, f.page(kTimelinePage), 0, length(f, 0) / 2);
         }},
        {"ReplaceTheFirstSlicesResource",
         [=](FixtureCourseware& f) -> QUndoCommand* {
             if (media(f).empty())
                 return nullptr;
             return new ReplaceMediaResourceCommand(f.page(kTimelinePage), 0, QStringLiteral("voice-2"), false, 9000);
         }},
        {"InsertASliceAfterTheFirst",
         [](FixtureCourseware& f) {
             return new InsertMediaCommand(f.page(kTimelinePage), 1,
                                           MediaResource(undo_test::slice("voice-2", 1000, 6000)), false, -1);
         }},
    };
}

std::vector<CommandCase> mediaCases()
{
    std::vector<CommandCase> cases;
    // The fixed edits count on three slices and so bring addTimeline() along. The walked ones
    // below look at the track themselves and need no preparation.
    for (const MediaEdit& edit : mediaEdits())
        cases.push_back({edit.name, edit.make, undo_test::addTimeline});
    cases.push_back({"ReplaceSliceResource",
                     [](FixtureCourseware& f) {
                         return new ReplaceMediaResourceCommand(f.page(kTimelinePage), 1, QStringLiteral("voice-1"),
                                                                false, 4000);
                     },
                     undo_test::addTimeline});
    for (CommandCase& walked : walkedSliceEdits())
        cases.push_back(std::move(walked));
    cases.push_back({"DragSliceFromTheLibrary", [](FixtureCourseware& f) -> QUndoCommand* {
                         MediaResourceManager& library = *f.courseware().mediaResourceManager();
                         if (library.empty())
                             return nullptr;
                         // The final 0 names the library entry that the drag takes out, the same
                         // one that the slice is built from.
                         return new InsertMediaCommand(f.page(kTimelinePage), 0, MediaResource(*library.at(0).model()),
                                                       true, 0);
                     }});
    return cases;
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Media, mediaCases());
} // namespace undo_test
