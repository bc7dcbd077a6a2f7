#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ztav {

enum class AudioDirection { Playout, Recording };

struct AudioDeviceInfo
{
    std::string name;
    int channels = 2;
    /// Stands for whichever device is the system's default when it is opened.
    bool isDefault = false;
};

/// The engine's end of a stream. Its sound is interleaved, signed 16-bit and at kDeviceSampleRate.
class AudioStreamClient
{
public:
    virtual ~AudioStreamClient() = default;

    /// Fills the frames (playout) or takes them (recording), on the stream's thread. Never blocks or allocates.
    virtual void Exchange(int16_t* samples, int frames) = 0;
    /// Waits until that many frames, at most a block, can be exchanged without a gap or a loss. For streams that have
    /// no hardware to keep up with. False when the client is stopping.
    virtual bool AwaitExchange(int frames) = 0;
};

/// One opened direction of a device.
class AudioStream
{
public:
    virtual ~AudioStream() = default;

    virtual bool Start() = 0;
    /// Returns once the client is no longer being called.
    virtual void Stop() = 0;
    /// False once the device has been removed. Asked by another thread.
    virtual bool IsAlive() const = 0;
    /// The sound that lies between the client and the ear or the microphone.
    virtual int LatencyFrames() const = 0;
};

/// The sound system beneath the audio device: SDL2, unless a test puts its own devices in its place.
class AudioDriver
{
public:
    static std::shared_ptr<AudioDriver> Current();
    /// Takes effect for the modules that are initialised afterwards. Null brings SDL2 back.
    static void Replace(std::shared_ptr<AudioDriver> driver);

    virtual ~AudioDriver() = default;

    /// Empty, or the default device followed by all devices.
    virtual std::vector<AudioDeviceInfo> Devices(AudioDirection direction) = 0;
    /// A stream that is not running yet, converted to `channels`; null when the device does not open.
    virtual std::unique_ptr<AudioStream> Open(AudioDirection direction, const AudioDeviceInfo& device, int channels,
                                              AudioStreamClient& client) = 0;
};

} // namespace ztav
