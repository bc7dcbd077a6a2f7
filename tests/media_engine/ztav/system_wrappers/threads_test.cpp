#include "media_engine/ztav/base/current_thread.h"
#include "media_engine/ztav/system_wrappers/event_timer.h"
#include "media_engine/ztav/system_wrappers/posix_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

namespace ztav {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kLongMs = 45'000;

TEST(Event, IsConsumedByOneWaitUnlessManualReset)
{
    Event event;
    event.Set();
    event.Set();
    EXPECT_EQ(event.Wait(Event::kForever), EventResult::Signalled);
    EXPECT_EQ(event.Wait(0), EventResult::TimedOut);

    BasicEvent manual(true, true);
    EXPECT_TRUE(manual.Wait(0) && manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(0));
}

TEST(PosixThread, RestartsManyTimesInQuickSuccession)
{
    int calls = 0;
    const auto thread = PosixThread::Create([&] { return ++calls > 0; }, "a name longer than the system takes");
    for (int round = 0; round < 200; ++round) {
        const int before = calls;
        ASSERT_TRUE(thread->Start());
        ASSERT_FALSE(thread->Start());
        ASSERT_TRUE(thread->Stop());
        ASSERT_GT(calls, before);
    }
}

TEST(PosixThread, DestructionWaitsForTheRunFunction)
{
    std::atomic<bool> returned{false};
    auto thread = PosixThread::Create(
        [&] {
            SleepMs(50);
            return returned = true;
        },
        nullptr);
    ASSERT_TRUE(thread->Start());
    thread.reset();
    EXPECT_TRUE(returned);
}

TEST(PosixThread, MayBeStoppedAndDestroyedByItsRunFunction)
{
    Event started;
    Event done;
    std::unique_ptr<PosixThread> thread;
    thread = PosixThread::Create(
        [&] {
            started.Wait(kLongMs);
            EXPECT_FALSE(thread->Stop());
            thread.reset();
            return done.Set();
        },
        "self");
    ASSERT_TRUE(thread->Start());
    started.Set();
    EXPECT_EQ(done.Wait(kLongMs), EventResult::Signalled);
}

TEST(PosixThread, MapsPrioritiesIntoTheSchedulersRange)
{
    const std::pair<ThreadPriority, int> cases[] = {{ThreadPriority::Low, 16},
                                                    {ThreadPriority::Normal, 30},
                                                    {ThreadPriority::High, 44},
                                                    {ThreadPriority::Highest, 45},
                                                    {ThreadPriority::Realtime, 46}};
    for (const auto& [priority, expected] : cases)
        EXPECT_EQ(MapThreadPriority(priority, 15, 47), expected) << static_cast<int>(priority);
}

TEST(EventTimer, PeriodicTimerRepeatsAndIsNeverEarly)
{
    EventTimer timer;
    const auto start = Clock::now();
    ASSERT_TRUE(timer.StartTimer(true, 10));
    EXPECT_FALSE(timer.StartTimer(false, 1));
    for (int tick = 1; tick <= 20; ++tick) {
        ASSERT_EQ(timer.Wait(kLongMs), EventResult::Signalled);
        EXPECT_GE(Clock::now() - start, tick * 10ms);
    }
    EXPECT_TRUE(timer.StopTimer());
    timer.Wait(0);
    EXPECT_EQ(timer.Wait(30), EventResult::TimedOut);
}

TEST(EventTimer, OneShotTimerRestartsAndFiresOnce)
{
    EventTimer timer;
    ASSERT_TRUE(timer.StartTimer(false, 3'600'000));
    for (const uint64_t delayMs : {20, 0}) {
        ASSERT_TRUE(timer.StartTimer(false, delayMs));
        EXPECT_EQ(timer.Wait(kLongMs), EventResult::Signalled);
        EXPECT_EQ(timer.Wait(50), EventResult::TimedOut);
    }
}

} // namespace
} // namespace ztav
