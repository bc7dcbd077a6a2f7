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
#include <vector>

namespace recording_test {

/// The WAV-fed microphone, which can be unplugged: the sound system then lists it no more. It can also be held: it
/// then gives the engine nothing, so that a recording, which takes its time from the sound, stands still.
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

    std::unique_ptr<ztav::AudioStream> Open(ztav::AudioDirection direction, const ztav::AudioDeviceInfo& device,
                                            int channels, ztav::AudioStreamClient& client) override
    {
        // A stream may call its client until it is destroyed, so the clients live as long as the microphone.
        m_clients.push_back(std::make_unique<HoldingClient>(*this, client));
        return WavMicrophone::Open(direction, device, channels, *m_clients.back());
    }

    /// Sound given to the engine so far, in ms.
    qint64 givenMs() const { return m_givenFrames * 1000 / ztav::kDeviceSampleRate; }
    /// Blocks of sound that the held microphone has kept from the engine. Once one more is kept, none reaches the
    /// engine any more until the microphone is let go.
    int withheld() const { return m_withheld; }

    std::atomic<bool> unplugged{false};
    std::atomic<bool> held{false};

private:
    class HoldingClient : public ztav::AudioStreamClient
    {
    public:
        HoldingClient(Microphone& microphone, ztav::AudioStreamClient& client)
            : m_microphone(microphone)
            , m_client(client)
        {}

        void Exchange(int16_t* samples, int frames) override
        {
            if (m_microphone.held) {
                ++m_microphone.m_withheld;
                return;
            }
            m_client.Exchange(samples, frames);
            m_microphone.m_givenFrames += frames;
        }
        bool AwaitExchange(int frames) override { return m_client.AwaitExchange(frames); }

    private:
        Microphone& m_microphone;
        ztav::AudioStreamClient& m_client;
    };

    std::vector<std::unique_ptr<HoldingClient>> m_clients;
    std::atomic<std::int64_t> m_givenFrames{0};
    std::atomic<int> m_withheld{0};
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
