#pragma once

#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "media_engine/ztav/modules/audio_device/audio_path.h"
#include "media_engine/ztav/modules/audio_device/device_trace.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ztav {

/// The speaker or the microphone of a SystemAudioDevice: which device is selected, and how far it has come from being
/// opened to running. The inline queries take no lock, so the transport may use them while a stop waits for it.
class AudioEndpoint
{
public:
    AudioEndpoint(const DeviceTrace& trace, std::unique_ptr<AudioPath> path, int channels);

    void Attach(std::shared_ptr<AudioDriver> driver);
    /// Closes everything and forgets the selection.
    void Detach();

    int16_t DeviceCount() const;
    int32_t DeviceName(uint16_t index, char* name, char* guid) const;
    int32_t Select(uint16_t index);

    int32_t OpenMixer();
    SoftwareMixer& Mixer() const { return m_path->Mixer(); }
    /// These leave the mixer as open or closed as it was.
    int32_t IsAvailable(bool& available) const;
    int32_t StereoIsAvailable(bool& available) const;

    /// What Init() asks for; it settles for 1 on a mono device.
    void SetChannels(int channels) { m_channels = channels; }
    int Channels() const { return m_channels; }

    int32_t Init();
    int32_t Start();
    int32_t Stop();
    int32_t CanRun(bool& available);
    bool IsInitialized() const { return m_path->IsOpen(); }
    bool IsRunning() const { return m_path->IsRunning(); }

    uint16_t DelayMs() const { return m_path->DelayMs(); }
    bool HasError() const { return m_path->HasError(); }
    void ClearError() { m_path->ClearError(); }

private:
    bool IsPlayout() const { return m_path->Direction() == AudioDirection::Playout; }
    std::vector<AudioDeviceInfo> Devices() const;
    std::optional<AudioDeviceInfo> FindSelected() const;
    /// 0 without a device.
    int DeviceChannels() const;

    const DeviceTrace& m_trace;
    mutable CriticalSection m_lock;
    std::shared_ptr<AudioDriver> m_driver;
    uint16_t m_index = 0;
    bool m_selected = false;
    std::atomic<int> m_channels;
    /// After the driver, whose stream it holds.
    const std::unique_ptr<AudioPath> m_path;
};

} // namespace ztav
