#include "media_engine/ztav/base/time_utils.h"
#include "media_engine/ztav/system_wrappers/aligned_malloc.h"
#include "media_engine/ztav/system_wrappers/clock.h"
#include "media_engine/ztav/system_wrappers/sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ztav {
namespace {

TEST(Time, SurvivesWrapping)
{
    EXPECT_TRUE(MsIsBetween(0xFFFFFFF0, 5, 10));
    EXPECT_FALSE(MsIsBetween(10, 5, 20));
    EXPECT_TRUE(MsIsLater(0xFFFFFFFF, 0));

    TimestampUnwrapper unwrapper;
    unwrapper.Unwrap(0x80000000);
    EXPECT_EQ(unwrapper.Unwrap(16), 16);
    unwrapper.Unwrap(0xFFFFFFF0);
    EXPECT_EQ(unwrapper.Unwrap(16), 4294967312);
}

TEST(Clock, BothNtpFormsAgree)
{
    struct : RealTimeClock
    {
        timeval TimeOfDay() const override { return {1, 499'600}; }
    } real;
    const ManualClock manual(1'499'600);
    for (const Clock* clock : std::initializer_list<const Clock*>{&real, &manual}) {
        uint32_t seconds = 0;
        uint32_t fraction = 0;
        clock->NtpNow(seconds, fraction);
        EXPECT_EQ(NtpToMs(seconds, fraction), 2'208'988'801'500);
        EXPECT_EQ(clock->NtpNowMs(), 2'208'988'801'500);
    }
}

TEST(Sort, OrdersNumbersAndRecords)
{
    double numbers[] = {3, NAN, -1};
    EXPECT_EQ(Sort(numbers, 3, static_cast<SortType>(10)), -1);
    ASSERT_EQ(Sort(numbers, 3, SortType::Double), 0);
    EXPECT_TRUE(numbers[0] == -1 && numbers[1] == 3 && std::isnan(numbers[2]));

    char records[] = "aabbcc";
    const float keys[] = {2.5, -1, 0};
    EXPECT_EQ(SortKey(records, keys, 65536, 65536, SortType::Float), -1);
    ASSERT_EQ(SortKey(records, keys, 3, 2, SortType::Float), 0);
    EXPECT_STREQ(records, "bbccaa");
}

TEST(AlignedMalloc, TakesPowersOfTwo)
{
    for (const size_t alignment : {1, 64, 4096}) {
        const std::unique_ptr<void, AlignedFreeDeleter> block(AlignedMalloc(100, alignment));
        ASSERT_TRUE(block);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.get()) % alignment, 0u);
    }
    EXPECT_EQ(AlignedMalloc(100, 24), nullptr);
}

} // namespace
} // namespace ztav
