#pragma once

#include "editor/services/settings/global_settings.h"
#include "media/media_engine.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/wav_microphone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace recording_test {

/// The WAV-fed microphone, which can be unplugged: the sound system then lists it no more.
class Microphone : public test_support::WavMicrophone
{
public:
    using WavMicrophone::WavMicrophone;

    std::vector<ztav::AudioDeviceInfo> Devices(ztav::AudioDirection direction) override
    {
        if (unplugged)
            return {};
        return WavMicrophone::Devices(direction);
    }

    std::atomic<bool> unplugged{false};
};

/// The media engine over a sound system whose microphone plays `seconds` of a tone, or that has none; the devices
/// remembered from an earlier window are forgotten.
struct Devices
{
    explicit Devices(double seconds)
        : microphone(seconds > 0 ? std::make_shared<Microphone>(
                         test_support::makeTone("microphone.wav", {seconds, 440, 48000, 2}))
                                 : std::make_shared<Microphone>())
    {
        EXPECT_TRUE(useEditorStyle());
        GlobalSettings::instance()->cameraDevice.clear();
        GlobalSettings::instance()->audioDevice.clear();
        test_support::useSilentOutput();
        ztav::AudioDriver::Replace(microphone);
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~Devices()
    {
        ztcm::MediaEngine::uninit();
        ztav::AudioDriver::Replace(nullptr);
        GlobalSettings::instance()->cameraDevice.clear();
        GlobalSettings::instance()->audioDevice.clear();
    }

    std::shared_ptr<Microphone> microphone;
};

} // namespace recording_test
