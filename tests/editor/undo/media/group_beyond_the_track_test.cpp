/*
 * Checks that an effect group placed behind the end of a page's track is tied to a slice as soon
 * as the track reaches it, and is let go when that growth is undone. Each entry of the table
 * shortens the track, names a time beyond it and offers a step that makes the track long enough
 * again. One loop runs them all on a fresh document and compares the document's text before and
 * after undo and redo.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/pages/page.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/remove_medias_command.h"
#include "tests/editor/undo/media/timeline_fixture.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

constexpr int kPage = 11;
constexpr int kEffect = 401;

// Looked up anew for each check, because undo and redo may put other group objects in place while
// the effect's id stays. Null if no group holds the effect.
EffectGroup* groupOfTheEffect(Page& page)
{
    for (EffectGroup* group : page.effectManager()->groups()) {
        if (group->effectById(kEffect))
            return group;
    }
    return nullptr;
}

// true moves the end of the slice. The length is set before the push, since pushing runs the step.
undo_cmds::ChangeMediaCommand* lengthOfFirstSlice(Page& page, qint64 length)
{
    auto* change = new undo_cmds::ChangeMediaCommand(page, 0);
    change->setDuration(length, true);
    return change;
}

struct Growth
{
    const char* name;
    /// Leaves the page's track shorter than `placedAt`.
    std::function<void(FixtureCourseware&)> shorten;
    qint64 placedAt;
    /// Makes the track reach over the group again.
    std::function<QUndoCommand*(FixtureCourseware&)> grow;
};

} // namespace

// A group placed past the last slice holds no slice. Once the track grows under it, it holds the slice that its time
// falls on, as it would after the page were opened again, so that a later removal of that slice takes it off the time
// line on every redo alike.
TEST(GroupBeyondTheTrack, HoldsTheSliceThatGrowsUnderItAndLetsItGoWhenItShrinksBack)
{
    const Growth growths[] = {
        {"a slice inserted on a page without slices",
         [](FixtureCourseware& f) {
             f.stack().push(new undo_cmds::RemoveMediasCommand(f.page(kPage), {0, 1}));
         },
         2000,
         [](FixtureCourseware& f) {
             return new undo_cmds::InsertMediaCommand(f.page(kPage), 0,
                                                      MediaResource(undo_test::slice("voice-1", 0, 4000)), false, -1);
         }},
        {"two slices inserted on a page without slices, the later one first",
         [](FixtureCourseware& f) {
             f.stack().push(new undo_cmds::RemoveMediasCommand(f.page(kPage), {0, 1}));
         },
         2000,
         [](FixtureCourseware& f) {
             // Whichever slice goes in first, the group at 2000 has to end on slice 0. Tied to
             // voice-2 and carried along with it, the group would land at 3000 + 2000 = 5000.
             return new undo_cmds::InsertMediaCommand(
                 f.page(kPage), 0,
                 QList<MediaResource>{MediaResource(undo_test::slice("voice-1", 0, 3000)),
                                      MediaResource(undo_test::slice("voice-2", 0, 3000))});
         }},
        {"the last slice stretched at its end",
         [](FixtureCourseware& f) {
             f.stack().push(new undo_cmds::RemoveMediasCommand(f.page(kPage), {1}));
             // Cut to 1000, the track ends before 3000; stretched to 4000 it covers that time
             // again.
             f.stack().push(lengthOfFirstSlice(f.page(kPage), 1000));
         },
         3000, [](FixtureCourseware& f) { return lengthOfFirstSlice(f.page(kPage), 4000); }},
    };
    for (const Growth& growth : growths) {
        SCOPED_TRACE(growth.name);
        FixtureCourseware f;
        Page& page = f.page(kPage);
        growth.shorten(f);
        // The two lists go in pairs, the group with its time. A reference of -1 means that no
        // slice holds the group, which is the state that the growth must change.
        f.stack().push(new undo_cmds::SetEffectsTimesCommand(&page, {groupOfTheEffect(page)}, {growth.placedAt}));
        ASSERT_EQ(groupOfTheEffect(page)->reference(), -1);
        const QString beyond = sameDocument(f.courseware());

        f.stack().push(growth.grow(f));
        EXPECT_EQ(groupOfTheEffect(page)->absoluteTime(), growth.placedAt);
        EXPECT_EQ(groupOfTheEffect(page)->reference(), 0);
        // Slice 0 begins at 0, so the time within the slice equals the time on the track.
        EXPECT_EQ(groupOfTheEffect(page)->relativeTime(), growth.placedAt);

        f.stack().push(new undo_cmds::RemoveMediasCommand(page, {0}));
        // -1 as a time means off the track: the group went with its slice.
        EXPECT_EQ(groupOfTheEffect(page)->absoluteTime(), -1);
        const QString removed = sameDocument(f.courseware());
        f.stack().undo();
        f.stack().redo();
        EXPECT_TRUE(sameText(removed, sameDocument(f.courseware())));

        // The first undo returns the slice, the second takes back the growth, and the group must
        // let go of the slice again.
        f.stack().undo();
        f.stack().undo();
        EXPECT_EQ(groupOfTheEffect(page)->reference(), -1);
        EXPECT_TRUE(sameText(beyond, sameDocument(f.courseware())));
    }
}
