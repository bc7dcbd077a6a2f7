#pragma once

#include "media_engine/ztav/common_audio/audio_frame.h"
#include "media_engine/ztav/modules/module.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Whether a participant was mixed by the last Process(). Only the mixer changes it.
class MixHistory
{
public:
    bool WasMixed() const { return m_wasMixed; }
    void SetIsMixed(bool mixed) { m_wasMixed = mixed; }
    void ResetMixedStatus() { m_wasMixed = false; }

private:
    bool m_wasMixed = false;
};

/// A source of sound for the mixer, called on the mixer's thread.
class MixerParticipant
{
public:
    virtual ~MixerParticipant() = default;

    /// Fills 10 ms; the frame's rate is preset to the mix's. 0 on success.
    virtual int32_t GetAudioFrame(int32_t id, AudioFrame& frame) = 0;
    /// The rate that the participant would like the mix at.
    virtual int32_t NeededFrequency(int32_t id) = 0;

    MixHistory& mixHistory() { return m_mixHistory; }

private:
    MixHistory m_mixHistory;
};

/// Hears every mix, on the mixer's thread.
class MixerOutputReceiver
{
public:
    virtual ~MixerOutputReceiver() = default;

    /// The mixer passes no unique frames.
    virtual void NewMixedAudio(int32_t id, const AudioFrame& frame, const AudioFrame** uniqueFrames,
                               uint32_t count) = 0;
};

/// Mixes up to three participants, the loudest that speak, and every anonymous one, into one frame every 10 ms.
/// Participants are borrowed; registration may come from any thread, also from within a participant's callback.
class AudioConferenceMixer : public Module
{
public:
    static constexpr int kMaximumAmountOfMixedParticipants = 3;

    /// Null if its limiter cannot be set up.
    static std::unique_ptr<AudioConferenceMixer> Create(int id);

    virtual int32_t SetOutputReceiver(MixerOutputReceiver* receiver) = 0;
    virtual int32_t ClearOutputReceiver() = 0;

    virtual int32_t SetMixable(MixerParticipant& participant, bool mixable) = 0;
    virtual bool IsMixable(MixerParticipant& participant) const = 0;
    /// An anonymous participant is always mixed. Only a mixable one can become anonymous.
    virtual int32_t SetAnonymous(MixerParticipant& participant, bool anonymous) = 0;
    virtual bool IsAnonymous(MixerParticipant& participant) const = 0;
    /// 8000, 16000, 32000 or -1 for none; 12000 counts as 16000 and 24000 as 32000.
    virtual int32_t SetMinimumMixingFrequency(int frequencyHz) = 0;
};

} // namespace ztav
