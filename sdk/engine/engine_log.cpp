/*
 * Turns FFmpeg's log calls into finished, prefixed lines for one hook, and drops quick repeats.
 * The hook runs under `hookMutex`, so it must not log itself, and clearing it waits for a running
 * call.
 */
#include "sdk/engine/engine_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace ztmp {
namespace {

constexpr char kPrefix[] = "PC_PLAY: ";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;
constexpr size_t kLongestMessage = 4087;
constexpr std::chrono::seconds kRepeatPeriod{10};

std::mutex hookMutex;
LogCallback hook = nullptr;
void* hookOpaque = nullptr;

DOZErovezLogLeveltag severityOf(int level)
{
    // FFmpeg's numbers grow as severity falls, so the first bound that holds decides; info and
    // verbose both become `TYVLogInfo`.
    if (level <= AV_LOG_FATAL)
        return TYVLogFatal;
    if (level <= AV_LOG_ERROR)
        return TYVLogError;
    if (level <= AV_LOG_WARNING)
        return TYVLogWarn;
    if (level <= AV_LOG_VERBOSE)
        return TYVLogInfo;
    return level <= AV_LOG_DEBUG ? TYVLogDebug : TYVLogVerbose;
}

void forwardLine(void*, int level, const char* format, va_list arguments)
{
    // FFmpeg leaves the level check to the callback.
    if (level > av_log_get_level())
        return;
    // 9 + 4087 + 1 = 4097 bytes; longer messages are cut.
    char line[kPrefixLength + kLongestMessage + 1];
    std::memcpy(line, kPrefix, kPrefixLength);
    std::vsnprintf(line + kPrefixLength, kLongestMessage + 1, format, arguments);

    const std::lock_guard lock(hookMutex);
    if (hook && hookOpaque)
        hook(hookOpaque, severityOf(level), line);
}

void setHook(LogCallback callback, void* opaque)
{
    const std::lock_guard lock(hookMutex);
    hook = callback;
    hookOpaque = opaque;
}

} // namespace

void ztmp_global_set_log_callback(LogCallback callback, void* opaque)
{
    setHook(callback, opaque);
    av_log_set_callback(forwardLine);
}

void ztmp_global_unset_log_callback()
{
    // The host may go on using FFmpeg after it has unloaded this library.
    av_log_set_callback(av_log_default_callback);
    setHook(nullptr, nullptr);
}

int RepeatFilter::RemoveDup(const char* text, TimePoint now)
{
    if (!text)
        return -1;
    // Without the count, an empty first line would match the still empty `m_text`.
    if (m_count == 0 || std::strncmp(text, m_text.data(), kComparedBytes) != 0) {
        std::snprintf(m_text.data(), m_text.size(), "%s", text);
        m_count = 1;
    } else {
        ++m_count;
        // Measured from the last line let through: repeats at 0, 3 and 12 seconds give 1, -1 and
        // 3.
        if (now - m_passedAt <= kRepeatPeriod)
            return -1;
    }
    m_passedAt = now;
    return m_count;
}

} // namespace ztmp
