#pragma once

#include "media_engine/ztav/base/log_severity.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <string_view>

namespace ztav {

/// What kind of code a line reports. Only a C library error number is also put into words.
enum class LogErrorContext { None = 0, Errno = 1, Other = 2 };

class LogListener
{
public:
    virtual ~LogListener() = default;

    /// One line with its newline, on the thread that wrote it.
    virtual void OnLogMessage(const std::string& text) = 0;
};

/// Carries a run of unprintable bytes from one LogLine::LogMultiline() call to the next.
struct LogMultilineState
{
    size_t unprintableInput = 0;
    size_t unprintableOutput = 0;
};

/// A line for standard error and the listeners, independent of the engine's trace. Written when the object ends.
class LogLine
{
public:
    /// `file` may be null.
    LogLine(const char* file, int line, LogSeverity severity, LogErrorContext context = LogErrorContext::None,
            int errorCode = 0);
    LogLine(const char* file, int line, LogSeverity severity, std::string_view tag);
    ~LogLine();

    std::ostream& stream() { return m_stream; }

    static void ShowThreads(bool on);
    static void ShowTimestamps(bool on);
    /// When the first time-stamped line was made, or one of these was first called.
    static uint32_t StartTimeMs();
    static std::time_t StartWallTime();

    /// The lowest severity that goes to standard error.
    static void SetDebugThreshold(LogSeverity severity);
    static void SetLogToStderr(bool on);
    /// The lowest severity that goes anywhere.
    static LogSeverity MinSeverity();

    /// Borrows the listener. The one added last is called first.
    static void AddListener(LogListener* listener, LogSeverity threshold);
    static void RemoveListener(LogListener* listener);
    /// The lowest threshold of that listener, or of all listeners for null.
    static LogSeverity ListenerThreshold(const LogListener* listener = nullptr);

    /// Words separated by blanks: "tstamp", "thread", or a severity's name followed by "debug" for the debug threshold.
    static void Configure(std::string_view options);

    /// Logs a block of bytes as a hex dump or line by line. Null data only reports the run that `state` still holds.
    static void LogMultiline(LogSeverity severity, const char* label, bool input, const void* data, size_t length,
                             bool hex, LogMultilineState* state);

private:
    std::ostringstream m_stream;
    const LogSeverity m_severity;
    std::string m_errorText;
};

/// Writes "(file name without folders:line): ".
void WriteSourcePosition(std::ostream& stream, std::string_view file, int line);

/// A table of these ends with a null text.
struct ErrorLabel
{
    int code;
    const char* text;
};

/// Null when the table lacks the code.
const char* FindErrorLabel(int code, const ErrorLabel* table);
/// "No error", the table's text, or the code in hex.
std::string ErrorName(int code, const ErrorLabel* table);

} // namespace ztav
