/*
 * Adds up counts from all callers under one lock and logs totals and window counts when a call
 * finds the window over. No timer runs, so after a pause the window is longer than ten seconds,
 * and the log gives its real length.
 */
#include "sdk/engine/core/statistics.h"

#include "sdk/engine/engine_log.h"

#include <chrono>
#include <mutex>

namespace ztmp {
namespace {

constexpr std::chrono::seconds kWindow{10};

struct Counter
{
    long long total = 0;
    long long inWindow = 0;
};

} // namespace

void kit_statistic(bool isAudio, int count)
{
    using namespace std::chrono;
    static std::mutex mutex;
    static steady_clock::time_point windowStart = steady_clock::now();
    static Counter video;
    static Counter audio;

    const std::lock_guard lock(mutex);
    Counter& counter = isAudio ? audio : video;
    counter.total += count;
    counter.inWindow += count;

    const steady_clock::time_point now = steady_clock::now();
    if (now - windowStart < kWindow)
        return;
    const long long ms = duration_cast<milliseconds>(now - windowStart).count();
    ZT_LOG_INFO("statistic_av: %lld ms video_total:%lld(frame_count:%lld) audio_total:%lld(sample_count:%lld)  ", ms,
                video.total, video.inWindow, audio.total, audio.inWindow);
    // Sound and pictures share one window, so both window counts restart together while the totals
    // go on.
    windowStart = now;
    video.inWindow = audio.inWindow = 0;
}

} // namespace ztmp
