/*
 * Checks that timers keep the order the caller gives them and are not sorted by start time.
 */
#include "model/timer_manager.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

TEST(TimerManager, KeepsTheCallersOrder)
{
    TimerManager timers;
    timers.Add(Timer{0, 300});
    // Null is ignored. Below, both 5 and -1 append, as neither is an existing position.
    timers.Add(nullptr);
    timers.Insert(5, Timer{1, 100});
    timers.Insert(-1, Timer{2, 300});
    timers.Insert(0, Timer{3, 200});

    std::vector<int> order;
    for (const Timer* timer : timers)
        order.push_back(timer->mediaIndex);
    EXPECT_EQ(order, (std::vector{3, 0, 1, 2}));
    // Two timers start at 300, at positions 1 and 3; the first wins.
    EXPECT_EQ(timers.IndexOf(300), 1);
    EXPECT_EQ(timers.IndexOf(301), -1);
}

} // namespace
} // namespace ztc
