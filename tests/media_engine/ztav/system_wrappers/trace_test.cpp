#include "media_engine/ztav/system_wrappers/trace.h"

#include "media_engine/ztav/system_wrappers/log_message.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace ztav {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class TraceTest : public testing::Test, public TraceCallback
{
protected:
    TraceTest()
    {
        Trace::Acquire();
        Trace::SetTraceCallback(this);
        Trace::SetLevelFilter(static_cast<uint32_t>(ZtTraceLevel::Error));
    }

    ~TraceTest() override
    {
        Trace::SetLevelFilter(Trace::kDefaultFilter);
        Trace::SetTraceCallback(nullptr);
        Trace::Release();
    }

    void Print(ZtTraceLevel, const char* text, int length) override { m_lines.emplace_back(text, length - 1); }

    static void AddRows(int count)
    {
        for (int row = 0; row < count; ++row)
            Trace::Add(ZtTraceLevel::Error, TraceModule::Av, -1, "row");
    }

    std::vector<std::string> m_lines;
};

TEST(Trace, WithoutATraceObjectDropsLinesAndRefusesSettings)
{
    struct : TraceCallback
    {
        void Print(ZtTraceLevel, const char*, int) override { ++lines; }
        int lines = 0;
    } callback;
    EXPECT_EQ(Trace::SetTraceCallback(&callback), -1);
    EXPECT_EQ(Trace::SetTraceFile((test_support::scratchDir() / "trace.log").c_str()), -1);
    Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "dropped");

    Trace::Acquire();
    Trace::Acquire();
    ASSERT_EQ(Trace::SetTraceCallback(&callback), 0);
    Trace::Release();
    Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "kept");
    Trace::Release();
    Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "dropped");
    EXPECT_EQ(callback.lines, 1);
}

TEST_F(TraceTest, WritesAcceptedLevelsInColumns)
{
    Trace::Add(ZtTraceLevel::Warning, TraceModule::Voice, -1, "filtered");
    ZTAV_LOG(Warning) << "filtered";
    Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, -1, "a%d", 1);
    Trace::Add(ZtTraceLevel::Error, TraceModule::AudioDevice, 65539, "%s", std::string(2000, 'x').c_str());
    ZTAV_LOG(Error) << "100%s";

    const std::string head = R"(ERROR     ; \(..:..:..:... \|.....\) )";
    EXPECT_THAT(m_lines, ElementsAre(MatchesRegex(head + "       VOICE:         -1;[ 0-9]{10}; a1"),
                                     MatchesRegex(head + "AUDIO DEVICE:    1     3;[ 0-9]{10}; x{950}"),
                                     MatchesRegex(head + R"( {25}[ 0-9]{10}; \(trace_test.cpp:[0-9]+\): 100%s)")));
}

TEST_F(TraceTest, RowsOfSeveralThreadsStayWholeAndGoOnInTheNextFile)
{
    const auto folder = test_support::scratchDir();
    ASSERT_EQ(Trace::SetTraceFile((folder / "a_b.log").c_str(), true), 0);
    std::thread other(AddRows, TraceFile::kMaxRows / 2);
    AddRows(TraceFile::kMaxRows / 2 + 1);
    other.join();
    Trace::SetTraceFile(nullptr);

    ASSERT_EQ(m_lines.size(), TraceFile::kMaxRows + 1u);
    std::string rows;
    for (int row = 0; row < TraceFile::kMaxRows; ++row)
        rows += m_lines[row] + '\n';
    const std::string first = test_support::readFile(folder / "a_b_1.log");
    EXPECT_TRUE(first.substr(first.find('\n') + 1) == rows);
    EXPECT_THAT(test_support::readFile(folder / "a_b_2.log"), MatchesRegex("Local Date: .{24}\nERROR.{66}row\n"));
}

TEST_F(TraceTest, FileWithoutCounterIsWrittenOver)
{
    const auto path = test_support::scratchDir() / "trace.log";
    ASSERT_EQ(Trace::SetTraceFile(path.c_str()), 0);
    AddRows(TraceFile::kMaxRows);
    Trace::Add(ZtTraceLevel::Error, TraceModule::Av, -1, "new");
    Trace::SetTraceFile(nullptr);

    const std::string text = test_support::readFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), TraceFile::kMaxRows + 1);
    EXPECT_EQ(text.find(m_lines.back()), text.find('\n') + 1);
}

TEST_F(TraceTest, CounterIgnoresDotsInFolderNames)
{
    const auto folder = test_support::scratchDir() / "v1.0";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(Trace::SetTraceFile((folder / "trace").c_str(), true), 0);
    char name[EngineFile::kMaxFileNameSize];
    ASSERT_EQ(Trace::TraceFileName(name), 0);
    EXPECT_EQ(name, folder / "trace_1");
}

} // namespace
} // namespace ztav
