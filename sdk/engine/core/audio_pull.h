#pragma once

#include "media_engine/tempo/tempo_changer.h"
#include "sdk/engine/app_event.h"
#include "sdk/engine/core/clock.h"
#include "sdk/engine/core/pcm_ring.h"

#include <optional>
#include <vector>

namespace ztmp {

/// The device's side of a player: takes sound from the ring at the playback rate, and sets the clock by it. It neither
/// waits nor allocates.
class AudioPull
{
public:
    AudioPull(PcmRing& ring, Clock& clock, AudioFormat format, const AppContext& events);

    /// Leaves as they are the frames for which there is no sound.
    void pull(int16_t* samples, int frames);

private:
    void followChanges();
    bool isStretching() const;
    int pullStretched(int16_t* samples, int frames);
    /// The time of the medium at which the output stands.
    Micros outputTime() const;
    void watchForStall(int delivered, int wanted);

    PcmRing& m_ring;
    Clock& m_clock;
    const AudioFormat m_format;
    const AppContext& m_events;
    tempo::TempoChanger m_tempoChanger;
    std::vector<int16_t> m_chunk;

    Epoch m_epoch{-1};
    double m_rate = 1;
    int64_t m_taken = 0;       ///< Frames of this epoch that were read from the ring.
    int64_t m_takenBefore = 0; ///< Those of them that were read before the rate last changed.
    int64_t m_delivered = 0;   ///< Frames put out since then.

    bool m_hasPlayed = false;
    std::optional<Micros> m_stalledSince; ///< By the wall clock.
};

} // namespace ztmp
