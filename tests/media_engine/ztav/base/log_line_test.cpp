/*
 * Registers the fixture itself as a log listener and compares the text it collects with the exact
 * lines expected. Each LogLine is a temporary that ends with its statement, and the checks rely on
 * its text having arrived by then. The last test covers the check macros, whose failure ends the
 * process.
 */
#include "media_engine/ztav/base/log_line.h"

#include "media_engine/ztav/base/checks.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ztav {
namespace {

class LogLineTest : public testing::Test, public LogListener
{
protected:
    LogLineTest() { LogLine::AddListener(this, LogSeverity::Warning); }
    ~LogLineTest() override { LogLine::RemoveListener(this); }

    void OnLogMessage(const std::string& text) override { m_text += text; }

    std::string m_text;
};

TEST_F(LogLineTest, ReachesListenersFromTheirThreshold)
{
    LogLine("a/b.cpp", 1, LogSeverity::Info).stream() << "quiet";
    LogLine("a\\b.cpp", 2, LogSeverity::Error, LogErrorContext::Errno, ENOENT).stream() << "open";
    LogLine(nullptr, 0, LogSeverity::Warning, "tag").stream() << 7;
    // "quiet" is missing because Info lies below the fixture's Warning. The path is cut at the
    // backslash, and a null file leaves out the location.
    EXPECT_EQ(m_text, "(b.cpp:2): open : [0x00000002] No such file or directory\ntag: 7\n");

    LogLine::Configure("info  debug error");
    EXPECT_EQ(LogLine::MinSeverity(), LogSeverity::Info);
    // The fixture's own listener is still registered, so with debug output off its Warning becomes
    // the minimum.
    LogLine::Configure("none debug");
    EXPECT_EQ(LogLine::MinSeverity(), LogSeverity::Warning);
}

TEST_F(LogLineTest, DumpsTextWithoutSecretsOrBinaryRuns)
{
    const std::string data = "one \r\nPasswd=x\n\x01\x02\nab\nprintable\n\x03";
    LogMultilineState state;
    LogLine::LogMultiline(LogSeverity::Error, "L", true, data.data(), data.size(), false, &state);
    LogLine::LogMultiline(LogSeverity::Error, "L", true, nullptr, 0, false, &state);
    // The run of 6 is the bytes 1 and 2, a newline, and "ab" with its newline: so short a piece of
    // text does not end the run.
    EXPECT_EQ(m_text, "L << one\nL << ## omitted for privacy ##\nL << ## 6 consecutive unprintable ##\n"
                      "L << printable\nL << ## 1 consecutive unprintable ##\n");
}

TEST_F(LogLineTest, DumpsHexInPaddedColumns)
{
    LogLine::LogMultiline(LogSeverity::Error, "L", false, "abcd\n", 5, true, nullptr);
    // The five characters and 20 spaces fill 25 columns before the hex, and the hex is padded from
    // 11 to 56. The newline shows as a dot.
    EXPECT_EQ(m_text, "L >> abcd." + std::string(20, ' ') + "61626364 0a" + std::string(45, ' ') + '\n');
}

TEST(ChecksDeathTest, ReportsBothValuesAndAborts)
{
    // This style starts the program anew for the death test instead of only forking, so other
    // threads cannot upset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int result = 35;
    ZTAV_CHECK(result > 0) << "not reached";
    EXPECT_DEATH(ZTAV_CHECK_OP(0, ==, result) << "why", "# Check failed: 0 == result \\(0 vs. 35\\)\n# why\n#");
}

} // namespace
} // namespace ztav
