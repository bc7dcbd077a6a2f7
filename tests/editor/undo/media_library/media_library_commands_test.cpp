/*
 * Checks the undo commands of the courseware's media library, from a table of cases that goes to
 * UNDO_COMMAND_CASES and from single tests with traced values. The single tests push a command on
 * the fixture's stack and compare the list of resource ids before and after undo and redo. They
 * also look at the modified flags, at the resource records that a clean drops, and at the page
 * that a dropped slice comes from. The last test uses no stack: it asks a panel command for its
 * page and element while these are taken away.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/undo/elements/dynamic_panel_undo_command.h"
#include "editor/undo/media_library/drop_resource_command.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "model/courseware.h"
#include "model/media_resource_manager.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/model/document_builder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using undo_cmds::InsertResourcesCommand;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;

MediaResourceManager& library(FixtureCourseware& fixture)
{
    return *fixture.courseware().mediaResourceManager();
}

// Gives the ids in library order, so that one comparison checks content, order and number
// together.
QStringList resources(FixtureCourseware& fixture)
{
    QStringList ids;
    for (int i = 0; i < library(fixture).count(); ++i)
        ids.append(library(fixture).at(i).refResId());
    return ids;
}

/// Five resources, "r0" to "r4".
void fiveResources(FixtureCourseware& fixture)
{
    // The fixture's own entries go first, so that an entry's index equals the digit in its id.
    library(fixture).clear();
    for (int i = 0; i < 5; ++i)
        library(fixture).add(builder::Slice("r" + std::to_string(i), 0, 1000));
    // The flag is reset last, so that a flag seen later comes from the command and not from this
    // set-up.
    library(fixture).setModified(false);
}

// Pairs each id with the index asked for. The index is passed on as it is, so values outside the
// list, such as -1 or 99, reach the command.
QList<InsertResourcesCommand::AddedResource> added(std::initializer_list<std::pair<const char*, int>> entries)
{
    QList<InsertResourcesCommand::AddedResource> list;
    for (const auto& [id, index] : entries)
        list.append({builder::Slice(id, 0, 2000), index});
    return list;
}

// The two moves name fiveResources as their set-up because they use index 4, and the fixture's
// library starts with two entries only.
std::vector<CommandCase> libraryCases()
{
    using namespace undo_cmds;
    return {
        {"InsertResources",
         [](FixtureCourseware& f) {
             return new InsertResourcesCommand(f.courseware(), added({{"a", 1}, {"b", -1}, {"c", 0}}));
         }},
        {"RemoveResource", [](FixtureCourseware& f) { return new RemoveResourceCommand(f.courseware(), 0); }},
        {"RenameResource",
         [](FixtureCourseware& f) { return new RenameResourceCommand(f.courseware(), 1, QStringLiteral("Music")); }},
        {"MoveResourceBack", [](FixtureCourseware& f) { return new MoveResourceCommand(f.courseware(), 1, 4); },
         fiveResources},
        {"MoveResourceForward", [](FixtureCourseware& f) { return new MoveResourceCommand(f.courseware(), 4, 1); },
         fiveResources},
        {"DropASliceIntoTheLibrary",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // The page's last slice; the fixture's page 11 has two.
             const int last = f.page(11).primaryMedia()->count() - 1;
             // An empty media list would make the index -1. The explicit return type of the lambda
             // is needed because nullptr and the command pointer would otherwise deduce different
             // types.
             if (last < 0)
                 return nullptr;
             return new DropResourceCommand(f.courseware(), 11, last, *f.page(11).primaryMedia()->at(last).model(), 1);
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(MediaLibrary, libraryCases());
} // namespace undo_test

// The indices count in the list as it was before the command, so entries with the same index must
// not push each other out of order.
TEST(MediaLibraryCommands, InsertedResourcesKeepTheirListedOrderAndUndoTakesOutExactlyThem)
{
    FixtureCourseware fixture;
    fiveResources(fixture);
    fixture.stack().push(new InsertResourcesCommand(
        fixture.courseware(), added({{"x", 2}, {"end1", -1}, {"y", 2}, {"end2", 99}, {"z", 2}, {"first", 0}})));
    // From r0 to r4: index 0 puts "first" in front, the three entries for 2 stand before r2 in the
    // order x, y, z, and both -1 and 99 mean the end, again in listed order. Five and six entries
    // make eleven.
    EXPECT_EQ(resources(fixture), QStringList({"first", "r0", "r1", "x", "y", "z", "r2", "r3", "r4", "end1", "end2"}));
    fixture.stack().undo();
    EXPECT_EQ(resources(fixture), QStringList({"r0", "r1", "r2", "r3", "r4"}));
    fixture.stack().redo();
    EXPECT_EQ(resources(fixture).size(), 11);
}

// The target is a gap in the list before the move. Taking the resource out shifts later gaps down
// by one: 1 to 4 ends at index 3, 4 to 1 ends at index 1, and 0 to 5 ends at index 4, the last
// place.
TEST(MediaLibraryCommands, AMovedResourceGoesBackToItsPlace)
{
    for (const auto& [from, to] : {std::pair{1, 4}, {4, 1}, {0, 5}}) {
        // A new fixture for each pair keeps one move from changing the start of the next.
        FixtureCourseware fixture;
        fiveResources(fixture);
        const QStringList before = resources(fixture);
        const QString moved = before.at(from);
        fixture.stack().push(new undo_cmds::MoveResourceCommand(fixture.courseware(), from, to));
        EXPECT_NE(resources(fixture), before) << from << " " << to;
        EXPECT_EQ(resources(fixture).indexOf(moved), from < to ? to - 1 : to);
        fixture.stack().undo();
        EXPECT_EQ(resources(fixture), before) << from << " " << to;
    }
}

TEST(MediaLibraryCommands, UndoPutsTheLibrarysFlagBackAndARenameOutsideDoesNothing)
{
    FixtureCourseware fixture;
    MediaResourceManager& media = library(fixture);
    media.setModified(true);
    // The time is compared with "not earlier", so undo may stamp the library anew but may not set
    // it back.
    const QDateTime stamped = media.modifiedTime();
    fixture.stack().push(new undo_cmds::RemoveResourceCommand(fixture.courseware(), 1));
    fixture.stack().undo();
    EXPECT_TRUE(media.isModified());
    EXPECT_GE(media.modifiedTime(), stamped);
    EXPECT_EQ(resources(fixture), QStringList({"voice-1", "voice-2"}));

    // Both flags are cleared here because the first half leaves the library marked as modified.
    fixture.courseware().setModified(false);
    media.setModified(false);
    // Index 7 lies beyond the two entries. The command still goes on the stack, but neither its
    // redo nor its undo may mark anything.
    fixture.stack().push(new undo_cmds::RenameResourceCommand(fixture.courseware(), 7, QStringLiteral("x")));
    EXPECT_FALSE(fixture.courseware().isModified());
    EXPECT_FALSE(media.isModified());
    fixture.stack().undo();
    EXPECT_FALSE(media.isModified());
}

TEST(MediaLibraryCommands, ADroppedSliceLeavesItsPageForTheLibraryAndUndoPutsItBack)
{
    FixtureCourseware fixture;
    MediaResourceManager& media = *fixture.page(11).primaryMedia();
    // The id is kept before the push, since index 0 names the other slice afterwards.
    const QString slice = media.at(0).refResId();
    fixture.stack().push(new undo_cmds::DropResourceCommand(fixture.courseware(), 11, 0, *media.at(0).model(), -1));
    EXPECT_EQ(media.count(), 1);
    EXPECT_NE(media.at(0).refResId(), slice);
    EXPECT_EQ(resources(fixture), QStringList({"voice-1", "voice-2", slice}));
    fixture.stack().undo();
    ASSERT_EQ(media.count(), 2);
    EXPECT_EQ(media.at(0).refResId(), slice);
    EXPECT_EQ(resources(fixture), QStringList({"voice-1", "voice-2"}));
    EXPECT_FALSE(fixture.courseware().isModified());
    fixture.stack().redo();
    EXPECT_EQ(resources(fixture).last(), slice);

    // A page that is gone leaves only the library's part.
    fixture.stack().push(new undo_cmds::DropResourceCommand(fixture.courseware(), 999, 0, *media.at(0).model(), 0));
    // Page 999 does not exist, so the library gains an entry at the front while page 11 keeps its
    // one slice. Undo then leaves the three entries that the redo before had made.
    EXPECT_EQ(resources(fixture).first(), media.at(0).refResId());
    EXPECT_EQ(media.count(), 1);
    fixture.stack().undo();
    EXPECT_EQ(resources(fixture).size(), 3);
}

// An entry that leaves the library leaves its resource unused, and a save drops the record; the step that brings the
// entry back brings its record too.
TEST(MediaLibraryCommands, EntriesComeBackWithTheirRecordsAfterASave)
{
    FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    fiveResources(fixture);
    const auto addRecord = [&courseware](const char* id) {
        courseware.model()->GetResources().Add(id, "mp3", id, "", 1024, "", "audio", ztc::ResourceLocation::Local);
    };
    // The record is added by hand, since the test is about "r1" having one to lose.
    addRecord("r1");
    // Stands in for a save: the clean drops records that nothing uses, then the courseware counts
    // as saved. The assertions after it make sure the record is really gone before undo or redo
    // has to bring it back.
    const auto saveAfterClean = [&courseware] {
        courseware.resourceManager()->clean(QString());
        courseware.markSaved();
    };

    fixture.stack().push(new undo_cmds::RemoveResourceCommand(courseware, 1));
    saveAfterClean();
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("r1")));
    fixture.stack().undo();
    EXPECT_EQ(resources(fixture).at(1), QStringLiteral("r1"));
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("r1")));

    // As an import adds the record before it inserts the entry.
    addRecord("x");
    fixture.stack().push(new InsertResourcesCommand(courseware, added({{"x", 2}})));
    // Undo leaves "x" without an entry, so the next clean takes its record and the redo has to
    // restore both.
    fixture.stack().undo();
    saveAfterClean();
    ASSERT_FALSE(courseware.resourceManager()->contains(QStringLiteral("x")));
    fixture.stack().redo();
    EXPECT_EQ(resources(fixture).at(2), QStringLiteral("x"));
    EXPECT_TRUE(courseware.resourceManager()->contains(QStringLiteral("x")));
}

// The command looks up its targets when asked: 107 is a dynamic panel, 101 is an element of
// another kind and gives null. The element is removed first and the courseware destroyed after it,
// so that each loss shows by itself.
TEST(MediaLibraryCommands, APanelsCommandFindsItsPanelByIdWhileItLives)
{
    FixtureCourseware fixture;
    const undo_cmds::DynamicPanelUndoCommand panel(fixture.page(11), 107);
    const undo_cmds::DynamicPanelUndoCommand notAPanel(fixture.page(11), 101);
    EXPECT_EQ(panel.page(), &fixture.page(11));
    ASSERT_TRUE(panel.element());
    EXPECT_EQ(panel.element()->id(), 107);
    EXPECT_FALSE(notAPanel.element());

    fixture.page(11).baseLayer()->elementManager()->removeElement(panel.element());
    EXPECT_FALSE(panel.element());
    fixture.destroyCourseware();
    EXPECT_FALSE(panel.page());
    EXPECT_FALSE(panel.element());
}
