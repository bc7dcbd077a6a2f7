#include "media_engine/ztav/movie_engine/playback/video_track.h"

#include "media_engine/ztav/movie_engine/av_trace.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"

#include <utility>

namespace ztav {

int VideoTrack::AddVideoRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                                 float bottom)
{
    const CriticalSectionScope lock(m_tableLock);
    if (IsRenderer(renderId))
        return -1;
    auto bridge = std::make_unique<VideoRenderer>(renderId);
    if (bridge->Init(window, zOrder, left, top, right, bottom) != 0)
        return -1;
    m_renderers.emplace(renderId, std::move(bridge));
    return 0;
}

int VideoTrack::AddVideoExternalRenderer(int renderId, ExternalRenderer* renderer)
{
    const CriticalSectionScope lock(m_tableLock);
    if (IsRenderer(renderId))
        return AvError("[api] VideoTrack::AddVideoExternalRenderer(render_id=%d), already enabled", renderId);
    auto bridge = std::make_unique<VideoRenderer>(renderId);
    if (bridge->Init(nullptr, 0, 0, 0, 1, 1) != 0 || bridge->SetExternalRenderer(renderer) != 0)
        return -1;
    m_renderers.emplace(renderId, std::move(bridge));
    return 0;
}

int VideoTrack::RemoveVideoRenderer(int renderId)
{
    const CriticalSectionScope lock(m_tableLock);
    return m_renderers.erase(renderId) > 0 ? 0 : -1;
}

int VideoTrack::RemoveAllRenderers()
{
    const CriticalSectionScope lock(m_tableLock);
    m_renderers.clear();
    return 0;
}

bool VideoTrack::IsRenderer(int renderId) const
{
    const CriticalSectionScope lock(m_tableLock);
    return m_renderers.count(renderId) > 0;
}

int VideoTrack::MirrorRenderer(int renderId, bool enable, bool mirrorX, bool mirrorY)
{
    const CriticalSectionScope lock(m_tableLock);
    const auto entry = m_renderers.find(renderId);
    return entry == m_renderers.end() ? 1 : entry->second->Mirror(enable, mirrorX, mirrorY);
}

void VideoTrack::DeliverFrame(I420VideoFrame& frame)
{
    const CriticalSectionScope lock(m_tableLock);
    frame.set_render_time_ms(TickNowMs());
    // A renderer takes the picture away, so only the last one can have the original.
    for (const auto& [id, renderer] : m_renderers) {
        if (id == m_renderers.rbegin()->first)
            renderer->DeliverFrame(frame);
        else if (m_copy.CopyFrame(frame) == 0)
            renderer->DeliverFrame(m_copy);
    }
}

} // namespace ztav
