/*
 * Fills a block for the device and tells the clock which part of the medium it covers. `pull`
 * first adopts a new epoch or rate, then copies from the ring or goes through the tempo changer;
 * the frames delivered move the position that `outputTime` computes. The counters have no lock, so
 * calls to `pull` must not overlap.
 */
#include "sdk/engine/core/audio_pull.h"

#include "sdk/engine/core/statistics.h"

#include <algorithm>
#include <climits>
#include <utility>

extern "C" {
#include <libavutil/time.h>
}

namespace ztmp {
namespace {

constexpr Micros kLongestUnreportedStall = 200 * kMillisecond;

} // namespace

AudioPull::AudioPull(PcmRing& ring, Clock& clock, AudioFormat format, const AppContext& events)
    : m_ring(ring)
    , m_clock(clock)
    , m_format(format)
    , m_events(events)
    , m_tempoChanger(format.sampleRate, format.channels)
    , m_chunk(tempo::TempoChanger::kChunkFrames * format.channels)
{}

void AudioPull::pull(int16_t* samples, int frames)
{
    if (!m_clock.isRunning())
        return;
    followChanges();

    int delivered = 0;
    if (isStretching()) {
        delivered = pullStretched(samples, frames);
    } else {
        delivered = m_ring.read(m_epoch.serial, samples, frames);
        m_taken += delivered;
    }
    // The block is only beginning to be heard, so the clock is set to its start and may run to its end.
    if (delivered > 0) {
        const Micros start = outputTime();
        m_delivered += delivered;
        m_clock.follow(m_epoch.serial, start, outputTime());
    }
    watchForStall(delivered, frames);
    kit_statistic(true, frames);
}

void AudioPull::followChanges()
{
    const Epoch epoch = m_ring.epoch();
    const double rate = m_clock.rate();
    if (epoch.serial == m_epoch.serial && rate == m_rate)
        return;
    // Must come before `m_takenBefore` is set: a new epoch counts from zero, while a mere change
    // of rate goes on from the frames already read.
    if (epoch.serial != m_epoch.serial)
        m_taken = 0;
    m_epoch = epoch;
    m_rate = rate;
    m_takenBefore = m_taken;
    m_delivered = 0;
    m_tempoChanger.reset(rate);
}

bool AudioPull::isStretching() const
{
    // The product is cut to a whole number, so 1.0005 still counts as normal speed and 0.9995 does
    // not.
    return static_cast<int>(m_rate * 1000) != 1000;
}

// Collects finished frames first and feeds in another chunk only while the block has room. It ends
// when the block is full or the ring gives nothing.
int AudioPull::pullStretched(int16_t* samples, int frames)
{
    int done = 0;
    for (;;) {
        done += m_tempoChanger.receive(samples + done * m_format.channels, frames - done);
        const int taken =
            done < frames ? m_ring.read(m_epoch.serial, m_chunk.data(), tempo::TempoChanger::kChunkFrames) : 0;
        if (taken == 0)
            return done;
        m_tempoChanger.put(m_chunk.data(), taken);
        m_taken += taken;
    }
}

Micros AudioPull::outputTime() const
{
    // Counted from the output, so that what the tempo changer still holds does not count.
    const double rate = isStretching() ? m_rate : 1;
    // At rate 2 and 44100 Hz, 2048 frames delivered since the change stand for 4096 of the medium,
    // about 92.9 ms.
    const double frames = m_takenBefore + m_delivered * rate;
    return m_epoch.start + static_cast<Micros>(frames * kSecond / m_format.sampleRate)
           + static_cast<Micros>(tempo::TempoChanger::leadMs(rate) * kMillisecond);
}

void AudioPull::watchForStall(int delivered, int wanted)
{
    if (delivered > 0) {
        m_hasPlayed = true;
        if (const std::optional<Micros> since = std::exchange(m_stalledSince, std::nullopt)) {
            const Micros length = std::min<Micros>(av_gettime() - *since, INT_MAX);
            if (length > kLongestUnreportedStall)
                zt_report_laging(&m_events, this, static_cast<int>(*since / kSecond),
                                 static_cast<int>(*since % kSecond), static_cast<int>(length), "audio laging");
        }
    }
    // A partly filled block counts too. The start is kept through the empty blocks that follow,
    // and silence before the first sound is no stall.
    if (delivered < wanted && m_hasPlayed && !m_stalledSince)
        m_stalledSince = av_gettime();
}

} // namespace ztmp
