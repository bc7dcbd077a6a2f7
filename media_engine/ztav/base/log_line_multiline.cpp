#include "media_engine/ztav/base/log_line.h"

#include "media_engine/ztav/base/hex.h"

#include <algorithm>
#include <utility>

namespace ztav {
namespace {

constexpr size_t kBytesPerRow = 24;
constexpr size_t kBytesPerGroup = 4;
constexpr size_t kHexColumnWidth = 55;
constexpr size_t kMaxAccidentalLength = 3;
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

bool IsText(char c)
{
    return IsPrintable(c) || kWhiteSpace.find(c) != std::string_view::npos;
}

/// The lines of one block, each behind the same label and direction.
class BlockWriter
{
public:
    BlockWriter(LogSeverity severity, std::string prefix, size_t& unprintable)
        : m_severity(severity)
        , m_prefix(std::move(prefix))
        , m_unprintable(unprintable)
    {}

    void WriteHex(std::string_view data) const
    {
        for (size_t offset = 0; offset < data.size(); offset += kBytesPerRow) {
            const std::string_view row = data.substr(offset, kBytesPerRow);
            std::string characters(kBytesPerRow, ' ');
            std::transform(row.begin(), row.end(), characters.begin(), [](char c) { return IsPrintable(c) ? c : '.'; });

            std::string digits;
            for (size_t group = 0; group < row.size(); group += kBytesPerGroup)
                digits += HexEncodeToString(row.substr(group, kBytesPerGroup)) + ' ';
            digits.resize(kHexColumnWidth, ' ');
            Write(characters + ' ' + digits + ' ');
        }
    }

    void WriteText(std::string_view data)
    {
        while (!data.empty()) {
            size_t end = data.find_first_of(std::string_view("\n\0", 2));
            if (end == std::string_view::npos || data[end] == '\0')
                end = data.size();
            const size_t consumed = std::min(end + 1, data.size());
            if (!WriteIfPrintable(data.substr(0, end)))
                m_unprintable += consumed;
            data.remove_prefix(consumed);
        }
    }

    void ReportUnprintable()
    {
        if (m_unprintable > 0)
            Write("## " + std::to_string(std::exchange(m_unprintable, 0)) + " consecutive unprintable ##");
    }

private:
    bool WriteIfPrintable(std::string_view line)
    {
        const std::string_view trimmed = line.substr(0, line.find_last_not_of(kWhiteSpace) + 1);
        // Binary data holds short runs that look like text by accident.
        const bool accidental = m_unprintable > 0 && (line.size() <= kMaxAccidentalLength || trimmed.empty());
        if (accidental || !std::all_of(line.begin(), line.end(), IsText))
            return false;

        ReportUnprintable();
        const bool isPrivate = line.find("Email") != line.npos || line.find("Passwd") != line.npos;
        Write(isPrivate ? "## omitted for privacy ##" : trimmed);
        return true;
    }

    void Write(std::string_view text) const { LogLine(nullptr, 0, m_severity).stream() << m_prefix << text; }

    const LogSeverity m_severity;
    const std::string m_prefix;
    size_t& m_unprintable;
};

} // namespace

void LogLine::LogMultiline(LogSeverity severity, const char* label, bool input, const void* data, size_t length,
                           bool hex, LogMultilineState* state)
{
    if (severity < MinSeverity())
        return;

    LogMultilineState ownState;
    LogMultilineState& counts = state ? *state : ownState;
    BlockWriter writer(severity, std::string(label) + (input ? " << " : " >> "),
                       input ? counts.unprintableInput : counts.unprintableOutput);
    if (!data)
        writer.ReportUnprintable();
    else if (hex)
        writer.WriteHex({static_cast<const char*>(data), length});
    else
        writer.WriteText({static_cast<const char*>(data), length});
}

} // namespace ztav
