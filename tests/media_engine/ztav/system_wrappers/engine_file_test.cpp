#include "media_engine/ztav/system_wrappers/engine_file.h"

#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace ztav {
namespace {

TEST(EngineFile, ShortReadEndsTheStreamAndClosesItUnlessItLoops)
{
    const auto path = test_support::writeFile(test_support::scratchDir() / "data", "123456");
    EngineFile file;
    char buffer[10];
    for (const bool loop : {false, true}) {
        ASSERT_EQ(file.OpenFile(path.c_str(), true, loop), 0);
        EXPECT_FALSE(file.EndOfStream());
        EXPECT_EQ(file.Rewind(), loop ? 0 : -1);
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 6);
        EXPECT_TRUE(file.EndOfStream());
        EXPECT_EQ(file.IsOpen(), loop);
    }
    EXPECT_EQ(file.Rewind(), 0);
    EXPECT_FALSE(file.EndOfStream());
}

TEST(EngineFile, SizeLimitCountsForEachFile)
{
    const auto path = test_support::scratchDir() / "data";
    EngineFile file;
    file.SetMaxFileSize(5);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(file.OpenFile(path.c_str(), false), 0);
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_FALSE(file.Write("def", 3));
        EXPECT_TRUE(file.Write("gh", 2));
        file.CloseFile();
        EXPECT_EQ(test_support::readFile(path), "abcgh");
    }
}

TEST(EngineFile, RefusesOverlongNamesAndCutsTheNameItGives)
{
    const auto path = test_support::scratchDir() / "name";
    EngineFile file;
    char name[4];
    EXPECT_EQ(file.FileName(name, sizeof name), -1);
    EXPECT_EQ(file.OpenFile(std::string(EngineFile::kMaxFileNameSize, 'a').c_str(), false), -1);
    ASSERT_EQ(file.OpenFile(path.c_str(), false), 0);
    ASSERT_EQ(file.FileName(name, sizeof name), 0);
    EXPECT_STREQ(name, path.string().substr(0, 3).c_str());
    file.CloseFile();
    EXPECT_EQ(file.FileName(name, sizeof name), -1);
}

TEST(EngineFile, PartialWriteFails)
{
    char disk[4];
    FILE* stream = fmemopen(disk, sizeof disk, "w");
    std::setbuf(stream, nullptr);
    EngineFile file;
    ASSERT_EQ(file.OpenFromHandle(stream, true, false), 0);
    EXPECT_FALSE(file.Write("12345678", 8));
}

} // namespace
} // namespace ztav
