#pragma once

#include "media_engine/silent_output/silent_output.h"
#include "sdk/engine/audio_format.h"

#include <cstdint>
#include <optional>

namespace ztmp {

/// The one device that all streams are mixed into: SDL's, or the silent output when SDL opens none.
class AudioDevice
{
public:
    /// Fills `length` bytes, on the device's thread.
    using Callback = int (*)(void* opaque, unsigned char* buffer, int length);

    static constexpr int kFramesPerBuffer = 2048;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the device, not yet running, and changes `format` to what was obtained. Returns the size of a buffer in
    /// bytes, or -1.
    int open(Callback callback, void* opaque, AudioFormat& format);
    bool start();
    /// Returns once the callback is no longer being called.
    void close();

private:
    bool openSdl(AudioFormat& format);
    bool tryFormat(const AudioFormat& format);

    Callback m_callback = nullptr;
    void* m_opaque = nullptr;
    uint32_t m_sdlDevice = 0;
    std::optional<silent_output::SilentOutput> m_silentOutput;
};

} // namespace ztmp
