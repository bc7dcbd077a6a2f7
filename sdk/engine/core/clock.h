#pragma once

#include "sdk/engine/core/epoch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ztmp {

/// The time of the medium that is being heard and seen. It runs by the monotonic clock at the playback rate, never
/// beyond a limit that the sound or the input keeps moving, so it stands still when they run dry. Thread-safe; calls
/// with an old serial do nothing.
class Clock
{
public:
    enum class Mode {
        Paused,
        Previewing, ///< Paused, but the first picture may be shown.
        Playing,
    };
    enum class Wake { Due, Preview, Cancelled };

    /// Stands at the epoch's start until `release`.
    void restart(const Epoch& epoch);
    /// The first picture is ready, or there will be none.
    void release(int serial);
    void setMode(Mode mode);
    void setRate(double rate);
    void abort();

    /// The sound from `heard` to `limit` begins to play at this moment.
    void follow(int serial, Micros heard, Micros limit);
    /// Lets a medium without sound run up to `limit`.
    void extend(int serial, Micros limit);

    Micros now() const;
    double rate() const;
    bool isRunning() const;

    /// Waits until playback reaches `time`; with `mayPreview` also until a preview is wanted.
    Wake waitUntil(int serial, Micros time, bool mayPreview);

private:
    using Steady = std::chrono::steady_clock;

    bool runs() const { return m_mode == Mode::Playing && m_released; }
    Micros timeAt(Steady::time_point moment) const;
    /// Applies a change from this moment on.
    template <typename Change>
    void change(Change apply);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_serial = 0;
    Mode m_mode = Mode::Paused;
    bool m_released = false;
    bool m_aborted = false;
    double m_rate = 1;
    Micros m_anchor = 0;
    Steady::time_point m_anchoredAt;
    Micros m_limit = 0;
};

} // namespace ztmp
