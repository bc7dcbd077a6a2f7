/*
 * Checks the shared helpers for ids, text and file names. The id tests cover both a counter of
 * their own and the process-wide one behind GenUniqueId, while the text tests pin down inputs that
 * must come back unchanged.
 */
#include "model/util.h"

#include "model/id_counter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace ztc;

TEST(IdCounter, MovesUpToStoredIdsButNeverBackOrNearOverflow)
{
    IdCounter counter(100);
    counter.Reserve(50);
    EXPECT_EQ(counter.Next(), 101);
    counter.Reserve(500);
    EXPECT_EQ(counter.Next(), 501);
    // The highest id that may be reserved is 2,140,000,000. One more is ignored, so the counter
    // goes on from 501 to 502, which keeps a stored id from pushing it close to the int limit.
    counter.Reserve(2'140'000'001);
    EXPECT_EQ(counter.Next(), 502);
    counter.Reserve(2'140'000'000);
    EXPECT_EQ(counter.Next(), 2'140'000'001);
}

TEST(IdCounter, GivesThreadsDistinctIds)
{
    constexpr size_t kIdsPerThread = 20'000;
    std::vector<std::vector<int>> drawn(4);
    std::vector<std::thread> threads;
    for (std::vector<int>& ids : drawn) {
        // Each thread writes to a vector of its own, captured by reference. That works because the
        // outer vector has its full size before the first thread starts and is not resized.
        threads.emplace_back([&ids] {
            while (ids.size() < kIdsPerThread)
                ids.push_back(util::GenUniqueId());
        });
    }
    std::set<int> distinct;
    for (size_t i = 0; i < threads.size(); ++i) {
        // The join must come first, since the thread may still be filling its vector until then.
        threads[i].join();
        distinct.insert(drawn[i].begin(), drawn[i].end());
    }
    EXPECT_EQ(distinct.size(), drawn.size() * kIdsPerThread);
}

TEST(Util, ReplaceDoesNotSearchWhatItInserted)
{
    std::string text = "ab-ab";
    // Replace changes the text in place and returns the result, so each check works on what the
    // one before left.
    EXPECT_EQ(util::Replace(text, "ab", "abab"), "abab-abab");
    EXPECT_EQ(util::Replace(text, "", "x"), "abab-abab");
    EXPECT_EQ(util::Replace(text, "ab", ""), "-");
}

TEST(Util, ToLowerLeavesOtherAlphabetsAlone)
{
    // Only the ASCII letters change; a byte-wise conversion that touched others would break the
    // UTF-8 sequences.
    EXPECT_EQ(util::ToLower("MP4 Ä 课"), "mp4 Ä 课");
}

TEST(Util, RightAlignedArabicBecomesRightToLeft)
{
    // Every right-aligned paragraph is converted, not just the first.
    EXPECT_EQ(util::CompatibilityRTL(R"(Simplified Arabic <p align="right"><p align="right">)"),
              "Simplified Arabic <p dir='rtl'><p dir='rtl'>");
    for (const std::string unchanged :
         {R"(Arial <p align="right">)", R"(Noto Kufi Arabic <p align="right"><p dir='rtl'>)"})
        EXPECT_EQ(util::CompatibilityRTL(unchanged), unchanged);
}

TEST(Util, PlainFileNamesCannotLeaveTheirFolder)
{
    // Dots are fine as part of a name; only the exact names of the current and parent folder are
    // refused, along with both kinds of slash.
    for (const char* name : {"a.png", "...", "..a", "第一课 1.mp3"})
        EXPECT_TRUE(util::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../a", "/etc", "a\\b"})
        EXPECT_FALSE(util::IsPlainFileName(name)) << name;
    // The length is given because a plain C string would end at the null character and arrive as
    // the valid name "a".
    EXPECT_FALSE(util::IsPlainFileName(std::string("a\0b", 3)));
}
