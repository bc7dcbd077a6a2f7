/*
 * Records from a microphone that plays a WAV file and a camera that plays a raw clip, then probes
 * the files written. The fixtures put these sources in place of the real devices through
 * AudioDriver::Replace and VideoCaptureFactory::Replace. A test starts the inputs before it
 * records, since record refuses a source that is not there. Waits follow the recorded duration,
 * the seconds the microphone has fed or the pictures the camera has delivered, so that a slow
 * machine does not change what is recorded. Preview pictures are awaited with spinUntil.
 */
#include "media/media_recorder.h"

#include "media/media_engine.h"
#include "media/media_video_surface.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/stand_in_camera.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wait.h"
#include "tests/support/wav_microphone.h"

#include <gmock/gmock.h>

namespace ztcm {
namespace {

using namespace test_support;
using testing::HasSubstr;

/// The recorder over the engine, with a microphone that plays a WAV file in real time, or with none.
class MediaRecorderTest : public testing::Test
{
protected:
    // With the default of 0 the microphone has no file, and the recorder then lists no audio
    // input.
    explicit MediaRecorderTest(double microphoneSeconds = 0)
        : microphone(microphoneSeconds > 0 ? std::make_shared<WavMicrophone>(
                         makeTone("microphone.wav", {microphoneSeconds, 440, 48000, 2}))
                                           : std::make_shared<WavMicrophone>())
    {
        ztav::AudioDriver::Replace(microphone);
        EXPECT_TRUE(MediaEngine::init({}));
    }
    ~MediaRecorderTest() override
    {
        // Reset by hand, because a member would be destroyed only after this body, when the engine
        // is already shut down. The microphone is taken out of the driver last.
        recorder.reset();
        MediaEngine::uninit();
        ztav::AudioDriver::Replace(nullptr);
    }

    // Shared with the driver, so that tests can ask how much has been fed.
    std::shared_ptr<WavMicrophone> microphone;
    // Made before the constructor body runs, and so before MediaEngine::init.
    std::unique_ptr<MediaRecorder> recorder = std::make_unique<MediaRecorder>();
};

class MediaRecorderWithMicrophone : public MediaRecorderTest
{
protected:
    MediaRecorderWithMicrophone()
        : MediaRecorderTest(5)
    {}
};

TEST_F(MediaRecorderWithMicrophone, RecordsNarrationAsMp3AcrossAPause)
{
    const auto microphones = recorder->audioInputDevices();
    ASSERT_FALSE(microphones.isEmpty());
    EXPECT_THAT(microphones[0].second.toStdString(), HasSubstr("WAV microphone"));
    ASSERT_TRUE(recorder->startAudioInput(0));
    EXPECT_TRUE(recorder->isAudioCapturing());
    recorder->setVolume(200);

    const QString path = toQString(scratchDir() / "narration.mp3");
    ASSERT_TRUE(recorder->record(path, false, true));
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Recording);
    EXPECT_EQ(recorder->path(), path);
    // Refused while the first recording runs. The test checks at its end that no file was made for
    // it.
    EXPECT_FALSE(recorder->record(toQString(scratchDir() / "second.mp3"), false, true));
    // Settings made while recording wait for the next recording.
    recorder->setMuted(true);
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 500; }));
    // The level stays up although the recorder was muted just before.
    EXPECT_GE(recorder->getAudioInputLevel(), 6);
    const qint64 before = recorder->duration();
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() > before; }));

    recorder->pause();
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Paused);
    // Reads 0 during a pause and after a stop, so a test that needs the length must take it while
    // recording.
    EXPECT_EQ(recorder->duration(), 0);
    // A paused recording is still the one running.
    EXPECT_FALSE(recorder->record(toQString(scratchDir() / "second.mp3"), false, true));
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Paused);
    EXPECT_EQ(recorder->path(), path);
    const double pausedAt = microphone->fedSeconds();
    // The pause is measured in sound fed: 1.5 s of the 5 s tone pass by without being recorded.
    ASSERT_TRUE(waitUntil([&] { return microphone->fedSeconds() >= pausedAt + 1.5; }));
    recorder->resume();
    ASSERT_TRUE(waitUntil([&] { return microphone->finished(); }));
    // Taken before the pause below, after which it would read 0.
    const qint64 recorded = recorder->duration();
    // Stopping from a pause also completes the file.
    recorder->pause();
    recorder->stop();
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Idle);
    EXPECT_EQ(recorder->duration(), 0);

    EXPECT_EQ(codecs(scratchDir() / "narration.mp3"), "mp3");
    EXPECT_NEAR(probeSeconds(scratchDir() / "narration.mp3"), recorded / 1000.0, 0.2);
    // 5 s of tone less the 1.5 s of the pause.
    EXPECT_NEAR(recorded, 3500, 300);
    EXPECT_FALSE(std::filesystem::exists(scratchDir() / "second.mp3"));
}

TEST_F(MediaRecorderWithMicrophone, StopsItsRecordingWhenDestroyed)
{
    // -1 is accepted in place of the index of a device.
    ASSERT_TRUE(recorder->startAudioInput(-1));
    ASSERT_TRUE(recorder->record(toQString(scratchDir() / "left.mp3"), false, true));
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 500; }));
    recorder.reset();
    // No stop was called: destroying the recorder must complete the file, or it could not be
    // probed.
    EXPECT_EQ(codecs(scratchDir() / "left.mp3"), "mp3");
    EXPECT_GE(probeSeconds(scratchDir() / "left.mp3"), 0.4);
}

TEST_F(MediaRecorderTest, WithoutMicrophoneOrCameraNothingStarts)
{
    EXPECT_TRUE(recorder->audioInputDevices().isEmpty());
    EXPECT_FALSE(recorder->startAudioInput(0));
    EXPECT_FALSE(recorder->isAudioCapturing());
    // A refused recording leaves the state Idle, so nothing has to be stopped afterwards.
    EXPECT_FALSE(recorder->record(toQString(scratchDir() / "none.mp3"), false, true));
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Idle);
    EXPECT_EQ(recorder->getAudioInputLevel(), 0);

    EXPECT_TRUE(recorder->cameraDevices().isEmpty());
    MediaVideoSurface surface;
    recorder->setVideoOutput(&surface);
    // The surface is kept as the output even though no camera can fill it.
    EXPECT_EQ(recorder->videoOutput(), &surface);
    EXPECT_FALSE(recorder->startCamera(1280, 720, 0));
    EXPECT_FALSE(recorder->startCamera(1280, 720, -1));
    EXPECT_FALSE(recorder->isCameraCapturing());
    EXPECT_FALSE(recorder->record(toQString(scratchDir() / "none.mp4"), true, false));
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Idle);
}

/// The recorder with a stand-in camera whose 640 x 480 pictures are red in the middle 16:9 band and green above and
/// below it, with rows padded in blue.
class MediaRecorderWithCamera : public MediaRecorderTest
{
protected:
    MediaRecorderWithCamera()
    {
        ztav::VideoCaptureFactory::Replace(camera);
        QObject::connect(&surface, &MediaVideoSurface::frameProduced, &surface,
                         [this](const VideoFrame& frame) { frames.push_back(frame); });
    }
    ~MediaRecorderWithCamera() override
    {
        // The recorder goes before the camera is taken out of the factory, and before the surface
        // and frames of this class are destroyed. The reset in the base destructor then finds
        // nothing left to do.
        recorder.reset();
        ztav::VideoCaptureFactory::Replace(nullptr);
    }

    static bool isRed(const VideoFrame& frame, int x, int y)
    {
        // Takes rows to follow each other without padding. The bytes are blue, green, red and
        // alpha, so index 2 is the red.
        const auto* pixel = reinterpret_cast<const std::uint8_t*>(frame.data.constData())
                            + (y * frame.size.width() + x) * VideoFrame::kBytesPerPixel;
        return frame.format == VideoFrame::Format::Bgra && pixel[2] > 200 && pixel[1] < 60 && pixel[0] < 60;
    }

    // Green covers rows 0 to 59 and 420 to 479. The 360 red rows between them make 640 x 360,
    // which is 16:9.
    std::shared_ptr<StandInCamera> camera =
        std::make_shared<StandInCamera>(makeRawClip(scratchDir() / "camera.nv12",
                                                    "color=c=red:s=640x480:r=30,drawbox=y=0:w=640:h=60:c=green:t=fill,"
                                                    "drawbox=y=420:w=640:h=60:c=green:t=fill",
                                                    640, 480, ztav::RawVideoType::NV12, 64));
    MediaVideoSurface surface;
    std::vector<VideoFrame> frames;
};

TEST_F(MediaRecorderWithCamera, PreviewsTheCameraCroppedAndScaledToTheSurface)
{
    const auto cameras = recorder->cameraDevices();
    ASSERT_EQ(cameras.size(), 1);
    EXPECT_EQ(cameras[0].first, StandInCamera::kUniqueId);
    EXPECT_EQ(cameras[0].second, StandInCamera::kName);

    surface.setResolution({480, 270});
    recorder->setVideoOutput(&surface);
    // Asks for more than the 640 x 480 the camera has; the preview still comes in the size of the
    // surface.
    ASSERT_TRUE(recorder->startCamera(1280, 720, 0));
    EXPECT_TRUE(recorder->isCameraCapturing());
    ASSERT_TRUE(spinUntil([&] { return frames.size() >= 3; }));
    const VideoFrame frame = frames.back();
    ASSERT_EQ(frame.size, QSize(480, 270));
    // The QImage only wraps the bytes of the frame, so a deep copy is handed on.
    keep(QImage(reinterpret_cast<const uchar*>(frame.data.constData()), frame.size.width(), frame.size.height(),
                QImage::Format_RGB32)
             .copy(),
         "camera_preview_of_padded_rows");
    // The centre and a point 2 pixels in from each corner. Green there would mean that the bands
    // were not cropped away, blue that the row padding got into the picture.
    for (const auto& [x, y] : {std::pair{240, 135}, {2, 2}, {477, 2}, {2, 267}, {477, 267}})
        EXPECT_TRUE(isRed(frame, x, y)) << x << ", " << y;

    // Starting again restarts the camera with the same preview.
    ASSERT_TRUE(recorder->startCamera(640, 360, -1));
    const size_t before = frames.size();
    // At least three pictures must arrive after the restart; older ones do not count.
    ASSERT_TRUE(spinUntil([&] { return frames.size() > before + 2; }));
    recorder->stopCamera();
    EXPECT_FALSE(recorder->isCameraCapturing());
}

TEST_F(MediaRecorderWithCamera, ADestroyedSurfaceLeavesTheCameraRunning)
{
    auto own = std::make_unique<MediaVideoSurface>();
    int shown = 0;
    QObject::connect(own.get(), &MediaVideoSurface::frameProduced, own.get(), [&shown] { ++shown; });
    recorder->setVideoOutput(own.get());
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    ASSERT_TRUE(spinUntil([&] { return shown >= 2; }));
    own.reset();
    EXPECT_EQ(recorder->videoOutput(), nullptr);
    EXPECT_TRUE(recorder->isCameraCapturing());
    const int delivered = camera->delivered();
    // Capturing must really go on without a surface, so more pictures have to leave the camera and
    // not just the flag stay set.
    ASSERT_TRUE(waitUntil([&] { return camera->delivered() > delivered + 3; }));
    // A new surface gets the preview from the next start.
    recorder->setVideoOutput(&surface);
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    ASSERT_TRUE(spinUntil([&] { return !frames.empty(); }));
}

/// A camera and a microphone together.
class MediaRecorderWithCameraAndMicrophone : public MediaRecorderWithCamera
{
protected:
    MediaRecorderWithCameraAndMicrophone()
    {
        // The base was built without a microphone, so this one of 6 s takes its place once the
        // engine is up.
        microphone = std::make_shared<WavMicrophone>(makeTone("microphone.wav", {6, 440, 48000, 2}));
        ztav::AudioDriver::Replace(microphone);
    }
};

TEST_F(MediaRecorderWithCameraAndMicrophone, RecordsTheCameraWithSoundAcrossAPause)
{
    recorder->setVolume(255);
    ASSERT_TRUE(recorder->startAudioInput(0));
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    const auto path = scratchDir() / "clip.mp4";
    ASSERT_TRUE(recorder->record(toQString(path), true, true));
    EXPECT_FALSE(recorder->record(toQString(scratchDir() / "second.mp4"), true, true));
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 1000; }));
    recorder->pause();
    EXPECT_EQ(recorder->duration(), 0);
    const int delivered = camera->delivered();
    // At 30 pictures a second this makes the pause about one second long.
    ASSERT_TRUE(waitUntil([&] { return camera->delivered() >= delivered + 30; }));
    recorder->resume();
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 2000; }));
    const qint64 recorded = recorder->duration();
    recorder->stop();
    EXPECT_EQ(recorder->state(), MediaRecorder::State::Idle);

    EXPECT_EQ(codecs(path), "aac,h264");
    // A recording that kept the pause would be about a second longer than the duration and miss
    // the tolerance of 0.3 s.
    EXPECT_NEAR(probeSeconds(path), recorded / 1000.0, 0.3);
    EXPECT_NEAR(soundLengthMs(path), recorded, 300);
    // The microphone's tone is heard from the start.
    EXPECT_THAT(beepStarts(path), testing::ElementsAre(testing::Lt(100)));
    EXPECT_EQ(colorAt(path, 500, 320, 180), 'r');
    // 1500 ms lies after the pause, which came at about 1000. A corner is looked at, where the
    // green bands would show if the crop were lost on resuming.
    EXPECT_EQ(colorAt(path, 1500, 2, 2), 'r');
    EXPECT_FALSE(std::filesystem::exists(scratchDir() / "second.mp4"));
}

TEST_F(MediaRecorderWithCameraAndMicrophone, ACameraStoppedFirstStillLeavesACompleteFile)
{
    ASSERT_TRUE(recorder->startAudioInput(0));
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    const auto path = scratchDir() / "stopped.mp4";
    ASSERT_TRUE(recorder->record(toQString(path), true, true));
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 800; }));
    // The pictures end here while the recording is still open, so stop has to complete a file
    // whose camera is already gone.
    recorder->stopCamera();
    recorder->stop();
    EXPECT_EQ(codecs(path), "aac,h264");
    EXPECT_GE(probeSeconds(path), 0.7);
    // At 30 a second, 800 ms hold about 24 pictures, which leaves room for a slow start.
    EXPECT_GE(pictureCount(path), 10);
    // The next recording starts afresh.
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    ASSERT_TRUE(recorder->record(toQString(scratchDir() / "next.mp4"), true, false));
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 500; }));
    recorder->stop();
    EXPECT_GE(pictureCount(scratchDir() / "next.mp4"), 10);
}

TEST_F(MediaRecorderTest, KeepsTheCameraAndTheMicrophoneInStep)
{
    // Both sources flash and beep 1.5 s after they start; the camera starts just after the microphone.
    const auto wav = scratchDir() / "beep.wav";
    // A tone of 1000 Hz that sounds only from 1.5 to 1.7 s in a file of 3 s; the clip below turns
    // white over the same span.
    ASSERT_EQ(runCommand({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                          "aevalsrc='0.5*sin(2*PI*1000*t)*between(t,1.5,1.7)':s=48000:d=3", "-ac", "2", "-c:a",
                          "pcm_s16le", wav.string()})
                  .exitCode,
              0);
    // Replaces the empty microphone of the fixture, whose destructor later takes this one out of
    // the driver too.
    microphone = std::make_shared<WavMicrophone>(wav);
    ztav::AudioDriver::Replace(microphone);
    auto camera = std::make_shared<StandInCamera>(
        makeRawClip(scratchDir() / "flash.nv12",
                    "color=c=black:s=640x480:r=30,drawbox=w=640:h=480:c=white:t=fill:enable='between(t,1.5,1.7)'", 640,
                    480, ztav::RawVideoType::NV12, 0, 30, 3));
    ztav::VideoCaptureFactory::Replace(camera);

    recorder->setVolume(255);
    ASSERT_TRUE(recorder->startAudioInput(0));
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    const auto path = scratchDir() / "sync.mp4";
    ASSERT_TRUE(recorder->record(toQString(path), true, true));
    // Goes well past 1.7 s, so that the whole beep and flash are in the file before the stop.
    ASSERT_TRUE(waitUntil([&] { return microphone->fedSeconds() >= 2.5; }));
    recorder->stop();
    recorder->stopCamera();
    // This fixture knows nothing of the camera, so the test itself takes it out of the factory,
    // after the recorder that used it has gone.
    recorder.reset();
    ztav::VideoCaptureFactory::Replace(nullptr);

    const auto flashes = flashStarts(path);
    const auto beeps = beepStarts(path);
    ASSERT_EQ(flashes.size(), 1u);
    ASSERT_EQ(beeps.size(), 1u);
    // Both were recorded from the same moment on, so their distance in the file is the error in
    // sync, at most about one picture of 33 ms.
    EXPECT_NEAR(flashes[0], beeps[0], 40);
}

TEST_F(MediaRecorderWithCamera, RecordsTheCameraWithoutSound)
{
    ASSERT_TRUE(recorder->startCamera(640, 360, 0));
    const auto path = scratchDir() / "silent.mp4";
    ASSERT_TRUE(recorder->record(toQString(path), true, false));
    ASSERT_TRUE(waitUntil([&] { return recorder->duration() >= 1000; }));
    recorder->stop();
    // Asks only for the picture codec and leaves open whether the file has a sound track as well.
    EXPECT_THAT(codecs(path), HasSubstr("h264"));
    EXPECT_NEAR(probeSeconds(path), 1.0, 0.3);
    EXPECT_EQ(colorAt(path, 500, 320, 180), 'r');
}

TEST_F(MediaRecorderTest, LetsGoOfADestroyedSurface)
{
    auto surface = std::make_unique<MediaVideoSurface>();
    recorder->setVideoOutput(surface.get());
    surface.reset();
    // The recorder forgets a destroyed surface by itself, and clearing the output once more is
    // harmless.
    EXPECT_EQ(recorder->videoOutput(), nullptr);
    recorder->setVideoOutput(nullptr);
    EXPECT_EQ(recorder->videoOutput(), nullptr);
}

} // namespace
} // namespace ztcm
