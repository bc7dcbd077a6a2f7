#pragma once

#include "media_engine/ztav/facade/channel_table.h"
#include "media_engine/ztav/facade/file_callback_proxy.h"
#include "media_engine/ztav/facade/media_editor_channel.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/video_engine.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"

#include <memory>

namespace ztav {

using MediaEditorManager = ChannelTable<MediaEditorChannel>;

/// The engine's own Terminate(), which stops nothing, as the engine and the editor interface answer it.
int TerminateEngine();

/// The core's reference to the voice engine and to its volume interface, given back together.
class VoiceEngineHolder
{
public:
    VoiceEngineHolder()
        : m_engine(VoiceEngine::Create())
        , m_volume(VoiceEngineVolumeControl::GetInterface(m_engine))
    {}
    ~VoiceEngineHolder()
    {
        m_volume->Release();
        VoiceEngine::Delete(m_engine);
    }
    VoiceEngineHolder(const VoiceEngineHolder&) = delete;
    VoiceEngineHolder& operator=(const VoiceEngineHolder&) = delete;

    VoiceEngine* engine() const { return m_engine; }
    VoiceEngineVolumeControl& volume() const { return *m_volume; }

private:
    VoiceEngine* m_engine;
    VoiceEngineVolumeControl* m_volume;
};

/// The core's video engine, which takes the voice engine's sound for its camera recordings.
class VideoEngineHolder
{
public:
    explicit VideoEngineHolder(VoiceEngine* voiceEngine)
        : m_engine(VideoEngine::Create())
    {
        VideoEngineBase* base = VideoEngineBase::GetInterface(m_engine);
        base->SetVoiceEngine(voiceEngine);
        base->Release();
    }
    ~VideoEngineHolder() { VideoEngine::Delete(m_engine); }
    VideoEngineHolder(const VideoEngineHolder&) = delete;
    VideoEngineHolder& operator=(const VideoEngineHolder&) = delete;

    VideoEngine* engine() const { return m_engine; }

private:
    VideoEngine* m_engine;
};

/// What the engine's interfaces share. It is built before them and outlives them. The voice engine also keeps the
/// engine-wide trace alive, so it goes after the channels, which still write to it as they close.
struct MediaEngineCore
{
    /// Serialises the capture interface and the wave-form reader.
    CriticalSection lock;
    VoiceEngineHolder voice;
    /// Goes before the voice engine, whose sound it may still be taking.
    VideoEngineHolder video{voice.engine()};
    ZtFileCallbackProxy fileCallback;
    OutStreamProxy outStream;
    MediaEditorManager editorManager{"MediaEditorManager"};
};

} // namespace ztav
