#include "media_engine/ztav/modules/audio_device/audio_device_module_impl.h"

#include "media_engine/silent_output/listener.h"
#include "tests/media_engine/ztav/modules/audio_device/file_audio_driver.h"
#include "tests/support/files.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <numeric>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ztav {
namespace {

using test_support::waitUntil;
using Samples = std::vector<int16_t>;

constexpr int kStereoBlock = 2 * kDeviceBlockFrames;

Samples Counting(size_t count)
{
    Samples samples(count);
    std::iota(samples.begin(), samples.end(), int16_t{1});
    return samples;
}

std::string Bytes(const Samples& samples)
{
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)};
}

/// Plays the numbers from 1 upwards, and keeps what is recorded.
struct Transport : AudioTransport
{
    int32_t RecordedDataIsAvailable(const void* samples, uint32_t frames, uint8_t bytesPerFrame, uint8_t channels,
                                    uint32_t, uint32_t, int32_t, uint32_t, bool, uint32_t& newLevel) override
    {
        EXPECT_EQ(frames, 480u);
        EXPECT_EQ(bytesPerFrame, 2 * channels);
        std::copy_n(static_cast<const int16_t*>(samples), frames * channels, std::back_inserter(recorded));
        newLevel = 51;
        ++blocks;
        return 0;
    }

    int32_t NeedMorePlayData(uint32_t frames, uint8_t, uint8_t channels, uint32_t, void* samples, uint32_t& framesOut,
                             int64_t&, int64_t&) override
    {
        framesOut = std::min(frames, framesLeft);
        framesLeft -= framesOut;
        std::generate_n(static_cast<int16_t*>(samples), framesOut * channels, [this] { return ++last; });
        ++blocks;
        return 0;
    }

    uint32_t framesLeft = UINT32_MAX;
    int16_t last = 0;
    Samples recorded;
    std::atomic<int> blocks{0};
};

class AudioDeviceTest : public testing::Test
{
protected:
    AudioDeviceTest() { AudioDriver::Replace(m_driver); }
    ~AudioDeviceTest() override { AudioDriver::Replace(nullptr); }

    static std::unique_ptr<AudioDeviceModule> MakeModule(Transport& transport)
    {
        auto module = AudioDeviceModuleImpl::Create(-1);
        module->RegisterTransport(&transport);
        EXPECT_EQ(module->Init(), 0);
        return module;
    }

    static bool Play(AudioDeviceModule& module)
    {
        return module.SetPlayoutDevice(0) == 0 && module.InitPlayout() == 0 && module.StartPlayout() == 0;
    }

    static bool Record(AudioDeviceModule& module)
    {
        return module.SetRecordingDevice(0) == 0 && module.InitRecording() == 0 && module.StartRecording() == 0;
    }

    void PlugInMicrophone(const Samples& sound)
    {
        m_driver->microphoneFile = test_support::writeFile(test_support::scratchDir() / "microphone", Bytes(sound));
    }

    const std::shared_ptr<test_support::FileAudioDriver> m_driver = std::make_shared<test_support::FileAudioDriver>();
    Transport m_transport;
    /// Read only while nothing plays.
    std::map<const silent_output::SilentOutput*, Samples> m_heard;
    const silent_output::Listener m_listener{[this](const silent_output::Block& block) {
        std::copy_n(block.samples, block.format.framesPerBlock * block.format.channels,
                    std::back_inserter(m_heard[block.output]));
    }};
};

TEST_F(AudioDeviceTest, TwoModulesPlayWithoutGapsAndAtMost30MsAhead)
{
    Transport transports[2];
    const std::unique_ptr<AudioDeviceModule> modules[] = {MakeModule(transports[0]), MakeModule(transports[1])};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Play(*modules[0]) && Play(*modules[1]));
    ASSERT_TRUE(waitUntil([&] { return transports[0].blocks >= 34 && transports[1].blocks >= 34; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    for (const auto& module : modules) {
        uint16_t delayMs = 0;
        EXPECT_EQ(module->PlayoutDelay(delayMs), 0);
        EXPECT_TRUE(delayMs >= 10 && delayMs <= 40) << delayMs;
    }
    for (const auto& module : modules)
        EXPECT_EQ(module->StopPlayout(), 0);

    ASSERT_EQ(m_heard.size(), 2u);
    for (const auto& [output, heard] : m_heard) {
        ASSERT_GE(heard.size(), 30u * kStereoBlock);
        EXPECT_TRUE(Samples(heard.begin(), heard.begin() + 30 * kStereoBlock) == Counting(30 * kStereoBlock));
    }
}

TEST_F(AudioDeviceTest, PlaysAtItsVolumeAndFillsUpWithSilence)
{
    m_transport.framesLeft = 500;
    const auto module = MakeModule(m_transport);
    EXPECT_EQ(module->SetSpeakerVolume(51), -1);
    ASSERT_EQ(module->InitSpeaker(), 0);
    ASSERT_EQ(module->SetSpeakerVolume(51), 0);
    ASSERT_EQ(module->EnableStereoPlayout(false), 0);
    ASSERT_TRUE(Play(*module));
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks >= 8; }));
    module->StopPlayout();

    const Samples& heard = m_heard.begin()->second;
    Samples expected(heard.size());
    for (int i = 0; i < 500; ++i)
        expected[i] = static_cast<int16_t>((i + 1) / 5);
    EXPECT_EQ(heard, expected);
}

TEST_F(AudioDeviceTest, KeepsToItsOrderOfStates)
{
    EXPECT_EQ(AudioDeviceModuleImpl::Create(0, AudioLayer::WindowsCore), nullptr);
    const auto dummy = AudioDeviceModuleImpl::Create(0, AudioLayer::Dummy);
    EXPECT_EQ(dummy->Init(), 0);
    EXPECT_EQ(dummy->PlayoutDeviceCount(), -1);

    const auto module = AudioDeviceModuleImpl::Create(0);
    EXPECT_EQ(module->SetPlayoutDevice(0), -1);
    EXPECT_EQ(module->Playing(), false);
    ASSERT_EQ(module->Init(), 0);
    EXPECT_EQ(module->PlayoutDeviceName(0, nullptr, nullptr), -1);
    EXPECT_EQ(module->LastError(), AudioDeviceError::Argument);
    ASSERT_EQ(module->Terminate(), 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(module->Init(), 0);
        EXPECT_EQ(module->InitPlayout(), -1);
        EXPECT_EQ(module->SetPlayoutDevice(1), -1);
        EXPECT_EQ(module->StartPlayout(), -1);
        ASSERT_TRUE(Play(*module));

        bool available = false;
        module->PlayoutIsAvailable(available);
        EXPECT_TRUE(available && module->Playing());
        EXPECT_EQ(module->EnableStereoPlayout(false), -1);
        EXPECT_EQ(module->Terminate(), -1);
        module->StopPlayout();
        EXPECT_FALSE(module->PlayoutInitialized());
        EXPECT_EQ(module->Terminate(), 0);
    }
}

TEST_F(AudioDeviceTest, WithoutAMicrophoneRecordingFails)
{
    const auto module = MakeModule(m_transport);
    EXPECT_EQ(module->RecordingDeviceCount(), 0);
    EXPECT_EQ(module->SetRecordingDevice(0), -1);
    EXPECT_EQ(module->InitRecording(), -1);
    EXPECT_EQ(module->StartRecording(), -1);
}

TEST_F(AudioDeviceTest, RecordedSoundArrivesUnchangedOrAsOneChannel)
{
    const Samples sound = Counting(30 * kStereoBlock);
    PlugInMicrophone(sound);
    Samples right;
    std::copy_if(sound.begin(), sound.end(), std::back_inserter(right), [](int16_t n) { return n % 2 == 0; });

    for (const auto& [channel, expected] :
         {std::pair(RecordingChannel::Both, sound), {RecordingChannel::Right, right}}) {
        Transport transport;
        const auto module = MakeModule(transport);
        const auto dump = test_support::scratchDir() / "dump";
        ASSERT_EQ(module->EnableStereoRecording(true), 0);
        ASSERT_EQ(module->SelectRecordingChannel(channel), 0);
        ASSERT_EQ(module->StartInputFileRecording(dump.c_str()), 0);
        ASSERT_TRUE(Record(*module));
        ASSERT_TRUE(waitUntil([&] { return transport.blocks == 30; }));
        module->StopRecording();
        module->StopInputFileRecording();
        EXPECT_TRUE(transport.recorded == expected);
        EXPECT_TRUE(test_support::readFile(dump) == Bytes(expected));
    }
}

TEST_F(AudioDeviceTest, GainControlLetsTheTransportSetTheVolume)
{
    PlugInMicrophone(Samples(2 * kDeviceBlockFrames, 1000));
    const auto module = MakeModule(m_transport);
    module->SetAGC(true);
    ASSERT_TRUE(Record(*module));
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks == 2; }));
    module->StopRecording();
    EXPECT_EQ(m_transport.recorded.front(), 1000);
    EXPECT_EQ(m_transport.recorded.back(), 200);
}

TEST_F(AudioDeviceTest, ReportsARemovedMicrophoneOnce)
{
    struct : AudioDeviceReportSink
    {
        void OnErrorIsReported(ErrorCode error) override { errors.push_back(error); }
        void OnWarningIsReported(WarningCode) override {}
        std::vector<ErrorCode> errors;
    } sink;
    PlugInMicrophone({});
    const auto module = MakeModule(m_transport);
    module->RegisterObserver(&sink);
    ASSERT_TRUE(Record(*module));

    m_driver->unplugged = true;
    ASSERT_TRUE(waitUntil([&] { return module->Process() == 0 && !sink.errors.empty(); }));
    module->Process();
    EXPECT_EQ(sink.errors, std::vector{AudioDeviceReportSink::kRecordingError});
    EXPECT_FALSE(module->MicrophoneIsInitialized());
}

/// Over SDL2 itself, with the back end that plays into a file and records from one.
class SdlAudioDeviceTest : public AudioDeviceTest
{
protected:
    SdlAudioDeviceTest()
    {
        AudioDriver::Replace(nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        setenv("SDL_DISKAUDIOFILEIN", m_file.c_str(), 1);
    }

    ~SdlAudioDeviceTest() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIOFILEIN"})
            unsetenv(name);
    }

    const std::filesystem::path m_file = test_support::scratchDir() / "card";
};

TEST_F(SdlAudioDeviceTest, PlaysOnTheCardAndLeavesSignalsAlone)
{
    const auto module = MakeModule(m_transport);
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
    EXPECT_EQ(module->PlayoutDeviceCount(), 2);
    ASSERT_TRUE(Play(*module));
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks >= 10; }));
    module->StopPlayout();

    const std::string bytes = test_support::readFile(m_file);
    Samples played(bytes.size() / sizeof(int16_t));
    bytes.copy(reinterpret_cast<char*>(played.data()), bytes.size());
    played.erase(std::remove(played.begin(), played.end(), 0), played.end());
    played.resize(5 * kStereoBlock);
    EXPECT_TRUE(played == Counting(played.size()));
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(SdlAudioDeviceTest, RecordsFromTheCard)
{
    const Samples sound = Counting(5 * kDeviceBlockFrames);
    test_support::writeFile(m_file, Bytes(sound));
    const auto module = MakeModule(m_transport);
    ASSERT_TRUE(Record(*module));
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks >= 5; }));
    module->StopRecording();
    m_transport.recorded.resize(sound.size());
    EXPECT_TRUE(m_transport.recorded == sound);
}

TEST_F(SdlAudioDeviceTest, CardThatDoesNotOpenGivesWayToTheSilentOutput)
{
    std::filesystem::create_directory(m_file);
    const auto module = MakeModule(m_transport);
    ASSERT_TRUE(Play(*module));
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks >= 6; }));
    module->StopPlayout();
    EXPECT_EQ(m_heard.size(), 1u);
}

/// Over SDL2's PulseAudio back end, with a server of the test's own whose only source is the monitor of a null sink,
/// as on a machine that records what it plays.
class PulseAudioDeviceTest : public AudioDeviceTest
{
protected:
    PulseAudioDeviceTest()
    {
        const auto folder = test_support::scratchDir() / "pulse";
        std::filesystem::create_directories(folder / "run");
        const std::string socket = (folder / "run" / "native").string();
        const std::string script = (folder / "monitor.pa").string();
        std::ofstream(script) << "load-module module-native-protocol-unix socket=" << socket << " auth-anonymous=1\n"
                              << "load-module module-null-sink sink_name=speaker\n"
                              << "set-default-source speaker.monitor\n";
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        std::string command =
            "exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes -F " + script + " >/dev/null 2>&1";
        char shell[] = "sh";
        char option[] = "-c";
        char* arguments[] = {shell, option, command.data(), nullptr};
        posix_spawnp(&m_server, "sh", nullptr, nullptr, arguments, environ);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        m_ready = m_server > 0 && test_support::waitUntil([&socket] { return std::filesystem::exists(socket); });

        AudioDriver::Replace(nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    }

    ~PulseAudioDeviceTest() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("PULSE_SERVER");
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    pid_t m_server = 0;
    bool m_ready = false;
};

TEST_F(PulseAudioDeviceTest, ListsAndRecordsTheMonitorOfASink)
{
    ASSERT_TRUE(m_ready);
    const auto module = MakeModule(m_transport);
    ASSERT_GE(module->RecordingDeviceCount(), 2);
    char name[kDeviceNameSize] = {};
    ASSERT_EQ(module->RecordingDeviceName(1, name, nullptr), 0);
    EXPECT_NE(std::string(name).find("Monitor"), std::string::npos) << name;
    ASSERT_TRUE(Record(*module));
    // A null sink with nothing to play hands its monitor the first two seconds at once.
    ASSERT_TRUE(waitUntil([&] { return m_transport.blocks >= 5; }));
    module->StopRecording();
}

} // namespace
} // namespace ztav
