/*
 * Plays sound through the platform's audio device module, which asks for it. Init() creates the
 * module and registers this object as its transport; after StartPlayout(), NeedMorePlayData()
 * answers each request with ten milliseconds from the registered VoiceDataCallback. m_admLock
 * guards the control of the module, and m_callbackLock guards the callback pointer and
 * m_playFrame. Because the locks are separate, a request for data does not wait for the one that
 * StopPlayout() holds.
 */
#include "media_engine/ztav/movie_engine/playback/audio_track.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module_impl.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstring>

namespace ztav {
namespace {

void TraceOperation(const char* operation)
{
    Trace::Add(ZtTraceLevel::Info, TraceModule::Voice, -1, "%s", operation);
}

/// Traces a step's failure, and answers whether it succeeded.
bool Check(int result, ZtTraceLevel level, const char* operation, const char* step)
{
    if (result != 0)
        Trace::Add(level, TraceModule::Voice, -1, "%s failed to %s", operation, step);
    return result == 0;
}

} // namespace

int AudioTrack::Init()
{
    const CriticalSectionScope lock(m_admLock);
    if (m_initialized)
        return 0;

    m_adm = AudioDeviceModuleImpl::Create(-1, AudioLayer::PlatformDefault);
    if (!Check(m_adm ? 0 : -1, ZtTraceLevel::Error, __func__, "create the ADM"))
        return -1;
    Check(m_adm->RegisterTransport(this), ZtTraceLevel::Warning, __func__, "register audio callback for the ADM");
    if (!Check(m_adm->Init(), ZtTraceLevel::Error, __func__, "initialize the ADM"))
        return -1;

    // From here on failures are only traced. The track counts as initialised even without a usable
    // speaker, and StartPlayout() then tells whether sound can be played.
    Check(m_adm->SetPlayoutDevice(uint16_t{0}), ZtTraceLevel::Info, __func__, "set the default output device");
    Check(m_adm->InitSpeaker(), ZtTraceLevel::Info, __func__, "initialize the speaker");
    // Mono unless the query says otherwise.
    bool stereo = false;
    Check(m_adm->StereoPlayoutIsAvailable(stereo), ZtTraceLevel::Warning, __func__, "query stereo playout mode");
    Check(m_adm->EnableStereoPlayout(stereo), ZtTraceLevel::Warning, __func__, "set mono/stereo playout mode");
    m_initialized = true;
    return 0;
}

// Tests m_adm and not m_initialized, so it also cleans up after an Init() that failed half way.
// Playout stops and the transport is taken back before the module goes, and a step that fails does
// not keep the later ones from running.
int AudioTrack::Terminate()
{
    const CriticalSectionScope lock(m_admLock);
    if (m_adm) {
        Check(m_adm->StopPlayout(), ZtTraceLevel::Warning, __func__, "stop playout");
        Check(m_adm->StopRecording(), ZtTraceLevel::Warning, __func__, "stop recording");
        Check(m_adm->RegisterTransport(nullptr), ZtTraceLevel::Warning, __func__,
              "de-register audio callback for the ADM");
        Check(m_adm->Terminate(), ZtTraceLevel::Error, __func__, "terminate the ADM");
        m_adm.reset();
    }
    m_initialized = false;
    return 0;
}

// Takes one callback at a time and refuses another, even the same one again, until
// DeRegisterVoiceDataCallback(). The pointer is not owned and has to stay valid until then.
int AudioTrack::RegisterVoiceDataCallback(VoiceDataCallback* callback)
{
    Trace::Add(ZtTraceLevel::Info, TraceModule::Voice, 0, "AudioTrack::RegisterVoiceDataCallback()");
    const CriticalSectionScope lock(m_callbackLock);
    if (m_callback) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::Voice, 0,
                   "AudioTrack::RegisterVoiceDataCallback() already enabled");
        return -1;
    }
    m_callback = callback;
    return 0;
}

int AudioTrack::DeRegisterVoiceDataCallback()
{
    Trace::Add(ZtTraceLevel::Info, TraceModule::Voice, 0, "AudioTrack::DeRegisterVoiceDataCallback()");
    // NeedMorePlayData() holds this lock while it reads from the callback, so taking it waits for
    // a read in progress. Once this method has returned, the callback is not used any more.
    const CriticalSectionScope lock(m_callbackLock);
    m_callback = nullptr;
    return 0;
}

int AudioTrack::StartPlayout()
{
    const CriticalSectionScope lock(m_admLock);
    TraceOperation(__func__);
    if (!m_adm)
        return -1;
    // A module that already plays counts as success and is not initialised again. Otherwise
    // playout starts only if its initialisation has succeeded.
    const bool playing = m_adm->Playing()
                         || (Check(m_adm->InitPlayout(), ZtTraceLevel::Error, __func__, "initialize playout")
                             && Check(m_adm->StartPlayout(), ZtTraceLevel::Error, __func__, "start playout"));
    return playing ? 0 : -1;
}

int AudioTrack::StopPlayout()
{
    const CriticalSectionScope lock(m_admLock);
    TraceOperation(__func__);
    return m_adm && Check(m_adm->StopPlayout(), ZtTraceLevel::Error, __func__, "stop playout") ? 0 : -1;
}

bool AudioTrack::Playing() const
{
    const CriticalSectionScope lock(m_admLock);
    TraceOperation(__func__);
    return m_adm && m_adm->Playing();
}

int AudioTrack::PlayoutDelayMs() const
{
    // No lock: the module is replaced only while it makes no requests.
    uint16_t delayMs = 0;
    // A missing module and a failed query both look like no delay.
    return m_adm && m_adm->PlayoutDelay(delayMs) == 0 ? delayMs : 0;
}

int32_t AudioTrack::NeedMorePlayData(uint32_t, uint8_t, uint8_t nChannels, uint32_t samplesPerSec, void* audioSamples,
                                     uint32_t& nSamplesOut, int64_t&, int64_t&)
{
    const CriticalSectionScope lock(m_callbackLock);
    if (!m_callback)
        return 0;

    // A hundredth of a second per channel: 480 samples at 48000 Hz, 441 at 44100 Hz.
    nSamplesOut = samplesPerSec / 100;
    m_playFrame.channels = nChannels;
    m_playFrame.sampleRateHz = static_cast<int>(samplesPerSec);
    m_playFrame.samplesPerChannel = static_cast<int>(nSamplesOut);
    // Worked out before the callback gets the frame, so the amount written to the device's buffer
    // is that of the request, whatever the callback does to the frame's fields.
    const size_t bytes = m_playFrame.SampleCount() * sizeof(int16_t);
    // When the callback fails, the buffer is filled with silence, so that the device does not play
    // whatever was left in it.
    if (m_callback->ReadAudioData(m_playFrame) == 0)
        std::memcpy(audioSamples, m_playFrame.samples.data(), bytes);
    else
        std::memset(audioSamples, 0, bytes);
    return 0;
}

} // namespace ztav
