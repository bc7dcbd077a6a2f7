#pragma once

#include "media_engine/ztav/system_wrappers/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>

namespace ztav {

/// Writes the trace lines of one object of the audio device module.
class DeviceTrace
{
public:
    explicit DeviceTrace(int32_t id)
        : m_id(id)
    {}

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }

    __attribute__((format(printf, 3, 4))) void operator()(ZtTraceLevel level, const char* format, ...) const
    {
        va_list arguments;
        va_start(arguments, format);
        Trace::AddV(level, TraceModule::AudioDevice, m_id, format, arguments);
        va_end(arguments);
    }

    /// Traces why an operation fails, and answers its -1.
    int32_t Fail(const char* reason, ZtTraceLevel level = ZtTraceLevel::Error) const
    {
        (*this)(level, "%s", reason);
        return -1;
    }

private:
    std::atomic<int32_t> m_id;
};

} // namespace ztav
