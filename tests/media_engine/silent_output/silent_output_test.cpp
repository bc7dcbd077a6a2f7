/*
 * Runs the silent output with callbacks that count its blocks, and checks its schedule, its
 * samples and how it stops. In the first test the pull callback and the listener share one
 * counter: the pull writes heard + 1 into the last sample, and the listener expects that number
 * before it counts the block.
 */
#include "media_engine/silent_output/silent_output.h"

#include "media_engine/silent_output/listener.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace silent_output {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SilentOutput, PlaysOnAFixedScheduleEvenAfterALateBlock)
{
    std::vector<Clock::time_point> times;
    std::atomic<int> heard{0};
    const Listener listener([&](const Block& block) {
        EXPECT_GE(Clock::now(), block.time);
        EXPECT_EQ(block.samples[2 * 441 - 1], heard + 1);
        times.push_back(block.time);
        ++heard;
    });
    SilentOutput output({44100, 2, 441}, [&](int16_t* samples, int frames) {
        EXPECT_EQ(samples[2 * frames - 1], 0);
        samples[2 * frames - 1] = static_cast<int16_t>(heard + 1);
        if (heard == 3)
            std::this_thread::sleep_for(50ms);
    });

    ASSERT_TRUE(output.Start());
    ASSERT_TRUE(test_support::waitUntil([&] { return heard > 20; }));
    output.Stop();
    // A block is 441 frames at 44100 Hz, or 10 ms, so 20 steps make exactly 200 ms. The 50 ms
    // sleep in the fourth pull, when heard is 3, must not shift the schedule.
    EXPECT_EQ(times[20] - times[0], 200ms);
}

TEST(SilentOutput, StopsInMidBlockAndStartsAgain)
{
    std::atomic<int> pulls{0};
    SilentOutput output({1, 1, 3600}, [&](int16_t*, int) { ++pulls; }); // A block lasts an hour.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(output.Start());
        // One pull for each start: the hour-long block leaves no time for another, so pulls
        // matches the round.
        ASSERT_TRUE(test_support::waitUntil([&] { return pulls == round; }));
        output.Stop();
        EXPECT_FALSE(output.IsRunning());
    }
    EXPECT_FALSE(SilentOutput({0, 2, 480}, [](int16_t*, int) {}).Start());
}

} // namespace
} // namespace silent_output
