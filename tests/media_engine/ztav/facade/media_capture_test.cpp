#include "media_engine/ztav/include/media_capture.h"

#include "media_engine/ztav/include/media_engine.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wait.h"
#include "tests/support/wav_microphone.h"

#include <gmock/gmock.h>

#include <mutex>

namespace ztav {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Every line the engine writes.
struct TraceLines : ZtAVTraceCallback
{
    // The engine may write from threads of its own while a test reads, so both sides take the
    // mutex.
    void Print(const char* text, int, ZtTraceLevel) override
    {
        const std::lock_guard lock(mutex);
        lines.emplace_back(text);
    }
    std::vector<std::string> all()
    {
        const std::lock_guard lock(mutex);
        // Hands out a copy, so a matcher can go through it after the lock is gone while the engine
        // writes on.
        return lines;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};

// Keeps the last duration that a recording reported. 0 means that none has come, which the test of
// the refused stream relies on.
struct Progress : ZtFileNotify
{
    void OnNotification(const char*, unsigned durationMs) override { lastMs = durationMs; }
    void OnFileEnded(const char*) override {}

    std::atomic<unsigned> lastMs{0};
};

// Counts the bytes and drops them, and reports success so that a writer would have no cause to
// stop.
struct Sink : WriteStream
{
    bool Write(const void*, size_t length) override
    {
        bytes += length;
        return true;
    }
    std::atomic<size_t> bytes{0};
};

/// The engine's capture interface over a microphone that plays a WAV file, or over none.
class MediaCaptureTest : public testing::Test
{
protected:
    // The default microphone has no WAV file and stands for a machine without one.
    void SetUp() override { AudioDriver::Replace(microphone); }

    // To be called before Start, so that the new driver is in place when Init runs. The test keeps
    // its share of the microphone to follow how much sound has been fed.
    void UseMicrophone(double seconds)
    {
        microphone = std::make_shared<test_support::WavMicrophone>(
            test_support::makeTone("microphone.wav", {seconds, 440, 48000, 2}));
        AudioDriver::Replace(microphone);
    }

    // The trace callback goes in before Init, so that the lines Init writes are caught too.
    void Start()
    {
        ASSERT_EQ(engine->GetCapture(&capture), 0);
        engine->SetTraceCallback(&trace);
        ASSERT_EQ(capture->Init(), 0);
    }

    // Undoes Start in reverse. The callback is cleared while trace still exists, and the audio
    // driver is replaced last, when the engine no longer needs it. capture is null if a test
    // failed before it was fetched.
    void TearDown() override
    {
        if (capture) {
            capture->Terminate();
            capture->Release();
        }
        engine->SetTraceCallback(nullptr);
        MediaEngine::Delete(engine);
        AudioDriver::Replace(nullptr);
    }

    std::shared_ptr<test_support::WavMicrophone> microphone = std::make_shared<test_support::WavMicrophone>();
    // Created together with the fixture, thus before SetUp installs the microphone.
    MediaEngine* engine = MediaEngine::Create();
    MediaCapture* capture = nullptr;
    TraceLines trace;
};

TEST_F(MediaCaptureTest, RecordsTheMicrophoneAsMp3AcrossAPause)
{
    // Of these 4 s, the stretch from 1.0 s to 2.5 s falls into the pause, which leaves 1.0 + 1.5 =
    // 2.5 s in the file.
    UseMicrophone(4);
    Start();
    std::int32_t devices = 0;
    ASSERT_EQ(capture->GetNumOfRecordingDevices(devices), 0);
    ASSERT_GE(devices, 1);
    char name[128]{};
    char guid[128]{};
    ASSERT_EQ(capture->GetRecordingDeviceName(0, name, guid), 0);
    EXPECT_THAT(name, HasSubstr("WAV microphone"));
    ASSERT_EQ(capture->SetRecordingDevice(0), 0);
    ASSERT_EQ(capture->StartAudioCapture(), 0);
    EXPECT_TRUE(capture->AudioCapturing());

    const auto path = test_support::scratchDir() / "narration.mp3";
    ASSERT_EQ(capture->StartRecordingMicrophone(path.c_str(), static_cast<int>(MediaCapture::FileFormat::Mp3), nullptr),
              0);
    EXPECT_TRUE(capture->IsRecordingMicrophone());
    // A second start records nothing of its own and leaves the first recording running.
    const auto second = test_support::scratchDir() / "second.mp3";
    // The return value is left open on purpose of the check below, which asks that no second file
    // exists.
    capture->StartRecordingMicrophone(second.c_str(), 8, nullptr);
    // The waits follow the sound that was fed and not the clock, so a slow machine shifts the
    // pause less.
    ASSERT_TRUE(test_support::waitUntil([&] { return microphone->fedSeconds() >= 1.0; }));
    std::uint32_t level = 0;
    ASSERT_EQ(capture->GetSpeechInputLevel(level), 0);
    EXPECT_GE(level, 6u);
    ASSERT_EQ(capture->PauseRecordingMicrophone(), 0);
    EXPECT_TRUE(capture->IsRecordingMicrophonePaused());
    ASSERT_TRUE(test_support::waitUntil([&] { return microphone->fedSeconds() >= 2.5; }));
    ASSERT_EQ(capture->ResumeRecordingMicrophone(), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return microphone->finished(); }));
    // Read before the stop, while the recording is still there to be asked.
    const int duration = capture->RecordingMicrophoneDurationMs();
    EXPECT_NEAR(duration, 2500, 250);
    ASSERT_EQ(capture->StopRecordingMicrophone(), 0);
    EXPECT_FALSE(capture->IsRecordingMicrophone());
    // Stopping once more is no error.
    EXPECT_EQ(capture->StopRecordingMicrophone(), 0);

    EXPECT_EQ(test_support::codecs(path), "mp3");
    EXPECT_NEAR(test_support::probeSeconds(path), 2.5, 0.25);
    const auto decoded = test::DecodedSound(path, 44100, 1);
    // Leaves out 4410 samples, 0.1 s, at either end, so that the edges of the encoded sound do not
    // blur the measured frequency.
    EXPECT_NEAR(test::DominantFrequency(test::Samples(decoded.begin() + 4410, decoded.end() - 4410), 44100), 440, 2);
    EXPECT_FALSE(std::filesystem::exists(second));
    // The trace gives the format as a number: Mp3 is 8, the value that other calls here pass
    // directly.
    EXPECT_THAT(trace.all(), Contains(HasSubstr("[api]StartRecordingMicrophone(" + path.string() + ", 8)")));
}

TEST_F(MediaCaptureTest, AStreamRefusedByTheVoiceEngineIsLetGo)
{
    UseMicrophone(2);
    Start();
    ASSERT_EQ(capture->StartAudioCapture(), 0);
    // The stream form records mono only, and the capture interface always sends stereo.
    Sink sink;
    // Both objects live on the test's stack and are gone before TearDown, so the engine must not
    // keep a pointer to either after the refusal.
    Progress progress;
    EXPECT_EQ(capture->StartRecordingMicrophone(&sink, static_cast<int>(MediaCapture::FileFormat::Wav), &progress), -1);
    EXPECT_FALSE(capture->IsRecordingMicrophone());
    // Zero bytes right after the refusal would prove little. A second of sound gives a stream that
    // is still attached the time to write.
    ASSERT_TRUE(test_support::waitUntil([&] { return microphone->fedSeconds() >= 1; }));
    EXPECT_EQ(sink.bytes, 0u);
    EXPECT_EQ(progress.lastMs, 0u);
    EXPECT_THAT(trace.all(), Contains(HasSubstr("[api]StartRecordingMicrophone(stream, 1)")));
    // A file recording after it works as ever.
    const auto path = test_support::scratchDir() / "after.mp3";
    ASSERT_EQ(capture->StartRecordingMicrophone(path.c_str(), 8, nullptr), 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return capture->RecordingMicrophoneDurationMs() >= 300; }));
    ASSERT_EQ(capture->StopRecordingMicrophone(), 0);
    EXPECT_EQ(test_support::codecs(path), "mp3");
}

TEST_F(MediaCaptureTest, WithoutAMicrophoneNothingStartsRecording)
{
    Start();
    // Starts at -1, so the 0 below must have been written by the call: having no device is a
    // success with a count of zero.
    std::int32_t devices = -1;
    ASSERT_EQ(capture->GetNumOfRecordingDevices(devices), 0);
    EXPECT_EQ(devices, 0);
    EXPECT_NE(capture->StartAudioCapture(), 0);
    EXPECT_FALSE(capture->AudioCapturing());
    EXPECT_NE(capture->StartRecordingMicrophone((test_support::scratchDir() / "none.mp3").c_str(), 8, nullptr), 0);
    EXPECT_FALSE(capture->IsRecordingMicrophone());
    // Stopping succeeds although nothing was started.
    EXPECT_EQ(capture->StopRecordingMicrophone(), 0);
}

TEST_F(MediaCaptureTest, VolumeAndMuteReachTheVoiceEngine)
{
    // No capture is started here: the settings can be made and read back after Init alone. Each
    // variable starts with a value other than the expected one, so a getter that writes nothing is
    // noticed.
    Start();
    ASSERT_EQ(capture->SetInputMute(true), 0);
    bool muted = false;
    ASSERT_EQ(capture->GetInputMute(muted), 0);
    EXPECT_TRUE(muted);
    ASSERT_EQ(capture->SetSpeakerVolume(200), 0);
    std::uint32_t volume = 0;
    ASSERT_EQ(capture->GetSpeakerVolume(volume), 0);
    EXPECT_EQ(volume, 200u);
    ASSERT_EQ(capture->SetInputVolumeScaling(2.5f), 0);
    float scaling = 0;
    ASSERT_EQ(capture->GetInputVolumeScaling(scaling), 0);
    EXPECT_FLOAT_EQ(scaling, 2.5f);
}

TEST_F(MediaCaptureTest, VoiceProcessingSwitchesChangeNothing)
{
    Start();
    // The switches answer -1, yet the calls are still traced with their arguments, which the loop
    // below looks for.
    EXPECT_EQ(capture->SetAGC(true, 1), -1);
    EXPECT_EQ(capture->GetAGC(), -1);
    EXPECT_EQ(capture->SetNs(true, 1), -1);
    EXPECT_EQ(capture->SetVAD(true, false, 2), -1);
    EXPECT_EQ(capture->SetEcho(false, 0), -1);
    EXPECT_EQ(capture->SetAECMMode(3), -1);
    const auto lines = trace.all();
    for (const char* line : {"[api]SetAGC(true, 1)", "[api]SetNs(true, 1)", "[api]SetVAD(true, false, 2)",
                             "[api]SetEcho(false, 0)", "[api]SetAECMMode(3)"})
        EXPECT_THAT(lines, Contains(HasSubstr(line)));
}

TEST_F(MediaCaptureTest, WithoutACameraTheCameraCannotStart)
{
    Start();
    char name[VideoDeviceInfo::kNameSize]{};
    char uniqueId[VideoDeviceInfo::kUniqueIdSize]{};
    EXPECT_EQ(capture->GetVideoDevice(0, name, uniqueId), -1);
    EXPECT_EQ(capture->NumberOfVideoDevices(), 0);
    EXPECT_EQ(capture->SetVideoDevice(0), -1);
    // Both sides go down to a multiple of 16 before the camera is tried: 641 becomes 640, and 479
    // becomes 29 * 16 = 464. The trace shows the two sizes although the start fails.
    EXPECT_EQ(capture->StartVideoCapture(641, 479), -1);
    EXPECT_FALSE(capture->VideoCapturing());
    const auto lines = trace.all();
    EXPECT_THAT(lines, Contains(HasSubstr("[api]StartVideoCapture() width=641, height=479")));
    EXPECT_THAT(lines, Contains(HasSubstr("[api]StartVideoCapture() processed width=640, height=464")));
    // With no recording running, stopping succeeds and the duration is 0.
    EXPECT_EQ(capture->StopRecordingVideo(), 0);
    EXPECT_FALSE(capture->IsRecordingVideo());
    EXPECT_EQ(capture->RecordingVideoDurationMs(), 0);
}

/// A machine with one camera that tells no frame rate and shows what the test hands it.
class RatelessCamera : public VideoCapturePlatform
{
public:
    // A capture module without a device behind it. StartCapture merely notes the size and the
    // running state; pictures arrive when the test calls IncomingFrame.
    class Module final : public VideoCaptureImpl
    {
    public:
        explicit Module(std::int32_t id)
            : VideoCaptureImpl(id, kUniqueId)
        {}
        std::int32_t StartCapture(const VideoCaptureCapability& capability) override
        {
            SetTargetResolution(capability.width, capability.height);
            m_started = true;
            return 0;
        }
        std::int32_t StopCapture() override
        {
            m_started = false;
            return 0;
        }
        bool CaptureStarted() override { return m_started; }
        // Fills in size and format but leaves the frame rate alone, which is the case that this
        // camera is there for.
        std::int32_t CaptureSettings(VideoCaptureCapability& settings) override
        {
            settings.width = 640;
            settings.height = 360;
            settings.rawType = RawVideoType::I420;
            return 0;
        }

    private:
        // Private, so nobody outside can delete a module directly or put one on the stack; it has
        // to go through its own release.
        ~Module() override = default;
        std::atomic<bool> m_started{false};
    };

    static constexpr const char* kUniqueId = "/dev/video-rateless";

    std::unique_ptr<VideoCaptureDeviceInfo> CreateDeviceInfo(std::int32_t) override { return std::make_unique<Info>(); }
    // Remembers the module on its way out. The pointer holds no reference, so it is good only
    // while the engine keeps the camera started.
    VideoCaptureModule* Create(std::int32_t id, const char*) override { return module = new Module(id); }

    std::atomic<Module*> module{nullptr};

private:
    // Knows one device, at index 0, and no capabilities. Every question about formats or
    // orientation fails, so the engine has to do with the size that was requested.
    struct Info final : VideoCaptureDeviceInfo
    {
        std::uint32_t NumberOfDevices() override { return 1; }
        std::int32_t GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                   std::uint32_t uniqueIdSize, char*, std::uint32_t) override
        {
            if (index > 0)
                return -1;
            std::snprintf(name, nameSize, "Rateless");
            std::snprintf(uniqueId, uniqueIdSize, "%s", kUniqueId);
            return 0;
        }
        std::int32_t NumberOfCapabilities(const char*) override { return 0; }
        std::int32_t GetCapability(const char*, std::uint32_t, VideoCaptureCapability&) override { return -1; }
        std::int32_t GetOrientation(const char*, int&) override { return -1; }
        std::int32_t GetBestMatchedCapability(const char*, const VideoCaptureCapability&,
                                              VideoCaptureCapability&) override
        {
            return -1;
        }
    };
};

TEST_F(MediaCaptureTest, ACameraThatTellsNoRateIsRecordedAtTheRequestedSize)
{
    auto camera = std::make_shared<RatelessCamera>();
    // Has to come before StartVideoCapture, which creates the module that the test feeds.
    VideoCaptureFactory::Replace(camera);
    Start();
    ASSERT_EQ(capture->StartVideoCapture(640, 360), 0);
    const auto movie = test_support::scratchDir() / "rateless.mp4";
    ASSERT_EQ(capture->StartRecordingVideo(movie.c_str(), false), 0);
    // 640 x 352: the capture size is a multiple of 16.
    const std::vector<std::uint8_t> grey(640 * 352 * 3 / 2, 128);
    VideoCaptureCapability format;
    format.width = 640;
    format.height = 352;
    format.rawType = RawVideoType::I420;
    // Each poll feeds one more picture, so the recording advances with the polling until it holds
    // half a second.
    ASSERT_TRUE(test_support::waitUntil([&] {
        camera->module.load()->IncomingFrame(grey.data(), static_cast<int>(grey.size()), format);
        return capture->RecordingVideoDurationMs() >= 500;
    }));
    // Stopped before ffprobe looks at the file, so that the movie is finished by then.
    EXPECT_EQ(capture->StopRecordingVideo(), 0);
    EXPECT_EQ(capture->StopVideoCapture(), 0);
    VideoCaptureFactory::Replace(nullptr);
    const auto size = test_support::runCommand({"ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                                                "stream=width,height", "-of", "csv=p=0", movie.string()});
    EXPECT_EQ(size.output, "640,352\n");
}

/// Counts the pictures that it is shown.
struct CountingScreen : ZtExternalRenderer
{
    int FrameSizeChange(int, int, int) override { return 0; }
    int DeliverFrame(std::uint8_t*, int, std::uint32_t, void*) override
    {
        ++frames;
        return 0;
    }
    // Without textures the pictures come as bytes through DeliverFrame, where they are counted.
    bool IsTextureSupported() override { return false; }
    bool GetWindowSize(int&, int&) override { return false; }

    std::atomic<int> frames{0};
};

TEST_F(MediaCaptureTest, ACameraStoppedWithItsPreviewTakesANewPreviewWhenStartedAgain)
{
    auto camera = std::make_shared<RatelessCamera>();
    VideoCaptureFactory::Replace(camera);
    Start();
    const std::vector<std::uint8_t> grey(640 * 352 * 3 / 2, 128);
    VideoCaptureCapability format;
    format.width = 640;
    format.height = 352;
    format.rawType = RawVideoType::I420;
    CountingScreen first;
    ASSERT_EQ(capture->StartVideoCapture(640, 360), 0);
    ASSERT_EQ(capture->AddVideoExternalRenderer(0, &first), 0);
    // Renderer id 0 is taken while the camera runs, so a second one under it is refused.
    EXPECT_EQ(capture->AddVideoExternalRenderer(0, &first), -1);
    // Stopping the camera releases it, and its renderer with it.
    ASSERT_EQ(capture->StopVideoCapture(), 0);

    CountingScreen second;
    ASSERT_EQ(capture->StartVideoCapture(640, 360), 0);
    // Id 0 is free again although RemoveVideoRenderer was never called for the first screen.
    ASSERT_EQ(capture->AddVideoExternalRenderer(0, &second), 0);
    ASSERT_TRUE(test_support::waitUntil([&] {
        // Loads the pointer anew at each poll, as the restart may have brought another module.
        camera->module.load()->IncomingFrame(grey.data(), static_cast<int>(grey.size()), format);
        return second.frames > 0;
    }));
    EXPECT_EQ(capture->RemoveVideoRenderer(0), 0);
    EXPECT_EQ(capture->StopVideoCapture(), 0);
    VideoCaptureFactory::Replace(nullptr);
}

TEST(MediaCaptureInterface, SharesTheEnginesReferenceCount)
{
    MediaEngine* engine = MediaEngine::Create();
    MediaCapture* capture = nullptr;
    ASSERT_EQ(engine->GetCapture(&capture), 0);
    MediaEngine::Delete(engine);
    // The interface still holds the engine, which goes with its release.
    EXPECT_EQ(capture->Release(), 0);
}

} // namespace
} // namespace ztav
