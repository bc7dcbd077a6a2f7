/*
 * Runs the commands that add, remove and change a page's timers on the fixture's undo stack and
 * reads the page's timer manager after the steps. The tests start from three timers on the first
 * slice and an unmodified courseware, so that an undo can be measured against a known state. The
 * table at the end hands the same three commands to the shared command cases.
 */
#include "editor/undo/timers/timer_commands.h"
#include "tests/editor/undo/media/timeline_fixture.h"
#include "tests/editor/undo/support/command_cases.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace undo_cmds;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;

// The fixture's first page plays 4000 and 9000 ms of primary media.
constexpr int kPage = 11;

struct TimerCommands : testing::Test
{
    // The timers start at 1000, 2000 and 3000 ms and last 1, 2 and 3 ms, so a duration tells which
    // timer sits at an index. The modified flag is cleared last; otherwise a flag left by the
    // setup could pass for one set by a command.
    TimerCommands()
    {
        for (int tag = 1; tag <= 3; ++tag)
            undo_test::addTimer(page(), 0, tag * 1000, tag);
        page().timerManager()->at(1)->autoPlaying = true;
        f.courseware().setModified(false);
    }

    Page& page() { return f.page(kPage); }
    const ztc::Timer& timer(int index) { return *page().timerManager()->at(index); }

    FixtureCourseware f;
};

TEST_F(TimerCommands, AnAddedTimerGoesLastAndUndoLeavesThePageAsItWas)
{
    f.stack().push(new AddTimerCommand(page(), 1, 500, 2500));
    ASSERT_EQ(page().timerManager()->count(), 4);
    EXPECT_EQ(timer(3).mediaIndex, 1);
    EXPECT_EQ(timer(3).start, 500);
    EXPECT_EQ(timer(3).duration, 2500);
    EXPECT_FALSE(timer(3).autoPlaying);
    EXPECT_TRUE(page().isModified());
    f.stack().undo();
    EXPECT_EQ(page().timerManager()->count(), 3);
    EXPECT_FALSE(page().isModified());
}

TEST_F(TimerCommands, ARemovedTimerComesBackAtItsIndexStillPlayingOn)
{
    f.stack().push(new RemoveTimerCommand(page(), 1));
    // With index 1 gone, the timer of duration 3 moves down from index 2 to 1.
    EXPECT_EQ(timer(1).duration, 3);
    f.stack().undo();
    EXPECT_EQ(timer(1).duration, 2);
    EXPECT_TRUE(timer(1).autoPlaying);
}

struct TimerMove
{
    qint64 time;
    int slice;
    qint64 start;
};

TEST_F(TimerCommands, AChangedTimerTakesTheSliceOfItsTimeAndUndoGivesEverythingBack)
{
    // A time on the boundary of two slices belongs to the earlier one.
    for (const TimerMove& move : {TimerMove{7000, 1, 3000}, TimerMove{4000, 0, 4000}, TimerMove{12000, 1, 8000}}) {
        // The time counts from the start of the page: slice 1 begins at 4000, so 7000 lies 3000 ms
        // into it and 12000 lies 8000 ms into it.
        f.stack().push(new ChangeTimerCommand(page(), 0, move.time, 800, true));
        EXPECT_EQ(timer(0).mediaIndex, move.slice) << move.time;
        EXPECT_EQ(timer(0).start, move.start) << move.time;
        EXPECT_EQ(timer(0).duration, 800);
        EXPECT_TRUE(timer(0).autoPlaying);
        f.stack().undo();
        EXPECT_EQ(timer(0).mediaIndex, 0);
        EXPECT_EQ(timer(0).start, 1000);
        EXPECT_EQ(timer(0).duration, 1);
        EXPECT_FALSE(timer(0).autoPlaying);
        EXPECT_FALSE(f.courseware().isModified());
    }
}

TEST_F(TimerCommands, StepsOnATimerThatIsGoneDoNothing)
{
    // Made while index 2 still holds a timer, but pushed after that timer is removed, so the index
    // has to be checked when the command runs. Index 7 holds no timer at any point.
    auto* change = new ChangeTimerCommand(page(), 2, 5000, 100, false);
    auto* remove = new RemoveTimerCommand(page(), 7);
    f.stack().push(remove);
    page().timerManager()->removeAt(2);
    f.stack().push(change);
    EXPECT_EQ(page().timerManager()->count(), 2);
    f.stack().undo();
    f.stack().undo();
    EXPECT_EQ(page().timerManager()->count(), 2);
}

std::vector<CommandCase> timerCases()
{
    return {
        // The track view places a timer on a slice, within its length; a page without slices offers no place.
        {"AddTimer",
         [](FixtureCourseware& f) -> QUndoCommand* {
             const MediaResourceManager& media = *f.page(kPage).primaryMedia();
             // Without media the slice below would come out as -1, so no command is made.
             if (media.count() == 0)
                 return nullptr;
             const int slice = media.count() - 1;
             // On the untouched fixture the last slice is 1 and lasts 9000 ms, so the start is
             // 1200; the minimum matters only for a slice shorter than that.
             return new AddTimerCommand(f.page(kPage), slice, std::min<qint64>(1200, media.at(slice).duration()), 3000);
         }},
        {"RemoveTimer", [](FixtureCourseware& f) { return new RemoveTimerCommand(f.page(kPage), 1); },
         undo_test::addTimeline},
        {"ChangeTimer", [](FixtureCourseware& f) { return new ChangeTimerCommand(f.page(kPage), 0, 9000, 40, true); },
         undo_test::addTimeline},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Timers, timerCases());
} // namespace undo_test
