/*
 * Writes the trace lines of playback, one function per level, all under the Av module. Callers
 * pass sources through SourceName() first, so that playlist text stays out of the trace.
 */
#include "media_engine/ztav/movie_engine/av_trace.h"

#include "media_engine/ztav/movie_engine/file/m3u8_info.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdarg>

namespace ztav {

void AvNote(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::StateInfo, TraceModule::Av, -1, format, arguments);
    va_end(arguments);
}

void AvWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Warning, TraceModule::Av, -1, format, arguments);
    va_end(arguments);
}

// The fixed result lets a caller trace and fail in one statement: return AvError(...).
int AvError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(ZtTraceLevel::Error, TraceModule::Av, -1, format, arguments);
    va_end(arguments);
    return -1;
}

// A source can be the text of a playlist instead of a path, and then a fixed name stands in for
// it. Otherwise the argument itself comes back, valid only as long as the caller's string.
const char* SourceName(const char* source)
{
    if (!source)
        return "";
    return IsPlaylistText(source) ? kPlaylistName : source;
}

} // namespace ztav
