/*
 * Builds one 10 ms mix for each Process() call. Under the callback lock it settles the rate, pulls
 * a frame from every registered participant, chooses who is heard and records that choice. Under
 * the state lock it sums the chosen, anonymous and fading frames and limits the sum, then takes
 * the callback lock again to deliver it. Where both locks are held, the callback lock is taken
 * first; keep that order. Frames are borrowed from one pool, and whoever drops a source must push
 * its frame back.
 */
#include "media_engine/ztav/modules/audio_conference_mixer/audio_conference_mixer_impl.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <limits>

namespace ztav {

namespace {

// A length in samples, not time: the fade lasts 10 ms at 8 kHz but only 5 ms at 16 kHz.
constexpr int kRampLength = 80;
/// The limiter's target in dB below full scale, applied to the halved sum.
constexpr int kLimiterTargetDbfs = 7;
// The lowest rate the mix starts from, so participants that all ask for 8000 are still mixed at
// 16000.
constexpr int kMinimumMixingFrequencyHz = 16000;
constexpr int kMaxLimitedFrequencyHz = 48000;

const std::array<float, kRampLength>& RampTable()
{
    // Built once, on first use. Factor i is i/79 rounded to four decimals: 0 for the first, 0.5063
    // for i = 40 and exactly 1 for the last, so a fade-in joins the untouched samples without a
    // step.
    static const auto table = [] {
        std::array<float, kRampLength> factors{};
        for (int i = 0; i < kRampLength; ++i)
            factors[static_cast<size_t>(i)] = static_cast<float>(std::round(i / 79.0 * 10000.0) / 10000.0);
        return factors;
    }();
    return table;
}

void RampIn(AudioFrame& frame)
{
    const auto& ramp = RampTable();
    for (int i = 0; i < kRampLength; ++i)
        frame.samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(ramp[static_cast<size_t>(i)] * frame.samples[static_cast<size_t>(i)]);
}

void RampOut(AudioFrame& frame)
{
    // The same table read backwards, from 1 down to 0.
    const auto& ramp = RampTable();
    for (int i = 0; i < kRampLength; ++i)
        frame.samples[static_cast<size_t>(i)] = static_cast<int16_t>(ramp[static_cast<size_t>(kRampLength - 1 - i)]
                                                                     * frame.samples[static_cast<size_t>(i)]);
    // The source has left the mix, so what follows the fade must be silent; otherwise it would
    // jump back to full level.
    for (int i = kRampLength; i < frame.samplesPerChannel; ++i)
        frame.samples[static_cast<size_t>(i)] = 0;
}

/// Summed in 64 bits, so that a loud frame cannot wrap around and pass for a quiet one.
void CalculateEnergy(AudioFrame& frame)
{
    uint64_t energy = 0;
    for (int i = 0; i < frame.samplesPerChannel; ++i) {
        const int64_t sample = frame.samples[static_cast<size_t>(i)];
        energy += static_cast<uint64_t>(sample * sample);
    }
    // The frame's field has 32 bits, so large sums are capped. 160 samples of 5000 give
    // 4,000,000,000 and fit; 160 of 6000 give 5,760,000,000 and become 4,294,967,295. Frames that
    // reach the cap compare as equal.
    frame.energy = static_cast<uint32_t>(std::min<uint64_t>(energy, std::numeric_limits<uint32_t>::max()));
}

/// The output rate and 10 ms size for a mixing frequency, or 0 for one that is not supported.
int OutputFrequencyFor(int mixingHz)
{
    switch (mixingHz) {
    case 8000:
        return 8000;
    case 12000:
    case 16000:
        return 16000;
    case 24000:
    case 32000:
        return 32000;
    case 48000:
        return 48000;
    default:
        return 0;
    }
}

} // namespace

std::unique_ptr<AudioConferenceMixer> AudioConferenceMixer::Create(int id)
{
    auto mixer = std::make_unique<AudioConferenceMixerImpl>(id);
    if (!mixer->Init())
        return nullptr;
    return mixer;
}

AudioConferenceMixerImpl::AudioConferenceMixerImpl(int id)
    : m_id(id)
{}

AudioConferenceMixerImpl::~AudioConferenceMixerImpl()
{
    m_pool.Terminate();
}

bool AudioConferenceMixerImpl::Init()
{
    m_limiter = AudioProcessing::Create();
    GainControl& agc = *m_limiter->gain_control();
    // With no compression gain the control never amplifies and acts purely as a limiter. Process()
    // later doubles the limited sum, about 6 dB, so a target 7 dB down ends near 1 dB below full
    // scale. The first setting that is refused stops the chain and makes Create() return null.
    return agc.set_mode(GainControl::kFixedDigital) == kApmNoError
           && agc.set_target_level_dbfs(kLimiterTargetDbfs) == kApmNoError
           && agc.set_compression_gain_db(0) == kApmNoError && agc.enable_limiter(true) == kApmNoError
           && agc.Enable(true) == kApmNoError;
}

void AudioConferenceMixerImpl::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::AudioMixerServer, m_id, format, arguments);
    va_end(arguments);
}

int32_t AudioConferenceMixerImpl::ChangeUniqueId(int32_t)
{
    // The change is accepted but ignored; the id given to the constructor stays in use for logs
    // and callbacks.
    return 0;
}

int32_t AudioConferenceMixerImpl::TimeUntilNextProcess()
{
    return m_scheduler.TimeToNextUpdate();
}

int AudioConferenceMixerImpl::NeededMixingFrequency() const
{
    // Takes the highest wish of all participants, mixable and anonymous, and of the configured
    // minimum: 8000 and 32000 give 32000. It walks both lists, so the callback lock must be held.
    // The result can be a rate that SetOutputFrequency refuses, which ends the pass with -1.
    int highest = kMinimumMixingFrequencyHz;
    for (const ParticipantList* list : {&m_mixable, &m_anonymous})
        for (MixerParticipant* participant : *list)
            highest = std::max(highest, participant->NeededFrequency(m_id));
    if (m_minimumMixingFrequencyHz != -1)
        highest = std::max(highest, m_minimumMixingFrequencyHz);
    return highest;
}

bool AudioConferenceMixerImpl::SetOutputFrequency(int frequencyHz)
{
    const int output = OutputFrequencyFor(frequencyHz);
    if (output == 0)
        return false;
    if (output != m_outputFrequencyHz) {
        CriticalSectionScope lock(m_stateLock);
        m_outputFrequencyHz = output;
        // One slice is 10 ms: 320 samples per channel at 32000.
        m_samplesPerSlice = output / 100;
    }
    return true;
}

int32_t AudioConferenceMixerImpl::Process()
{
    {
        CriticalSectionScope lock(m_stateLock);
        // Done before anything can fail, so a pass that returns -1 still counts for the schedule.
        m_scheduler.UpdateScheduler();
    }
    {
        CriticalSectionScope lock(m_callbackLock);
        // The rate must be settled before frames are fetched, because FetchFrame presets it on
        // each one.
        if (!SetOutputFrequency(NeededMixingFrequency()))
            return -1;
        ReserveWorkingLists();
        // Selection reads who was mixed in the previous pass, so UpdateMixedStatus may overwrite
        // that history only afterwards.
        UpdateToMix(kMaximumAmountOfMixedParticipants);
        GetAdditionalAudio();
        UpdateMixedStatus();
    }

    Frame mixed = m_pool.Pop();
    if (!mixed) {
        Log(ZtTraceLevel::Memory, "failed PopMemory() call");
        return -1;
    }

    int result = 0;
    {
        CriticalSectionScope lock(m_stateLock);
        // The widest frame decides: a single stereo source makes the whole mix stereo, and
        // MixFrame widens the mono ones to match.
        int channels = 1;
        for (const FrameList* list : {&m_mixList, &m_rampOutList, &m_additionalList})
            for (const SourceFrame& source : *list)
                channels = std::max(channels, source.frame->channels);

        *mixed = AudioFrame();
        mixed->id = -1;
        // The mixer's own clock, which moves on by one slice in each pass that gets this far.
        // MixFromList replaces this stamp when it has frames.
        mixed->timestamp = m_timestamp;
        mixed->sampleRateHz = m_outputFrequencyHz;
        mixed->channels = channels;
        mixed->speechType = AudioFrame::SpeechType::Normal;
        mixed->vadActivity = AudioFrame::VadActivity::Passive;
        m_timestamp += static_cast<uint32_t>(m_samplesPerSlice);

        // Decided before any mixing, because MixFrame halves samples by this flag and the doubling
        // below must undo it. The count covers registered participants, not those that delivered a
        // frame, so two registered and one heard still go through the limiter. A lone participant
        // keeps its full level.
        m_useLimiter = m_numMixedParticipants >= 2 && m_outputFrequencyHz <= kMaxLimitedFrequencyHz;
        MixFromList(*mixed, m_mixList);
        MixAnonomouslyFromList(*mixed, m_additionalList);
        MixAnonomouslyFromList(*mixed, m_rampOutList);

        // No source gave a frame, so the receiver still gets a full slice, of silence.
        if (mixed->samplesPerChannel == 0) {
            mixed->samplesPerChannel = m_samplesPerSlice;
            AudioFrameOps::Mute(*mixed);
        } else if (m_useLimiter) {
            const int error = m_limiter->ProcessStream(mixed.get());
            // The sum was halved to leave the limiter headroom: restore its level.
            mixed->Add(*mixed);
            // A limiter failure only changes the result: the level has been restored already and
            // the mix is still delivered.
            if (error != kApmNoError) {
                Log(ZtTraceLevel::Error, "Error from AudioProcessing: %d", error);
                result = -1;
            }
        }
    }
    {
        // The state lock is released by now, so the receiver runs under the callback lock alone.
        // Another thread's ClearOutputReceiver therefore cannot return in the middle of a
        // delivery.
        CriticalSectionScope lock(m_callbackLock);
        if (m_receiver)
            m_receiver->NewMixedAudio(m_id, *mixed, nullptr, 0);
    }

    m_pool.Push(std::move(mixed));
    ClearAudioFrameList(m_mixList);
    ClearAudioFrameList(m_additionalList);
    ClearAudioFrameList(m_rampOutList);
    return result;
}

void AudioConferenceMixerImpl::ReserveWorkingLists()
{
    // No list holds more than every participant, or than the three mixed: once they are registered, mixing allocates
    // nothing, whoever speaks.
    const size_t most = std::max<size_t>(m_mixable.size() + m_anonymous.size(), kMaximumAmountOfMixedParticipants);
    for (FrameList* list :
         {&m_mixList, &m_rampOutList, &m_additionalList, &m_active, &m_passiveWasMixed, &m_passiveNotMixed})
        list->reserve(most);
    m_chosen.reserve(most);
}

AudioConferenceMixerImpl::Frame AudioConferenceMixerImpl::FetchFrame(MixerParticipant& participant)
{
    // Gives a filled frame or null. On each failure the frame has already gone back to the pool,
    // so a caller that gets null just skips the participant for this pass.
    Frame frame = m_pool.Pop();
    if (!frame) {
        Log(ZtTraceLevel::Memory, "failed PopMemory() call");
        return nullptr;
    }
    frame->sampleRateHz = m_outputFrequencyHz;
    if (participant.GetAudioFrame(m_id, *frame) != 0) {
        Log(ZtTraceLevel::Warning, "failed to GetAudioFrame() from participant");
        m_pool.Push(std::move(frame));
        return nullptr;
    }
    // A participant may succeed with nothing to say; that is skipped without a log line. It also
    // means that frames in the lists are never empty.
    if (frame->samplesPerChannel == 0) {
        m_pool.Push(std::move(frame));
        return nullptr;
    }
    return frame;
}

void AudioConferenceMixerImpl::RampOutInto(FrameList& list, SourceFrame source)
{
    // Fading the last slice avoids the click that an abrupt cut would make.
    RampOut(*source.frame);
    list.push_back(std::move(source));
}

void AudioConferenceMixerImpl::UpdateToMix(int maxToMix)
{
    Log(ZtTraceLevel::Stream, "UpdateToMix(mixList,rampOutList,mixParticipantList,%d)", maxToMix);
    // Up to three active speakers take places first, a louder newcomer pushing out the quietest.
    // Places left over go to passive participants that were mixed last time, then to other passive
    // ones. If active sources arrive with energies 5, 9, 7 and 8, the fourth replaces the 5.
    m_chosen.clear();
    for (MixerParticipant* participant : m_mixable) {
        // Counted before this participant is added. Once three sources are collected, a passive
        // one that was not mixed before is no longer kept, yet its audio is still pulled.
        const bool mustKeepPassive =
            maxToMix > static_cast<int>(m_active.size() + m_passiveWasMixed.size() + m_passiveNotMixed.size());
        const bool wasMixed = participant->mixHistory().WasMixed();
        SourceFrame source{participant, FetchFrame(*participant)};
        if (!source.frame)
            continue;
        AudioFrame& frame = *source.frame;
        if (m_mixable.size() > 1)
            frame.captureTimeMs = -1;

        bool active = frame.vadActivity == AudioFrame::VadActivity::Active;
        if (frame.vadActivity == AudioFrame::VadActivity::Unknown) {
            Log(ZtTraceLevel::Warning, "invalid VAD state from participant");
            active = false;
        }

        if (active) {
            // The fade-in is applied before any energy is measured, so a newcomer competes with
            // its already softened start.
            if (!wasMixed)
                RampIn(frame);
            if (static_cast<int>(m_active.size()) < kMaximumAmountOfMixedParticipants) {
                m_chosen.push_back(participant);
                // Inserted at the front, so the list runs from newest to oldest, not by loudness.
                m_active.insert(m_active.begin(), std::move(source));
                continue;
            }
            CalculateEnergy(frame);
            // Only speakers strictly quieter than the newcomer are candidates, and the quietest of
            // them is kept. If none is quieter, ties included, `quietest` stays at the end and the
            // newcomer loses.
            auto quietest = m_active.end();
            for (auto it = m_active.begin(); it != m_active.end(); ++it) {
                CalculateEnergy(*it->frame);
                if (it->frame->energy < frame.energy
                    && (quietest == m_active.end() || it->frame->energy < quietest->frame->energy))
                    quietest = it;
            }
            if (quietest == m_active.end()) {
                // The loser fades out if listeners heard it in the last pass; otherwise its frame
                // goes back unheard.
                if (wasMixed)
                    RampOutInto(m_rampOutList, std::move(source));
                else
                    m_pool.Push(std::move(source.frame));
                continue;
            }
            // Moved out first, since erasing invalidates the iterator.
            SourceFrame replaced = std::move(*quietest);
            m_active.erase(quietest);
            // The chosen list must follow each swap, or UpdateMixedStatus would mark the displaced
            // speaker as mixed and its next entry would skip the fade-in.
            m_chosen.erase(std::find(m_chosen.begin(), m_chosen.end(), replaced.participant));
            m_chosen.push_back(participant);
            m_active.insert(m_active.begin(), std::move(source));
            if (replaced.participant->mixHistory().WasMixed())
                RampOutInto(m_rampOutList, std::move(replaced));
            else
                m_pool.Push(std::move(replaced.frame));
        } else if (wasMixed) {
            // It was audible in the last pass, so it carries on at full level without a ramp.
            m_passiveWasMixed.push_back(std::move(source));
        } else if (mustKeepPassive) {
            RampIn(frame);
            m_passiveNotMixed.push_back(std::move(source));
        } else {
            m_pool.Push(std::move(source.frame));
        }
    }

    // The limit of three applies to what this pass adds, counted from the list's size on entry.
    const size_t start = m_mixList.size();
    for (SourceFrame& source : m_active)
        m_mixList.push_back(std::move(source));
    for (FrameList* passive : {&m_passiveWasMixed, &m_passiveNotMixed})
        for (SourceFrame& source : *passive) {
            // Active speakers are already in, at most three, so passive ones only fill the gap:
            // with two active speakers, one passive source gets a place and the rest are returned.
            if (m_mixList.size() < start + kMaximumAmountOfMixedParticipants) {
                m_chosen.push_back(source.participant);
                m_mixList.push_back(std::move(source));
            } else {
                m_pool.Push(std::move(source.frame));
            }
        }
    // Every frame has been moved on or pushed back by now, so clearing loses none.
    m_active.clear();
    m_passiveWasMixed.clear();
    m_passiveNotMixed.clear();
}

void AudioConferenceMixerImpl::GetAdditionalAudio()
{
    Log(ZtTraceLevel::Stream, "GetAdditionalAudio(additionalFramesList)");
    // Anonymous participants skip the selection: no limit on their number, no energy comparison,
    // no fades, and no update of their mix history.
    for (MixerParticipant* participant : m_anonymous)
        if (Frame frame = FetchFrame(*participant))
            m_additionalList.push_back({participant, std::move(frame)});
}

void AudioConferenceMixerImpl::UpdateMixedStatus()
{
    Log(ZtTraceLevel::Stream, "UpdateMixedStatus(mixedParticipantsMap)");
    // Covers every mixable participant, also those that gave no frame. Such a one is marked as not
    // mixed and fades in when it returns as an active speaker.
    for (MixerParticipant* participant : m_mixable)
        participant->mixHistory().SetIsMixed(std::find(m_chosen.begin(), m_chosen.end(), participant)
                                             != m_chosen.end());
}

void AudioConferenceMixerImpl::MixFrame(AudioFrame& mixed, AudioFrame& frame)
{
    // Halving makes room for the sum: 30000 + 30000 would exceed 32767, but 15000 + 15000 fits.
    // The source frame is altered in place, which is acceptable because it goes back to the pool
    // after the pass.
    if (m_useLimiter)
        for (int i = 0; i < frame.SampleCount(); ++i)
            frame.samples[static_cast<size_t>(i)] = static_cast<int16_t>(frame.samples[static_cast<size_t>(i)] >> 1);
    // Widened after the halving, so that both channels receive the reduced samples and the two
    // frames agree in layout before they are added.
    if (frame.channels < mixed.channels)
        AudioFrameOps::MonoToStereoFrame(frame);
    mixed.Add(frame);
}

void AudioConferenceMixerImpl::MixFromList(AudioFrame& mixed, FrameList& frames)
{
    Log(ZtTraceLevel::Stream, "MixFromList(mixedAudio, audioFrameList)");
    if (frames.empty())
        return;
    // With one registered participant its own time stamps pass through. Several sources share no
    // common time, so the fields are set to 0 and -1 instead.
    if (m_numMixedParticipants == 1) {
        mixed.timestamp = frames.front().frame->timestamp;
        mixed.elapsedTimeMs = frames.front().frame->elapsedTimeMs;
    } else {
        mixed.timestamp = 0;
        mixed.elapsedTimeMs = -1;
    }
    for (SourceFrame& source : frames)
        MixFrame(mixed, *source.frame);
}

void AudioConferenceMixerImpl::MixAnonomouslyFromList(AudioFrame& mixed, FrameList& frames)
{
    Log(ZtTraceLevel::Stream, "MixAnonomouslyFromList(mixedAudio, audioFrameList)");
    // Leaves the time stamps alone, so a mix made only of anonymous or fading sources keeps the
    // mixer's own clock.
    for (SourceFrame& source : frames)
        MixFrame(mixed, *source.frame);
}

void AudioConferenceMixerImpl::ClearAudioFrameList(FrameList& frames)
{
    Log(ZtTraceLevel::Stream, "ClearAudioFrameList(audioFrameList)");
    // Frames go back to the pool one by one before the entries are cleared, so the next pass can
    // use them again.
    for (SourceFrame& source : frames)
        m_pool.Push(std::move(source.frame));
    frames.clear();
}

int32_t AudioConferenceMixerImpl::SetOutputReceiver(MixerOutputReceiver* receiver)
{
    CriticalSectionScope lock(m_callbackLock);
    // A receiver is not replaced silently: the current one has to be cleared first.
    if (m_receiver)
        return -1;
    m_receiver = receiver;
    return 0;
}

int32_t AudioConferenceMixerImpl::ClearOutputReceiver()
{
    CriticalSectionScope lock(m_callbackLock);
    if (!m_receiver)
        return -1;
    m_receiver = nullptr;
    return 0;
}

bool AudioConferenceMixerImpl::IsParticipantInList(const MixerParticipant& participant,
                                                   const ParticipantList& list) const
{
    Log(ZtTraceLevel::Stream, "IsParticipantInList(participant,participantList)");
    return std::find(list.begin(), list.end(), &participant) != list.end();
}

void AudioConferenceMixerImpl::AddParticipantToList(MixerParticipant& participant, ParticipantList& list)
{
    Log(ZtTraceLevel::Stream, "AddParticipantToList(participant, participantList)");
    list.push_back(&participant);
    // Joining a list makes the participant a newcomer, so its first active frame as a mixable one
    // is faded in.
    participant.mixHistory().ResetMixedStatus();
}

bool AudioConferenceMixerImpl::RemoveParticipantFromList(MixerParticipant& participant, ParticipantList& list)
{
    Log(ZtTraceLevel::Stream, "RemoveParticipantFromList(participant, participantList)");
    const auto it = std::find(list.begin(), list.end(), &participant);
    if (it == list.end())
        return false;
    list.erase(it);
    participant.mixHistory().ResetMixedStatus();
    return true;
}

int32_t AudioConferenceMixerImpl::SetMixable(MixerParticipant& participant, bool mixable)
{
    // An anonymous participant is absent from the mixable list. Moving it back there first lets
    // the removal below find it; otherwise the call would report that it is already off and leave
    // it being mixed.
    if (!mixable)
        SetAnonymous(participant, false);
    {
        CriticalSectionScope lock(m_callbackLock);
        if (IsParticipantInList(participant, m_mixable) == mixable) {
            Log(ZtTraceLevel::Warning, "Mixable is aready %s", mixable ? "ON" : "off");
            return -1;
        }
        if (mixable) {
            AddParticipantToList(participant, m_mixable);
        } else if (!RemoveParticipantFromList(participant, m_mixable)) {
            Log(ZtTraceLevel::Error, "failed to %s participant", "remove");
            return -1;
        }
    }
    // Runs after the callback lock is released and takes the state lock itself.
    UpdateMixedCount();
    return 0;
}

void AudioConferenceMixerImpl::UpdateMixedCount()
{
    CriticalSectionScope lock(m_stateLock);
    // Mixable participants count only up to the places they can fill, anonymous ones in full: five
    // mixable and two anonymous give 3 + 2 = 5.
    m_numMixedParticipants = std::min(static_cast<int>(m_mixable.size()), kMaximumAmountOfMixedParticipants)
                             + static_cast<int>(m_anonymous.size());
}

bool AudioConferenceMixerImpl::IsMixable(MixerParticipant& participant) const
{
    CriticalSectionScope lock(m_callbackLock);
    // False for an anonymous participant too, because becoming anonymous takes it off this list.
    return IsParticipantInList(participant, m_mixable);
}

int32_t AudioConferenceMixerImpl::SetAnonymous(MixerParticipant& participant, bool anonymous)
{
    CriticalSectionScope lock(m_callbackLock);
    // A registered participant is on exactly one of the two lists, and this call moves it between
    // them. Asking for the state it already has changes nothing and answers 0, as does clearing
    // the flag on one that is not registered.
    if (IsParticipantInList(participant, m_anonymous)) {
        if (anonymous)
            return 0;
        if (!RemoveParticipantFromList(participant, m_anonymous)) {
            Log(ZtTraceLevel::Warning, "unable to remove participant from anonymous list");
            return -1;
        }
        AddParticipantToList(participant, m_mixable);
        UpdateMixedCount();
        return 0;
    }
    if (!anonymous)
        return 0;
    // The removal doubles as the check: it fails for a participant that was never made mixable.
    if (!RemoveParticipantFromList(participant, m_mixable)) {
        Log(ZtTraceLevel::Warning, "participant must be registered before turning it into anonymous");
        return -1;
    }
    AddParticipantToList(participant, m_anonymous);
    UpdateMixedCount();
    return 0;
}

bool AudioConferenceMixerImpl::IsAnonymous(MixerParticipant& participant) const
{
    CriticalSectionScope lock(m_callbackLock);
    return IsParticipantInList(participant, m_anonymous);
}

int32_t AudioConferenceMixerImpl::SetMinimumMixingFrequency(int frequencyHz)
{
    switch (frequencyHz) {
    case 12000:
        frequencyHz = 16000;
        break;
    case 24000:
        frequencyHz = 32000;
        break;
    case 8000:
    case 16000:
    case 32000:
    case -1:
        break;
    default:
        Log(ZtTraceLevel::Error, "SetMinimumMixingFrequency incorrect frequency: %i", frequencyHz);
        return -1;
    }
    // Takes effect at the next Process() and can only raise the rate, since NeededMixingFrequency
    // takes the highest value. A minimum of 8000 therefore changes nothing, and -1 removes the
    // minimum.
    m_minimumMixingFrequencyHz = frequencyHz;
    return 0;
}

} // namespace ztav
