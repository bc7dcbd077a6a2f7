#pragma once

#include "sdk/engine/dozerovez_engine.h"

#include <array>
#include <chrono>

extern "C" {
#include <libavutil/log.h>
}

/// The engine writes its lines to FFmpeg's log, which is the one channel for both.
#define ZT_LOG_ERROR(...) av_log(nullptr, AV_LOG_ERROR, __VA_ARGS__)
#define ZT_LOG_WARNING(...) av_log(nullptr, AV_LOG_WARNING, __VA_ARGS__)
#define ZT_LOG_INFO(...) av_log(nullptr, AV_LOG_INFO, __VA_ARGS__)
#define ZT_LOG_DEBUG(...) av_log(nullptr, AV_LOG_DEBUG, __VA_ARGS__)

namespace ztmp {

using LogCallback = void (*)(void* opaque, DOZErovezLogLeveltag level, const char* text);

/// Takes over FFmpeg's log for the whole process. The callback is called for one line at a time.
void ztmp_global_set_log_callback(LogCallback callback, void* opaque);
/// Returns once the callback is no longer running.
void ztmp_global_unset_log_callback();

/// Lets a line that is repeated without pause through once, and then once every ten seconds.
class RepeatFilter
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// How often the text has come in a row, or -1 when it is to be dropped.
    int RemoveDup(const char* text, TimePoint now = std::chrono::steady_clock::now());

private:
    static constexpr size_t kComparedBytes = 512;

    std::array<char, kComparedBytes + 1> m_text{};
    int m_count = 0;
    TimePoint m_passedAt;
};

} // namespace ztmp
