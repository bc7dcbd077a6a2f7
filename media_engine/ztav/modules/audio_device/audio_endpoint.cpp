/*
 * Takes one direction of sound from a device list to a running stream. Select() stores an index
 * into the driver's list, Init() looks that index up, opens the mixer and then the path, and
 * Start() sets the path going. The methods that change state hold m_lock and call each other while
 * holding it, so they rely on a lock that the same thread can take again.
 */
#include "media_engine/ztav/modules/audio_device/audio_endpoint.h"

#include "media_engine/ztav/base/string_encode.h"
#include "media_engine/ztav/modules/audio_device/audio_device_types.h"

#include <algorithm>
#include <utility>

namespace ztav {

AudioEndpoint::AudioEndpoint(const DeviceTrace& trace, std::unique_ptr<AudioPath> path, int channels)
    : m_trace(trace)
    , m_channels(channels)
    , m_path(std::move(path))
{
    // Gives the audio device buffer a channel count before any device has been opened.
    m_path->AnnounceFormat(channels);
}

void AudioEndpoint::Attach(std::shared_ptr<AudioDriver> driver)
{
    const CriticalSectionScope lock(m_lock);
    m_driver = std::move(driver);
    ClearError();
}

void AudioEndpoint::Detach()
{
    const CriticalSectionScope lock(m_lock);
    // The stream is closed while the driver it came from is still held.
    m_path->Close();
    Mixer().Close();
    m_selected = false;
    m_driver.reset();
}

int16_t AudioEndpoint::DeviceCount() const
{
    return static_cast<int16_t>(Devices().size());
}

int32_t AudioEndpoint::DeviceName(uint16_t index, char* name, char* guid) const
{
    const std::vector<AudioDeviceInfo> devices = Devices();
    if (!name || index >= devices.size())
        return -1;

    std::fill_n(name, kDeviceNameSize, '\0');
    // Devices have no id here, so a caller that passes `guid` gets an empty string.
    if (guid)
        std::fill_n(guid, kDeviceNameSize, '\0');
    const AudioDeviceInfo& device = devices[index];
    // The default device is marked in its name: "USB" is listed as "default (USB)".
    FormatBounded(name, kDeviceNameSize, device.isDefault ? "default (%s)" : "%s", device.name.c_str());
    return 0;
}

int32_t AudioEndpoint::Select(uint16_t index)
{
    const CriticalSectionScope lock(m_lock);
    if (IsInitialized())
        return -1;

    const int count = DeviceCount();
    m_trace(ZtTraceLevel::Info, "  number of availiable waveform-audio %s devices is %d",
            IsPlayout() ? "output" : "input", count);
    // With two devices, index 2 is refused and the trace gives the range [0,1].
    if (index >= count) {
        m_trace(ZtTraceLevel::Error, "  device index is out of range [0,%d]", count - 1);
        return -1;
    }
    m_index = index;
    m_selected = true;
    return 0;
}

int32_t AudioEndpoint::OpenMixer()
{
    const CriticalSectionScope lock(m_lock);
    // A running endpoint is treated like a missing device, so its mixer is not reopened under the
    // worker.
    const std::optional<AudioDeviceInfo> device = IsRunning() ? std::nullopt : FindSelected();
    if (!device)
        return -1;
    Mixer().Open(device->channels);
    return 0;
}

int32_t AudioEndpoint::IsAvailable(bool& available) const
{
    available = DeviceChannels() > 0;
    return 0;
}

int32_t AudioEndpoint::StereoIsAvailable(bool& available) const
{
    available = DeviceChannels() == 2;
    return 0;
}

int32_t AudioEndpoint::Init()
{
    const CriticalSectionScope lock(m_lock);
    if (IsRunning() || !m_selected)
        return -1;
    if (IsInitialized())
        return 0;

    // The index is looked up in the list as it is now. It stands for a position, so it can mean
    // another device, or none, if the list has changed since Select().
    const std::optional<AudioDeviceInfo> device = FindSelected();
    if (!device)
        return m_trace.Fail(IsPlayout() ? "  InitSpeaker() failed" : "  InitMicrophone() failed",
                            ZtTraceLevel::Warning);
    Mixer().Open(device->channels);

    if (device->channels < 2 || m_channels < 2) {
        // Mono is used unless both the device and the request have two channels. The result
        // replaces the request, so later calls stay mono until SetChannels(2).
        m_channels = 1;
        m_trace(ZtTraceLevel::Info, "Stereo %s unavailable on this device", IsPlayout() ? "playout" : "recording");
    }
    if (!m_path->Open(*m_driver, *device, m_channels)) {
        m_trace(ZtTraceLevel::Error, "Cannot open the audio device %s", device->name.c_str());
        return -1;
    }
    return 0;
}

int32_t AudioEndpoint::Start()
{
    const CriticalSectionScope lock(m_lock);
    // Starting a running endpoint succeeds without touching the path.
    return IsInitialized() && (IsRunning() || m_path->Start()) ? 0 : -1;
}

int32_t AudioEndpoint::Stop()
{
    const CriticalSectionScope lock(m_lock);
    m_path->Close();
    return 0;
}

int32_t AudioEndpoint::CanRun(bool& available)
{
    const CriticalSectionScope lock(m_lock);
    if (IsRunning()) {
        available = true;
        return 0;
    }
    // Tries the device for real and closes it again, which also undoes an earlier Init(). The
    // return value does not tell whether the trial worked; `available` does.
    available = Init() == 0 && Start() == 0;
    return Stop();
}

std::vector<AudioDeviceInfo> AudioEndpoint::Devices() const
{
    const CriticalSectionScope lock(m_lock);
    return m_driver ? m_driver->Devices(m_path->Direction()) : std::vector<AudioDeviceInfo>();
}

std::optional<AudioDeviceInfo> AudioEndpoint::FindSelected() const
{
    const CriticalSectionScope lock(m_lock);
    const std::vector<AudioDeviceInfo> devices = Devices();
    if (devices.empty())
        m_trace(ZtTraceLevel::Error, "InitDevice(): No devices");
    // Covers the empty list too, as no index is below zero.
    if (m_index >= devices.size())
        return std::nullopt;
    m_trace(ZtTraceLevel::Info, " %s device: %s", IsPlayout() ? "Output" : "Input", devices[m_index].name.c_str());
    return devices[m_index];
}

int AudioEndpoint::DeviceChannels() const
{
    // An open mixer already knows the channel count, which spares listing the devices. Otherwise
    // the list is asked and the mixer stays closed.
    if (const int channels = Mixer().DeviceChannels(); channels > 0)
        return channels;
    const std::optional<AudioDeviceInfo> device = FindSelected();
    return device ? device->channels : 0;
}

} // namespace ztav
