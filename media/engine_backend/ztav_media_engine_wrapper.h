#pragma once

#include "media_engine/ztav/include/media_capture.h"
#include "media_engine/ztav/include/media_combine.h"
#include "media_engine/ztav/include/media_editor.h"
#include "media_engine/ztav/include/media_engine.h"
#include "media_engine/ztav/include/media_recording.h"
#include "media_engine/ztav/include/media_wave_form.h"

#include <QString>

#include <memory>
#include <mutex>

namespace ztcm {

/// Creates the process's media engine and hands out its interfaces, which are null without an engine. An interface
/// keeps the engine alive, so an object that is destroyed after `uninit` still closes its channel. Thread-safe.
class ZtavMediaEngineWrapper
{
public:
    static ZtavMediaEngineWrapper* instance();
    ~ZtavMediaEngineWrapper() { uninit(); }

    bool init();
    void setTrackFile(const QString& path);
    void uninit();

    /// Initialises capture when it is first handed out; `uninit` terminates it.
    std::shared_ptr<ztav::MediaCapture> recorder();
    std::shared_ptr<ztav::MediaEditor> player() { return obtain(&ztav::MediaEngine::GetEditor); }
    std::shared_ptr<ztav::MediaCombine> combiner() { return obtain(&ztav::MediaEngine::GetCombine); }
    std::shared_ptr<ztav::MediaRecording> maker() { return obtain(&ztav::MediaEngine::GetRecording); }
    /// Every call gives the engine's one reader, which serves one thread at a time.
    std::shared_ptr<ztav::MediaWaveForm> createAudioLevelReader() { return obtain(&ztav::MediaEngine::GetWaveForm); }

private:
    ZtavMediaEngineWrapper() = default;

    template <typename Interface>
    std::shared_ptr<Interface> obtain(int (ztav::MediaEngine::*get)(Interface**))
    {
        const std::lock_guard lock(m_mutex);
        Interface* interface = nullptr;
        if (!m_engine || (m_engine->*get)(&interface) != 0)
            return nullptr;
        return {interface, [](Interface* held) { held->Release(); }};
    }

    std::mutex m_mutex;
    ztav::MediaEngine* m_engine = nullptr;
    bool m_captureInitialised = false;
};

} // namespace ztcm
