/*
 * Replaces the sound hardware with a recording, so that a test knows what the capture path hears.
 * The constructor reads the whole file into interleaved stereo samples; Open() returns a Stream,
 * whose thread cuts them into blocks and gives these to the client at the pace of the clock.
 * Progress is counted in the driver, where the test can poll it from its own thread. A Stream
 * refers to both driver and client, so both must outlive it.
 */
#pragma once

#include "media_engine/ztav/modules/audio_device/audio_device_types.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace test_support {

/// A sound system whose one microphone plays a WAV file of 16-bit sound at 48 kHz into the capture path in real time,
/// and which has no speaker. Install it with ztav::AudioDriver::Replace(). Without a file it has no microphone.
class WavMicrophone : public ztav::AudioDriver
{
public:
    explicit WavMicrophone(std::filesystem::path wav = {})
        : m_samples(ReadWav(wav))
        , m_hasMicrophone(!wav.empty())
    {}

    /// Frames handed to the capture path so far.
    std::int64_t fedFrames() const { return m_fed; }
    // Becomes true whenever a feed ends: at the end of the sound, on Stop(), or when the client
    // refuses a block.
    bool finished() const { return m_finished; }
    double fedSeconds() const { return static_cast<double>(m_fed) / ztav::kDeviceSampleRate; }

    std::vector<ztav::AudioDeviceInfo> Devices(ztav::AudioDirection direction) override
    {
        if (direction == ztav::AudioDirection::Playout || !m_hasMicrophone)
            return {};
        return {{"WAV microphone", 2, true}, {"WAV microphone", 2, false}};
    }

    std::unique_ptr<ztav::AudioStream> Open(ztav::AudioDirection, const ztav::AudioDeviceInfo&, int channels,
                                            ztav::AudioStreamClient& client) override
    {
        return std::make_unique<Stream>(*this, channels, client);
    }

private:
    /// Interleaved stereo; a mono file is doubled.
    static std::vector<std::int16_t> ReadWav(const std::filesystem::path& path)
    {
        std::vector<std::int16_t> stereo;
        if (path.empty())
            return stereo;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int channels = 2;
        // Skips the 12 bytes of the RIFF header, then walks the chunks, each a 4-byte name and a
        // 4-byte size before its body.
        for (size_t at = 12; at + 8 <= bytes.size();) {
            std::uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at + 4, 4);
            if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
                std::uint16_t count = 0;
                // The channel count is the second 16-bit field of the body, hence 8 + 2. This
                // chunk has to precede the sound, or two channels are assumed.
                std::memcpy(&count, bytes.data() + at + 10, 2);
                channels = count;
            } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
                // The stated size may exceed what the file holds, so the smaller one counts: 1000
                // stated with 600 bytes left give 300 samples.
                const size_t samples = std::min<size_t>(size, bytes.size() - at - 8) / 2;
                std::vector<std::int16_t> data(samples);
                // A file without sound gives a microphone that delivers nothing.
                if (samples > 0)
                    std::memcpy(data.data(), bytes.data() + at + 8, samples * 2);
                for (size_t i = 0; i + static_cast<size_t>(channels) <= data.size();
                     i += static_cast<size_t>(channels)) {
                    stereo.push_back(data[i]);
                    // Takes the last channel as the right one. With one channel that is the same
                    // sample again, with two the second.
                    stereo.push_back(data[i + static_cast<size_t>(channels) - 1]);
                }
                break;
            }
            // Chunks are padded to an even length: a body of 25 bytes moves on by 8 + 25 + 1 = 34.
            at += 8 + size + (size & 1);
        }
        return stereo;
    }

    class Stream : public ztav::AudioStream
    {
    public:
        Stream(WavMicrophone& driver, int channels, ztav::AudioStreamClient& client)
            : m_driver(driver)
            , m_channels(channels)
            , m_client(client)
        {}
        ~Stream() override { Stop(); }

        bool Start() override
        {
            // Lets a stopped stream start again, from the beginning of the sound. Stop() must come
            // between two starts, as assigning to a joinable std::thread ends the process.
            m_stopping = false;
            m_thread = std::thread(&Stream::Feed, this);
            return true;
        }
        void Stop() override
        {
            m_stopping = true;
            if (m_thread.joinable())
                m_thread.join();
        }
        bool IsAlive() const override { return true; }
        int LatencyFrames() const override { return 0; }

    private:
        void Feed()
        {
            // Like a sound card's, these buffers are not the engine's blocks.
            constexpr int kFrames = 240;
            const auto start = std::chrono::steady_clock::now();
            std::int16_t block[kFrames * ztav::kMaxDeviceChannels];
            const auto& samples = m_driver.m_samples;
            // Only full blocks are sent: of 1000 frames, four blocks carry 960 and the last 40 are
            // left out.
            for (size_t frame = 0; !m_stopping && (frame + kFrames) * 2 <= samples.size(); frame += kFrames) {
                for (int i = 0; i < kFrames; ++i) {
                    const std::int16_t left = samples[(frame + static_cast<size_t>(i)) * 2];
                    const std::int16_t right = samples[(frame + static_cast<size_t>(i)) * 2 + 1];
                    if (m_channels == 2) {
                        block[2 * i] = left;
                        block[2 * i + 1] = right;
                    } else {
                        // The sum is computed as int, so two loud samples do not overflow: 30000
                        // and 30000 give 60000, halved to 30000.
                        block[i] = static_cast<std::int16_t>((left + right) / 2);
                    }
                }
                // Each block is due at its place in the file, counted from the start, so delays do
                // not add up. At 48 kHz, the block at frame 480 is due after 10 ms.
                std::this_thread::sleep_until(start
                                              + std::chrono::microseconds(static_cast<std::int64_t>(frame) * 1'000'000
                                                                          / ztav::kDeviceSampleRate));
                if (!m_client.AwaitExchange(kFrames))
                    break;
                m_client.Exchange(block, kFrames);
                // Counted after the exchange returns, so fedFrames() leaves out a block still
                // being handed over.
                m_driver.m_fed += kFrames;
            }
            m_driver.m_finished = true;
        }

        WavMicrophone& m_driver;
        const int m_channels;
        ztav::AudioStreamClient& m_client;
        std::atomic<bool> m_stopping{false};
        std::thread m_thread;
    };

    const std::vector<std::int16_t> m_samples;
    const bool m_hasMicrophone;
    std::atomic<std::int64_t> m_fed{0};
    std::atomic<bool> m_finished{false};
};

} // namespace test_support
