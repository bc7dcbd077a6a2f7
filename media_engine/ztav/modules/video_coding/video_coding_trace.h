#pragma once

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdarg>

namespace ztav {

/// A trace line of the video codecs, which belong to no engine instance.
inline void TraceCodec(ZtTraceLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

inline void TraceCodec(ZtTraceLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::VideoCoding, -1, format, arguments);
    va_end(arguments);
}

} // namespace ztav
