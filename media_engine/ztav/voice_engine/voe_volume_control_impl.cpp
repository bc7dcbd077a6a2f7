/*
 * Carries the application's volume, mute, scaling and level requests to one of three places: the
 * audio device, the output mixer or the transmit mixer. Device volumes are converted between the
 * interface's scale and the device's own, whose maximum is asked for on each call. Mutes exist
 * twice, in the device and in the mixers, and the two kinds are set and read separately. The
 * methods keep no state of their own; they reach everything through the shared data and refuse to
 * work before Init().
 */
#include "media_engine/ztav/voice_engine/voe_volume_control_impl.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module.h"
#include "media_engine/ztav/voice_engine/output_mixer.h"
#include "media_engine/ztav/voice_engine/transmit_mixer.h"

namespace ztav {

namespace {

// Both the top of the interface's scale and the largest volume the setters accept.
constexpr std::uint32_t kMaxVolume = 255;
// Upper limit for the input and output scaling alike; the limit itself is accepted.
constexpr float kMaxVolumeScaling = 10.0f;

/// A device volume on the interface's scale of 0-255.
std::uint32_t ToInterfaceScale(std::uint32_t volume, std::uint32_t maximum)
{
    // Adding half the maximum rounds to the nearest step: 50 on a device scale of 100 gives (12750
    // + 50) / 100 = 128. A maximum of 0 would divide by zero, so it reads as full volume. The
    // product is 32 bits wide; a device scale of 65535 needs only 16711425.
    return maximum == 0 ? kMaxVolume : (volume * kMaxVolume + maximum / 2) / maximum;
}

// The way back, also rounded to nearest: 128 on a device scale of 100 gives (12800 + 127) / 255 =
// 50, the step that reads as 128. The divisor is constant, so a maximum of 0 needs no special case
// and gives 0, and 255 lands exactly on the maximum.
std::uint32_t ToDeviceScale(std::uint32_t volume, std::uint32_t maximum)
{
    return (volume * maximum + kMaxVolume / 2) / kMaxVolume;
}

} // namespace

VoiceEngineVolumeControlImpl::VoiceEngineVolumeControlImpl(SharedData& shared)
    : VoiceEngineInterfaceImpl(shared)
{
    // Logging already asks the shared data for the trace id, so that object must be constructed
    // before this one.
    Log(ZtTraceLevel::Memory, "VoiceEngineVolumeControlImpl::VoiceEngineVolumeControlImpl() - ctor");
}

VoiceEngineVolumeControlImpl::~VoiceEngineVolumeControlImpl()
{
    // Uses the shared data once more, which therefore has to be destroyed after this object.
    Log(ZtTraceLevel::Memory, "VoiceEngineVolumeControlImpl::~VoiceEngineVolumeControlImpl() - dtor");
}

int VoiceEngineVolumeControlImpl::SetSpeakerVolume(std::uint32_t volume)
{
    Log(ZtTraceLevel::ApiCall, "SetSpeakerVolume(volume=%u)", volume);
    // Comes before the range check, so an early call reports the missing Init() even when its
    // argument is out of range too.
    if (!CheckInitialized())
        return -1;
    if (volume > kMaxVolume)
        return Fail(kVoeInvalidArgument, "SetSpeakerVolume() invalid argument");
    AudioDeviceModule& device = *m_shared.audioDevice();
    std::uint32_t maximum = 0;
    if (device.MaxSpeakerVolume(maximum) != 0)
        return Fail(kVoeMicVolumeError, "SetSpeakerVolume() failed to get max volume");
    // The conversion needs the maximum just read, so the two device calls cannot change places.
    // With a maximum of 100, a volume of 255 sets 100 and a volume of 1 rounds down to 0.
    if (device.SetSpeakerVolume(ToDeviceScale(volume, maximum)) != 0)
        return Fail(kVoeMicVolumeError, "SetSpeakerVolume() failed to set speaker volume");
    return 0;
}

// Reads the level and the maximum into locals and writes the caller's variable only after both
// succeed; on failure it keeps its old value.
int VoiceEngineVolumeControlImpl::GetSpeakerVolume(std::uint32_t& volume)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeakerVolume()");
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    if (device.SpeakerVolume(current) != 0)
        return Fail(kVoeCannotGetVolume, "GetSpeakerVolume() unable to get speaker volume");
    if (device.MaxSpeakerVolume(maximum) != 0)
        return Fail(kVoeCannotGetVolume, "GetSpeakerVolume() unable to get max speaker volume");
    volume = ToInterfaceScale(current, maximum);
    Log(ZtTraceLevel::StateInfo, "GetSpeakerVolume() => volume=%u", volume);
    return 0;
}

int VoiceEngineVolumeControlImpl::SetMicVolume(std::uint32_t volume)
{
    Log(ZtTraceLevel::ApiCall, "SetMicVolume(volume=%u)", volume);
    if (!CheckInitialized())
        return -1;
    if (volume > kMaxVolume)
        return Fail(kVoeInvalidArgument, "SetMicVolume() invalid argument");
    AudioDeviceModule& device = *m_shared.audioDevice();
    std::uint32_t maximum = 0;
    if (device.MaxMicrophoneVolume(maximum) != 0)
        return Fail(kVoeMicVolumeError, "SetMicVolume() failed to get max volume");
    // Full volume is a request for at least the maximum. A microphone may report a level above its
    // maximum, say 120 of 100, and writing the converted value would turn it down to 100. Only
    // this volume needs the extra read, and a failed read fails the call.
    if (volume == kMaxVolume) {
        std::uint32_t current = 0;
        if (device.MicrophoneVolume(current) != 0)
            return Fail(kVoeCannotGetVolume, "SetMicVolume() unable to get microphone volume");
        // Already at the top or beyond: succeeds without touching the device.
        if (current >= maximum)
            return 0;
    }
    if (device.SetMicrophoneVolume(ToDeviceScale(volume, maximum)) != 0)
        return Fail(kVoeMicVolumeError, "SetMicVolume() failed to set mic volume");
    return 0;
}

int VoiceEngineVolumeControlImpl::GetMicVolume(std::uint32_t& volume)
{
    Log(ZtTraceLevel::ApiCall, "GetMicVolume()");
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    if (device.MicrophoneVolume(current) != 0)
        return Fail(kVoeCannotGetVolume, "GetMicVolume() unable to get microphone volume");
    if (device.MaxMicrophoneVolume(maximum) != 0)
        return Fail(kVoeCannotGetVolume, "GetMicVolume() unable to get max microphone volume");
    // Caps what the conversion would carry past the scale: 120 of 100 would come out as 306. This
    // is the counterpart of the full volume case in SetMicVolume().
    volume = current >= maximum ? kMaxVolume : ToInterfaceScale(current, maximum);
    Log(ZtTraceLevel::StateInfo, "GetMicVolume() => volume=%u", volume);
    return 0;
}

int VoiceEngineVolumeControlImpl::SetOutputMute(bool enable)
{
    Log(ZtTraceLevel::ApiCall, "SetOutputMute(enable=%d)", enable);
    if (!m_shared.status().Initialized()) {
        Log(ZtTraceLevel::Error, "SetOutputMute(enable=%d) fail (not Init)", enable);
        return -1;
    }
    // Mutes in the output mixer and leaves the device's own mute alone. The mixer's result goes
    // back to the caller unchanged.
    return m_shared.outputMixer().SetMute(enable);
}

int VoiceEngineVolumeControlImpl::GetOutputMute(bool& enabled)
{
    Log(ZtTraceLevel::ApiCall, "GetOutputMute()");
    if (!CheckInitialized())
        return -1;
    enabled = m_shared.outputMixer().Mute();
    Log(ZtTraceLevel::StateInfo, "GetOutputMute() => enabled = %d", enabled);
    return 0;
}

int VoiceEngineVolumeControlImpl::SetInputMute(bool enable)
{
    Log(ZtTraceLevel::ApiCall, "SetInputMute(enable=%d)", enable);
    if (!m_shared.status().Initialized()) {
        Log(ZtTraceLevel::Error, "SetInputMute(enable=%d) fail (not Init)", enable);
        return -1;
    }
    // Goes to the transmit mixer, so GetInputMute() sees it but GetMicrophoneMute(), which asks
    // the device, is not told by this call.
    return m_shared.transmitMixer().SetMute(enable);
}

int VoiceEngineVolumeControlImpl::GetInputMute(bool& enabled)
{
    Log(ZtTraceLevel::ApiCall, "GetInputMute()");
    if (!CheckInitialized())
        return -1;
    enabled = m_shared.transmitMixer().Mute();
    Log(ZtTraceLevel::StateInfo, "GetInputMute() => enabled = %d", enabled);
    return 0;
}

int VoiceEngineVolumeControlImpl::GetSpeechInputLevel(std::uint32_t& level)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeechInputLevel()");
    if (!CheckInitialized())
        return -1;
    // The mixer returns the level directly, so once initialised this cannot fail; the cast only
    // fits it to the interface's unsigned type.
    level = static_cast<std::uint32_t>(m_shared.transmitMixer().AudioLevel());
    Log(ZtTraceLevel::Info, "GetSpeechInputLevel() => %u", level);
    return 0;
}

int VoiceEngineVolumeControlImpl::GetSpeechOutputLevel(std::uint32_t& level)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeechOutputLevel(level=?)");
    if (!CheckInitialized())
        return -1;
    // Unlike the input side, the output mixer fills in the level itself and can report failure, so
    // its result is the answer.
    return m_shared.outputMixer().GetSpeechOutputLevel(level);
}

int VoiceEngineVolumeControlImpl::GetSpeechInputLevelFullRange(std::uint32_t& level)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeechInputLevelFullRange(level=?)");
    if (!CheckInitialized())
        return -1;
    // Same path as GetSpeechInputLevel(), with the mixer's finer measure in place of the coarse
    // one.
    level = static_cast<std::uint32_t>(m_shared.transmitMixer().AudioLevelFullRange());
    Log(ZtTraceLevel::StateInfo, "GetSpeechInputLevelFullRange() => %u", level);
    return 0;
}

int VoiceEngineVolumeControlImpl::GetSpeechOutputLevelFullRange(std::uint32_t& level)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeechOutputLevelFullRange(level=?)");
    if (!CheckInitialized())
        return -1;
    return m_shared.outputMixer().GetSpeechOutputLevelFullRange(level);
}

int VoiceEngineVolumeControlImpl::SetInputVolumeScaling(float scaling)
{
    // A float passed through variable arguments becomes a double anyway; the cast makes that
    // explicit for the format check.
    Log(ZtTraceLevel::ApiCall, "SetInputVolumeScaling(scaling=%3.2f)", static_cast<double>(scaling));
    if (!CheckInitialized())
        return -1;
    // Both ends are allowed: 0 and 10 pass, 10.5 and -0.1 are refused before the mixer sees them.
    if (scaling < 0.0f || scaling > kMaxVolumeScaling)
        return Fail(kVoeInvalidArgument, "SetInputVolumeScaling() invalid parameter");
    return m_shared.transmitMixer().SetVolumeScaling(scaling);
}

int VoiceEngineVolumeControlImpl::GetInputVolumeScaling(float& scaling)
{
    Log(ZtTraceLevel::ApiCall, "GetInputVolumeScaling(scaling=?)");
    if (!CheckInitialized())
        return -1;
    return m_shared.transmitMixer().VolumeScaling(scaling);
}

int VoiceEngineVolumeControlImpl::SetOutputVolumeScaling(float scaling)
{
    Log(ZtTraceLevel::ApiCall, "SetOutputVolumeScaling(scaling=%3.2f)", static_cast<double>(scaling));
    if (!CheckInitialized())
        return -1;
    // The same range as for the input, but applied to the output mixer; the two factors are
    // independent.
    if (scaling < 0.0f || scaling > kMaxVolumeScaling)
        return Fail(kVoeInvalidArgument, "SetOutputVolumeScaling() invalid parameter");
    return m_shared.outputMixer().SetVolumeScaling(scaling);
}

int VoiceEngineVolumeControlImpl::GetOutputVolumeScaling(float& scaling)
{
    Log(ZtTraceLevel::ApiCall, "GetOutputVolumeScaling(scaling=?)");
    if (!CheckInitialized())
        return -1;
    return m_shared.outputMixer().VolumeScaling(scaling);
}

int VoiceEngineVolumeControlImpl::SetSpeakerMute(bool enable)
{
    Log(ZtTraceLevel::ApiCall, "SetSpeakerMute(enable=%d)", enable);
    if (!CheckInitialized())
        return -1;
    // Asks the device itself and leaves the output mixer's mute as it was, so undoing one mute
    // does not undo the other.
    if (m_shared.audioDevice()->SetSpeakerMute(enable) != 0)
        return Fail(kVoeMicVolumeError, "SetSpeakerMute() failed");
    return 0;
}

int VoiceEngineVolumeControlImpl::GetSpeakerMute(bool& enabled)
{
    Log(ZtTraceLevel::ApiCall, "GetSpeakerMute(enable=%d)", enabled);
    if (!CheckInitialized())
        return -1;
    // The device writes the flag through the reference; its nonzero answer becomes an error code
    // and -1.
    if (m_shared.audioDevice()->SpeakerMute(enabled) != 0)
        return Fail(kVoeMicVolumeError, "GetSpeakerMute() failed");
    return 0;
}

int VoiceEngineVolumeControlImpl::SetMicrophoneMute(bool enable)
{
    Log(ZtTraceLevel::ApiCall, "SetMicrophoneMute(enable=%d)", enable);
    if (!CheckInitialized())
        return -1;
    // The device counterpart of SetInputMute(); the transmit mixer is not involved.
    if (m_shared.audioDevice()->SetMicrophoneMute(enable) != 0)
        return Fail(kVoeMicVolumeError, "SetMicrophoneMute() failed");
    return 0;
}

int VoiceEngineVolumeControlImpl::GetMicrophoneMute(bool& enabled)
{
    Log(ZtTraceLevel::ApiCall, "GetMicrophoneMute(enable=%d)", enabled);
    if (!CheckInitialized())
        return -1;
    if (m_shared.audioDevice()->MicrophoneMute(enabled) != 0)
        return Fail(kVoeMicVolumeError, "GetMicrophoneMute() failed");
    return 0;
}

} // namespace ztav
