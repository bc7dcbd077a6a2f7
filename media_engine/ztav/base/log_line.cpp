#include "media_engine/ztav/base/log_line.h"

#include "media_engine/ztav/base/current_thread.h"
#include "media_engine/ztav/base/mutex.h"
#include "media_engine/ztav/base/string_encode.h"
#include "media_engine/ztav/base/time_utils.h"
#include "media_engine/ztav/base/tokenize.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <locale>
#include <system_error>
#include <vector>

namespace ztav {
namespace {

// In the order of LogSeverity.
constexpr std::string_view kSeverityNames[] = {"sensitive", "verbose", "info", "warning", "error", "none"};

struct Subscription
{
    LogListener* listener;
    LogSeverity threshold;
};

struct Settings
{
    std::atomic<LogSeverity> debugThreshold{LogSeverity::None};
    std::atomic<bool> logToStderr{true};
    std::atomic<bool> showThreads{false};
    std::atomic<bool> showTimestamps{false};

    RecursiveMutex listenersMutex;
    std::vector<Subscription> listeners;
};

Settings& GetSettings()
{
    static Settings settings;
    return settings;
}

struct StartTime
{
    uint32_t milliseconds = NowMs32();
    std::time_t wallTime = std::time(nullptr);
};

const StartTime& GetStartTime()
{
    static const StartTime start;
    return start;
}

std::string HexCode(int code)
{
    char text[11];
    FormatBounded(text, sizeof text, "0x%08x", static_cast<unsigned>(code));
    return text;
}

} // namespace

LogLine::LogLine(const char* file, int line, LogSeverity severity, LogErrorContext context, int errorCode)
    : m_severity(severity)
{
    m_stream.imbue(std::locale::classic());
    if (GetSettings().showTimestamps) {
        const uint32_t start = StartTimeMs();
        const uint32_t elapsed = NowMs32() - start;
        char stamp[24];
        FormatBounded(stamp, sizeof stamp, "[%03u:%03u] ", elapsed / 1000, elapsed % 1000);
        m_stream << stamp;
    }
    if (GetSettings().showThreads)
        m_stream << '[' << CurrentThreadId() << "] ";
    if (file)
        WriteSourcePosition(m_stream, file, line);

    if (context != LogErrorContext::None)
        m_errorText = '[' + HexCode(errorCode) + ']';
    if (context == LogErrorContext::Errno)
        m_errorText += ' ' + std::generic_category().message(errorCode);
}

LogLine::LogLine(const char* file, int line, LogSeverity severity, std::string_view tag)
    : LogLine(file, line, severity)
{
    m_stream << tag << ": ";
}

LogLine::~LogLine()
{
    if (!m_errorText.empty())
        m_stream << " : " << m_errorText;
    m_stream << '\n';
    const std::string text = m_stream.str();

    Settings& settings = GetSettings();
    if (m_severity >= settings.debugThreshold && settings.logToStderr) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }

    const MutexScope lock(settings.listenersMutex);
    // A copy, because a listener may remove itself.
    for (const Subscription& entry : std::vector(settings.listeners)) {
        if (entry.threshold <= m_severity)
            entry.listener->OnLogMessage(text);
    }
}

void LogLine::ShowThreads(bool on)
{
    GetSettings().showThreads = on;
}

void LogLine::ShowTimestamps(bool on)
{
    GetSettings().showTimestamps = on;
}

uint32_t LogLine::StartTimeMs()
{
    return GetStartTime().milliseconds;
}

std::time_t LogLine::StartWallTime()
{
    return GetStartTime().wallTime;
}

void LogLine::SetDebugThreshold(LogSeverity severity)
{
    GetSettings().debugThreshold = severity;
}

void LogLine::SetLogToStderr(bool on)
{
    GetSettings().logToStderr = on;
}

LogSeverity LogLine::MinSeverity()
{
    return std::min(GetSettings().debugThreshold.load(), ListenerThreshold());
}

void LogLine::AddListener(LogListener* listener, LogSeverity threshold)
{
    Settings& settings = GetSettings();
    const MutexScope lock(settings.listenersMutex);
    settings.listeners.insert(settings.listeners.begin(), {listener, threshold});
}

void LogLine::RemoveListener(LogListener* listener)
{
    Settings& settings = GetSettings();
    const MutexScope lock(settings.listenersMutex);
    const auto found = std::find_if(settings.listeners.begin(), settings.listeners.end(),
                                    [listener](const Subscription& entry) { return entry.listener == listener; });
    if (found != settings.listeners.end())
        settings.listeners.erase(found);
}

LogSeverity LogLine::ListenerThreshold(const LogListener* listener)
{
    Settings& settings = GetSettings();
    const MutexScope lock(settings.listenersMutex);
    LogSeverity lowest = LogSeverity::None;
    for (const Subscription& entry : settings.listeners) {
        if (!listener || entry.listener == listener)
            lowest = std::min(lowest, entry.threshold);
    }
    return lowest;
}

void LogLine::Configure(std::string_view options)
{
    std::vector<std::string> words;
    Tokenize(options, ' ', &words);

    LogSeverity severity = LogSeverity::Verbose;
    for (const std::string& word : words) {
        const auto name = std::find(std::begin(kSeverityNames), std::end(kSeverityNames), word);
        if (name != std::end(kSeverityNames))
            severity = static_cast<LogSeverity>(name - std::begin(kSeverityNames));
        else if (word == "tstamp")
            ShowTimestamps(true);
        else if (word == "thread")
            ShowThreads(true);
        else if (word == "debug")
            SetDebugThreshold(severity);
    }
}

void WriteSourcePosition(std::ostream& stream, std::string_view file, int line)
{
    stream << '(' << file.substr(file.find_last_of("/\\") + 1) << ':' << line << "): ";
}

const char* FindErrorLabel(int code, const ErrorLabel* table)
{
    for (; table && table->text; ++table) {
        if (table->code == code)
            return table->text;
    }
    return nullptr;
}

std::string ErrorName(int code, const ErrorLabel* table)
{
    if (code == 0)
        return "No error";
    const char* label = FindErrorLabel(code, table);
    return label ? label : HexCode(code);
}

} // namespace ztav
