/*
 * Tests a list of timers, each a media index with a start time, that keeps the order in which they
 * were added. Calls that take a media index must leave the timers of other indexes alone, and the
 * starts helper shows what is left.
 */
#include "editor/document/pages/timer_manager.h"

#include <gtest/gtest.h>

namespace {

struct Timers : testing::Test
{
    void add(int mediaIndex, qint64 start) { timers.add(ztc::Timer{mediaIndex, start}); }

    QList<qint64> starts() const
    {
        QList<qint64> values;
        for (int i = 0; i < timers.count(); ++i)
            values.append(timers.at(i)->start);
        return values;
    }

    ztc::TimerManager model;
    // Built on model, which therefore has to be declared first.
    TimerManager timers{model};
};

} // namespace

TEST_F(Timers, FindWithinTheToleranceAndRangesIncludeBothEnds)
{
    add(0, 1049);
    // The distance is 49 and has to be smaller than the tolerance, whose sign does not count. So
    // 50 and -50 find the timer, 49 does not, and 0 finds nothing even at the exact time.
    EXPECT_TRUE(timers.exists(0, 1000, 50));
    EXPECT_TRUE(timers.exists(0, 1000, -50));
    EXPECT_FALSE(timers.exists(0, 1000, 49));
    EXPECT_FALSE(timers.exists(0, 1049, 0));
    EXPECT_FALSE(timers.exists(1, 1049, 50));

    add(0, 1000);
    add(0, 2000);
    add(0, 2001);
    EXPECT_EQ(timers.timerIndexes(0, 1000, 2000).size(), 3);
    add(1, 5);
    add(0, 999);
    // Keeps what lies from 1000 to 2000 for index 0 and drops 2001 and 999. The timer at 5 belongs
    // to index 1 and stays.
    timers.removeExpiredTimers(0, 1000, 2000);
    EXPECT_EQ(starts(), QList<qint64>({1049, 1000, 2000, 5}));
}

TEST_F(Timers, DropThoseOfMissingSlicesAndMoveOnlyTheirOwn)
{
    for (const int slice : {-1, 0, 1, 2, 3})
        add(slice, 100 + slice);
    // The argument is the last valid index, not a count: 0 to 2 stay, -1 and 3 go. With -1 no
    // index is valid, so the list empties.
    timers.removeInvalidTimers(2);
    EXPECT_EQ(starts(), QList<qint64>({100, 101, 102}));
    timers.removeInvalidTimers(-1);
    EXPECT_EQ(timers.count(), 0);

    add(0, 1000);
    add(0, 2500);
    add(1, 1200);
    // Only the timer at 1000 is both of index 0 and within 1000 to 2000.
    timers.moveTimers(0, 1000, 2000, 1500);
    EXPECT_EQ(starts(), QList<qint64>({1500, 2500, 1200}));
}

TEST_F(Timers, ReportChangesAndClearFromTheLast)
{
    add(0, 1);
    add(0, 2);
    add(0, 3);
    QList<int> changed;
    QList<int> removed;
    QObject::connect(&timers, &TimerManager::timerChanged, [&](int index) { changed.append(index); });
    QObject::connect(&timers, &TimerManager::timerRemoved, [&](int index) { removed.append(index); });
    timers.setTimerStart(0, 1);
    EXPECT_TRUE(changed.isEmpty());
    timers.changeTimer(0, 0, 1, 0);
    EXPECT_EQ(changed, QList<int>({0}));
    timers.clear();
    // Removing from the end means that each reported index was still the last one in the list.
    EXPECT_EQ(removed, QList<int>({2, 1, 0}));
}
