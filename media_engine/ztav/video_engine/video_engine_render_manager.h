#pragma once

#include "media_engine/ztav/modules/video_render/video_render.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/rw_lock.h"
#include "media_engine/ztav/video_engine/video_engine_renderer.h"

#include <map>
#include <memory>
#include <vector>

namespace ztav {

/// Keeps one render module per window and one renderer per render id. Modules that it makes go once their last
/// stream has; modules registered from outside are borrowed, and once one is, none goes. Interface operations hold
/// the instance lock shared while they use a renderer, and renderers are removed only under it exclusively.
class VideoEngineRenderManager
{
public:
    ~VideoEngineRenderManager();

    RWLock& InstanceLock() { return m_instanceLock; }

    int RegisterVideoRenderModule(VideoRender& module);
    int DeRegisterVideoRenderModule(VideoRender& module);
    /// A stream in the window's module, null for none. Null when the id has a renderer or the stream cannot be made.
    VideoEngineRenderer* AddRenderStream(int renderId, void* window, uint32_t zOrder, float left, float top,
                                         float right, float bottom);
    /// Destroys the renderer with its stream; 0 also for an unknown id.
    int RemoveRenderStream(int renderId);
    /// Null for an unknown id. Hold the instance lock shared while using it.
    VideoEngineRenderer* Renderer(int renderId);
    std::vector<int> GetRenderIds();

private:
    struct ModuleEntry
    {
        VideoRender* module;
        std::unique_ptr<VideoRender> owned; ///< Null for a module registered from outside.
    };

    /// Under the list lock.
    VideoRender* ModuleFor(void* window);

    RWLock m_instanceLock;
    CriticalSection m_listLock;
    std::map<int, std::unique_ptr<VideoEngineRenderer>> m_renderers;
    std::vector<ModuleEntry> m_modules;
    bool m_externalModules = false;
};

} // namespace ztav
