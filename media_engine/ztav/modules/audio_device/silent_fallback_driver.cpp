/*
 * Passes listing and opening on to the wrapped driver and steps in with a silent stream for
 * playout only. That stream still pulls blocks from its client, so playback moves on without a
 * sound card. Recording gets no substitute: its list may stay empty and its Open() may answer
 * null.
 */
#include "media_engine/ztav/modules/audio_device/silent_fallback_driver.h"

#include "media_engine/silent_output/silent_output.h"
#include "media_engine/ztav/modules/audio_device/audio_device_types.h"

#include <utility>

namespace ztav {
namespace {

constexpr char kSilentOutputName[] = "Silent output";

class SilentStream final : public AudioStream
{
public:
    // The callback holds the client by reference, so the client must outlive the stream.
    SilentStream(int channels, AudioStreamClient& client)
        : m_output({kDeviceSampleRate, channels, kDeviceBlockFrames}, [&client](int16_t* samples, int frames) {
            // Waiting for a late block, and catching up afterwards, keeps the sound whole on a busy machine.
            if (client.AwaitExchange(frames))
                client.Exchange(samples, frames);
        })
    {}

    bool Start() override { return m_output.Start(); }
    void Stop() override { m_output.Stop(); }
    bool IsAlive() const override { return true; }
    /// The block that is being played.
    int LatencyFrames() const override { return kDeviceBlockFrames; }

private:
    silent_output::SilentOutput m_output;
};

} // namespace

SilentFallbackDriver::SilentFallbackDriver(std::shared_ptr<AudioDriver> driver)
    : m_driver(std::move(driver))
{}

std::vector<AudioDeviceInfo> SilentFallbackDriver::Devices(AudioDirection direction)
{
    std::vector<AudioDeviceInfo> devices = m_driver->Devices(direction);
    // Added only to an empty list, so it never competes with a real output.
    if (devices.empty() && direction == AudioDirection::Playout)
        devices.push_back({kSilentOutputName, kMaxDeviceChannels, /*isDefault=*/true});
    return devices;
}

std::unique_ptr<AudioStream> SilentFallbackDriver::Open(AudioDirection direction, const AudioDeviceInfo& device,
                                                        int channels, AudioStreamClient& client)
{
    std::unique_ptr<AudioStream> stream;
    // The entry made by Devices() is recognised by its name, which the wrapped driver is never
    // asked to open.
    if (device.name != kSilentOutputName)
        stream = m_driver->Open(direction, device, channels, client);
    // A device that is not the default and fails to open yields null, so the caller learns of it
    // instead of hearing nothing.
    if (!stream && direction == AudioDirection::Playout && device.isDefault)
        stream = std::make_unique<SilentStream>(channels, client);
    return stream;
}

} // namespace ztav
