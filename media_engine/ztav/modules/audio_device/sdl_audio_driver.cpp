#include "media_engine/ztav/modules/audio_device/sdl_audio_driver.h"

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <mutex>
#include <optional>

#include <SDL.h>

namespace ztav {
namespace {

// 11 ms: the playout ring, with its 30 ms, always has a whole buffer ready.
constexpr int kBufferFrames = 512;

// SDL2 does not guard its start, its device lists or its table of open devices.
std::mutex sdlMutex;

// SDL keeps what went wrong in storage of the calling thread, which it frees as a thread of its own ends but not as one
// of ours does. Each function below that takes the lock has the storage of its thread freed as the thread ends.
void FreeSdlStateAtThreadEnd()
{
    thread_local const struct Freed
    {
        ~Freed() { SDL_TLSCleanup(); }
    } freed;
}

void TraceFailure(const char* call)
{
    Trace::Add(ZtTraceLevel::Warning, TraceModule::AudioDevice, -1, "%s failed: %s", call, SDL_GetError());
}

AudioDeviceInfo Describe(const char* name, const SDL_AudioSpec& spec)
{
    // Some back ends know a device's channels only once it is open.
    return {name ? name : "", spec.channels > 0 ? spec.channels : kMaxDeviceChannels};
}

std::optional<AudioDeviceInfo> DescribeDefault(bool capture)
{
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, capture) != 0)
        return std::nullopt;
    const std::unique_ptr<char, decltype(&SDL_free)> owner(name, SDL_free);
    return Describe(name, spec);
}

class SdlStream final : public AudioStream
{
public:
    SdlStream(int channels, AudioStreamClient& client)
        : m_channels(channels)
        , m_client(client)
    {}

    ~SdlStream() override
    {
        if (m_device == 0)
            return;
        FreeSdlStateAtThreadEnd();
        const std::lock_guard lock(sdlMutex);
        SDL_CloseAudioDevice(m_device);
    }

    bool Open(const char* name, bool capture)
    {
        SDL_AudioSpec spec{};
        spec.freq = kDeviceSampleRate;
        spec.format = AUDIO_S16SYS;
        spec.channels = static_cast<Uint8>(m_channels);
        spec.samples = kBufferFrames;
        spec.callback = &SdlStream::Exchange;
        spec.userdata = this;

        FreeSdlStateAtThreadEnd();
        const std::lock_guard lock(sdlMutex);
        // No change is allowed, so SDL2 converts between this format and the device's.
        m_device = SDL_OpenAudioDevice(name, capture, &spec, nullptr, 0);
        if (m_device == 0)
            TraceFailure("SDL_OpenAudioDevice");
        return m_device != 0;
    }

    bool Start() override
    {
        SDL_PauseAudioDevice(m_device, SDL_FALSE);
        return true;
    }

    void Stop() override { SDL_PauseAudioDevice(m_device, SDL_TRUE); }
    bool IsAlive() const override { return SDL_GetAudioDeviceStatus(m_device) != SDL_AUDIO_STOPPED; }
    int LatencyFrames() const override { return kBufferFrames; }

private:
    static void SDLCALL Exchange(void* self, Uint8* bytes, int length)
    {
        auto& stream = *static_cast<SdlStream*>(self);
        const int bytesPerFrame = stream.m_channels * static_cast<int>(sizeof(int16_t));
        stream.m_client.Exchange(reinterpret_cast<int16_t*>(bytes), length / bytesPerFrame);
    }

    const int m_channels;
    AudioStreamClient& m_client;
    SDL_AudioDeviceID m_device = 0;
};

} // namespace

SdlAudioDriver::SdlAudioDriver()
{
    FreeSdlStateAtThreadEnd();
    const std::lock_guard lock(sdlMutex);
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return;
    // Otherwise SDL2 takes SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A sink's monitor records what the computer plays, and on some machines it is the only source there is.
    SDL_SetHint(SDL_HINT_AUDIO_INCLUDE_MONITORS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        TraceFailure("SDL_InitSubSystem");
}

std::vector<AudioDeviceInfo> SdlAudioDriver::Devices(AudioDirection direction)
{
    const bool capture = direction == AudioDirection::Recording;
    FreeSdlStateAtThreadEnd();
    const std::lock_guard lock(sdlMutex);

    std::vector<AudioDeviceInfo> devices;
    const int count = SDL_GetNumAudioDevices(capture);
    for (int index = 0; index < count; ++index) {
        SDL_AudioSpec spec{};
        SDL_GetAudioDeviceSpec(index, capture, &spec);
        devices.push_back(Describe(SDL_GetAudioDeviceName(index, capture), spec));
    }
    if (!devices.empty()) {
        devices.insert(devices.begin(), DescribeDefault(capture).value_or(devices.front()));
        devices.front().isDefault = true;
    }
    return devices;
}

std::unique_ptr<AudioStream> SdlAudioDriver::Open(AudioDirection direction, const AudioDeviceInfo& device, int channels,
                                                  AudioStreamClient& client)
{
    auto stream = std::make_unique<SdlStream>(channels, client);
    if (!stream->Open(device.isDefault ? nullptr : device.name.c_str(), direction == AudioDirection::Recording))
        return nullptr;
    return stream;
}

} // namespace ztav
