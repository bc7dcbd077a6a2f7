/*
 * Checks conversions between text and values: times, numbers, booleans, string lists and integer
 * lists. The tests are mostly tables that pair an input with its expected result, and they share
 * no state. Unreadable input is reported by value: a time becomes -1, a number or boolean becomes
 * nullopt.
 */
#include "parser/util.h"

#include <gtest/gtest.h>

#include <limits>

namespace ztcparser::util {
namespace {

TEST(XmlValues, TimesGoBothWays)
{
    // The value -1 and the empty text stand for each other. Minutes are not carried into hours:
    // 3'000'000'000 ms, more than a signed 32-bit integer holds, is 50000 minutes.
    const std::pair<std::int64_t, const char*> times[] = {
        {-1, ""}, {0, "00:00.000"}, {62'003, "01:02.003"}, {6'000'000, "100:00.000"}, {3'000'000'000, "50000:00.000"}};
    for (const auto& [msecs, text] : times) {
        EXPECT_EQ(MsecsToString(msecs), text);
        EXPECT_EQ(StringToMsecs(text), msecs);
    }
}

TEST(XmlValues, TimesAreReadLeniently)
{
    // The last part counts milliseconds, not a decimal fraction, so "1:2.3" ends in 3 ms. Minutes
    // of -2 give -120'000, but minutes of -1 give the failure value -1 instead of -60'000.
    const std::pair<const char*, std::int64_t> times[] = {{"1:2.3", 62'003},   {" 01 : +02 . 003 s", 62'003},
                                                          {"01:02.x", 62'000}, {"-2:00.000", -120'000},
                                                          {"01:02. ", -1},     {"01:02", -1},
                                                          {"01-02.003", -1},   {"-1:00.000", -1},
                                                          {"x:02.003", -1},    {"1:2.-1", -1}};
    for (const auto& [text, msecs] : times)
        EXPECT_EQ(StringToMsecs(text), msecs) << text;
}

TEST(XmlValues, NumbersAndBooleansAreReadByTheirPrefix)
{
    EXPECT_EQ(ParseInt(" +12px"), 12);
    EXPECT_EQ(ParseInt("-3.9"), -3);
    // A number too large for int is clamped to the maximum and not refused.
    EXPECT_EQ(ParseInt("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseInt("px"), std::nullopt);
    EXPECT_EQ(ParseBoolean("Yes please"), true);
    EXPECT_EQ(ParseBoolean("0"), false);
    EXPECT_EQ(ParseBoolean("maybe"), std::nullopt);
    EXPECT_EQ(ParseBoolean(""), std::nullopt);
    EXPECT_EQ(ParseReal(" 1.4x"), 1.4);
    EXPECT_EQ(ParseReal("nan"), std::nullopt);
    EXPECT_EQ(FormatReal(1.23456789), "1.23457");
}

TEST(XmlValues, SplitsText)
{
    using Pieces = std::vector<std::string>;
    const std::tuple<const char*, const char*, Pieces> cases[] = {
        {"a||b", "|", {"a", "", "b"}}, {"|a|", "|", {"", "a"}}, {"", "|", {}}, {"abc", "", {"abc"}}};
    // The vector is reused from case to case, so SplitString has to replace what the previous call
    // left there.
    Pieces pieces;
    for (const auto& [text, separators, expected] : cases) {
        SplitString(text, separators, pieces);
        EXPECT_EQ(pieces, expected) << text;
    }
}

TEST(XmlValues, IntegerListsAreCutAndPadded)
{
    // The limit is exclusive: with a limit of 5, six numbers are cut to four. A list shorter than
    // minCount is filled with zeros, so "5" with a minimum of 2 becomes "5,0".
    const std::tuple<const char*, int, int, const char*> cases[] = {{"3,-17,42", 0, kIdListLimit, "3,-17,42"},
                                                                    {"7;8", 0, kIdListLimit, "7,8"},
                                                                    {"1,2,3,4,5,6", 4, 5, "1,2,3,4"},
                                                                    {"5", 2, 3, "5,0"},
                                                                    {"", 0, kIdListLimit, ""}};
    std::vector<int> values;
    for (const auto& [text, minCount, limit, expected] : cases) {
        Split(text, values, minCount, limit);
        EXPECT_EQ(Join(values), expected);
    }
}

} // namespace
} // namespace ztcparser::util
