#pragma once

#include "media_engine/ztav/facade/external_renderer_proxy.h"
#include "media_engine/ztav/include/callbacks.h"
#include "media_engine/ztav/movie_engine/api/movie_engine.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <map>
#include <memory>

namespace ztav {

/// One channel of the editor interface: a movie engine, and the stand-ins for the caller's notify and renderers. One
/// thread at a time. Operations answer 0 or -1.
class MediaEditorChannel final : private ZtPlayerNotify
{
public:
    ~MediaEditorChannel() override { Terminate(); }

    int Init();
    int Terminate();
    /// Both are null without Init().
    MvEPlayer* player() const { return m_player; }
    MvEConvert* converter() const { return m_converter; }

    void SetPlayerNotify(int channelId, ZtPlayerNotify* notify);
    int OpenFile(const char* source, bool loop);
    int CloseFile() { return m_player ? m_player->CloseFile() : 0; }
    int AddVideoRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                         float bottom);
    int AddVideoExternalRenderer(int renderId, ZtExternalRenderer* renderer);
    int RemoveVideoRenderer(int renderId);
    bool IsVideoFile() const;
    int StartConvert(const char* outputPath, int startMs, int endMs);

private:
    void OnPosition(int channelId, int positionMs) override;
    void OnFinished(int channelId) override;
    void OnAudioFrame(int channelId, const std::int16_t* samples, int byteCount, int reserved, int channels,
                      int sampleRateHz) override;

    std::unique_ptr<MovieEngine> m_engine;
    MvEBase* m_base = nullptr;
    MvEPlayer* m_player = nullptr;
    MvEConvert* m_converter = nullptr;
    std::map<int, ExternalRendererProxy> m_renderers;

    CriticalSection m_notifyLock; ///< Held while the notify is called.
    ZtPlayerNotify* m_notify = nullptr;
};

} // namespace ztav
