/*
 * Forwards printf-style messages to the trace, one function per level and all under the Utility
 * module. Each wraps its variable arguments in a va_list for Trace::AddV() and has to end that
 * list again before it returns.
 */
#include "media_engine/ztav/movie_engine/movie_trace.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdarg>

namespace ztav {

void TraceNote(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::StateInfo, TraceModule::Utility, -1, format, arguments);
    va_end(arguments);
}

void TraceWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Warning, TraceModule::Utility, -1, format, arguments);
    va_end(arguments);
}

int TraceError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, TraceModule::Utility, -1, format, arguments);
    va_end(arguments);
    return -1;
}

} // namespace ztav
