#pragma once

#include "sdk/engine/audio_format.h"
#include "sdk/engine/core/epoch.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace ztmp {

/// Half a second of decoded sound between the decoder and the device. It has no gaps: its n-th frame is the sound of
/// the epoch's start plus n frames. Reading neither waits nor allocates. Thread-safe.
class PcmRing
{
public:
    explicit PcmRing(AudioFormat format);

    void restart(const Epoch& epoch);
    void abort();
    Epoch epoch() const;

    /// Waits for room. Null `samples` are silence. False when the epoch is over.
    bool write(int serial, const int16_t* samples, int64_t frames);
    /// Nothing more will be written, and reading goes on with silence, for the pictures may last longer.
    void finish(int serial);
    /// The time at which the sound ends, once it is finished.
    std::optional<Micros> endTime() const;

    /// Returns the number of frames read.
    int read(int serial, int16_t* samples, int frames);

private:
    const AudioFormat m_format;
    const int64_t m_capacity;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int16_t> m_samples;
    Epoch m_epoch;
    int64_t m_written = 0;
    int64_t m_read = 0;
    bool m_finished = false;
    bool m_aborted = false;
};

} // namespace ztmp
