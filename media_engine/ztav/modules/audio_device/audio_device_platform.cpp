/*
 * Gives AudioDevicePlatform its fallbacks for optional features: each one traces an error and
 * fails, so a platform overrides just what it supports.
 */
#include "media_engine/ztav/modules/audio_device/audio_device_platform.h"

#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {
namespace {

// Returns -1 so that a caller can trace and fail in one statement.
int32_t NotSupported(const char* feature)
{
    Trace::Add(ZtTraceLevel::Error, TraceModule::AudioDevice, -1, "%s not supported on this platform", feature);
    return -1;
}

} // namespace

int32_t AudioDevicePlatform::SoundDeviceControl()
{
    return NotSupported("Sound device control");
}

int32_t AudioDevicePlatform::SetRecordingSampleRate(uint32_t)
{
    return NotSupported("Set recording sample rate");
}

int32_t AudioDevicePlatform::SetPlayoutSampleRate(uint32_t)
{
    return NotSupported("Set playout sample rate");
}

int32_t AudioDevicePlatform::ResetAudioDevice()
{
    return NotSupported("Reset audio device");
}

int32_t AudioDevicePlatform::SetLoudspeakerStatus(bool)
{
    return NotSupported("Set loudspeaker status");
}

// Leaves the reference untouched, so the caller must check the result before reading it.
int32_t AudioDevicePlatform::GetLoudspeakerStatus(bool&) const
{
    return NotSupported("Get loudspeaker status");
}

int32_t AudioDevicePlatform::SetWindowsAEC(bool)
{
    return NotSupported("Windows AEC");
}

bool AudioDevicePlatform::WindowsAEC() const
{
    NotSupported("Windows AEC");
    // Returning the helper's -1 here would convert to true and claim that the feature is on.
    return false;
}

} // namespace ztav
