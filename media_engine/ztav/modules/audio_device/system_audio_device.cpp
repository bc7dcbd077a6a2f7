/*
 * Joins a speaker and a microphone endpoint into one device and mostly translates calls into
 * theirs. AttachAudioBuffer() has to come first, because it creates the endpoints that nearly
 * everything else dereferences; Init() then gives both a driver, and Terminate() takes it away
 * once both are stopped. Failures answer -1, usually with a trace line.
 */
#include "media_engine/ztav/modules/audio_device/system_audio_device.h"

#include "media_engine/ztav/modules/audio_device/capture_path.h"
#include "media_engine/ztav/modules/audio_device/playout_path.h"
#include "media_engine/ztav/modules/audio_device/silent_fallback_driver.h"

namespace ztav {
namespace {

template <typename Value>
int32_t Answer(Value& out, Value value)
{
    out = value;
    return 0;
}

} // namespace

SystemAudioDevice::SystemAudioDevice(int32_t id)
    : m_trace(id)
{
    m_trace(ZtTraceLevel::Memory, "%s created", __func__);
}

SystemAudioDevice::~SystemAudioDevice()
{
    m_trace(ZtTraceLevel::Memory, "%s destroyed", __func__);
}

void SystemAudioDevice::AttachAudioBuffer(AudioDeviceBuffer& buffer)
{
    // The playout path comes first because the capture path keeps a reference to it. Moving the
    // pointer into the endpoint does not move the path itself, so that reference stays valid as
    // long as the speaker endpoint keeps the path.
    auto playout = std::make_unique<PlayoutPath>(m_trace, buffer);
    auto capture = std::make_unique<CapturePath>(m_trace, buffer, *playout, m_agc);
    m_speaker = std::make_unique<AudioEndpoint>(m_trace, std::move(playout), /*channels=*/2);
    m_microphone = std::make_unique<AudioEndpoint>(m_trace, std::move(capture), /*channels=*/1);
}

int32_t SystemAudioDevice::Init()
{
    // A repeated call keeps the current driver and does not attach again.
    if (m_initialized)
        return 0;
    // Both endpoints share one driver object.
    const auto driver = std::make_shared<SilentFallbackDriver>(AudioDriver::Current());
    m_speaker->Attach(driver);
    m_microphone->Attach(driver);
    m_initialized = true;
    return 0;
}

int32_t SystemAudioDevice::Terminate()
{
    // Both checks precede the first Detach(), so a refused call leaves the device initialised and
    // both endpoints attached.
    if (Recording())
        return m_trace.Fail(" Recording must be stopped");
    if (Playing())
        return m_trace.Fail(" Playback must be stopped");
    m_microphone->Detach();
    m_speaker->Detach();
    m_initialized = false;
    return 0;
}

int32_t SystemAudioDevice::AudioLayerInUse(AudioLayer& layer) const
{
    return Answer(layer, AudioLayer::PlatformDefault);
}

int32_t SystemAudioDevice::SetPlayoutDevice(WindowsDeviceType)
{
    return m_trace.Fail("WindowsDeviceType not supported");
}

int32_t SystemAudioDevice::SetRecordingDevice(WindowsDeviceType)
{
    return m_trace.Fail("WindowsDeviceType not supported");
}

int32_t SystemAudioDevice::SetAGC(bool enable)
{
    // The capture path holds a reference to this flag, so a change reaches it without attaching
    // anything again.
    m_agc = enable;
    return 0;
}

int32_t SystemAudioDevice::MicrophoneBoostIsAvailable(bool& available)
{
    return Answer(available, false);
}

int32_t SystemAudioDevice::SetMicrophoneBoost(bool)
{
    // RequireOpen() has already traced its own warning, so this path adds none. With an open
    // microphone the call still fails, for false as well as for true.
    if (!m_microphone->Mixer().RequireOpen())
        return -1;
    return m_trace.Fail("  it is not possible to enable microphone boost", ZtTraceLevel::Warning);
}

int32_t SystemAudioDevice::MicrophoneBoost(bool& enabled) const
{
    // Boost reads as off while the microphone is open; while it is closed, `enabled` stays
    // unwritten.
    return m_microphone->Mixer().RequireOpen() ? Answer(enabled, false) : -1;
}

int32_t SystemAudioDevice::EnableStereoPlayout(bool enable)
{
    // Refuses stereo only for an open mono device. A closed one reports 0 channels, so stereo can
    // be chosen before opening; mono is accepted in either case.
    if (enable && m_speaker->Mixer().DeviceChannels() == 1)
        return -1;
    m_speaker->SetChannels(enable ? 2 : 1);
    return 0;
}

int32_t SystemAudioDevice::StereoPlayoutEnabled(bool& enabled) const
{
    return Answer(enabled, m_speaker->Channels() == 2);
}

int32_t SystemAudioDevice::EnableStereoRecording(bool enable)
{
    m_microphone->SetChannels(enable ? 2 : 1);
    return 0;
}

int32_t SystemAudioDevice::StereoRecordingEnabled(bool& enabled) const
{
    return Answer(enabled, m_microphone->Channels() == 2);
}

int32_t SystemAudioDevice::SetPlayoutBufferMode(PlayoutBufferType type, uint16_t sizeMs)
{
    // A refused type leaves the stored size as it was.
    if (type != PlayoutBufferType::Fixed)
        return m_trace.Fail(" Adaptive buffer size not supported on this platform");
    m_playoutBufferMs = sizeMs;
    return 0;
}

int32_t SystemAudioDevice::PlayoutBufferMode(PlayoutBufferType& type, uint16_t& sizeMs) const
{
    // Fixed is the only type the setter accepts, so it needs no field.
    type = PlayoutBufferType::Fixed;
    sizeMs = m_playoutBufferMs;
    return 0;
}

int32_t SystemAudioDevice::PlayoutDelay(uint16_t& delayMs) const
{
    return Answer(delayMs, m_speaker->DelayMs());
}

int32_t SystemAudioDevice::RecordingDelay(uint16_t& delayMs) const
{
    return Answer(delayMs, m_microphone->DelayMs());
}

int32_t SystemAudioDevice::NotSupported() const
{
    return m_trace.Fail("  API call not supported on this platform", ZtTraceLevel::Warning);
}

} // namespace ztav
