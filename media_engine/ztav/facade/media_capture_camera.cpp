// The camera half of the capture interface, over the video engine.
#include "media_engine/ztav/facade/media_capture_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

#include <cstring>

namespace ztav {
namespace {

/// Clears the low four bits, which gives the multiple of 16 that the encoder needs.
constexpr std::int32_t DownToMultipleOf16(std::int32_t side)
{
    // 1080 becomes 1072, 720 stays as it is, and a side below 16 becomes 0.
    return side & ~15;
}

/// The frame rate asked of a camera.
constexpr std::int32_t kCameraFps = 20;

/// A video engine interface taken for one call.
template <typename Interface>
class HeldVideo
{
public:
    explicit HeldVideo(VideoEngine* engine)
        : m_interface(Interface::GetInterface(engine))
    {}
    // Runs on every way out of an operation, so the early returns in the lambdas below need no
    // release of their own.
    ~HeldVideo() { m_interface->Release(); }
    // A copy would release the interface a second time for a single GetInterface().
    HeldVideo(const HeldVideo&) = delete;
    HeldVideo& operator=(const HeldVideo&) = delete;

    Interface& operator*() const { return *m_interface; }

private:
    Interface* const m_interface;
};

/// The encoder's settings as the codec interface answers them, or none of a codec's before the engine's Init().
VideoCodec SendCodec(VideoEngineCodec& codec)
{
    VideoCodec settings;
    settings.codecType = VideoCodecType::Unknown;
    // The result is not looked at: if the call leaves the settings alone, the caller gets the
    // defaults with an Unknown codec.
    codec.GetSendCodec(settings);
    return settings;
}

VideoDeviceInfo::Facing FacingOf(const char* name)
{
    // The search is case-sensitive, so a name with "FRONT" stays Unknown. Front is tried first and
    // wins for a name that contains both words.
    for (const char* front : {"front", "Front"}) {
        if (std::strstr(name, front))
            return VideoDeviceInfo::Facing::Front;
    }
    for (const char* back : {"back", "Back"}) {
        if (std::strstr(name, back))
            return VideoDeviceInfo::Facing::Back;
    }
    return VideoDeviceInfo::Facing::Unknown;
}

} // namespace

MediaCaptureImpl::~MediaCaptureImpl() = default;

// Holds an engine interface just for the run of the operation and passes its result back, so the
// operation must not keep the reference. The methods below take m_core.lock before they come here.
// The return type is deduced, which is why this definition has to stand above its uses.
template <typename Interface, typename Operation>
auto MediaCaptureImpl::Video(Operation operation)
{
    const HeldVideo<Interface> held(m_core.video.engine());
    return operation(*held);
}

// Looks up the selected camera, allocates it, starts it, and then fits the encoder to the size and
// the rate in use. A failure up to the allocation ends the call, while later results are collected
// and the remaining steps still run.
int MediaCaptureImpl::StartVideoCapture(std::int32_t width, std::int32_t height)
{
    AvNote("[api]StartVideoCapture() width=%d, height=%d", width, height);
    width = DownToMultipleOf16(width);
    height = DownToMultipleOf16(height);
    AvNote("[api]StartVideoCapture() processed width=%d, height=%d", width, height);
    const CriticalSectionScope lock(m_core.lock);
    m_width = width;
    m_height = height;
    return Video<VideoEngineCapture>([this](VideoEngineCapture& capture) {
        char name[VideoDeviceInfo::kNameSize]{};
        char uniqueId[VideoDeviceInfo::kUniqueIdSize]{};
        if (capture.GetCaptureDevice(static_cast<std::uint32_t>(m_videoDevice), name, sizeof name, uniqueId,
                                     sizeof uniqueId)
            < 0)
            return -1;
        if (capture.AllocateCaptureDevice(uniqueId, sizeof uniqueId, m_captureId) < 0)
            return -1;
        const int sized = capture.SetVideoSize(m_captureId, m_width, m_height);
        return Video<VideoEngineCodec>([&](VideoEngineCodec& codec) {
            // Starts from the encoder's present settings, so that the codec type and everything
            // else not assigned below is kept.
            VideoCodec settings = SendCodec(codec);
            settings.width = static_cast<std::uint16_t>(m_width);
            settings.height = static_cast<std::uint16_t>(m_height);
            settings.reserved1 = settings.width;
            settings.reserved2 = settings.height;
            // In kbit/s: 720 for a 1280 x 720 camera.
            settings.maxBitrate = static_cast<std::uint32_t>(m_height);
            CaptureCapability capability;
            capability.width = m_width;
            capability.height = m_height;
            capability.maxFPS = kCameraFps;
            capability.rawType = RawVideoType::I420;
            const int started = capture.StartCapture(m_captureId, capability);
            // Reuses the object that carried the request, so the rate read below is the camera's
            // answer and no longer the one asked for. It therefore has to follow StartCapture.
            const int real = capture.GetCaptureRealCapability(m_captureId, capability);
            // A camera that tells no rate is taken at the one asked of it: the encoder refuses a rate of 0, and
            // the recording would keep settings of another size.
            settings.maxFramerate = static_cast<std::uint8_t>(capability.maxFPS > 0 ? capability.maxFPS : kCameraFps);
            codec.SetSendCodec(settings);
            // The OR is 0 only if all three steps answered 0: 0 | -1 | 0 is -1. With other codes
            // the bits mix, so only the comparison with 0 means anything.
            return sized | started | real;
        });
    });
}

int MediaCaptureImpl::StopVideoCapture()
{
    AvNote("[api]StopVideoCapture()");
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineCapture>([this](VideoEngineCapture& capture) {
        capture.StopCapture(m_captureId);
        // The release goes ahead whatever StopCapture answered, and it alone decides the result.
        // If it fails, the proxy is kept, since the device may still point to it.
        const int released = capture.ReleaseCaptureDevice(m_captureId);
        // The device took its renderers with it, and the camera started next gets this id again: its preview
        // must not find the old proxy in the way.
        if (released == 0)
            m_renderers.erase(m_captureId);
        return released;
    });
}

bool MediaCaptureImpl::VideoCapturing()
{
    const CriticalSectionScope lock(m_core.lock);
    // The engine answers 0 for a capture that is running, hence the comparison.
    return Video<VideoEngineCapture>(
        [this](VideoEngineCapture& capture) { return capture.IsCaptureStarted(m_captureId) == 0; });
}

// The renderer is registered under m_captureId; renderId goes only into the trace, here as in the
// two methods that follow. Different values of it therefore address the same camera.
int MediaCaptureImpl::AddVideoRenderer(std::int32_t renderId, void* window, std::uint32_t zOrder, float left, float top,
                                       float right, float bottom)
{
    AvNote("[api]AddVideoRenderer(%d, %u, %f, %f, %f, %f)", renderId, zOrder, static_cast<double>(left),
           static_cast<double>(top), static_cast<double>(right), static_cast<double>(bottom));
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineRender>([&](VideoEngineRender& render) {
        if (render.AddRenderer(m_captureId, window, zOrder, left, top, right, bottom) != 0)
            return -1;
        return render.StartRender(m_captureId);
    });
}

int MediaCaptureImpl::AddVideoExternalRenderer(std::int32_t renderId, ZtExternalRenderer* renderer)
{
    AvNote("[api]AddVideoExternalRenderer(%d)", renderId);
    const CriticalSectionScope lock(m_core.lock);
    // One external renderer for each capture: the engine holds a bare pointer to the proxy in the
    // map, so that proxy cannot simply be replaced.
    if (!renderer || m_renderers.count(m_captureId) != 0)
        return -1;
    auto proxy = std::make_unique<ExternalRendererProxy>(*renderer);
    return Video<VideoEngineRender>([&](VideoEngineRender& render) {
        // If the engine refuses, the proxy still belongs to the local pointer and is freed on
        // return.
        if (render.AddRenderer(m_captureId, RawVideoType::ARGB, proxy.get()) < 0)
            return -1;
        // The move changes the owner but not the proxy's address, so the engine's pointer stays
        // good. From here the proxy lives until the renderer is removed or the device released,
        // even if StartRender fails.
        m_renderers.emplace(m_captureId, std::move(proxy));
        return render.StartRender(m_captureId);
    });
}

int MediaCaptureImpl::RemoveVideoRenderer(std::int32_t renderId)
{
    AvNote("[api]RemoveVideoRenderer(%d)", renderId);
    const CriticalSectionScope lock(m_core.lock);
    const int result =
        Video<VideoEngineRender>([this](VideoEngineRender& render) { return render.RemoveRenderer(m_captureId); });
    // Comes after RemoveRenderer, so that the engine is told to let go of the proxy before it is
    // destroyed. For a window renderer there is no entry and nothing happens.
    m_renderers.erase(m_captureId);
    return result;
}

int MediaCaptureImpl::SetVideoPreviewJPG(const char* fileNameUtf8)
{
    // Only the trace gets the replacement text, because %s must not be given a null pointer; the
    // engine receives the argument unchanged.
    AvNote("[api]SetVideoPreviewJPG(%s)", fileNameUtf8 ? fileNameUtf8 : "NULL");
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineRender>(
        [&](VideoEngineRender& render) { return render.SetRenderStartImage(m_captureId, fileNameUtf8); });
}

// The caller's buffers must hold at least kNameSize and kUniqueIdSize bytes, as these sizes are
// what the engine is told.
int MediaCaptureImpl::GetVideoDevice(std::int32_t index, char* name, char* uniqueId)
{
    const CriticalSectionScope lock(m_core.lock);
    // Checked before the cast below, which would turn -1 into 4,294,967,295.
    if (index < 0)
        return -1;
    return Video<VideoEngineCapture>([&](VideoEngineCapture& capture) {
        return capture.GetCaptureDevice(static_cast<std::uint32_t>(index), name, VideoDeviceInfo::kNameSize, uniqueId,
                                        VideoDeviceInfo::kUniqueIdSize);
    });
}

int MediaCaptureImpl::NumberOfVideoDevices()
{
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineCapture>([](VideoEngineCapture& capture) { return capture.NumberOfCaptureDevices(); });
}

int MediaCaptureImpl::GetVideoDeviceInfo(std::int32_t index, VideoDeviceInfo& info)
{
    const CriticalSectionScope lock(m_core.lock);
    // GetVideoDevice takes m_core.lock again on the same thread, so this method and SetVideoDevice
    // depend on a lock that can be re-entered.
    if (const int result = GetVideoDevice(index, info.name, info.uniqueId); result != 0)
        return result;
    info.index = index;
    info.facing = FacingOf(info.name);
    return 0;
}

int MediaCaptureImpl::CurrentVideoDevice()
{
    AvNote("[api]CurrentVideoDevice()");
    const CriticalSectionScope lock(m_core.lock);
    return m_videoDevice;
}

int MediaCaptureImpl::SetVideoDevice(std::int32_t index)
{
    AvNote("[api]SetVideoDevice(%d)", index);
    const CriticalSectionScope lock(m_core.lock);
    char name[VideoDeviceInfo::kNameSize]{};
    char uniqueId[VideoDeviceInfo::kUniqueIdSize]{};
    // The lookup only proves that the index names a device; the name and id are dropped. A running
    // camera is not switched, as the index is next read by StartVideoCapture.
    if (GetVideoDevice(index, name, uniqueId) < 0)
        return -1;
    m_videoDevice = index;
    return 0;
}

int MediaCaptureImpl::StartRecordingVideo(const char* fileNameUtf8, bool withAudio)
{
    AvNote("[api]StartRecordingVideo(%s)", BoolName(withAudio));
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineFile>([&](VideoEngineFile& file) {
        // A recording in progress carries on and counts as success; the new file name and audio
        // choice are ignored.
        if (file.IsRecordingVideo(m_captureId))
            return 0;
        const AudioCodecInfo audio = PrepareSendCodec();
        // Reads back what StartVideoCapture gave the encoder, so the camera should be started
        // first for the recording to get its size and rate.
        const VideoCodec video = Video<VideoEngineCodec>([](VideoEngineCodec& codec) { return SendCodec(codec); });
        return file.StartRecordingVideo(m_captureId, fileNameUtf8, audio, withAudio, video);
    });
}

int MediaCaptureImpl::StopRecordingVideo()
{
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineFile>([this](VideoEngineFile& file) {
        // Stopping when nothing is being recorded counts as success.
        return file.IsRecordingVideo(m_captureId) ? file.StopRecordingVideo(m_captureId) : 0;
    });
}

bool MediaCaptureImpl::IsRecordingVideo()
{
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineFile>([this](VideoEngineFile& file) { return file.IsRecordingVideo(m_captureId); });
}

std::int32_t MediaCaptureImpl::RecordingVideoDurationMs()
{
    const CriticalSectionScope lock(m_core.lock);
    // In 32 bits, milliseconds reach to about 24.8 days.
    return Video<VideoEngineFile>(
        [this](VideoEngineFile& file) { return static_cast<std::int32_t>(file.RecordingDuration(m_captureId)); });
}

int MediaCaptureImpl::PauseRecordingVideo()
{
    const CriticalSectionScope lock(m_core.lock);
    // Pausing, resuming and asking for the pause pass no capture id, unlike the other recording
    // calls: they address the file interface as a whole.
    return Video<VideoEngineFile>([](VideoEngineFile& file) { return file.PauseRecording(); });
}

int MediaCaptureImpl::ResumeRecordingVideo()
{
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineFile>([](VideoEngineFile& file) { return file.ResumeRecording(); });
}

bool MediaCaptureImpl::IsRecordingVideoPaused()
{
    const CriticalSectionScope lock(m_core.lock);
    return Video<VideoEngineFile>([](VideoEngineFile& file) { return file.IsRecordingPaused(); });
}

} // namespace ztav
