// The render interface: window and external renderers of capture devices, with their start and timeout images.
#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"
#include "media_engine/ztav/video_engine/video_engine_impl.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ztav {
namespace {

// Timeouts of still images are brought into this range, both ends included, instead of being
// refused.
constexpr std::uint32_t kShortestTimeoutMs = 33;
constexpr std::uint32_t kLongestTimeoutMs = 100000;

// True from -100 to -1. In this code an id outside that range belongs to a remote renderer.
bool IsCaptureId(int id)
{
    return id >= VideoEngineInputManager::kFirstCaptureId && id < 0;
}

/// External renderers take every raw type up to ARGB1555 but IYUV.
bool IsRenderableType(RawVideoType type)
{
    return static_cast<int>(type) <= static_cast<int>(RawVideoType::ARGB1555) && type != RawVideoType::IYUV;
}

/// What the trace names a renderer by.
int TraceId(int renderId)
{
    // For the trace alone; lookups and module calls use the id as it was given.
    return renderId == -1 ? 0 : renderId;
}

bool ReadJpeg(const char* fileNameUtf8, I420VideoFrame& frame)
{
    std::ifstream file(fileNameUtf8 ? fileNameUtf8 : "", std::ios::binary);
    if (!file)
        return false;
    // The extra parentheses round the first iterator are needed: without them the line would
    // declare a function and not a vector.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    EncodedImage image;
    // Borrows the vector's memory, so bytes has to live until the decoder is done.
    image.buffer = bytes.data();
    image.length = image.size = static_cast<std::uint32_t>(bytes.size());
    return DecodeJpegToI420(image, &frame) == 0;
}

bool ReadPicture(const VideoEnginePicture& picture, I420VideoFrame& frame)
{
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    // A picture shorter than its size says would be read past its end.
    const int needed = CalcBufferSize(VideoType::I420, width, height);
    // For 640 by 480, I420 needs 640 * 480 * 3 / 2 = 460800 bytes, and a picture of 460799 is
    // turned down. The test for needed below 1 comes before the cast to unsigned, which would turn
    // a negative size into a huge one.
    if (!picture.data || needed < 1 || picture.size < static_cast<std::uint32_t>(needed))
        return false;
    // The colour planes have half the width, rounded up: 641 pixels give a stride of 321. The
    // conversion runs only if the frame could be created.
    return frame.CreateEmptyFrame(width, height, width, (width + 1) / 2, (width + 1) / 2) == 0
           && ConvertToI420(VideoType::I420, picture.data, 0, 0, width, height, picture.size, 0, frame) == 0;
}

} // namespace

// Counts down and destroys nothing. One call too many gives -1, and the count stays below 0 until
// AddRef() makes up for it.
int VideoEngineRenderImpl::Release()
{
    const int count = references.Release();
    if (count >= 0)
        return count;
    ZTAV_LOG(Error) << "VideoEngineRender release too many times";
    return -1;
}

// Whatever the manager's reason, the caller gets -1 and finds RenderRefused in LastError().
int VideoEngineRenderImpl::RegisterVideoRenderModule(VideoRender& module)
{
    ZTAV_LOG(Info) << "RegisterVideoRenderModule";
    if (m_shared.renderManager.RegisterVideoRenderModule(module) != 0)
        return m_shared.Fail(VideoEngineError::RenderRefused);
    return 0;
}

int VideoEngineRenderImpl::DeRegisterVideoRenderModule(VideoRender& module)
{
    ZTAV_LOG(Info) << "DeRegisterVideoRenderModule";
    if (m_shared.renderManager.DeRegisterVideoRenderModule(module) != 0)
        return m_shared.Fail(VideoEngineError::RenderRefused);
    return 0;
}

// Runs in four steps: find the device, add the stream, let prepare finish the renderer, register
// it for frames. A failure in one of the last two is undone at the end. An id that is no capture
// id gives -1 without storing an error.
template <typename Prepare>
int VideoEngineRenderImpl::AddToDevice(int renderId, void* window, std::uint32_t zOrder, const Edges& edges,
                                       Prepare prepare)
{
    if (!IsCaptureId(renderId))
        return -1;
    int result = 0;
    {
        // Keeps the device from being destroyed between the lookup and the registration.
        const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
        VideoEngineCapturer* capturer = m_shared.inputManager.Capturer(renderId);
        if (!capturer)
            return m_shared.Fail(VideoEngineError::RenderNoDevice);
        VideoEngineRenderer* renderer = m_shared.renderManager.AddRenderStream(renderId, window, zOrder, edges.left,
                                                                               edges.top, edges.right, edges.bottom);
        if (!renderer)
            return m_shared.Fail(VideoEngineError::RenderRefused);
        // Comes before the registration, because frames may arrive from then on and must find the
        // renderer complete. A failed prepare skips the registration.
        result = prepare(*renderer);
        if (result == 0)
            result = capturer->RegisterFrameCallback(*renderer);
    }
    // Out of the device's scope: the manager takes its own lock exclusively.
    if (result != 0)
        m_shared.renderManager.RemoveRenderStream(renderId);
    // Either 0 or the untouched result of prepare or of the registration; a refused registration
    // stores no code here.
    return result;
}

int VideoEngineRenderImpl::AddRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top,
                                       float right, float bottom)
{
    ZTAV_LOG(Info) << "AddRenderer " << renderId << ", z order " << zOrder << ", " << left << ", " << top << ", "
                   << right << ", " << bottom;
    // Asked first so that a second renderer for the same id is reported as RenderAlreadyExists and
    // not as a refusal by the manager.
    if (m_shared.renderManager.Renderer(renderId)) {
        ZTAV_LOG(Error) << "Renderer for render_id: " << renderId << " already exists.";
        return m_shared.Fail(VideoEngineError::RenderAlreadyExists);
    }
    // A window renderer is ready once its stream exists, so prepare has nothing to do and answers
    // 0.
    return AddToDevice(renderId, window, zOrder, {left, top, right, bottom}, [](VideoEngineRenderer&) { return 0; });
}

int VideoEngineRenderImpl::AddRenderer(int renderId, RawVideoType type, ExternalRenderer* renderer)
{
    ZTAV_LOG(Info) << "AddRenderer " << renderId << ", video type " << static_cast<int>(type);
    if (!IsRenderableType(type)) {
        ZTAV_LOG(Error) << "AddRenderer: Unsupported video frame format requested.";
        return m_shared.Fail(VideoEngineError::RenderFormatUnsupported);
    }
    if (m_shared.renderManager.Renderer(renderId)) {
        ZTAV_LOG(Error) << "AddRenderer: Renderer already exists for render_id: " << renderId;
        return m_shared.Fail(VideoEngineError::RenderAlreadyExists);
    }
    // There is no window, so null is passed with z order 0 and the full area from 0 to 1.
    return AddToDevice(renderId, nullptr, 0, {0.0f, 0.0f, 1.0f, 1.0f}, [&](VideoEngineRenderer& made) {
        // A null renderer is noticed only here, after the stream was added. Fail() answers -1,
        // which makes AddToDevice() take the stream away again.
        return renderer && made.SetExternalRenderer(*renderer, type) == 0
                   ? 0
                   : m_shared.Fail(VideoEngineError::RenderRefused);
    });
}

// Works in two stages: cut the renderer off from its device under shared holds, then remove it
// with the holds gone.
int VideoEngineRenderImpl::RemoveRenderer(int renderId)
{
    ZTAV_LOG(Info) << "RemoveRenderer " << renderId;
    {
        // Keeps the renderer alive while the device is told to drop it.
        const VideoEngineManagerScoped renderScope(m_shared.renderManager.InstanceLock());
        VideoEngineRenderer* renderer = m_shared.renderManager.Renderer(renderId);
        if (!renderer)
            return m_shared.Fail(VideoEngineError::RenderNoDevice);
        // A remote renderer is left as it is, and the -1 comes without a stored error.
        if (!IsCaptureId(renderId))
            return -1;
        const VideoEngineManagerScoped deviceScope(m_shared.inputManager.InstanceLock());
        VideoEngineCapturer* capturer = m_shared.inputManager.Capturer(renderId);
        if (!capturer)
            return m_shared.Fail(VideoEngineError::RenderNoDevice);
        // No picture reaches the renderer once this returns.
        capturer->DeregisterFrameCallback(*renderer);
    }
    // Has to stay outside the block. The manager takes its lock exclusively for this and would
    // wait for the shared hold of this very thread.
    return m_shared.renderManager.RemoveRenderStream(renderId);
}

int VideoEngineRenderImpl::RemoveAllRenderers()
{
    ZTAV_LOG(Info) << "RemoveAllRenderers";
    // Results are dropped, so one failed removal does not stop the others and the answer is 0
    // regardless; LastError() may still hold a code. No lock is held here, since RemoveRenderer()
    // takes what it needs.
    for (int renderId : m_shared.renderManager.GetRenderIds())
        RemoveRenderer(renderId);
    return 0;
}

// The operation is called before this returns, so lambdas may capture their caller's arguments by
// reference. It runs under the shared hold and so must not add or remove renderers itself.
template <typename Operation>
int VideoEngineRenderImpl::OnStream(int renderId, Operation operation)
{
    const VideoEngineManagerScoped scope(m_shared.renderManager.InstanceLock());
    VideoEngineRenderer* renderer = m_shared.renderManager.Renderer(renderId);
    if (!renderer)
        return m_shared.Fail(VideoEngineError::RenderNoDevice);
    // The stream number is the id as unsigned, so -100 becomes 4294967196. The module's own error
    // value is lost: anything but 0 turns into RenderRefused.
    if (operation(renderer->Module(), static_cast<uint32_t>(renderId)) != 0)
        return m_shared.Fail(VideoEngineError::RenderRefused);
    return 0;
}

int VideoEngineRenderImpl::StartRender(int renderId)
{
    ZTAV_LOG(Info) << "StartRender " << renderId;
    return OnStream(renderId, [](VideoRender& module, uint32_t stream) { return module.StartRender(stream); });
}

int VideoEngineRenderImpl::StopRender(int renderId)
{
    ZTAV_LOG(Info) << "StopRender " << renderId;
    return OnStream(renderId, [](VideoRender& module, uint32_t stream) { return module.StopRender(stream); });
}

int VideoEngineRenderImpl::SetExpectedRenderDelay(int renderId, std::int32_t delayMs)
{
    ZTAV_LOG(Info) << "SetExpectedRenderDelay " << renderId << ", delay " << delayMs;
    // The delay goes to the module as given; no range is checked here, unlike the timeouts of
    // images.
    return OnStream(
        renderId, [&](VideoRender& module, uint32_t stream) { return module.SetExpectedRenderDelay(stream, delayMs); });
}

int VideoEngineRenderImpl::ConfigureRender(int renderId, std::uint32_t zOrder, float left, float top, float right,
                                           float bottom)
{
    ZTAV_LOG(Info) << "ConfigureRender " << renderId << ", z order " << zOrder;
    return OnStream(renderId, [&](VideoRender& module, uint32_t stream) {
        return module.ConfigureRenderer(stream, zOrder, left, top, right, bottom);
    });
}

int VideoEngineRenderImpl::MirrorRenderStream(int renderId, bool enable, bool mirrorXAxis, bool mirrorYAxis)
{
    return OnStream(renderId, [&](VideoRender& module, uint32_t stream) {
        // This module call takes a signed id, so the cast is turned back: 4294967196 is -100
        // again.
        return module.MirrorRenderStream(static_cast<int32_t>(stream), enable, mirrorXAxis, mirrorYAxis);
    });
}

namespace {

/// A start or timeout image as the caller hands it in, read into an I420 frame.
struct StillImage
{
    // All pointers here are borrowed from the caller and are valid for the length of one
    // SetImage() or SetRemoteImage() call.
    const char* operation;
    int traceId;
    const char* fileNameUtf8;
    const VideoEnginePicture* picture;
    const std::uint32_t* timeoutMs;
    bool remote;

    void Note(ZtTraceLevel level, const char* problem) const
    {
        // A remote image concerns many renderers, so its trace names none and uses id 0.
        if (remote)
            Trace::Add(level, TraceModule::Video, 0, "%s %s", operation, problem);
        else
            Trace::Add(level, TraceModule::Video, traceId, "%s(render_id: %d) %s", operation, traceId, problem);
    }

    /// The error of a picture that cannot be used, 0 when `frame` holds it.
    VideoEngineError Read(I420VideoFrame& frame) const
    {
        // A file name takes precedence. Without one, picture is dereferenced unchecked, so one of
        // the two must be set.
        if (fileNameUtf8) {
            if (ReadJpeg(fileNameUtf8, frame))
                return VideoEngineError::None;
            Note(ZtTraceLevel::Error, "Failed to open file.");
            return VideoEngineError::ImageUnreadable;
        }
        if (ReadPicture(*picture, frame))
            return VideoEngineError::None;
        Note(ZtTraceLevel::Error, "Failed to use picture.");
        return VideoEngineError::ImageNotConverted;
    }

    // To be called only when timeoutMs is set. 10 becomes 33 and 200000 becomes 100000, each with
    // a warning, while 33 passes silently.
    std::uint32_t Timeout() const
    {
        const std::uint32_t used = std::clamp(*timeoutMs, kShortestTimeoutMs, kLongestTimeoutMs);
        if (used != *timeoutMs) {
            const std::string problem = "Invalid timeout_ms, using " + std::to_string(used) + ".";
            Note(ZtTraceLevel::Warning, problem.c_str());
        }
        return used;
    }
};

} // namespace

int VideoEngineRenderImpl::SetImage(const char* operation, int renderId, const char* fileNameUtf8,
                                    const VideoEnginePicture* picture, const std::uint32_t* timeoutMs)
{
    const StillImage image{operation, TraceId(renderId), fileNameUtf8, picture, timeoutMs, false};
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Video, image.traceId, "%s(render_id: %d)", operation, image.traceId);
    // Only type 0 goes on, because ReadPicture() takes the bytes for I420. This is settled before
    // any lock or lookup, so a wrong type is reported even when the renderer is missing too.
    if (picture && picture->type != 0) {
        image.Note(ZtTraceLevel::Error, "Not a valid picture type.");
        return m_shared.Fail(VideoEngineError::ImageNotI420);
    }
    // Held while the image is read and handed over, so removing a renderer waits until a large
    // file is decoded.
    const VideoEngineManagerScoped scope(m_shared.renderManager.InstanceLock());
    VideoEngineRenderer* renderer = m_shared.renderManager.Renderer(renderId);
    if (!renderer) {
        // The code for a missing renderer depends on the call: a timeout image from a picture
        // gives ImageTimeoutRefused, the other three forms ImageNoRenderer.
        return m_shared.Fail(timeoutMs && picture ? VideoEngineError::ImageTimeoutRefused
                                                  : VideoEngineError::ImageNoRenderer);
    }
    I420VideoFrame frame;
    if (const VideoEngineError error = image.Read(frame); error != VideoEngineError::None)
        return m_shared.Fail(error);
    const auto stream = static_cast<uint32_t>(renderId);
    // The pointer decides and not its value: a timeout of 0 still asks for a timeout image, shown
    // after 33 ms.
    if (!timeoutMs) {
        return renderer->Module().SetStartImage(stream, frame) == 0
                   ? 0
                   : m_shared.Fail(VideoEngineError::ImageStartRefused);
    }
    return renderer->Module().SetTimeoutImage(stream, frame, image.Timeout()) == 0
               ? 0
               : m_shared.Fail(VideoEngineError::ImageTimeoutRefused);
}

int VideoEngineRenderImpl::SetRemoteImage(const char* operation, const char* fileNameUtf8,
                                          const VideoEnginePicture* picture, const std::uint32_t* timeoutMs)
{
    const StillImage image{operation, 0, fileNameUtf8, picture, timeoutMs, true};
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Video, 0, "%s", operation);
    if (picture && picture->type != 0) {
        image.Note(ZtTraceLevel::Error, "Not a valid picture type.");
        return m_shared.Fail(VideoEngineError::ImageNotI420);
    }
    I420VideoFrame frame;
    // Read once and before the lock is taken, so an unusable image fails without touching a
    // renderer, and all of them get the same frame.
    if (const VideoEngineError error = image.Read(frame); error != VideoEngineError::None)
        return m_shared.Fail(error);
    // Worked out ahead of the loop, so that a corrected timeout is traced once and not for each
    // renderer.
    const std::uint32_t timeout = timeoutMs ? image.Timeout() : 0;
    // Taken before the ids are listed: the lookup below is not tested for null and relies on the
    // listed renderers staying alive.
    const VideoEngineManagerScoped scope(m_shared.renderManager.InstanceLock());
    for (int renderId : m_shared.renderManager.GetRenderIds()) {
        // Ids from -100 to -1 show local devices, which SetImage() serves one at a time.
        if (IsCaptureId(renderId))
            continue;
        VideoRender& module = m_shared.renderManager.Renderer(renderId)->Module();
        if (timeoutMs)
            module.SetTimeoutImage(static_cast<uint32_t>(renderId), frame, timeout);
        else
            module.SetStartImage(static_cast<uint32_t>(renderId), frame);
    }
    // Answers 0 even when a module refused the image or there was no remote renderer at all.
    return 0;
}

int VideoEngineRenderImpl::SetRenderStartImage(int renderId, const char* fileNameUtf8)
{
    // A null file name is replaced by a non-null one, so that StillImage::Read() tries a file and
    // reports ImageUnreadable. Passed on as null, it would lead to the picture, which is null
    // here. The other file forms below do the same.
    return SetImage("SetRenderStartImage", renderId, fileNameUtf8 ? fileNameUtf8 : "", nullptr, nullptr);
}

int VideoEngineRenderImpl::SetRenderStartImage(int renderId, const VideoEnginePicture& picture)
{
    // The null file name is what selects the picture; the null timeout selects the start image.
    return SetImage("SetRenderStartImage", renderId, nullptr, &picture, nullptr);
}

int VideoEngineRenderImpl::SetRemoteRenderStartImage(const char* fileNameUtf8)
{
    return SetRemoteImage("SetRemoteRenderStartImage", fileNameUtf8 ? fileNameUtf8 : "", nullptr, nullptr);
}

int VideoEngineRenderImpl::SetRemoteRenderStartImage(const VideoEnginePicture& picture)
{
    return SetRemoteImage("SetRemoteRenderStartImage", nullptr, &picture, nullptr);
}

int VideoEngineRenderImpl::SetRenderTimeoutImage(int renderId, const char* fileNameUtf8, std::uint32_t timeoutMs)
{
    // The address of a local parameter is enough, as the timeout is read before SetImage()
    // returns.
    return SetImage("SetRenderTimeoutImage", renderId, fileNameUtf8 ? fileNameUtf8 : "", nullptr, &timeoutMs);
}

int VideoEngineRenderImpl::SetRenderTimeoutImage(int renderId, const VideoEnginePicture& picture,
                                                 std::uint32_t timeoutMs)
{
    return SetImage("SetRenderTimeoutImage", renderId, nullptr, &picture, &timeoutMs);
}

int VideoEngineRenderImpl::SetRemoteRenderTimeoutImage(const char* fileNameUtf8, std::uint32_t timeoutMs)
{
    return SetRemoteImage("SetRemoteRenderTimeoutImage", fileNameUtf8 ? fileNameUtf8 : "", nullptr, &timeoutMs);
}

int VideoEngineRenderImpl::SetRemoteRenderTimeoutImage(const VideoEnginePicture& picture, std::uint32_t timeoutMs)
{
    // Combines both choices: the null file name selects the picture, and the set timeout makes it
    // the timeout image of each remote renderer.
    return SetRemoteImage("SetRemoteRenderTimeoutImage", nullptr, &picture, &timeoutMs);
}

} // namespace ztav
