/*
 * Guards one engine's initialised flag and last error with a single lock, so a reader on another
 * thread sees a complete value. The setters return 0 in all cases.
 */
#include "media_engine/ztav/voice_engine/voice_engine_status.h"

#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {

bool VoiceEngineStatus::Initialized() const
{
    CriticalSectionScope lock(m_lock);
    return m_initialized;
}

int VoiceEngineStatus::SetInitialized()
{
    CriticalSectionScope lock(m_lock);
    m_initialized = true;
    return 0;
}

int VoiceEngineStatus::SetLastError(int code)
{
    CriticalSectionScope lock(m_lock);
    m_lastError = code;
    return 0;
}

int VoiceEngineStatus::SetLastError(int code, ZtTraceLevel level)
{
    CriticalSectionScope lock(m_lock);
    m_lastError = code;
    // Traced while the lock is held, so the lines come in the order in which the codes were
    // stored.
    Trace::Add(level, TraceModule::Voice, VoeId(m_instanceId), "error code is set to %d", code);
    return 0;
}

int VoiceEngineStatus::SetLastError(int code, ZtTraceLevel level, const char* message)
{
    CriticalSectionScope lock(m_lock);
    m_lastError = code;
    // The precision cuts the message after 230 characters; the code follows it in full.
    Trace::Add(level, TraceModule::Voice, VoeId(m_instanceId), "%.230s (error=%d)", message, code);
    return 0;
}

int VoiceEngineStatus::LastError() const
{
    CriticalSectionScope lock(m_lock);
    return m_lastError;
}

} // namespace ztav
