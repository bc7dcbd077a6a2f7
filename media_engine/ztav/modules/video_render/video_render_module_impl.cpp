/*
 * Manages the streams of one render module and forwards the rest to a back end chosen at
 * construction. A frame enters through the sink that AddIncomingRenderStream answers, waits in
 * that stream, and goes from there to the back end's channel or to an external callback. Each
 * stream borrows its channel from the back end, so a channel must outlive its stream. Public calls
 * that touch the streams or the back end hold m_lock throughout, which is what serialises the back
 * end's calls; the lookup helpers rely on their caller holding it.
 */
#include "media_engine/ztav/modules/video_render/video_render_module_impl.h"

#include "media_engine/ztav/modules/video_render/video_render_external_impl.h"
#include "media_engine/ztav/modules/video_render/video_render_x11_impl.h"
#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {
namespace {

// Process has no work to do, so this interval merely keeps its calls rare.
constexpr int32_t kProcessIntervalMs = 1000;

} // namespace

std::unique_ptr<VideoRender> VideoRender::CreateVideoRender(int32_t id, void* window, bool fullScreen,
                                                            VideoRenderType type)
{
    // Default with a window becomes Window, and Default with null becomes External. A type that is
    // named outright is kept, whatever the window is.
    if (type == VideoRenderType::Default)
        type = window ? VideoRenderType::Window : VideoRenderType::External;
    return std::make_unique<VideoRenderModuleImpl>(id, type, window, fullScreen);
}

VideoRenderModuleImpl::VideoRenderModuleImpl(int32_t id, VideoRenderType type, void* window, bool fullScreen)
    : m_id(id)
    , m_window(window)
{
    // A type that is neither of the two leaves m_backEnd null. The methods below allow for that
    // and answer a failure or a neutral value.
    if (type == VideoRenderType::External)
        m_backEnd = std::make_unique<VideoRenderExternalImpl>(fullScreen);
    else if (type == VideoRenderType::Window)
        m_backEnd = std::make_unique<VideoRenderX11Impl>(id, window, fullScreen);
    if (m_backEnd)
        m_backEnd->Init();
}

int32_t VideoRenderModuleImpl::ChangeUniqueId(int32_t id)
{
    const CriticalSectionScope lock(m_lock);
    m_id = id;
    // The back end is told of the new id; streams that already exist are not, and keep working as
    // they were created.
    if (m_backEnd)
        m_backEnd->ChangeUniqueId(id);
    return 0;
}

int32_t VideoRenderModuleImpl::TimeUntilNextProcess()
{
    return kProcessIntervalMs;
}

int32_t VideoRenderModuleImpl::Process()
{
    return 0;
}

RenderFrameCallback* VideoRenderModuleImpl::AddIncomingRenderStream(uint32_t streamId, uint32_t zOrder, float left,
                                                                    float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_lock);
    if (!HasBackEnd(__func__))
        return nullptr;
    // Without this check the assignment below would destroy the existing stream, while its owner
    // may still be delivering frames to its sink.
    if (FindStream(streamId)) {
        TraceError(__func__, "stream already exists");
        return nullptr;
    }
    // The channel comes first: if the back end refuses, no stream has been entered and nothing
    // needs undoing.
    RenderFrameCallback* channel = m_backEnd->AddIncomingRenderStream(streamId, zOrder, left, top, right, bottom);
    if (!channel) {
        TraceError(__func__, "Can't create incoming stream in renderer");
        return nullptr;
    }

    // The reference is to the map's own element, so it stays good after the assignment. The stream
    // gets its channel before its sink is handed out, so no frame can arrive without a place to
    // go.
    const auto& stream = m_streams[streamId] = std::make_unique<IncomingVideoStream>(m_id, streamId);
    stream->SetRenderCallback(channel);
    return stream->ModuleCallback();
}

int32_t VideoRenderModuleImpl::DeleteIncomingRenderStream(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    if (!RequireBackEndAndStream(streamId, __func__))
        return -1;
    // The stream's thread draws into the channel, so the stream must be gone before the back end
    // deletes the channel. The other order would leave it drawing into freed memory.
    m_streams.erase(streamId);
    m_backEnd->DeleteIncomingRenderStream(streamId);
    return 0;
}

uint32_t VideoRenderModuleImpl::IncomingStreamCount() const
{
    const CriticalSectionScope lock(m_lock);
    // Counts started and stopped streams alike.
    return static_cast<uint32_t>(m_streams.size());
}

bool VideoRenderModuleImpl::HasIncomingStream(uint32_t streamId) const
{
    const CriticalSectionScope lock(m_lock);
    return FindStream(streamId) != nullptr;
}

int32_t VideoRenderModuleImpl::AddExternalRenderCallback(uint32_t streamId, RenderFrameCallback* callback)
{
    const CriticalSectionScope lock(m_lock);
    // The back end is not checked, because without one no stream can have been added and the
    // lookup fails anyway.
    IncomingVideoStream* stream = RequireStream(streamId, __func__);
    return stream ? stream->SetExternalCallback(callback) : -1;
}

int32_t VideoRenderModuleImpl::AddRawFrameCallback(uint32_t, RenderFrameCallback*)
{
    return -1;
}

int32_t VideoRenderModuleImpl::StartRender(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    IncomingVideoStream* stream = HasBackEnd(__func__) ? FindStream(streamId) : nullptr;
    // The tests run from left to right: an unknown stream or one that fails to start ends the
    // chain before the back end is touched. The back end's start is for all streams together, so
    // it is repeated with each stream that starts.
    return stream && stream->Start() != -1 && m_backEnd->StartRender() != -1 ? 0 : -1;
}

int32_t VideoRenderModuleImpl::StopRender(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    if (!m_backEnd) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::VideoRender, m_id, "%s(%d): No renderer", __func__,
                   static_cast<int32_t>(streamId));
        return -1;
    }
    IncomingVideoStream* stream = FindStream(streamId);
    // Stops this stream alone. The back end keeps running, since other streams may still be
    // drawing through it.
    return stream ? stream->Stop() : -1;
}

int32_t VideoRenderModuleImpl::ResetStreams()
{
    const CriticalSectionScope lock(m_lock);
    for (const auto& [streamId, stream] : m_streams)
        stream->Reset();
    // Also the answer when there are no streams.
    return 0;
}

uint32_t VideoRenderModuleImpl::GetIncomingFrameRate(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    const IncomingVideoStream* stream = RequireStream(streamId, __func__);
    // An unknown stream answers 0 as well, so 0 does not prove that a stream exists.
    return stream ? stream->IncomingRate() : 0;
}

int32_t VideoRenderModuleImpl::GetLastRenderedFrame(uint32_t streamId, I420VideoFrame& frame) const
{
    const CriticalSectionScope lock(m_lock);
    const IncomingVideoStream* stream = RequireBackEndAndStream(streamId, __func__);
    // When the stream or the back end is missing, the caller's frame is left as it was.
    return stream ? stream->GetLastRenderedFrame(frame) : -1;
}

int32_t VideoRenderModuleImpl::SetExpectedRenderDelay(uint32_t streamId, int32_t delayMs)
{
    const CriticalSectionScope lock(m_lock);
    if (!HasBackEnd(__func__))
        return -1;
    if (IncomingVideoStream* stream = FindStream(streamId))
        return stream->SetExpectedRenderDelay(delayMs);
    // Traced here and not through RequireStream, so that the message can include the delay that
    // was asked for.
    Trace::Add(ZtTraceLevel::Error, TraceModule::VideoRender, m_id, "%s(%u, %d): stream doesn't exist", __func__,
               streamId, delayMs);
    return -1;
}

int32_t VideoRenderModuleImpl::SetStartImage(uint32_t streamId, const I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_lock);
    IncomingVideoStream* stream = RequireBackEndAndStream(streamId, __func__);
    return stream ? stream->SetStartImage(frame) : -1;
}

int32_t VideoRenderModuleImpl::SetTimeoutImage(uint32_t streamId, const I420VideoFrame& frame, uint32_t timeoutMs)
{
    const CriticalSectionScope lock(m_lock);
    IncomingVideoStream* stream = RequireBackEndAndStream(streamId, __func__);
    return stream ? stream->SetTimeoutImage(frame, timeoutMs) : -1;
}

int32_t VideoRenderModuleImpl::MirrorRenderStream(int32_t streamId, bool enable, bool mirrorXAxis, bool mirrorYAxis)
{
    const CriticalSectionScope lock(m_lock);
    // The id is signed here but unsigned as a key. The cast keeps its bits, so -1 finds the stream
    // that was added as 4294967295.
    IncomingVideoStream* stream = RequireBackEndAndStream(static_cast<uint32_t>(streamId), __func__);
    return stream ? stream->EnableMirroring(enable, mirrorXAxis, mirrorYAxis) : -1;
}

void* VideoRenderModuleImpl::GetWindow() const
{
    const CriticalSectionScope lock(m_lock);
    return m_window;
}

int32_t VideoRenderModuleImpl::ChangeWindow(void* window)
{
    const CriticalSectionScope lock(m_lock);
    // The new window is recorded only after the back end has accepted it; after a failure
    // GetWindow goes on answering the previous one. The window-less back end accepts any window,
    // so there the value is stored though nothing is drawn into it.
    if (!HasBackEnd(__func__) || m_backEnd->ChangeWindow(window) != 0)
        return -1;
    m_window = window;
    return 0;
}

int32_t VideoRenderModuleImpl::EnableFullScreen(bool)
{
    return -1;
}

int32_t VideoRenderModuleImpl::GetWindowSize(int32_t& width, int32_t& height) const
{
    const CriticalSectionScope lock(m_lock);
    // A missing back end is answered with -1 but not traced, unlike in most of the calls below.
    return m_backEnd ? m_backEnd->GetWindowSize(width, height) : -1;
}

int32_t VideoRenderModuleImpl::GetIncomingRenderStreamProperties(uint32_t streamId, uint32_t& zOrder, float& left,
                                                                 float& top, float& right, float& bottom) const
{
    const CriticalSectionScope lock(m_lock);
    // Asks the back end without looking in m_streams, so the answer for an unknown id is the back
    // end's own: the window-less one reports success and an empty rectangle.
    return HasBackEnd(__func__)
               ? m_backEnd->GetIncomingRenderStreamProperties(streamId, zOrder, left, top, right, bottom)
               : -1;
}

RawVideoType VideoRenderModuleImpl::PreferredFrameType() const
{
    const CriticalSectionScope lock(m_lock);
    // I420 is the fallback without a back end, and also what the window-less back end prefers.
    return m_backEnd ? m_backEnd->PreferredFrameType() : RawVideoType::I420;
}

bool VideoRenderModuleImpl::IsFullScreen() const
{
    const CriticalSectionScope lock(m_lock);
    // False can also mean that there is no back end; the trace tells the two apart.
    return HasBackEnd(__func__) && m_backEnd->IsFullScreen();
}

int32_t VideoRenderModuleImpl::GetScreenResolution(uint32_t& width, uint32_t& height) const
{
    const CriticalSectionScope lock(m_lock);
    return HasBackEnd(__func__) ? m_backEnd->GetScreenResolution(width, height) : -1;
}

uint32_t VideoRenderModuleImpl::RenderFrameRate(uint32_t streamId)
{
    const CriticalSectionScope lock(m_lock);
    // This is the back end's rate for the stream; GetIncomingFrameRate asks the stream itself. The
    // window-less back end answers 0.
    return HasBackEnd(__func__) ? m_backEnd->RenderFrameRate(streamId) : 0;
}

int32_t VideoRenderModuleImpl::SetStreamCropping(uint32_t streamId, float left, float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_lock);
    return HasBackEnd(__func__) ? m_backEnd->SetStreamCropping(streamId, left, top, right, bottom) : -1;
}

int32_t VideoRenderModuleImpl::ConfigureRenderer(uint32_t streamId, uint32_t zOrder, float left, float top, float right,
                                                 float bottom)
{
    const CriticalSectionScope lock(m_lock);
    return HasBackEnd(__func__) ? m_backEnd->ConfigureRenderer(streamId, zOrder, left, top, right, bottom) : -1;
}

int32_t VideoRenderModuleImpl::SetTransparentBackground(bool enable)
{
    const CriticalSectionScope lock(m_lock);
    return HasBackEnd(__func__) ? m_backEnd->SetTransparentBackground(enable) : -1;
}

int32_t VideoRenderModuleImpl::SetBitmap(const void* bitmap, uint8_t pictureId, const void* colorKey, float left,
                                         float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_lock);
    // Both pointers are passed on as given; nothing here reads the bitmap or the colour key.
    return HasBackEnd(__func__) ? m_backEnd->SetBitmap(bitmap, pictureId, colorKey, left, top, right, bottom) : -1;
}

int32_t VideoRenderModuleImpl::SetText(uint8_t textId, const uint8_t* text, int32_t textLength, uint32_t textColor,
                                       uint32_t backgroundColor, float left, float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_lock);
    return HasBackEnd(__func__)
               ? m_backEnd->SetText(textId, text, textLength, textColor, backgroundColor, left, top, right, bottom)
               : -1;
}

void VideoRenderModuleImpl::TraceError(const char* operation, const char* problem) const
{
    // Reads m_id, so the caller must hold m_lock.
    Trace::Add(ZtTraceLevel::Error, TraceModule::VideoRender, m_id, "%s: %s", operation, problem);
}

IncomingVideoStream* VideoRenderModuleImpl::FindStream(uint32_t streamId) const
{
    const auto found = m_streams.find(streamId);
    // The map keeps ownership. The pointer is good only while the caller holds m_lock, because
    // DeleteIncomingRenderStream may destroy the stream as soon as the lock is free.
    return found != m_streams.end() ? found->second.get() : nullptr;
}

// Callers pass their own __func__, so the trace names the public call that failed and not this
// helper.
bool VideoRenderModuleImpl::HasBackEnd(const char* operation) const
{
    if (!m_backEnd)
        TraceError(operation, "No renderer");
    return m_backEnd != nullptr;
}

IncomingVideoStream* VideoRenderModuleImpl::RequireStream(uint32_t streamId, const char* operation) const
{
    IncomingVideoStream* stream = FindStream(streamId);
    if (!stream)
        TraceError(operation, "stream doesn't exist");
    return stream;
}

IncomingVideoStream* VideoRenderModuleImpl::RequireBackEndAndStream(uint32_t streamId, const char* operation) const
{
    // The back end is checked first and a failure ends the test, so one call traces one problem,
    // not two.
    return HasBackEnd(operation) ? RequireStream(streamId, operation) : nullptr;
}

} // namespace ztav
