#pragma once

#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/voice_engine/shared_data.h"

#include <cstdarg>

namespace ztav {

/// What every interface of the voice engine does alike: trace with the engine's id and refuse to work before Init().
class VoiceEngineInterfaceImpl
{
protected:
    explicit VoiceEngineInterfaceImpl(SharedData& shared)
        : m_shared(shared)
    {}

    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)))
    {
        va_list arguments;
        va_start(arguments, format);
        Trace::AddV(level, TraceModule::Voice, m_shared.traceId(), format, arguments);
        va_end(arguments);
    }

    /// False, with the error 8026, before Init().
    bool CheckInitialized()
    {
        if (m_shared.status().Initialized())
            return true;
        m_shared.status().SetLastError(kVoeNotInitialized, ZtTraceLevel::Error);
        return false;
    }

    /// Leaves the code and the message, and answers -1.
    int Fail(int code, const char* message, ZtTraceLevel level = ZtTraceLevel::Error)
    {
        m_shared.status().SetLastError(code, level, message);
        return -1;
    }

    SharedData& m_shared;
};

} // namespace ztav
