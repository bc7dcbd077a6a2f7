/*
 * Passes interleaved samples from a writing thread to a reading one through a circular buffer.
 * Written and read frames are counted from the start of the epoch and never wrapped; only the
 * index into the buffer is taken modulo the capacity. Both sides name a serial, so restart() turns
 * away a writer or reader that is still on the old epoch.
 */
#include "sdk/engine/core/pcm_ring.h"

#include <algorithm>

namespace ztmp {

PcmRing::PcmRing(AudioFormat format)
    : m_format(format)
    , m_capacity(format.sampleRate / 2)
    , m_samples(m_capacity * format.channels)
{}

void PcmRing::restart(const Epoch& epoch)
{
    const std::lock_guard lock(m_mutex);
    m_epoch = epoch;
    m_written = m_read = 0;
    m_finished = false;
    // A writer waiting for room must wake here to see that its serial is over and return false.
    m_changed.notify_one();
}

void PcmRing::abort()
{
    const std::lock_guard lock(m_mutex);
    m_aborted = true;
    m_changed.notify_one();
}

Epoch PcmRing::epoch() const
{
    const std::lock_guard lock(m_mutex);
    return m_epoch;
}

bool PcmRing::write(int serial, const int16_t* samples, int64_t frames)
{
    const int channels = m_format.channels;
    std::unique_lock lock(m_mutex);
    const auto isOver = [&] { return m_aborted || serial != m_epoch.serial; };
    const auto room = [&] { return m_capacity - (m_written - m_read); };
    while (frames > 0) {
        m_changed.wait(lock, [&] { return isOver() || room() > 0; });
        if (isOver())
            return false;
        const int64_t offset = m_written % m_capacity;
        // A copy stops at the physical end of the buffer and the loop goes on from index 0. With a
        // capacity of 22050 and 22000 frames written, 200 frames go in as 50 and then 150, if
        // there is room.
        const int64_t count = std::min({frames, room(), m_capacity - offset});
        int16_t* target = &m_samples[offset * channels];
        if (samples) {
            std::copy_n(samples, count * channels, target);
            samples += count * channels;
        } else {
            std::fill_n(target, count * channels, 0);
        }
        m_written += count;
        frames -= count;
    }
    return true;
}

void PcmRing::finish(int serial)
{
    const std::lock_guard lock(m_mutex);
    m_finished = m_finished || serial == m_epoch.serial;
}

std::optional<Micros> PcmRing::endTime() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_finished)
        return std::nullopt;
    // Counts the whole epoch, read or not: 88200 frames at 44100 Hz end 2 s after its start.
    return m_epoch.start + m_written * kSecond / m_format.sampleRate;
}

int PcmRing::read(int serial, int16_t* samples, int frames)
{
    const int channels = m_format.channels;
    const std::lock_guard lock(m_mutex);
    if (serial != m_epoch.serial)
        return 0;
    int64_t done = 0;
    while (done < frames && m_read < m_written) {
        const int64_t offset = m_read % m_capacity;
        const int64_t count = std::min({frames - done, m_written - m_read, m_capacity - offset});
        std::copy_n(&m_samples[offset * channels], count * channels, samples + done * channels);
        m_read += count;
        done += count;
    }
    m_changed.notify_one();
    if (!m_finished)
        return static_cast<int>(done);
    std::fill(samples + done * channels, samples + frames * channels, 0);
    return frames;
}

} // namespace ztmp
