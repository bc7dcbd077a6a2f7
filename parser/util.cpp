/*
 * Parses and formats the numbers, times and lists found in attribute text. The Take helpers
 * consume what they recognise from the front of a view, so that calls can be chained over one
 * text. Number parsers ignore what follows the number, so 12px gives 12, and do not depend on the
 * locale.
 */
#include "parser/util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ztcparser::util {
namespace {

constexpr int kMsecsPerSecond = 1000;
constexpr int kMsecsPerMinute = 60 * kMsecsPerSecond;

void SkipSpace(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
}

/// Skips what may precede a number and `std::from_chars` does not accept.
void SkipToNumber(std::string_view& text)
{
    SkipSpace(text);
    // The plus stays when a minus follows, so +5 is read as 5 while +-5 remains invalid.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
}

std::optional<int> TakeInt(std::string_view& text)
{
    SkipToNumber(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // Clamps instead of failing: 99999999999 gives the largest int. The sign must be looked at
    // before the text is advanced.
    if (error == std::errc::result_out_of_range)
        value = text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    text.remove_prefix(end - text.data());
    return value;
}

/// The next character that is not white space; NUL at the end of the text.
char TakeChar(std::string_view& text)
{
    SkipSpace(text);
    if (text.empty())
        return '\0';
    const char c = text.front();
    text.remove_prefix(1);
    return c;
}

} // namespace

std::optional<int> ParseInt(std::string_view text)
{
    return TakeInt(text);
}

std::optional<bool> ParseBoolean(std::string_view text)
{
    constexpr std::pair<std::string_view, bool> kWords[] = {{"false", false}, {"true", true}, {"0", false},
                                                            {"1", true},      {"no", false},  {"yes", true}};
    // Six characters are enough, as size counts the NUL and the longest word has five. Only the
    // start has to match, so "10" is true; leading white space is not skipped.
    const std::string start = ztc::util::ToLower(text.substr(0, std::size("false")));
    for (const auto& [word, value] : kWords) {
        if (start.compare(0, word.size(), word) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<double> ParseReal(std::string_view text)
{
    SkipToNumber(text);
    double value = 0.0;
    // from_chars accepts inf and nan, so they are turned away separately.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatReal(double value)
{
    constexpr int kDigits = 6;
    char text[32];
    // These are significant digits, not decimals: 1234567 becomes 1.23457e+06. to_chars adds no
    // NUL, so its end pointer bounds the string.
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, kDigits).ptr};
}

std::string MsecsToString(std::int64_t msecs)
{
    if (msecs < 0)
        return {};
    char text[32];
    // 83456 gives 01:23.456. Minutes are not carried into hours, so a full hour is 60:00.000.
    std::snprintf(text, sizeof text, "%02lld:%02d.%03d", static_cast<long long>(msecs / kMsecsPerMinute),
                  static_cast<int>(msecs % kMsecsPerMinute / kMsecsPerSecond),
                  static_cast<int>(msecs % kMsecsPerSecond));
    return text;
}

std::int64_t StringToMsecs(std::string_view text)
{
    const std::int64_t minutes = TakeInt(text).value_or(-1);
    if (minutes == -1 || TakeChar(text) != ':')
        return -1;
    const std::int64_t seconds = TakeInt(text).value_or(-1);
    if (seconds == -1 || TakeChar(text) != '.')
        return -1;
    SkipSpace(text);
    // The last part is a count of milliseconds, not a decimal fraction: 1:2.5 gives 60000 + 2000 +
    // 5 = 62005. An empty last part is a failure, but one that is not a number counts as 0.
    const std::int64_t msecs = text.empty() ? -1 : TakeInt(text).value_or(0);
    return msecs == -1 ? -1 : minutes * kMsecsPerMinute + seconds * kMsecsPerSecond + msecs;
}

void SplitString(std::string_view text, std::string_view separators, std::vector<std::string>& pieces)
{
    pieces.clear();
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + separators.size();
    }
}

void Split(std::string_view text, std::vector<int>& values, int minCount, int limit)
{
    values.clear();
    for (int count = 1; count < limit; ++count) {
        const std::optional<int> value = TakeInt(text);
        if (!value)
            break;
        values.push_back(*value);
        if (TakeChar(text) == '\0')
            break;
    }
    // Pads with zeros, so the first minCount values exist even when the text was empty.
    if (static_cast<int>(values.size()) < minCount)
        values.resize(minCount);
}

std::string Join(const std::vector<int>& values)
{
    std::string text;
    for (const int value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

} // namespace ztcparser::util
