// The module's lifetime, its reports and its buffer. What goes to the device is in audio_device_module_control.cpp.

#include "media_engine/ztav/modules/audio_device/audio_device_module_impl.h"

#include "media_engine/ztav/base/time_utils.h"
#include "media_engine/ztav/modules/audio_device/null_audio_device.h"
#include "media_engine/ztav/modules/audio_device/system_audio_device.h"

namespace ztav {
namespace {

// Process() is due this long after the start of its last pass: a pass that began at 5000 makes the
// next one due at 6000.
constexpr uint32_t kProcessIntervalMs = 1000;

/// Null for a number that is no layer.
const char* LayerName(AudioLayer layer)
{
    // Without a default case, a number outside the enumeration falls through to the null below.
    // The names are string literals, so the pointer stays valid for the whole run.
    switch (layer) {
    case AudioLayer::PlatformDefault:
        return "kPlatformDefaultAudio";
    case AudioLayer::WindowsWave:
        return "kWindowsWaveAudio";
    case AudioLayer::WindowsCore:
        return "kWindowsCoreAudio";
    case AudioLayer::LinuxAlsa:
        return "kLinuxAlsaAudio";
    case AudioLayer::Dummy:
        return "kDummyAudio";
    }
    return nullptr;
}

} // namespace

// Builds the module but does not initialise it; the caller still has to call Init(). The result is
// null if the layer has no device, and the unique pointer then deletes the half-built module.
std::unique_ptr<AudioDeviceModule> AudioDeviceModuleImpl::Create(int32_t id, AudioLayer layer)
{
    std::unique_ptr<AudioDeviceModuleImpl> module(new AudioDeviceModuleImpl(id));
    module->m_trace(ZtTraceLevel::Info, "CheckPlatform");
    module->m_trace(ZtTraceLevel::Info, "current platform is LINUX");
    if (!module->CreatePlatformSpecificObjects(layer))
        return nullptr;

    module->m_trace(ZtTraceLevel::Info, "AttachAudioBuffer");
    module->m_buffer.SetId(id);
    // Has to come after CreatePlatformSpecificObjects(), which sets m_device. The buffer is a
    // member of the module, so its address stays the same when the returned pointer is moved.
    module->m_device->AttachAudioBuffer(module->m_buffer);
    return module;
}

// The clock starts at construction, which makes the first Process() due one interval later and not
// at once.
AudioDeviceModuleImpl::AudioDeviceModuleImpl(int32_t id)
    : m_trace(id)
    , m_lastProcessMs(NowMs32())
{
    m_trace(ZtTraceLevel::Memory, "%s created", __func__);
}

AudioDeviceModuleImpl::~AudioDeviceModuleImpl()
{
    m_trace(ZtTraceLevel::Memory, "%s destroyed", __func__);
}

bool AudioDeviceModuleImpl::CreatePlatformSpecificObjects(AudioLayer layer)
{
    m_trace(ZtTraceLevel::Info, "%s", __func__);
    if (const char* name = LayerName(layer))
        m_trace(ZtTraceLevel::StateInfo, "output: %s", name);
    else
        m_trace(ZtTraceLevel::Warning, "output: INVALID");

    // Having a name is not enough to get a device. LinuxAlsa, for example, is traced by name above
    // and still ends in the default branch, with m_device and m_utility left null.
    switch (layer) {
    case AudioLayer::PlatformDefault:
        m_device = std::make_unique<SystemAudioDevice>(m_trace.Id());
        m_utility = std::make_unique<SystemAudioDeviceUtility>(m_trace.Id());
        m_trace(ZtTraceLevel::Info, "SDL2 Audio APIs will be utilized");
        return true;
    case AudioLayer::Dummy:
        m_device = std::make_unique<NullAudioDevice>();
        m_utility = std::make_unique<AudioDeviceUtility>();
        m_trace(ZtTraceLevel::Info, "Dummy Audio APIs will be utilized");
        return true;
    default:
        m_trace(ZtTraceLevel::Critical, "unable to create the platform specific audio device implementation");
        return false;
    }
}

int32_t AudioDeviceModuleImpl::AudioLayerInUse(AudioLayer& layer) const
{
    // Needs no Init(), because the device exists from Create() on.
    if (m_device->AudioLayerInUse(layer) == -1)
        return -1;
    // Relies on the order of the enumerators. A layer outside this span is traced as
    // NOT_SUPPORTED, yet the call succeeds and `layer` holds what the device answered.
    const bool named = layer >= AudioLayer::WindowsWave && layer <= AudioLayer::LinuxAlsa;
    m_trace(ZtTraceLevel::StateInfo, "output: %s", named ? LayerName(layer) : "NOT_SUPPORTED");
    return 0;
}

int32_t AudioDeviceModuleImpl::AddRef()
{
    return ++m_references;
}

int32_t AudioDeviceModuleImpl::Release()
{
    // The count is copied because m_references is gone after the delete. Two AddRef() calls give 1
    // and 2; the matching releases give 1 and then 0, which ends the module. A module counted this
    // way must not be owned by a unique pointer as well.
    const int32_t count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

int32_t AudioDeviceModuleImpl::Init()
{
    if (m_initialized)
        return 0;
    // The utility's result is not looked at; the device alone decides. If it fails, the flag stays
    // false and Init() can be called again.
    m_utility->Init();
    if (m_device->Init() == -1)
        return -1;
    m_initialized = true;
    return 0;
}

int32_t AudioDeviceModuleImpl::Terminate()
{
    if (!m_initialized)
        return 0;
    // A device that refuses, as it does while a direction runs, leaves the flag set, so the module
    // can still be used to stop it.
    if (m_device->Terminate() == -1)
        return -1;
    m_initialized = false;
    return 0;
}

AudioDeviceError AudioDeviceModuleImpl::LastError() const
{
    return m_lastError;
}

int32_t AudioDeviceModuleImpl::ChangeUniqueId(int32_t id)
{
    m_trace.SetId(id);
    return 0;
}

int32_t AudioDeviceModuleImpl::TimeUntilNextProcess()
{
    return MsDiff(m_lastProcessMs + kProcessIntervalMs, NowMs32());
}

int32_t AudioDeviceModuleImpl::Process()
{
    // Stamped before the work, so the time spent on reports and a restart counts towards the next
    // interval.
    m_lastProcessMs = NowMs32();

    if (m_device->PlayoutWarning()) {
        Report(AudioDeviceReportSink::kPlayoutWarning, "kPlayoutWarning");
        m_device->ClearPlayoutWarning();
    }
    if (m_device->PlayoutError()) {
        Report(AudioDeviceReportSink::kPlayoutError, "kPlayoutError");
        // An error that stays set makes the next pass try again.
        if (RestartPlayout())
            m_device->ClearPlayoutError();
    }
    if (m_device->RecordingWarning()) {
        Report(AudioDeviceReportSink::kRecordingWarning, "kRecordingWarning");
        m_device->ClearRecordingWarning();
    }
    // Unlike playout, recording is not restarted; the error is reported once and cleared, and
    // reacting to it is up to the observer.
    if (m_device->RecordingError()) {
        Report(AudioDeviceReportSink::kRecordingError, "kRecordingError");
        m_device->ClearRecordingError();
    }
    return 0;
}

void AudioDeviceModuleImpl::Report(AudioDeviceReportSink::WarningCode warning, const char* name)
{
    // Held during the callback as well. RegisterObserver() takes the same lock, so once it
    // returns, the previous observer is no longer being called and may be destroyed. A slow
    // observer holds up both Process() and RegisterObserver().
    const CriticalSectionScope lock(m_observerLock);
    if (!m_observer)
        return;
    m_trace(ZtTraceLevel::Warning, "=> OnWarningIsReported(%s)", name);
    m_observer->OnWarningIsReported(warning);
}

void AudioDeviceModuleImpl::Report(AudioDeviceReportSink::ErrorCode error, const char* name)
{
    const CriticalSectionScope lock(m_observerLock);
    if (!m_observer)
        return;
    m_trace(ZtTraceLevel::Error, "=> OnErrorIsReported(%s)", name);
    m_observer->OnErrorIsReported(error);
}

bool AudioDeviceModuleImpl::RestartPlayout()
{
    const auto succeeded = [this](int32_t result, const char* step) {
        if (result != 0)
            m_trace(ZtTraceLevel::Warning, "OnErrorIsReported(kPlayoutError), %s() fail", step);
        return result == 0;
    };
    // StopPlayout() undoes the initialisation, so InitPlayout() has to come before StartPlayout().
    // The first step that fails ends the chain, and the next attempt begins with StopPlayout()
    // again. The calls go straight to the device, without the module's own InitPlayout() and its
    // preparation of the buffer.
    if (!succeeded(m_device->StopPlayout(), "StopPlayout") || !succeeded(m_device->InitPlayout(), "InitPlayout")
        || !succeeded(m_device->StartPlayout(), "StartPlayout"))
        return false;
    m_trace(ZtTraceLevel::Warning, "OnErrorIsReported(kPlayoutError), restart playout OK");
    return true;
}

int32_t AudioDeviceModuleImpl::RegisterObserver(AudioDeviceReportSink* observer)
{
    const CriticalSectionScope lock(m_observerLock);
    m_observer = observer;
    return 0;
}

// Works before Init() too, since only the buffer is involved.
int32_t AudioDeviceModuleImpl::RegisterTransport(AudioTransport* transport)
{
    return m_buffer.RegisterTransport(transport);
}

int32_t AudioDeviceModuleImpl::SelectRecordingChannel(RecordingChannel channel)
{
    if (!m_initialized)
        return -1;
    // Only the device's ability to answer counts; the value of `stereo` is not used. The choice
    // itself is kept by the buffer, and the device is not told.
    if (bool stereo = false; m_device->StereoRecordingEnabled(stereo) == -1)
        return m_trace.Fail("recording in stereo is not supported");
    return m_buffer.SelectRecordingChannel(channel);
}

int32_t AudioDeviceModuleImpl::SelectedRecordingChannel(RecordingChannel& channel) const
{
    return m_initialized ? m_buffer.SelectedRecordingChannel(channel) : -1;
}

int32_t AudioDeviceModuleImpl::RecordingSampleRate(uint32_t& samplesPerSec) const
{
    return AnswerSampleRate(m_buffer.RecordingSampleRate(), samplesPerSec);
}

int32_t AudioDeviceModuleImpl::PlayoutSampleRate(uint32_t& samplesPerSec) const
{
    return AnswerSampleRate(m_buffer.PlayoutSampleRate(), samplesPerSec);
}

int32_t AudioDeviceModuleImpl::AnswerSampleRate(uint32_t rate, uint32_t& samplesPerSec) const
{
    if (!m_initialized)
        return -1;
    // UINT32_MAX is how the buffer's answer marks a failure. `samplesPerSec` is written only after
    // this test, so on -1 it keeps the caller's value.
    if (rate == UINT32_MAX)
        return m_trace.Fail("failed to retrieve the sample rate");
    samplesPerSec = rate;
    m_trace(ZtTraceLevel::StateInfo, "output: samplesPerSec=%u", rate);
    return 0;
}

int32_t AudioDeviceModuleImpl::StartOutputFileRecording(const char* fileName)
{
    // The && binds tighter than the ?:, so a null name gives -1 just as a missing Init() does, and
    // does not reach the buffer.
    return m_initialized && fileName ? m_buffer.StartOutputFileRecording(fileName) : -1;
}

int32_t AudioDeviceModuleImpl::StopOutputFileRecording()
{
    // Answers -1 after Terminate(), so a dump has to be stopped before that.
    return m_initialized ? m_buffer.StopOutputFileRecording() : -1;
}

int32_t AudioDeviceModuleImpl::StartInputFileRecording(const char* fileName)
{
    return m_initialized && fileName ? m_buffer.StartInputFileRecording(fileName) : -1;
}

int32_t AudioDeviceModuleImpl::StopInputFileRecording()
{
    return m_initialized ? m_buffer.StopInputFileRecording() : -1;
}

} // namespace ztav
