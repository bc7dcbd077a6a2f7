/*
 * Chooses and queries the audio devices, their layer and their sample rates through the shared
 * audio device module. Most calls first check that the engine is initialized, because they
 * dereference the module's pointer. The layer is the exception: it can be set only before
 * initialization, and read at either time. Switching a device that is in use follows a fixed order
 * of stop, select, set up and restart. Errors that end a switch return -1, while lesser ones are
 * recorded as warnings and the switch goes on.
 */
#include "media_engine/ztav/voice_engine/voe_hardware_impl.h"

#include "media_engine/ztav/modules/audio_device/audio_device_module.h"

#include <cstring>
#include <string>

namespace ztav {

namespace {

// The same size as the name[128] and guid[128] parameters. GetDeviceName() writes up to the last
// byte, so the callers' buffers must really hold 128 bytes.
constexpr int kNameSize = 128;
// Layers run from 0 to 4, and 0 is also what an unknown choice is turned into.
constexpr int kHighestLayer = 4;

// Lets a caller tell 0, no devices found, from -1, the device module not initialized. The count is
// an argument, so the module has been asked for it in either case.
int DevicesOrNone(int count, bool initialized)
{
    return initialized ? count : -1;
}

} // namespace

VoiceEngineHardwareImpl::VoiceEngineHardwareImpl(SharedData& shared)
    : VoiceEngineInterfaceImpl(shared)
{
    Log(ZtTraceLevel::Memory, "VoiceEngineHardwareImpl() - ctor");
}

VoiceEngineHardwareImpl::~VoiceEngineHardwareImpl()
{
    Log(ZtTraceLevel::Memory, "~VoiceEngineHardwareImpl() - dtor");
}

// Shared path of the simple calls: log, check, then run `call` on the device module and return its
// result unchanged. The check must come first, since the module's pointer is dereferenced. `call`
// runs before this returns, so the lambdas below may capture their parameters by reference.
template <typename Call>
int VoiceEngineHardwareImpl::Forward(const char* name, Call call)
{
    Log(ZtTraceLevel::ApiCall, "%s", name);
    if (!CheckInitialized())
        return -1;
    return call(*m_shared.audioDevice());
}

int VoiceEngineHardwareImpl::GetNumOfRecordingDevices(int& devices)
{
    Log(ZtTraceLevel::ApiCall, "GetNumOfRecordingDevices(devices=?)");
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    // A module that is not initialized gives devices = -1, yet the call itself still returns 0.
    devices = DevicesOrNone(device.RecordingDeviceCount(), device.Initialized());
    Log(ZtTraceLevel::Info, "  Output: devices=%d", devices);
    return 0;
}

int VoiceEngineHardwareImpl::GetNumOfPlayoutDevices(int& devices)
{
    Log(ZtTraceLevel::ApiCall, "GetNumOfPlayoutDevices(devices=?)");
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    devices = DevicesOrNone(device.PlayoutDeviceCount(), device.Initialized());
    Log(ZtTraceLevel::Info, "  Output: devices=%d", devices);
    return 0;
}

// Serves both directions, with `recording` choosing the module call and the texts. `name` is
// required; `guid` may be null and is then skipped.
int VoiceEngineHardwareImpl::GetDeviceName(bool recording, int index, char* name, char* guid)
{
    const std::string operation = recording ? "GetRecordingDeviceName()" : "GetPlayoutDeviceName()";
    Log(ZtTraceLevel::ApiCall, "%s(index=%d)", recording ? "GetRecordingDeviceName" : "GetPlayoutDeviceName", index);
    if (!CheckInitialized())
        return -1;
    if (!name)
        return Fail(kVoeInvalidArgument, (operation + " invalid argument").c_str());
    // The module fills these local buffers, so the caller's buffers stay untouched when it fails.
    char deviceName[kNameSize] = {};
    char deviceGuid[kNameSize] = {};
    AudioDeviceModule& device = *m_shared.audioDevice();
    // The module takes an unsigned 16-bit index, so -1 reaches it as 65535. The -1 and -2 that the
    // Set calls treat specially have no such meaning here.
    const auto deviceIndex = static_cast<std::uint16_t>(index);
    const int result = recording ? device.RecordingDeviceName(deviceIndex, deviceName, deviceGuid)
                                 : device.PlayoutDeviceName(deviceIndex, deviceName, deviceGuid);
    if (result != 0)
        return Fail(kVoeCannotGetDeviceName, (operation + " failed to get device name").c_str());
    // strncpy() adds no terminator when the source fills the whole length, so at most 127 bytes
    // are copied and the last one is set by hand.
    std::strncpy(name, deviceName, kNameSize - 1);
    name[kNameSize - 1] = '\0';
    Log(ZtTraceLevel::Info, "  Output: strNameUTF8=%s", name);
    if (guid) {
        std::strncpy(guid, deviceGuid, kNameSize - 1);
        guid[kNameSize - 1] = '\0';
        Log(ZtTraceLevel::Info, "  Output: strGuidUTF8=%s", guid);
    }
    return 0;
}

int VoiceEngineHardwareImpl::GetRecordingDeviceName(int index, char name[128], char guid[128])
{
    return GetDeviceName(true, index, name, guid);
}

int VoiceEngineHardwareImpl::GetPlayoutDeviceName(int index, char name[128], char guid[128])
{
    return GetDeviceName(false, index, name, guid);
}

int VoiceEngineHardwareImpl::SetRecordingDevice(int index, int recordingReceiver)
{
    Log(ZtTraceLevel::ApiCall, "SetRecordingDevice(index=%d, recordingReceiver=%d)", index, recordingReceiver);
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    VoiceEngineStatus& status = m_shared.status();
    // Remembered before the stop, because afterwards the device can no longer tell whether
    // recording has to be restored at the end.
    const bool wasRecording = device.Recording();
    if (wasRecording) {
        Log(ZtTraceLevel::Info, "SetRecordingDevice() device is modified while recording is active...");
        // Without a successful stop nothing is changed, and the old device stays selected.
        if (device.StopRecording() == -1)
            return Fail(kVoeAudioDeviceModuleError, "SetRecordingDevice() unable to stop recording");
    }
    // Receiver 1 is the left channel; the capture interface passes 2 for both.
    const RecordingChannel channel = recordingReceiver == 1 ? RecordingChannel::Left : RecordingChannel::Both;
    // A refused channel is only a warning; the device is still switched.
    if (device.SelectRecordingChannel(channel) != 0)
        status.SetLastError(kVoeAudioDeviceModuleError, ZtTraceLevel::Warning,
                            "SetRecordingReceiver() unable to set the recording receiver");
    // -1 and -2 are not positions in the list but Windows device types, and the cast picks the
    // matching overload. An index of 2 goes to the other overload as the third device.
    const int selected = index == -1 || index == -2 ? device.SetRecordingDevice(static_cast<WindowsDeviceType>(index))
                                                    : device.SetRecordingDevice(static_cast<std::uint16_t>(index));
    if (selected != 0)
        return Fail(kVoeAudioDeviceModuleError, "SetRecordingDevice() unable to set the recording device");
    // The microphone is opened after the selection so that this acts on the new device. A failure
    // is only a warning.
    if (device.InitMicrophone() == -1)
        status.SetLastError(kVoeCannotAccessMicrophone, ZtTraceLevel::Warning,
                            "SetRecordingDevice() cannot access microphone");
    bool stereo = false;
    if (device.StereoRecordingIsAvailable(stereo) != 0) {
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "StereoRecordingIsAvailable() failed to query stereo recording");
        // The failed query may have written to `stereo`, so it is set back and the device is put
        // into mono.
        stereo = false;
    }
    if (device.EnableStereoRecording(stereo) != 0)
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "SetRecordingDevice() failed to set mono recording mode");
    // Restarting comes last, when device, channel and stereo mode are settled. A failure here
    // returns -1 with the new device already selected.
    if (wasRecording) {
        Log(ZtTraceLevel::Info, "SetRecordingDevice() recording is now being restored...");
        if (device.InitRecording() != 0) {
            Log(ZtTraceLevel::Error, "SetRecordingDevice() failed to initialize recording");
            return -1;
        }
        if (device.StartRecording() != 0) {
            Log(ZtTraceLevel::Error, "SetRecordingDevice() failed to start recording");
            return -1;
        }
    }
    return 0;
}

int VoiceEngineHardwareImpl::SetPlayoutDevice(int index)
{
    Log(ZtTraceLevel::ApiCall, "SetPlayoutDevice(index=%d)", index);
    if (!CheckInitialized())
        return -1;
    AudioDeviceModule& device = *m_shared.audioDevice();
    VoiceEngineStatus& status = m_shared.status();
    // Same plan as in SetRecordingDevice(): note the state, stop, select, set up, restart.
    const bool wasPlaying = device.Playing();
    if (wasPlaying) {
        Log(ZtTraceLevel::Info, "SetPlayoutDevice() device is modified while playout is active...");
        if (device.StopPlayout() == -1)
            return Fail(kVoeAudioDeviceModuleError, "SetPlayoutDevice() unable to stop playout");
    }
    // Again -1 and -2 choose the overload for Windows device types, and other values are list
    // positions.
    const int selected = index == -1 || index == -2 ? device.SetPlayoutDevice(static_cast<WindowsDeviceType>(index))
                                                    : device.SetPlayoutDevice(static_cast<std::uint16_t>(index));
    if (selected != 0)
        return Fail(kVoeDeviceOrStereoFailed, "SetPlayoutDevice() unable to set the playout device");
    if (device.InitSpeaker() == -1)
        status.SetLastError(kVoeCannotAccessSpeaker, ZtTraceLevel::Warning, "SetPlayoutDevice() cannot access speaker");
    // Starts as false, so playout is mono unless the module reports stereo.
    bool stereo = false;
    device.StereoPlayoutIsAvailable(stereo);
    if (device.EnableStereoPlayout(stereo) != 0)
        status.SetLastError(kVoeDeviceOrStereoFailed, ZtTraceLevel::Warning,
                            "SetPlayoutDevice() failed to set stereo playout mode");
    if (wasPlaying) {
        Log(ZtTraceLevel::Info, "SetPlayoutDevice() playout is now being restored...");
        // As with recording, playout must be initialized again before it can start.
        if (device.InitPlayout() != 0) {
            Log(ZtTraceLevel::Error, "SetPlayoutDevice() failed to initialize playout");
            return -1;
        }
        if (device.StartPlayout() != 0) {
            Log(ZtTraceLevel::Error, "SetPlayoutDevice() failed to start playout");
            return -1;
        }
    }
    return 0;
}

int VoiceEngineHardwareImpl::SetAudioDeviceLayer(int layer)
{
    Log(ZtTraceLevel::ApiCall, "SetAudioDeviceLayer(audioLayer=%d)", layer);
    // Once the engine is initialized, the call is refused and the stored layer stays as it was.
    if (m_shared.status().Initialized()) {
        m_shared.status().SetLastError(kVoeAlreadyInitialized, ZtTraceLevel::Error);
        return -1;
    }
    // A layer outside 1 to 4 is stored as 0 without an error: 3 stays 3, while 5 and -1 become 0.
    m_shared.setAudioDeviceLayer(layer >= 1 && layer <= kHighestLayer ? layer : 0);
    return 0;
}

int VoiceEngineHardwareImpl::GetAudioDeviceLayer(int& layer)
{
    Log(ZtTraceLevel::ApiCall, "GetAudioDeviceLayer(devices=?)");
    // Begins with the stored choice, which is the answer while there is no device module. Once
    // there is one, the layer it really uses replaces the choice.
    int active = m_shared.audioDeviceLayer();
    if (AudioDeviceModule* device = m_shared.audioDevice()) {
        AudioLayer inUse = AudioLayer::PlatformDefault;
        if (device->AudioLayerInUse(inUse) != 0)
            return Fail(kVoeAudioDeviceError, "  Audio Device error");
        active = static_cast<int>(inUse);
    }
    // `layer` is written only for 0 to 4; otherwise the error is recorded and the caller's value
    // stays in place.
    if (active >= 0 && active <= kHighestLayer)
        layer = active;
    else
        m_shared.status().SetLastError(kVoeAudioDeviceError, ZtTraceLevel::Error, "  unknown audio layer");
    Log(ZtTraceLevel::StateInfo, "  Output: audioLayer=%d", layer);
    return 0;
}

int VoiceEngineHardwareImpl::SetRecordingSampleRate(std::uint32_t samplesPerSec)
{
    return Forward("SetRecordingSampleRate",
                   [&](AudioDeviceModule& device) { return device.SetRecordingSampleRate(samplesPerSec); });
}

int VoiceEngineHardwareImpl::RecordingSampleRate(std::uint32_t& samplesPerSec)
{
    // The result comes back through the captured reference, so samplesPerSec is not written when
    // the initialization check fails.
    return Forward("RecordingSampleRate",
                   [&](AudioDeviceModule& device) { return device.RecordingSampleRate(samplesPerSec); });
}

int VoiceEngineHardwareImpl::SetPlayoutSampleRate(std::uint32_t samplesPerSec)
{
    return Forward("SetPlayoutSampleRate",
                   [&](AudioDeviceModule& device) { return device.SetPlayoutSampleRate(samplesPerSec); });
}

int VoiceEngineHardwareImpl::PlayoutSampleRate(std::uint32_t& samplesPerSec)
{
    return Forward("PlayoutSampleRate",
                   [&](AudioDeviceModule& device) { return device.PlayoutSampleRate(samplesPerSec); });
}

int VoiceEngineHardwareImpl::ResetAudioDevice()
{
    return Forward("ResetAudioDevice", [](AudioDeviceModule& device) { return device.ResetAudioDevice(); });
}

int VoiceEngineHardwareImpl::SetLoudspeakerStatus(bool enable)
{
    return Forward("SetLoudspeakerStatus",
                   [&](AudioDeviceModule& device) { return device.SetLoudspeakerStatus(enable); });
}

int VoiceEngineHardwareImpl::GetLoudspeakerStatus(bool& enabled)
{
    // `enabled` is filled by the module through the capture, so it too keeps its old value if the
    // engine is not initialized.
    return Forward("GetLoudspeakerStatus",
                   [&](AudioDeviceModule& device) { return device.GetLoudspeakerStatus(enabled); });
}

int VoiceEngineHardwareImpl::RefleshActiveDevice()
{
    return Forward("RefleshActiveDevice", [](AudioDeviceModule& device) { return device.RefleshActiveDevice(); });
}

} // namespace ztav
