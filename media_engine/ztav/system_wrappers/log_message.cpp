#include "media_engine/ztav/system_wrappers/log_message.h"

#include "media_engine/ztav/base/log_line.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <locale>

namespace ztav {
namespace {

ZtTraceLevel TraceLevelOf(LogSeverity severity)
{
    switch (severity) {
    case LogSeverity::Sensitive:
    case LogSeverity::Verbose:
        return ZtTraceLevel::Info;
    case LogSeverity::Info:
        return ZtTraceLevel::TerseInfo;
    case LogSeverity::Warning:
        return ZtTraceLevel::Warning;
    case LogSeverity::Error:
        return ZtTraceLevel::Error;
    default:
        return ZtTraceLevel::None;
    }
}

} // namespace

bool LogMessage::Loggable(LogSeverity severity)
{
    return Trace::Accepts(TraceLevelOf(severity));
}

LogMessage::LogMessage(const char* file, int line, LogSeverity severity)
    : m_severity(severity)
{
    m_stream.imbue(std::locale::classic());
    WriteSourcePosition(m_stream, file, line);
}

LogMessage::~LogMessage()
{
    Trace::Add(TraceLevelOf(m_severity), TraceModule::Undefined, 0, "%s", m_stream.str().c_str());
}

} // namespace ztav
