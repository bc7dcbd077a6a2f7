#pragma once

#include "media_engine/ztav/modules/audio_device/device_trace.h"

#include <cstddef>
#include <cstdint>

namespace ztav {

/// Prepares the platform when a module is initialised. The dummy layer uses it as it is.
class AudioDeviceUtility
{
public:
    virtual ~AudioDeviceUtility() = default;

    virtual int32_t Init() { return 0; }
};

class SystemAudioDeviceUtility final : public AudioDeviceUtility
{
public:
    explicit SystemAudioDeviceUtility(int32_t id);
    ~SystemAudioDeviceUtility() override;

    int32_t Init() override;

private:
    const DeviceTrace m_trace;
};

/// Waits for one key on the terminal without echoing it. A newline left over from earlier input does not count.
void WaitForKey();
bool PrefixesEqualIgnoringCase(const char* a, const char* b, size_t length);

} // namespace ztav
