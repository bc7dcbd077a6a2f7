#pragma once

#include "media_engine/ztav/movie_engine/playback/video_renderer.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <map>
#include <memory>

namespace ztav {

/// The renderers of one player, by render id. Thread-safe. Operations answer 0 or -1.
class VideoTrack
{
public:
    /// Draws into the window (an X11 window id) at the edges given, from 0 to 1; lower z-orders lie on top.
    int AddVideoRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                         float bottom);
    /// Borrows the renderer until it is removed.
    int AddVideoExternalRenderer(int renderId, ExternalRenderer* renderer);
    /// The renderer is no longer being called when this returns.
    int RemoveVideoRenderer(int renderId);
    int RemoveAllRenderers();
    bool IsRenderer(int renderId) const;
    /// Answers 1 for an unknown id.
    int MirrorRenderer(int renderId, bool enable, bool mirrorX, bool mirrorY);

    /// Shows the picture now, and may take it out of the frame.
    void DeliverFrame(I420VideoFrame& frame);

private:
    mutable CriticalSection m_tableLock;
    std::map<int, std::unique_ptr<VideoRenderer>> m_renderers;
    I420VideoFrame m_copy;
};

} // namespace ztav
