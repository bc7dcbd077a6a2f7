/*
 * Hands out the process-wide replacement driver if one is set, and otherwise a new SDL driver on
 * each call.
 */
#include "media_engine/ztav/modules/audio_device/audio_driver.h"

#include "media_engine/ztav/modules/audio_device/sdl_audio_driver.h"

#include <utility>

namespace ztav {
namespace {

std::shared_ptr<AudioDriver> replacement;

} // namespace

std::shared_ptr<AudioDriver> AudioDriver::Current()
{
    // The loaded pointer shares ownership, so a concurrent Replace() cannot destroy the driver
    // under its user.
    if (std::shared_ptr<AudioDriver> driver = std::atomic_load(&replacement))
        return driver;
    return std::make_shared<SdlAudioDriver>();
}

void AudioDriver::Replace(std::shared_ptr<AudioDriver> driver)
{
    std::atomic_store(&replacement, std::move(driver));
}

} // namespace ztav
