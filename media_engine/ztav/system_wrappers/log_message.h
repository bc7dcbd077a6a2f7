#pragma once

#include "media_engine/ztav/base/log_severity.h"

#include <sstream>

namespace ztav {

/// A trace line built with stream output and written when the object ends. Use ZTAV_LOG.
class LogMessage
{
public:
    static bool Loggable(LogSeverity severity);

    LogMessage(const char* file, int line, LogSeverity severity);
    ~LogMessage();

    std::ostream& stream() { return m_stream; }

private:
    std::ostringstream m_stream;
    const LogSeverity m_severity;
};

} // namespace ztav

/// ZTAV_LOG(Warning) << "text" << value; evaluates its operands only when the trace filter lets the line through.
#define ZTAV_LOG(severity)                                                                                             \
    for (bool ztavLoggable = ::ztav::LogMessage::Loggable(::ztav::LogSeverity::severity); ztavLoggable;                \
         ztavLoggable = false)                                                                                         \
    ::ztav::LogMessage(__FILE__, __LINE__, ::ztav::LogSeverity::severity).stream()
