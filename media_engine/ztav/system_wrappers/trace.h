#pragma once

#include "media_engine/ztav/base/mutex.h"
#include "media_engine/ztav/system_wrappers/trace_file.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace ztav {

/// The engine's diagnostic channel, for any thread. Lines go to a callback and to a file while somebody holds a
/// reference to the trace object; without one they are dropped and the setters answer -1.
class Trace
{
public:
    static constexpr uint32_t kDefaultFilter = 0xFF;
    static constexpr uint32_t kAllLevels = 0xFFFF;

    static Trace* Acquire();
    static void Release();

    /// The mask of the levels that are written. It outlives the trace object.
    static uint32_t LevelFilter() { return s_filter.load(std::memory_order_relaxed); }
    static void SetLevelFilter(uint32_t mask) { s_filter.store(mask, std::memory_order_relaxed); }
    static bool Accepts(ZtTraceLevel level) { return (LevelFilter() & static_cast<uint32_t>(level)) != 0; }

    /// Null closes the file. See TraceFile for the counter.
    static int SetTraceFile(const char* fileName, bool addFileCounter = false);
    static int TraceFileName(char fileName[EngineFile::kMaxFileNameSize]);
    /// Borrows the callback. The previous one is no longer being called when this returns.
    static int SetTraceCallback(TraceCallback* callback);

    /// `id` is an engine instance in the upper 16 bits and a channel in the lower, or -1.
    static void Add(ZtTraceLevel level, TraceModule module, int32_t id, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    static void AddV(ZtTraceLevel level, TraceModule module, int32_t id, const char* format, va_list arguments)
        __attribute__((format(printf, 4, 0)));

private:
    class Reference;

    Trace() = default;

    void Emit(ZtTraceLevel level, TraceModule module, int32_t id, const char* message);
    /// The length written, or 0 when the time cannot be read.
    size_t AddTimeHeader(char* buffer, size_t size, ZtTraceLevel level);

    static inline std::atomic<uint32_t> s_filter{kDefaultFilter};

    RecursiveMutex m_mutex;
    TraceCallback* m_callback = nullptr;
    TraceFile m_file;
    /// The millisecond of its second at which the last API-call line, and the last other line, were written.
    uint32_t m_apiCallMark = 0;
    uint32_t m_otherMark = 0;
};

} // namespace ztav
