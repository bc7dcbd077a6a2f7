#pragma once

#include <cstdarg>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace ztav {

void WriteToStderr(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteToStderrV(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

/// A text stream that ends the process: at the latest when it is destroyed, it prints itself and aborts.
class FatalReport
{
public:
    FatalReport(const char* file, int line);
    FatalReport(const char* file, int line, const std::string& checkText);
    [[noreturn]] ~FatalReport();

    std::ostream& stream() { return m_stream; }
    [[noreturn]] void End();

private:
    std::ostringstream m_stream;
};

/// "expression (left vs. right)".
template <typename Left, typename Right>
std::string BuildCheckText(const Left& left, const Right& right, const char* expression)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << expression << " (" << left << " vs. " << right << ')';
    return text.str();
}

} // namespace ztav

/// Ends the process unless the condition holds, in every build type. A message may be streamed into it.
#define ZTAV_CHECK(condition)                                                                                          \
    while (!(condition))                                                                                               \
    ::ztav::FatalReport(__FILE__, __LINE__, #condition).stream()

/// As ZTAV_CHECK(left op right), and reports both values. Each operand is evaluated once.
#define ZTAV_CHECK_OP(left, op, right)                                                                                 \
    while (const auto ztavFailure = [](const auto& a, const auto& b) -> std::optional<std::string> {                   \
        if (a op b)                                                                                                    \
            return std::nullopt;                                                                                       \
        return ::ztav::BuildCheckText(a, b, #left " " #op " " #right);                                                 \
    }((left), (right)))                                                                                                \
    ::ztav::FatalReport(__FILE__, __LINE__, *ztavFailure).stream()
