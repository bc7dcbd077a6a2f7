#include "media_engine/ztav/video_engine/video_engine_render_manager.h"

#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>

namespace ztav {
namespace {

/// The engine id under which the modules that the manager makes trace.
constexpr int32_t kEngineId = 0;

} // namespace

VideoEngineRenderManager::~VideoEngineRenderManager()
{
    for (int renderId : GetRenderIds())
        RemoveRenderStream(renderId);
}

int VideoEngineRenderManager::RegisterVideoRenderModule(VideoRender& module)
{
    const CriticalSectionScope lock(m_listLock);
    const auto sameWindow = [&](const ModuleEntry& entry) { return entry.module->GetWindow() == module.GetWindow(); };
    if (std::any_of(m_modules.begin(), m_modules.end(), sameWindow)) {
        ZTAV_LOG(Error) << "RegisterVideoRenderModule: A render module is already registered for this window.";
        return -1;
    }
    m_modules.push_back({&module, nullptr});
    m_externalModules = true;
    return 0;
}

int VideoEngineRenderManager::DeRegisterVideoRenderModule(VideoRender& module)
{
    const CriticalSectionScope lock(m_listLock);
    if (const uint32_t streams = module.IncomingStreamCount(); streams != 0) {
        ZTAV_LOG(Error) << "There are still " << streams << "in this module, cannot de-register.";
        return -1;
    }
    const auto found = std::find_if(m_modules.begin(), m_modules.end(),
                                    [&](const ModuleEntry& entry) { return entry.module == &module; });
    if (found == m_modules.end()) {
        ZTAV_LOG(Error) << "Module not registered.";
        return -1;
    }
    // One that the manager made stays its own.
    if (!found->owned)
        m_modules.erase(found);
    return 0;
}

VideoRender* VideoEngineRenderManager::ModuleFor(void* window)
{
    for (const ModuleEntry& entry : m_modules) {
        if (entry.module->GetWindow() == window)
            return entry.module;
    }
    std::unique_ptr<VideoRender> made = VideoRender::CreateVideoRender(kEngineId, window, false);
    if (!made)
        return nullptr;
    VideoRender* module = made.get();
    m_modules.push_back({module, std::move(made)});
    return module;
}

VideoEngineRenderer* VideoEngineRenderManager::AddRenderStream(int renderId, void* window, uint32_t zOrder, float left,
                                                               float top, float right, float bottom)
{
    const CriticalSectionScope lock(m_listLock);
    if (m_renderers.count(renderId) != 0) {
        ZTAV_LOG(Error) << "Render stream already exists";
        return nullptr;
    }
    VideoRender* module = ModuleFor(window);
    if (!module)
        return nullptr;
    RenderFrameCallback* stream =
        module->AddIncomingRenderStream(static_cast<uint32_t>(renderId), zOrder, left, top, right, bottom);
    if (!stream)
        return nullptr;
    auto& renderer = m_renderers[renderId] = std::make_unique<VideoEngineRenderer>(renderId, *module, *stream, *this);
    return renderer.get();
}

int VideoEngineRenderManager::RemoveRenderStream(int renderId)
{
    std::unique_ptr<VideoRender> unused;
    m_instanceLock.AcquireExclusive();
    {
        const CriticalSectionScope lock(m_listLock);
        const auto found = m_renderers.find(renderId);
        if (found == m_renderers.end()) {
            ZTAV_LOG(Error) << "No renderer found for render_id: " << renderId;
        } else {
            VideoRender& module = found->second->Module();
            found->second.reset();
            m_renderers.erase(found);
            const auto entry = std::find_if(m_modules.begin(), m_modules.end(),
                                            [&](const ModuleEntry& e) { return e.module == &module; });
            if (!m_externalModules && entry != m_modules.end() && module.IncomingStreamCount() == 0) {
                unused = std::move(entry->owned);
                m_modules.erase(entry);
            }
        }
    }
    m_instanceLock.ReleaseExclusive();
    // Its streams' threads have ended with their renderers.
    unused.reset();
    return 0;
}

VideoEngineRenderer* VideoEngineRenderManager::Renderer(int renderId)
{
    const CriticalSectionScope lock(m_listLock);
    const auto found = m_renderers.find(renderId);
    return found == m_renderers.end() ? nullptr : found->second.get();
}

std::vector<int> VideoEngineRenderManager::GetRenderIds()
{
    const CriticalSectionScope lock(m_listLock);
    std::vector<int> ids;
    for (const auto& [id, renderer] : m_renderers)
        ids.push_back(id);
    return ids;
}

} // namespace ztav
