#include "benchmarks/video/camera_figures.h"

#include "benchmarks/support/bench.h"
#include "media_engine/ztav/include/media_capture.h"
#include "media_engine/ztav/include/media_engine.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/wav_microphone.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace video_bench {

namespace {

using namespace test_support;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramerate = 30;
// Has to stay a multiple of kClipSeconds, since ffmpeg repeats the clip a whole number of times.
constexpr int kSeconds = 60;
constexpr int kClipSeconds = 2;
constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 360;

/// Waits, checking seldom, so that the waiting costs next to nothing of what is measured.
template <typename Condition>
void waitFor(Condition condition)
{
    // Three times the nominal minute, 180 s, after which a stalled engine ends the benchmark with
    // an error instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3 * kSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the engine stopped short");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

/// The engine with the stand-in camera, and the microphone when there is sound, for as long as it lives.
class Engine
{
public:
    Engine(const CameraClip& clip, bool withSound)
        : m_camera(std::make_shared<StandInCamera>(clip.pictures))
        , m_microphone(std::make_shared<WavMicrophone>(withSound ? clip.sound : std::filesystem::path()))
    {
        ztav::VideoCaptureFactory::Replace(m_camera);
        ztav::AudioDriver::Replace(m_microphone);
        m_engine = ztav::MediaEngine::Create();
        m_engine->GetCapture(&m_capture);
        if (m_capture->Init() != 0)
            throw std::runtime_error("the engine does not start");
    }
    ~Engine()
    {
        m_capture->Terminate();
        m_capture->Release();
        ztav::MediaEngine::Delete(m_engine);
        ztav::AudioDriver::Replace(nullptr);
        ztav::VideoCaptureFactory::Replace(nullptr);
    }
    // A copy would release the same capture interface and delete the same engine a second time.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ztav::MediaCapture& capture() { return *m_capture; }
    const StandInCamera& camera() const { return *m_camera; }
    const WavMicrophone& microphone() const { return *m_microphone; }

private:
    std::shared_ptr<StandInCamera> m_camera;
    std::shared_ptr<WavMicrophone> m_microphone;
    ztav::MediaEngine* m_engine = nullptr;
    ztav::MediaCapture* m_capture = nullptr;
};

// The engine is built before the timing starts and destroyed after it ends, so that neither
// counts. What counts is starting the captures, recording until the movie is 60,000 ms long, and
// stopping.
double recordThroughEngine(const CameraClip& clip)
{
    Engine engine(clip, true);
    ztav::MediaCapture& capture = engine.capture();
    const std::string movie = (scratchDir() / "recorded.mp4").string();
    return bench::cpuSeconds([&] {
        if (capture.StartAudioCapture() != 0 || capture.StartVideoCapture(kWidth, kHeight) != 0
            || capture.StartRecordingVideo(movie.c_str(), true) != 0)
            throw std::runtime_error("the camera does not record");
        waitFor([&] { return capture.RecordingVideoDurationMs() >= kSeconds * 1000; });
        // The recording is stopped before the captures that feed it, and within the timing,
        // because ffmpeg's time includes finishing its file too.
        capture.StopRecordingVideo();
        capture.StopVideoCapture();
        capture.StopAudioCapture();
    });
}

/// The stand-in camera's clip, played in a loop for a minute.
std::vector<std::string> rawPictures(const CameraClip& clip)
{
    // Raw pictures have no header, so format, size and rate must stand before the input they
    // describe. The loop count is that of the repeats after the first pass: 60 / 2 - 1 = 29
    // repeats make 30 passes, or 60 s. Callers append their outputs to this list.
    return {"-f",           "rawvideo",
            "-pix_fmt",     "nv12",
            "-s",           std::to_string(kWidth) + "x" + std::to_string(kHeight),
            "-r",           std::to_string(kFramerate),
            "-stream_loop", std::to_string(kSeconds / kClipSeconds - 1),
            "-i",           clip.pictures.file.string()};
}

double runFfmpeg(std::vector<std::string> arguments)
{
    // Every command overwrites its output without asking, so that a file left by an earlier round
    // does not stop it.
    arguments.insert(arguments.begin(), {"ffmpeg", "-v", "error", "-y"});
    const CommandResult result = runCommand(arguments);
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed");
    return result.cpuSeconds;
}

/// The output writer's encoders: x264 with its bit rate of a bit a pixel and its GOP, AAC at 128 kbit/s.
double recordThroughFfmpeg(const CameraClip& clip)
{
    std::vector<std::string> arguments = rawPictures(clip);
    // The sound is the second input and runs for 65 s, so the output is cut at 60 s to end with
    // the pictures. The video bit rate comes to 1280 * 720 = 921,600 bits a second. These settings
    // are written out by hand: a change to the output writer's encoders has to be repeated here,
    // or the ratio compares different work.
    const std::vector<std::string> rest = {"-i",
                                           clip.sound.string(),
                                           "-t",
                                           std::to_string(kSeconds),
                                           "-c:v",
                                           "libx264",
                                           "-b:v",
                                           std::to_string(kWidth * kHeight),
                                           "-g",
                                           "12",
                                           "-bf",
                                           "2",
                                           "-threads",
                                           "2",
                                           "-me_range",
                                           "16",
                                           "-qmin",
                                           "20",
                                           "-qmax",
                                           "40",
                                           "-qdiff",
                                           "4",
                                           "-qcomp",
                                           "0.6",
                                           "-pix_fmt",
                                           "yuv420p",
                                           "-c:a",
                                           "aac",
                                           "-b:a",
                                           "128k",
                                           "-ar",
                                           "44100",
                                           (scratchDir() / "ffmpeg.mp4").string()};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return runFfmpeg(arguments);
}

/// Takes the pictures at a quarter of their area.
struct PreviewWindow : ztav::ZtExternalRenderer
{
    int FrameSizeChange(int, int, int) override { return 0; }
    // Only counts the picture and leaves its bytes alone, so that the measured time is the
    // engine's and not that of a window.
    int DeliverFrame(std::uint8_t*, int, std::uint32_t, void*) override
    {
        ++frames;
        return 0;
    }
    bool IsTextureSupported() override { return false; }
    // Has to agree with the size in the scale filter of previewThroughFfmpeg(), or the two sides
    // scale to different pictures.
    bool GetWindowSize(int& width, int& height) override
    {
        width = kPreviewWidth;
        height = kPreviewHeight;
        return true;
    }

    // Atomic, because the pictures may be delivered on another thread than the one that reads the
    // count.
    std::atomic<int> frames{0};
};

// The engine runs without sound here, as ffmpeg's side of the preview has none either.
double previewThroughEngine(const CameraClip& clip)
{
    Engine engine(clip, false);
    ztav::MediaCapture& capture = engine.capture();
    PreviewWindow window;
    return bench::cpuSeconds([&] {
        if (capture.StartVideoCapture(kWidth, kHeight) != 0 || capture.AddVideoExternalRenderer(0, &window) != 0)
            throw std::runtime_error("the camera does not show");
        // The end is set by the pictures the camera has given out, 60 * 30 = 1,800, and not by
        // those that reached the window.
        waitFor([&] { return engine.camera().delivered() >= kSeconds * kFramerate; });
        // The engine was given the address of a local window, so the renderer is taken off before
        // the window goes out of scope.
        capture.RemoveVideoRenderer(0);
        capture.StopVideoCapture();
        // Fewer than 900 of the 1,800 pictures would make the preview look cheap merely because
        // the rest were skipped.
        if (window.frames < kSeconds * kFramerate / 2)
            throw std::runtime_error("the preview missed most pictures");
    });
}

// The byte order bgra is that of 32-bit ARGB words on a little-endian machine. Writing to
// /dev/null keeps the disk out of the figure.
double previewThroughFfmpeg(const CameraClip& clip)
{
    std::vector<std::string> arguments = rawPictures(clip);
    const std::vector<std::string> rest = {
        "-vf",      "scale=" + std::to_string(kPreviewWidth) + ":" + std::to_string(kPreviewHeight) + ":flags=area",
        "-pix_fmt", "bgra",
        "-f",       "rawvideo",
        "/dev/null"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return runFfmpeg(arguments);
}

} // namespace

CameraClip makeCameraClip()
{
    CameraClip clip;
    // The size and rate in the source's description are literals and have to change together with
    // kWidth, kHeight and kFramerate.
    clip.pictures = makeRawClip(scratchDir() / "camera.nv12", "testsrc2=size=1280x720:rate=30", kWidth, kHeight,
                                ztav::RawVideoType::NV12, 0, kFramerate, kClipSeconds);
    clip.sound = scratchDir() / "microphone.wav";
    // A little longer than a minute, so that the microphone does not fall silent before the recording ends.
    ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-ac", "2", "-t", std::to_string(kSeconds + 5),
            clip.sound.string()});
    if (clip.pictures.file.empty())
        throw std::runtime_error("no camera clip");
    return clip;
}

// The engine's function comes first and ffmpeg's second, so a ratio above 1 means that the engine
// used more processor time.
double recordRatio(const CameraClip& clip)
{
    return bench::medianRatio([&] { return recordThroughEngine(clip); }, [&] { return recordThroughFfmpeg(clip); }, 1);
}

double previewRatio(const CameraClip& clip)
{
    return bench::medianRatio([&] { return previewThroughEngine(clip); }, [&] { return previewThroughFfmpeg(clip); },
                              1);
}

} // namespace video_bench
