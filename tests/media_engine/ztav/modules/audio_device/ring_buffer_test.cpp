#include "media_engine/ztav/modules/audio_device/ring_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace ztav {
namespace {

TEST(RingBuffer, TellsFullFromEmptyAcrossTheWrap)
{
    char storage[4];
    char out[5] = {};
    Ring_RingState ring;
    EXPECT_EQ(Ring_InitializeRingBuffer(ring, 1, 3, storage), -1);
    ASSERT_EQ(Ring_InitializeRingBuffer(ring, 1, 4, storage), 0);
    Ring_PutElements(ring, "abc", 3);
    Ring_TakeElements(ring, out, 2);
    EXPECT_EQ(Ring_PutElements(ring, "defg", 4), 3);
    EXPECT_EQ(Ring_WritableCount(ring), 0);
    EXPECT_EQ(Ring_TakeElements(ring, out, 5), 4);
    EXPECT_STREQ(out, "cdef");
    EXPECT_EQ(Ring_TakeElements(ring, out, 1), 0);
}

TEST(RingBuffer, PassesALongSequenceBetweenThreads)
{
    constexpr int kCount = 500'000;
    std::vector<int> storage(4096);
    std::vector<int> sent(kCount);
    std::vector<int> received(kCount);
    std::iota(sent.begin(), sent.end(), 0);
    Ring_RingState ring;
    Ring_InitializeRingBuffer(ring, sizeof(int), 4096, storage.data());

    std::thread writer([&] {
        for (int done = 0; done < kCount;)
            done += Ring_PutElements(ring, &sent[done], std::min(97, kCount - done));
    });
    for (int done = 0; done < kCount;)
        done += Ring_TakeElements(ring, &received[done], std::min(61, kCount - done));
    writer.join();
    EXPECT_TRUE(received == sent);
}

} // namespace
} // namespace ztav
