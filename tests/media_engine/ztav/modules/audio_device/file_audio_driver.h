#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace test_support {

/// A sound system without a speaker, whose microphone, if it has one, delivers a file of raw samples at full speed.
/// Install it with ztav::AudioDriver::Replace().
class FileAudioDriver : public ztav::AudioDriver
{
public:
    /// Empty for no microphone.
    std::filesystem::path microphoneFile;
    std::atomic<bool> unplugged{false};

    std::vector<ztav::AudioDeviceInfo> Devices(ztav::AudioDirection direction) override
    {
        if (direction == ztav::AudioDirection::Playout || microphoneFile.empty())
            return {};
        return {{"File", 2, true}, {"File", 2, false}};
    }

    std::unique_ptr<ztav::AudioStream> Open(ztav::AudioDirection, const ztav::AudioDeviceInfo&, int channels,
                                            ztav::AudioStreamClient& client) override
    {
        return std::make_unique<Stream>(*this, channels, client);
    }

private:
    class Stream : public ztav::AudioStream
    {
    public:
        Stream(const FileAudioDriver& driver, int channels, ztav::AudioStreamClient& client)
            : m_driver(driver)
            , m_channels(channels)
            , m_client(client)
        {}

        bool Start() override
        {
            m_thread = std::thread(&Stream::Feed, this);
            return true;
        }

        void Stop() override
        {
            if (m_thread.joinable())
                m_thread.join();
        }

        bool IsAlive() const override { return !m_driver.unplugged; }
        int LatencyFrames() const override { return 0; }

    private:
        void Feed()
        {
            // Like a sound card's, these buffers are not the engine's blocks.
            constexpr int kFrames = 160;
            std::ifstream file(m_driver.microphoneFile, std::ios::binary);
            int16_t samples[kFrames * ztav::kMaxDeviceChannels];
            while (file.read(reinterpret_cast<char*>(samples), kFrames * m_channels * sizeof(int16_t))
                   && m_client.AwaitExchange(kFrames))
                m_client.Exchange(samples, kFrames);
        }

        const FileAudioDriver& m_driver;
        const int m_channels;
        ztav::AudioStreamClient& m_client;
        std::thread m_thread;
    };
};

} // namespace test_support
