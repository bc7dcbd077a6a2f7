#pragma once

#include "media_engine/ztav/modules/audio_conference_mixer/audio_conference_mixer.h"
#include "media_engine/ztav/modules/audio_conference_mixer/audio_frame_pool.h"
#include "media_engine/ztav/modules/audio_conference_mixer/time_scheduler.h"
#include "media_engine/ztav/modules/audio_processing/audio_processing.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/trace_types.h"

#include <memory>
#include <vector>

namespace ztav {

class AudioConferenceMixerImpl final : public AudioConferenceMixer
{
public:
    explicit AudioConferenceMixerImpl(int id);
    ~AudioConferenceMixerImpl() override;
    /// Sets up the limiter; false if it refuses a setting.
    bool Init();

    int32_t ChangeUniqueId(int32_t id) override;
    int32_t TimeUntilNextProcess() override;
    int32_t Process() override;

    int32_t SetOutputReceiver(MixerOutputReceiver* receiver) override;
    int32_t ClearOutputReceiver() override;
    int32_t SetMixable(MixerParticipant& participant, bool mixable) override;
    bool IsMixable(MixerParticipant& participant) const override;
    int32_t SetAnonymous(MixerParticipant& participant, bool anonymous) override;
    bool IsAnonymous(MixerParticipant& participant) const override;
    int32_t SetMinimumMixingFrequency(int frequencyHz) override;

private:
    using Frame = std::unique_ptr<AudioFrame>;
    struct SourceFrame
    {
        MixerParticipant* participant = nullptr;
        Frame frame;
    };
    /// Working lists of one Process(), kept so that their storage is reused.
    using FrameList = std::vector<SourceFrame>;
    using ParticipantList = std::vector<MixerParticipant*>;

    bool SetOutputFrequency(int frequencyHz);
    int NeededMixingFrequency() const;
    /// On the mixing thread, for the lists are used there without the control thread's lock.
    void ReserveWorkingLists();
    void UpdateToMix(int maxToMix);
    /// A frame of the participant, or null when it has none.
    Frame FetchFrame(MixerParticipant& participant);
    void GetAdditionalAudio();
    void UpdateMixedStatus();
    void MixFromList(AudioFrame& mixed, FrameList& frames);
    void MixAnonomouslyFromList(AudioFrame& mixed, FrameList& frames);
    void MixFrame(AudioFrame& mixed, AudioFrame& frame);
    void ClearAudioFrameList(FrameList& frames);
    void RampOutInto(FrameList& list, SourceFrame source);

    bool IsParticipantInList(const MixerParticipant& participant, const ParticipantList& list) const;
    void AddParticipantToList(MixerParticipant& participant, ParticipantList& list);
    bool RemoveParticipantFromList(MixerParticipant& participant, ParticipantList& list);
    /// Also when a participant turns anonymous or back, so that the limiter follows.
    void UpdateMixedCount();

    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    mutable CriticalSection m_stateLock;
    mutable CriticalSection m_callbackLock;
    int32_t m_id;
    int m_minimumMixingFrequencyHz = -1;
    MixerOutputReceiver* m_receiver = nullptr;
    int m_outputFrequencyHz = 16000;
    int m_samplesPerSlice = 160;
    AudioFramePool m_pool;
    ParticipantList m_mixable;
    ParticipantList m_anonymous;
    int m_numMixedParticipants = 0;
    bool m_useLimiter = true;
    uint32_t m_timestamp = 0;
    TimeScheduler m_scheduler{10};
    std::unique_ptr<AudioProcessing> m_limiter;

    FrameList m_mixList;
    FrameList m_rampOutList;
    FrameList m_additionalList;
    FrameList m_active;
    FrameList m_passiveWasMixed;
    FrameList m_passiveNotMixed;
    ParticipantList m_chosen;
};

} // namespace ztav
