/*
 * Drives the engine's capture interface for the camera with its preview, the microphone, and one
 * recording at a time. Methods that talk to the engine fetch the interface anew; without it a
 * start fails and a query gives an empty, zero or false result. A recording leaves Idle in
 * `record` and returns there in `stop`, and the flag stored at its start picks the video or
 * microphone form of the later calls. This object owns the preview renderer while the engine holds
 * a bare pointer to it, so detaching comes before freeing.
 */
#include "media/media_recorder.h"

#include "base/log_stream.h"
#include "media/engine_backend/surface_renderer.h"
#include "media/engine_backend/ztav_media_engine_wrapper.h"
#include "media/media_video_surface.h"

#include <cstring>

namespace ztcm {
namespace {

/// The engine's file format code that records the microphone as MP3.
constexpr int kMp3Format = static_cast<int>(ztav::MediaCapture::FileFormat::Mp3);
/// The render id of the preview; the engine binds the renderer to the camera, not to the id.
constexpr int kPreviewRenderId = 0;
constexpr int kNoRenderer = -1;
/// Noise suppression's mode for speech; the engine takes the call without effect.
constexpr int kNoiseSuppressionMode = 1;

// Null without an engine. The shared pointer holds a reference to the interface, so callers keep
// it in a local for as long as they use it.
std::shared_ptr<ztav::MediaCapture> capture()
{
    return ZtavMediaEngineWrapper::instance()->recorder();
}

QString fromBuffer(const char* text, std::size_t size)
{
    // `strnlen` stops at the buffer's end, so a name that fills all 128 bytes without a terminator
    // is still read within bounds.
    return QString::fromUtf8(text, static_cast<int>(strnlen(text, size)));
}

void logError(const char* text)
{
    ztcb::logStream(ztcb::LogLevel::Error).debug().noquote() << text;
}

} // namespace

MediaRecorder::MediaRecorder(QObject* parent)
    : QObject(parent)
{}

MediaRecorder::~MediaRecorder()
{
    // The recording ends before the camera and microphone it draws on are stopped.
    stop();
    stopCamera();
    stopAudioInput();
}

MediaRecorder::DeviceList MediaRecorder::cameraDevices() const
{
    DeviceList devices;
    const auto engine = capture();
    if (!engine)
        return devices;
    // The engine gives no count of cameras, so indices are tried from 0 until one is refused: with
    // two cameras, index 2 returns -1 and ends the loop.
    for (int index = 0;; ++index) {
        char name[ztav::VideoDeviceInfo::kNameSize]{};
        char uniqueId[ztav::VideoDeviceInfo::kUniqueIdSize]{};
        if (engine->GetVideoDevice(index, name, uniqueId) == -1)
            break;
        devices.append({fromBuffer(uniqueId, sizeof uniqueId), fromBuffer(name, sizeof name)});
    }
    return devices;
}

MediaRecorder::DeviceList MediaRecorder::audioInputDevices() const
{
    DeviceList devices;
    const auto engine = capture();
    std::int32_t count = 0;
    if (!engine || engine->GetNumOfRecordingDevices(count) != 0)
        return devices;
    for (int index = 0; index < count; ++index) {
        char name[128]{};
        char guid[128]{};
        // A device whose name cannot be read is left out and the rest are still listed: of three
        // devices with a failure at index 1, two entries remain.
        if (engine->GetRecordingDeviceName(index, name, guid) == 0)
            devices.append({fromBuffer(guid, sizeof guid), fromBuffer(name, sizeof name)});
    }
    return devices;
}

bool MediaRecorder::startCamera(int width, int height, int deviceIndex)
{
    const auto engine = capture();
    if (!engine)
        return false;
    // Releasing the camera ends its preview, so the renderer is detached with it and attached again below.
    if (engine->VideoCapturing())
        stopCamera();
    // A negative index leaves the engine's choice of camera as it is.
    if (deviceIndex >= 0)
        engine->SetVideoDevice(deviceIndex);
    // The text is spelled as the log's readers know it.
    if (engine->StartVideoCapture(width, height) != 0) {
        logError("Failed to start video catpure.");
        return false;
    }
    if (m_videoOutput && !m_renderer)
        attachRenderer();
    return true;
}

// Needs an engine and a video output, both checked by `startCamera`. The renderer moves into
// `m_renderer` only after the engine accepts it; on failure the local one is freed here and the
// camera runs on without a preview.
void MediaRecorder::attachRenderer()
{
    auto renderer = std::make_unique<SurfaceRenderer>(m_videoOutput->sink());
    if (capture()->AddVideoExternalRenderer(kPreviewRenderId, renderer.get()) != 0) {
        logError("Failed to add video external render.");
        return;
    }
    m_renderer = std::move(renderer);
}

void MediaRecorder::stopCamera()
{
    const auto engine = capture();
    if (!engine)
        return;
    removeVideoRenderer();
    engine->StopVideoCapture();
}

bool MediaRecorder::isCameraCapturing() const
{
    const auto engine = capture();
    return engine && engine->VideoCapturing();
}

bool MediaRecorder::startAudioInput(int deviceIndex)
{
    const auto engine = capture();
    if (!engine)
        return false;
    // A running capture is stopped first, so the device is chosen and capture started from rest.
    // As with the camera, a negative index keeps the current device.
    if (engine->AudioCapturing())
        engine->StopAudioCapture();
    if (deviceIndex >= 0)
        engine->SetRecordingDevice(deviceIndex);
    return engine->StartAudioCapture() == 0;
}

void MediaRecorder::stopAudioInput()
{
    if (const auto engine = capture())
        engine->StopAudioCapture();
}

bool MediaRecorder::isAudioCapturing() const
{
    const auto engine = capture();
    return engine && engine->AudioCapturing();
}

int MediaRecorder::getAudioInputLevel() const
{
    const auto engine = capture();
    std::uint32_t level = 0;
    // A failed reading counts as silence, so callers get 0 and not an error.
    if (!engine || engine->GetSpeechInputLevel(level) != 0)
        return 0;
    return static_cast<int>(level);
}

void MediaRecorder::setMuted(bool muted)
{
    // Taken only while idle, since `record` hands the value to the engine once, at the start. A
    // call during a recording or a pause is dropped, not kept for the next one; `setVolume`
    // follows the same rule.
    if (m_state == State::Idle)
        m_muted = muted;
}

void MediaRecorder::setVolume(int volume)
{
    if (m_state == State::Idle)
        m_volume = volume;
}

void MediaRecorder::setVideoOutput(MediaVideoSurface* surface)
{
    if (surface == m_videoOutput)
        return;
    if (m_videoOutput) {
        // Without this, the later destruction of the old surface would remove the renderer that by
        // then serves the new one.
        disconnect(m_videoOutput, nullptr, this, nullptr);
        removeVideoRenderer();
    }
    m_videoOutput = surface;
    if (surface)
        connect(surface, &QObject::destroyed, this, &MediaRecorder::removeVideoRenderer);
}

void MediaRecorder::removeVideoRenderer()
{
    // Makes repeated calls harmless: `stopCamera`, a change of surface and the surface's
    // destruction may each come after the renderer has gone.
    if (!m_renderer)
        return;
    if (const auto engine = capture())
        engine->RemoveVideoRenderer(kNoRenderer);
    // The engine has let go of the renderer, so no frame can reach it any more.
    m_renderer.reset();
}

bool MediaRecorder::record(const QString& path, bool withVideo, bool withAudio)
{
    const auto engine = capture();
    // A paused recording still runs: the engine would answer a second start as done and record nothing.
    if (!engine || m_state != State::Idle)
        return false;
    m_path = path;
    // Pause, resume, stop and duration must address the same kind of recording that was started,
    // so the choice is kept here.
    m_withVideo = withVideo;
    engine->SetInputMute(m_muted);
    engine->SetMicVolume(static_cast<std::uint32_t>(m_volume));
    engine->SetNs(true, kNoiseSuppressionMode);
    const QByteArray name = path.toUtf8();
    // `withAudio` matters only for video; a microphone recording ignores it.
    const int result = withVideo ? engine->StartRecordingVideo(name.constData(), withAudio)
                                 : engine->StartRecordingMicrophone(name.constData(), kMp3Format, nullptr);
    // The state is still Idle after a refused start, so `record` can simply be called again.
    if (result != 0)
        return false;
    m_state = State::Recording;
    return true;
}

void MediaRecorder::pause()
{
    const auto engine = capture();
    if (!engine || m_state != State::Recording)
        return;
    m_withVideo ? engine->PauseRecordingVideo() : engine->PauseRecordingMicrophone();
    m_state = State::Paused;
}

void MediaRecorder::resume()
{
    const auto engine = capture();
    if (!engine || m_state != State::Paused)
        return;
    m_withVideo ? engine->ResumeRecordingVideo() : engine->ResumeRecordingMicrophone();
    m_state = State::Recording;
}

void MediaRecorder::stop()
{
    const auto engine = capture();
    if (!engine || m_state == State::Idle)
        return;
    m_withVideo ? engine->StopRecordingVideo() : engine->StopRecordingMicrophone();
    m_state = State::Idle;
}

qint64 MediaRecorder::duration() const
{
    const auto engine = capture();
    // Only a running recording has a duration here; while paused or idle the answer is 0.
    if (!engine || m_state != State::Recording)
        return 0;
    return m_withVideo ? engine->RecordingVideoDurationMs() : engine->RecordingMicrophoneDurationMs();
}

} // namespace ztcm
