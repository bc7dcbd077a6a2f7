/*
 * Prefers SDL and falls back to the silent output, so `open` fails only for an invalid format.
 * `open` stores the callback before an output exists, `openSdl` walks down through rates and
 * channel counts with `tryFormat`, and `start` sets going whichever output was made. A nonzero
 * `m_sdlDevice` also stands for one hold on SDL's subsystems, which `close` gives back.
 */
#include "sdk/engine/audio_device.h"

#include "sdk/engine/engine_log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace ztmp {
namespace {

constexpr uint32_t kSubsystems = SDL_INIT_TIMER | SDL_INIT_AUDIO;
constexpr int kSampleBits = 16;
/// The channel count to try after the one that indexes this table; 0 ends the series.
constexpr int kNextChannelCount[] = {0, 0, 1, 6, 2, 6, 4, 6};
constexpr int kFallbackRates[] = {48000, 44100};

// The table must stay in descending order, as the first lower rate wins: 96000 leads to 48000,
// then 44100, then 0, which ends the series. A rate of 44100 or less has no fallback.
int nextLowerRate(int rate)
{
    for (const int fallback : kFallbackRates) {
        if (fallback < rate)
            return fallback;
    }
    return 0;
}

bool startSdl()
{
    // Otherwise SDL takes over the host's SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        ZT_LOG_ERROR("Could not initialize SDL - %s ", SDL_GetError());
        ZT_LOG_ERROR("(Did you set the DISPLAY variable?) ");
        ZT_LOG_ERROR("KitAoutMalloc_Win failed, ret:%d ", -1);
        return false;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    SDL_EventState(SDL_USEREVENT, SDL_IGNORE);
    ZT_LOG_INFO("KitAoutMalloc_Win success, ret:%d ", 0);
    return true;
}

} // namespace

AudioDevice::~AudioDevice()
{
    close();
}

int AudioDevice::open(Callback callback, void* opaque, AudioFormat& format)
{
    m_callback = callback;
    m_opaque = opaque;
    AudioFormat wanted = format;
    if (const char* channels = std::getenv("SDL_AUDIO_CHANNELS"))
        wanted.channels = std::atoi(channels);
    // `tryFormat` narrows the count to eight bits, so 255 is the most that fits. A variable that
    // does not begin with a number gives 0 and is refused here.
    if (wanted.channels <= 0 || wanted.channels > UINT8_MAX || wanted.sampleRate <= 0) {
        ZT_LOG_ERROR("Invalid sample rate or channel count! [streamid:%d]", -1);
        ZT_LOG_ERROR("kit_global_open_audio_device failed, ret:%d ", -1);
        return -1;
    }

    format = wanted;
    if (!openSdl(format)) {
        // A failed `openSdl` leaves `format` as wanted, and the silent output runs with that. It
        // counts in frames while the callback takes bytes: 2048 stereo frames become 8192.
        m_silentOutput.emplace(silent_output::Format{format.sampleRate, format.channels, kFramesPerBuffer},
                               [this, format](int16_t* samples, int frames) {
                                   m_callback(m_opaque, reinterpret_cast<unsigned char*>(samples),
                                              frames * format.bytesPerFrame());
                               });
    }
    const int bufferSize = kFramesPerBuffer * format.bytesPerFrame();
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, format.channels);
    ZT_LOG_INFO("kit_global_open_audio_device ret:%d, layout:%d, (%d,%d,%d):(%d,%d,%d) ", bufferSize,
                static_cast<int>(layout.u.mask), wanted.channels, wanted.sampleRate, kSampleBits, format.channels,
                format.sampleRate, kSampleBits);
    return bufferSize;
}

bool AudioDevice::start()
{
    if (m_sdlDevice != 0)
        SDL_PauseAudioDevice(m_sdlDevice, 0);
    else if (!m_silentOutput || !m_silentOutput->Start())
        return false;
    ZT_LOG_INFO("ztmp_global_pause_audio_device success %d ", 0);
    return true;
}

void AudioDevice::close()
{
    // A repeated call, such as the destructor's after an explicit one, ends here.
    if (m_sdlDevice == 0 && !m_silentOutput)
        return;
    m_silentOutput.reset();
    if (m_sdlDevice != 0) {
        SDL_CloseAudioDevice(std::exchange(m_sdlDevice, 0));
        SDL_QuitSubSystem(kSubsystems);
    }
    ZT_LOG_INFO("ztmp_global_close_audio_device done ");
}

bool AudioDevice::openSdl(AudioFormat& format)
{
    if (!startSdl())
        return false;
    constexpr int kLastIndex = std::size(kNextChannelCount) - 1;
    // All channel counts are tried at one rate before the rate drops. From 6 channels at 48000 Hz
    // the order is 6, 4, 2, 1, then the same at 44100; counts above 7 share the last entry and go
    // on with 6.
    for (int rate = format.sampleRate; rate > 0; rate = nextLowerRate(rate)) {
        for (int count = format.channels; count > 0; count = kNextChannelCount[std::min(count, kLastIndex)]) {
            if (tryFormat({count, rate})) {
                format = {count, rate};
                return true;
            }
        }
    }
    ZT_LOG_ERROR("No more combinations to try, audio open failed ");
    // SDL counts its initialisations, so this balances `startSdl`. `close` will not do it, as
    // `m_sdlDevice` is still 0.
    SDL_QuitSubSystem(kSubsystems);
    return false;
}

bool AudioDevice::tryFormat(const AudioFormat& format)
{
    SDL_AudioSpec spec{};
    spec.freq = format.sampleRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(format.channels);
    spec.samples = kFramesPerBuffer;
    spec.userdata = this;
    // SDL takes a plain function pointer, so the lambda captures nothing and finds the device
    // through `userdata`.
    spec.callback = [](void* userData, Uint8* buffer, int length) {
        const auto* device = static_cast<AudioDevice*>(userData);
        device->m_callback(device->m_opaque, buffer, length);
    };
    // No change is allowed: SDL converts to whatever the hardware takes.
    m_sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (m_sdlDevice == 0)
        ZT_LOG_WARNING("SDL_OpenAudio (%d channels, %d Hz): %s ", format.channels, format.sampleRate, SDL_GetError());
    return m_sdlDevice != 0;
}

} // namespace ztmp
