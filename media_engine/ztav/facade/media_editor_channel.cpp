#include "media_engine/ztav/facade/media_editor_channel.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

#include <utility>

namespace ztav {

int MediaEditorChannel::Init()
{
    if (m_engine) {
        AvNote("[api]Init() already inited");
        return 0;
    }
    m_engine = MovieEngine::Create();
    m_base = MvEBase::GetInterface(m_engine.get());
    m_player = MvEPlayer::GetInterface(m_engine.get());
    m_converter = MvEConvert::GetInterface(m_engine.get());
    return m_base->Init() == 0 ? 0 : -1;
}

int MediaEditorChannel::Terminate()
{
    if (!m_engine)
        return 0;
    while (!m_renderers.empty())
        RemoveVideoRenderer(m_renderers.begin()->first);
    m_player->CloseFile();
    if (m_converter->IsOpened() == 0)
        m_converter->Close();

    std::exchange(m_player, nullptr)->Release();
    std::exchange(m_converter, nullptr)->Release();
    std::exchange(m_base, nullptr)->Release();
    MovieEngine::Delete(m_engine);
    return 0;
}

void MediaEditorChannel::SetPlayerNotify(int channelId, ZtPlayerNotify* notify)
{
    if (!m_player)
        return;
    const CriticalSectionScope lock(m_notifyLock);
    m_notify = notify;
    m_player->SetPlayerNotify(channelId, this);
}

int MediaEditorChannel::OpenFile(const char* source, bool loop)
{
    if (!m_player) {
        AvNote("[api]OpenFile() already release");
        return -1;
    }
    return m_player->OpenFile(source, loop) == 0 ? 0 : -1;
}

int MediaEditorChannel::AddVideoRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top,
                                         float right, float bottom)
{
    return m_player ? m_player->AddVideoRenderer(renderId, window, zOrder, left, top, right, bottom) : -1;
}

int MediaEditorChannel::AddVideoExternalRenderer(int renderId, ZtExternalRenderer* renderer)
{
    if (!m_player || !renderer)
        return -1;
    const auto [entry, isNew] = m_renderers.try_emplace(renderId, *renderer);
    if (!isNew)
        return AvError("[api] MediaEditorChannel::AddVideoExternalRenderer(render_id=%d), already enabled", renderId);
    if (m_player->AddVideoExternalRenderer(renderId, &entry->second) == 0)
        return 0;
    m_renderers.erase(entry);
    return -1;
}

int MediaEditorChannel::RemoveVideoRenderer(int renderId)
{
    if (!m_player)
        return -1;
    const int result = m_player->RemoveVideoRenderer(renderId);
    m_renderers.erase(renderId);
    return result;
}

bool MediaEditorChannel::IsVideoFile() const
{
    return m_engine && (m_player->IsOpened() ? m_player->VideoAvailable() : m_converter->HasVideo()) == 0;
}

int MediaEditorChannel::StartConvert(const char* outputPath, int startMs, int endMs)
{
    if (!m_converter || (m_converter->IsOpened() != 0 && m_converter->Open(outputPath) != 0))
        return -1;
    return m_converter->Start(startMs, endMs);
}

void MediaEditorChannel::OnPosition(int channelId, int positionMs)
{
    const CriticalSectionScope lock(m_notifyLock);
    if (m_notify)
        m_notify->OnPosition(channelId, positionMs);
}

void MediaEditorChannel::OnFinished(int channelId)
{
    const CriticalSectionScope lock(m_notifyLock);
    if (m_notify)
        m_notify->OnFinished(channelId);
}

void MediaEditorChannel::OnAudioFrame(int channelId, const std::int16_t* samples, int byteCount, int reserved,
                                      int channels, int sampleRateHz)
{
    const CriticalSectionScope lock(m_notifyLock);
    if (m_notify)
        m_notify->OnAudioFrame(channelId, samples, byteCount, reserved, channels, sampleRateHz);
}

} // namespace ztav
