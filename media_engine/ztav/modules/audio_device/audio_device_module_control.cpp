// The operations that the module passes on to its device, once it is initialised.

#include "media_engine/ztav/modules/audio_device/audio_device_module_impl.h"

namespace ztav {
namespace {

// Both limits are inclusive and apply to PlayoutBufferType::Fixed alone: SetPlayoutBufferMode()
// takes 10 and 250 and refuses 9 and 251.
constexpr uint16_t kMinPlayoutBufferMs = 10;
constexpr uint16_t kMaxPlayoutBufferMs = 250;

} // namespace

// Common path of the getters that answer one value. `query` points at a member of
// AudioDeviceControl, and the call through it is virtual. The module implements the same
// interface, but the query is applied to *m_device, so a getter that names its own method here
// reaches the device and does not call itself again.
template <typename Value>
int32_t AudioDeviceModuleImpl::Ask(ValueQuery<Value> query, Value& value, const char* label, ZtTraceLevel level,
                                   const char* failure) const
{
    // Create() hands out no module without a device, so m_device is not null here. This flag is
    // what keeps questions away from a device that has not been initialised.
    if (!m_initialized)
        return -1;
    // Only -1 counts as failure; whatever else the device answers becomes 0 below. With a null
    // `failure` the caller gets its -1 without a line in the trace.
    if ((*m_device.*query)(value) == -1)
        return failure ? m_trace.Fail(failure) : -1;
    // The cast lets one format serve bool, uint16_t and uint32_t alike: a flag that is set comes
    // out as "output: enabled=1".
    m_trace(level, "output: %s=%u", label, static_cast<unsigned>(value));
    return 0;
}

// `name` is the caller's __func__, because __func__ in here would name this helper instead. A line
// then reads "SpeakerMuteIsAvailable, output: available=1".
int32_t AudioDeviceModuleImpl::AskAvailability(AvailabilityQuery query, bool& available, const char* name,
                                               ZtTraceLevel level)
{
    // The flag is tested first, so before Init() the device is not asked and `available` keeps the
    // caller's value. A result of 0 says only that the question was answered; whether the feature
    // exists is in `available`.
    if (!m_initialized || (*m_device.*query)(available) == -1)
        return -1;
    m_trace(level, "%s, output: available=%d", name, available);
    return 0;
}

// Hands back the flag it traces, so that a getter can wrap its answer in a single expression.
bool AudioDeviceModuleImpl::TraceFlag(bool flag) const
{
    m_trace(ZtTraceLevel::StateInfo, "output: %d", flag);
    return flag;
}

// Leaves Argument behind for LastError(), since the -1 that the caller returns does not tell a
// null buffer from a device that failed.
bool AudioDeviceModuleImpl::CheckNameBuffer(const char* name)
{
    if (!name)
        m_lastError = AudioDeviceError::Argument;
    return name != nullptr;
}

bool AudioDeviceModuleImpl::Initialized() const
{
    // Traced in both states, so before Init() this writes "output: 0".
    return TraceFlag(m_initialized);
}

int16_t AudioDeviceModuleImpl::PlayoutDeviceCount()
{
    if (!m_initialized)
        return -1;
    // The device's answer is traced and returned as it is, a negative one included, so a caller
    // has to test the sign before it counts up to this number.
    const int16_t count = m_device->PlayoutDeviceCount();
    m_trace(ZtTraceLevel::StateInfo, "output: #playout devices=%d", count);
    return count;
}

int16_t AudioDeviceModuleImpl::RecordingDeviceCount()
{
    if (!m_initialized)
        return -1;
    const int16_t count = m_device->RecordingDeviceCount();
    m_trace(ZtTraceLevel::StateInfo, "[device]recording devices count=%d", count);
    return count;
}

int32_t AudioDeviceModuleImpl::PlayoutDeviceName(uint16_t index, char* name, char* guid)
{
    // The order of the tests matters. Before Init() a null `name` gives -1 and leaves the last
    // error alone; afterwards it sets the error, and the device is not called with it. `index` is
    // not checked here but left to the device.
    if (!m_initialized || !CheckNameBuffer(name) || m_device->PlayoutDeviceName(index, name, guid) == -1)
        return -1;
    m_trace(ZtTraceLevel::StateInfo, "   [device][playout %u]name=%s", index, name);
    // `guid` may be null, and %s must not be given a null pointer.
    if (guid)
        m_trace(ZtTraceLevel::StateInfo, "   [device][playout %u]guid=%s", index, guid);
    return 0;
}

int32_t AudioDeviceModuleImpl::RecordingDeviceName(uint16_t index, char* name, char* guid)
{
    // Same order as in PlayoutDeviceName(): state, then buffer, then device.
    if (!m_initialized || !CheckNameBuffer(name) || m_device->RecordingDeviceName(index, name, guid) == -1)
        return -1;
    m_trace(ZtTraceLevel::StateInfo, "   [device][record %u]name=%s", index, name);
    if (guid)
        m_trace(ZtTraceLevel::StateInfo, "   [device][record %u]=%s", index, guid);
    return 0;
}

// Returns the device's result unchanged, where Ask() would turn everything but -1 into 0. The
// other one-line forwards in this file do the same.
int32_t AudioDeviceModuleImpl::RefleshActiveDevice()
{
    return m_initialized ? m_device->RefleshActiveDevice() : -1;
}

int32_t AudioDeviceModuleImpl::SetPlayoutDevice(uint16_t index)
{
    return m_initialized ? m_device->SetPlayoutDevice(index) : -1;
}

int32_t AudioDeviceModuleImpl::SetPlayoutDevice(WindowsDeviceType device)
{
    return m_initialized ? m_device->SetPlayoutDevice(device) : -1;
}

int32_t AudioDeviceModuleImpl::SetRecordingDevice(uint16_t index)
{
    return m_initialized ? m_device->SetRecordingDevice(index) : -1;
}

int32_t AudioDeviceModuleImpl::SetRecordingDevice(WindowsDeviceType device)
{
    return m_initialized ? m_device->SetRecordingDevice(device) : -1;
}

int32_t AudioDeviceModuleImpl::PlayoutIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::PlayoutIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::InitPlayout()
{
    if (!m_initialized)
        return -1;
    // The buffer was attached to the device in Create(), so it is prepared before the device sets
    // itself up. This happens on every call, even if the device then refuses.
    m_buffer.InitPlayout();
    return m_device->InitPlayout();
}

bool AudioDeviceModuleImpl::PlayoutInitialized() const
{
    // False has two meanings here: the module is not initialised, or it is and this direction is
    // not. Initialized() tells them apart.
    return m_initialized && m_device->PlayoutInitialized();
}

// Whether InitPlayout() came first is not checked here; the device gets the call and its result
// decides.
int32_t AudioDeviceModuleImpl::StartPlayout()
{
    return m_initialized ? m_device->StartPlayout() : -1;
}

int32_t AudioDeviceModuleImpl::StopPlayout()
{
    return m_initialized ? m_device->StopPlayout() : -1;
}

bool AudioDeviceModuleImpl::Playing() const
{
    return m_initialized && m_device->Playing();
}

int32_t AudioDeviceModuleImpl::RecordingIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::RecordingIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::InitRecording()
{
    if (!m_initialized)
        return -1;
    // Buffer before device, as in InitPlayout().
    m_buffer.InitRecording();
    return m_device->InitRecording();
}

bool AudioDeviceModuleImpl::RecordingInitialized() const
{
    return m_initialized && m_device->RecordingInitialized();
}

int32_t AudioDeviceModuleImpl::StartRecording()
{
    return m_initialized ? m_device->StartRecording() : -1;
}

int32_t AudioDeviceModuleImpl::StopRecording()
{
    return m_initialized ? m_device->StopRecording() : -1;
}

bool AudioDeviceModuleImpl::Recording() const
{
    return m_initialized && m_device->Recording();
}

int32_t AudioDeviceModuleImpl::SetAGC(bool enable)
{
    return m_initialized ? m_device->SetAGC(enable) : -1;
}

bool AudioDeviceModuleImpl::AGC() const
{
    return m_initialized && m_device->AGC();
}

int32_t AudioDeviceModuleImpl::SetWaveOutputVolume(uint16_t left, uint16_t right)
{
    return m_initialized ? m_device->SetWaveOutputVolume(left, right) : -1;
}

int32_t AudioDeviceModuleImpl::WaveOutputVolume(uint16_t& left, uint16_t& right) const
{
    // Two values come back from one call, which does not fit Ask(), so its steps are repeated
    // here. Both are traced only once the device has reported success.
    if (!m_initialized || m_device->WaveOutputVolume(left, right) == -1)
        return -1;
    m_trace(ZtTraceLevel::StateInfo, "outputs: volumeLeft=%u, volumeRight=%u", left, right);
    return 0;
}

int32_t AudioDeviceModuleImpl::InitSpeaker()
{
    return m_initialized ? m_device->InitSpeaker() : -1;
}

bool AudioDeviceModuleImpl::SpeakerIsInitialized() const
{
    // Before Init() the && stops early, so the answer is false and TraceFlag() writes nothing.
    return m_initialized && TraceFlag(m_device->SpeakerIsInitialized());
}

int32_t AudioDeviceModuleImpl::SpeakerVolumeIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::SpeakerVolumeIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::SetSpeakerVolume(uint32_t volume)
{
    return m_initialized ? m_device->SetSpeakerVolume(volume) : -1;
}

int32_t AudioDeviceModuleImpl::SpeakerVolume(uint32_t& volume) const
{
    return Ask(&AudioDeviceControl::SpeakerVolume, volume, "volume");
}

int32_t AudioDeviceModuleImpl::MaxSpeakerVolume(uint32_t& volume) const
{
    return Ask(&AudioDeviceControl::MaxSpeakerVolume, volume, "maxVolume");
}

int32_t AudioDeviceModuleImpl::MinSpeakerVolume(uint32_t& volume) const
{
    return Ask(&AudioDeviceControl::MinSpeakerVolume, volume, "minVolume");
}

int32_t AudioDeviceModuleImpl::SpeakerVolumeStep(uint16_t& step) const
{
    // The text makes a failure show in the trace; the volume getters above pass none and fail
    // silently.
    return Ask(&AudioDeviceControl::SpeakerVolumeStep, step, "stepSize", ZtTraceLevel::StateInfo,
               "failed to retrieve the speaker-volume step size");
}

int32_t AudioDeviceModuleImpl::SpeakerMuteIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::SpeakerMuteIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::SetSpeakerMute(bool enable)
{
    return m_initialized ? m_device->SetSpeakerMute(enable) : -1;
}

int32_t AudioDeviceModuleImpl::SpeakerMute(bool& enabled) const
{
    return Ask(&AudioDeviceControl::SpeakerMute, enabled, "enabled");
}

int32_t AudioDeviceModuleImpl::InitMicrophone()
{
    return m_initialized ? m_device->InitMicrophone() : -1;
}

bool AudioDeviceModuleImpl::MicrophoneIsInitialized() const
{
    return m_initialized && TraceFlag(m_device->MicrophoneIsInitialized());
}

int32_t AudioDeviceModuleImpl::MicrophoneVolumeIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::MicrophoneVolumeIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::SetMicrophoneVolume(uint32_t volume)
{
    return m_initialized ? m_device->SetMicrophoneVolume(volume) : -1;
}

int32_t AudioDeviceModuleImpl::MicrophoneVolume(uint32_t& volume) const
{
    // Written before Ask() looks at m_initialized, so the call shows in the trace even if it
    // answers -1. The result goes out at the same Stream level.
    m_trace(ZtTraceLevel::Stream, "%s", __func__);
    return Ask(&AudioDeviceControl::MicrophoneVolume, volume, "volume", ZtTraceLevel::Stream);
}

int32_t AudioDeviceModuleImpl::MaxMicrophoneVolume(uint32_t& volume) const
{
    m_trace(ZtTraceLevel::Stream, "%s", __func__);
    return Ask(&AudioDeviceControl::MaxMicrophoneVolume, volume, "maxVolume", ZtTraceLevel::Stream);
}

int32_t AudioDeviceModuleImpl::MinMicrophoneVolume(uint32_t& volume) const
{
    return Ask(&AudioDeviceControl::MinMicrophoneVolume, volume, "minVolume");
}

int32_t AudioDeviceModuleImpl::MicrophoneVolumeStep(uint16_t& step) const
{
    return Ask(&AudioDeviceControl::MicrophoneVolumeStep, step, "stepSize");
}

int32_t AudioDeviceModuleImpl::MicrophoneMuteIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::MicrophoneMuteIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::SetMicrophoneMute(bool enable)
{
    return m_initialized ? m_device->SetMicrophoneMute(enable) : -1;
}

int32_t AudioDeviceModuleImpl::MicrophoneMute(bool& enabled) const
{
    return Ask(&AudioDeviceControl::MicrophoneMute, enabled, "enabled");
}

int32_t AudioDeviceModuleImpl::MicrophoneBoostIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::MicrophoneBoostIsAvailable, available, __func__);
}

int32_t AudioDeviceModuleImpl::SetMicrophoneBoost(bool enable)
{
    return m_initialized ? m_device->SetMicrophoneBoost(enable) : -1;
}

int32_t AudioDeviceModuleImpl::MicrophoneBoost(bool& enabled) const
{
    return Ask(&AudioDeviceControl::MicrophoneBoost, enabled, "enabled");
}

int32_t AudioDeviceModuleImpl::StereoPlayoutIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::StereoPlayoutIsAvailable, available, __func__, ZtTraceLevel::Info);
}

int32_t AudioDeviceModuleImpl::EnableStereoPlayout(bool enable)
{
    if (!m_initialized)
        return -1;
    // The mode can change only while playout is not initialised. As StopPlayout() undoes
    // InitPlayout(), the order for a switch is stop, change the mode, initialise, start.
    if (m_device->PlayoutInitialized())
        return m_trace.Fail("unable to set stereo mode while playing side is initialized");
    // Any result other than 0 counts as failure here, while EnableStereoRecording() tests for -1.
    if (m_device->EnableStereoPlayout(enable) != 0)
        return m_trace.Fail("stereo playout is not supported");
    // The buffer follows only after the device has agreed, so a refusal leaves its channel count
    // as it was. The buffer's own result is the answer, which means that a failure at this point
    // comes after the device has switched.
    return m_buffer.SetPlayoutChannels(enable ? 2 : 1);
}

int32_t AudioDeviceModuleImpl::StereoPlayoutEnabled(bool& enabled) const
{
    return Ask(&AudioDeviceControl::StereoPlayoutEnabled, enabled, "enabled");
}

int32_t AudioDeviceModuleImpl::StereoRecordingIsAvailable(bool& available)
{
    return AskAvailability(&AudioDeviceControl::StereoRecordingIsAvailable, available, __func__, ZtTraceLevel::Info);
}

int32_t AudioDeviceModuleImpl::EnableStereoRecording(bool enable)
{
    if (!m_initialized)
        return -1;
    // As for playout, the mode is settled before InitRecording() and cannot change until the
    // recording side is uninitialised again.
    if (m_device->RecordingInitialized())
        return m_trace.Fail("recording in stereo is not supported");
    if (m_device->EnableStereoRecording(enable) == -1)
        return m_trace.Fail("failed to enable stereo recording");
    // Device first, then buffer, so that a device that fails leaves the buffer's channel count
    // alone: `true` sets 2 channels, `false` sets 1.
    return m_buffer.SetRecordingChannels(enable ? 2 : 1);
}

int32_t AudioDeviceModuleImpl::StereoRecordingEnabled(bool& enabled) const
{
    return Ask(&AudioDeviceControl::StereoRecordingEnabled, enabled, "enabled");
}

int32_t AudioDeviceModuleImpl::SetPlayoutBufferMode(PlayoutBufferType type, uint16_t sizeMs)
{
    if (!m_initialized)
        return -1;
    // Tested before the size, so while playout is initialised even a valid request is refused.
    if (m_device->PlayoutInitialized())
        return m_trace.Fail("unable to modify the playout buffer while playing side is initialized");
    // The range binds a fixed buffer only. For another type `sizeMs` goes to the device unchecked,
    // so 0 passes there but fails with Fixed.
    if (type == PlayoutBufferType::Fixed && (sizeMs < kMinPlayoutBufferMs || sizeMs > kMaxPlayoutBufferMs))
        return m_trace.Fail("size parameter is out of range");
    const int32_t result = m_device->SetPlayoutBufferMode(type, sizeMs);
    if (result == -1)
        m_trace(ZtTraceLevel::Error, "failed to set the playout buffer (error: %d)", static_cast<int>(LastError()));
    return result;
}

int32_t AudioDeviceModuleImpl::PlayoutBufferMode(PlayoutBufferType& type, uint16_t& sizeMs) const
{
    if (!m_initialized)
        return -1;
    // Type and size are fetched in one call, so they belong together; neither is to be used unless
    // the result is 0.
    if (m_device->PlayoutBufferMode(type, sizeMs) == -1)
        return m_trace.Fail("failed to retrieve the buffer type and size");
    m_trace(ZtTraceLevel::StateInfo, "output: type=%u, sizeMS=%u", static_cast<unsigned>(type), sizeMs);
    return 0;
}

int32_t AudioDeviceModuleImpl::PlayoutDelay(uint16_t& delayMs) const
{
    // The transport may ask for the delay, so the call and its result are traced at Stream and not
    // at StateInfo. This line is written even before Init().
    m_trace(ZtTraceLevel::Stream, "%s", __func__);
    return Ask(&AudioDeviceControl::PlayoutDelay, delayMs, "delayMS", ZtTraceLevel::Stream,
               "failed to retrieve the playout delay");
}

int32_t AudioDeviceModuleImpl::RecordingDelay(uint16_t& delayMs) const
{
    m_trace(ZtTraceLevel::Stream, "%s", __func__);
    return Ask(&AudioDeviceControl::RecordingDelay, delayMs, "delayMS", ZtTraceLevel::Stream,
               "failed to retrieve the recording delay");
}

int32_t AudioDeviceModuleImpl::ProcessorLoad(uint16_t& load) const
{
    return Ask(&AudioDeviceControl::ProcessorLoad, load, "load", ZtTraceLevel::StateInfo,
               "failed to retrieve the CPU load");
}

int32_t AudioDeviceModuleImpl::SetRecordingSampleRate(uint32_t samplesPerSec)
{
    return m_initialized ? m_device->SetRecordingSampleRate(samplesPerSec) : -1;
}

int32_t AudioDeviceModuleImpl::SetPlayoutSampleRate(uint32_t samplesPerSec)
{
    return m_initialized ? m_device->SetPlayoutSampleRate(samplesPerSec) : -1;
}

int32_t AudioDeviceModuleImpl::ResetAudioDevice()
{
    return m_initialized ? m_device->ResetAudioDevice() : -1;
}

int32_t AudioDeviceModuleImpl::SetLoudspeakerStatus(bool enable)
{
    return m_initialized ? m_device->SetLoudspeakerStatus(enable) : -1;
}

int32_t AudioDeviceModuleImpl::GetLoudspeakerStatus(bool& enabled) const
{
    // Not routed through Ask(), so the status is not traced. Before Init() `enabled` keeps the
    // caller's value.
    return m_initialized ? m_device->GetLoudspeakerStatus(enabled) : -1;
}

int32_t AudioDeviceModuleImpl::SetWindowsAEC(bool enable)
{
    return m_initialized ? m_device->SetWindowsAEC(enable) : -1;
}

bool AudioDeviceModuleImpl::WindowsAEC() const
{
    // False also stands for a module that is not initialised, so it does not prove that the
    // setting is off.
    return m_initialized && m_device->WindowsAEC();
}

} // namespace ztav
