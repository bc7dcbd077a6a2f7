#include "media_engine/ztav/system_wrappers/trace.h"

#include "media_engine/ztav/base/current_thread.h"
#include "media_engine/ztav/base/string_encode.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>

#include <sys/time.h>

namespace ztav {
namespace {

// Both include the terminator.
constexpr size_t kMessageSize = 1023;
constexpr size_t kLineSize = 1022;

constexpr std::pair<ZtTraceLevel, const char*> kLevelColumns[] = {
    {ZtTraceLevel::StateInfo, "STATEINFO ; "}, {ZtTraceLevel::Warning, "WARNING   ; "},
    {ZtTraceLevel::Error, "ERROR     ; "},     {ZtTraceLevel::Critical, "CRITICAL  ; "},
    {ZtTraceLevel::ApiCall, "APICALL   ; "},   {ZtTraceLevel::ModuleCall, "MODULECALL; "},
    {ZtTraceLevel::Memory, "MEMORY    ; "},    {ZtTraceLevel::Timer, "TIMER     ; "},
    {ZtTraceLevel::Stream, "STREAM    ; "},    {ZtTraceLevel::Debug, "DEBUG     ; "},
    {ZtTraceLevel::Info, "DEBUGINFO ; "},      {ZtTraceLevel::TerseInfo, "            "},
};

constexpr std::pair<TraceModule, const char*> kModuleNames[] = {
    {TraceModule::Voice, "VOICE"},
    {TraceModule::Video, "VIDEO"},
    {TraceModule::Utility, "UTILITY"},
    {TraceModule::RtpRtcp, "RTP/RTCP"},
    {TraceModule::Transport, "TRANSPORT"},
    {TraceModule::Srtp, "SRTP"},
    {TraceModule::AudioCoding, "AUDIO CODING"},
    {TraceModule::AudioMixerServer, "AUDIO MIX/S"},
    {TraceModule::AudioMixerClient, "AUDIO MIX/C"},
    {TraceModule::File, "FILE"},
    {TraceModule::AudioProcessing, "AUDIO PROC"},
    {TraceModule::VideoCoding, "VIDEO CODING"},
    {TraceModule::VideoMixer, "VIDEO MIX"},
    {TraceModule::AudioDevice, "AUDIO DEVICE"},
    {TraceModule::VideoRender, "VIDEO RENDER"},
    {TraceModule::VideoCapture, "VIDEO CAPTUR"},
    {TraceModule::BitrateEstimator, "BWE RBE"},
    {TraceModule::Desktop, "DESKTOP"},
    {TraceModule::Av, "AV"},
};

template <typename Key, size_t Size>
const char* TextFor(const std::pair<Key, const char*> (&table)[Size], Key key)
{
    for (const auto& [candidate, text] : table) {
        if (candidate == key)
            return text;
    }
    return "";
}

size_t AddModuleColumn(char* buffer, size_t size, TraceModule module, int32_t id)
{
    const char* name = TextFor(kModuleNames, module);
    if (*name == '\0')
        return FormatBounded(buffer, size, "%25s", "");
    if (id == -1)
        return FormatBounded(buffer, size, "%12s:%11d;", name, id);
    return FormatBounded(buffer, size, "%12s:%5d %5d;", name, id >> 16, id & 0xFFFF);
}

std::mutex instanceMutex;
Trace* instance = nullptr;
int referenceCount = 0;

} // namespace

/// Keeps the trace object, if there is one, alive and locked.
class Trace::Reference
{
public:
    Reference()
    {
        {
            const std::lock_guard lock(instanceMutex);
            if (!instance)
                return;
            ++referenceCount;
            m_trace = instance;
        }
        m_trace->m_mutex.Lock();
    }

    ~Reference()
    {
        if (!m_trace)
            return;
        m_trace->m_mutex.Unlock();
        Release();
    }

    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    explicit operator bool() const { return m_trace != nullptr; }
    Trace* operator->() const { return m_trace; }

private:
    Trace* m_trace = nullptr;
};

Trace* Trace::Acquire()
{
    const std::lock_guard lock(instanceMutex);
    if (referenceCount++ == 0)
        instance = new Trace;
    return instance;
}

void Trace::Release()
{
    std::unique_ptr<Trace> last; // Closes its file after the lock is given back.
    const std::lock_guard lock(instanceMutex);
    if (referenceCount > 0 && --referenceCount == 0)
        last.reset(std::exchange(instance, nullptr));
}

int Trace::SetTraceFile(const char* fileName, bool addFileCounter)
{
    const Reference trace;
    return trace && trace->m_file.Open(fileName, addFileCounter) ? 0 : -1;
}

int Trace::TraceFileName(char fileName[EngineFile::kMaxFileNameSize])
{
    const Reference trace;
    return trace ? trace->m_file.CurrentName(fileName) : -1;
}

int Trace::SetTraceCallback(TraceCallback* callback)
{
    const Reference trace;
    if (!trace)
        return -1;
    trace->m_callback = callback;
    return 0;
}

void Trace::Add(ZtTraceLevel level, TraceModule module, int32_t id, const char* format, ...)
{
    if (!Accepts(level))
        return;
    va_list arguments;
    va_start(arguments, format);
    AddV(level, module, id, format, arguments);
    va_end(arguments);
}

void Trace::AddV(ZtTraceLevel level, TraceModule module, int32_t id, const char* format, va_list arguments)
{
    if (!Accepts(level))
        return;
    char message[kMessageSize];
    if (std::vsnprintf(message, sizeof message, format, arguments) < 0)
        message[0] = '\0';
    if (const Reference trace; trace)
        trace->Emit(level, module, id, message);
}

void Trace::Emit(ZtTraceLevel level, TraceModule module, int32_t id, const char* message)
{
    char line[kLineSize];
    size_t length = FormatBounded(line, kLineSize, "%s", TextFor(kLevelColumns, level));
    const size_t timeLength = AddTimeHeader(line + length, kLineSize - length, level);
    if (timeLength == 0)
        return;
    length += timeLength;
    length += AddModuleColumn(line + length, kLineSize - length, module, id);
    length += FormatBounded(line + length, kLineSize - length, "%10u; %s", CurrentThreadId(), message);

    if (m_callback)
        m_callback->Print(level, line, static_cast<int>(length) + 1);
    m_file.WriteRow(line);
}

size_t Trace::AddTimeHeader(char* buffer, size_t size, ZtTraceLevel level)
{
    timeval now{};
    std::tm local{};
    if (gettimeofday(&now, nullptr) != 0 || !localtime_r(&now.tv_sec, &local))
        return 0;

    const auto millisecond = static_cast<uint32_t>(now.tv_usec / 1000);
    const uint32_t mark = std::exchange(level == ZtTraceLevel::ApiCall ? m_apiCallMark : m_otherMark, millisecond);
    const uint32_t sinceMark = mark != 0 && millisecond >= mark ? millisecond - mark : 0;
    return FormatBounded(buffer, size, "(%2d:%2d:%2d:%3u |%5u) ", local.tm_hour, local.tm_min, local.tm_sec,
                         millisecond, sinceMark);
}

} // namespace ztav
