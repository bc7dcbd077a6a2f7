/*
 * Owns the process's single media engine and ties the public `MediaEngine` functions to it. `init`
 * creates the engine, the accessors hand out its interfaces, and `uninit` ends capture before the
 * engine itself. One mutex guards the engine pointer and the capture flag.
 */
#include "media/engine_backend/ztav_media_engine_wrapper.h"

#include "base/log_stream.h"
#include "media/engine_backend/audio_level_reader.h"
#include "media/media_engine.h"
#include "media/media_facts.h"
#include "media/media_player.h"

#include <utility>

namespace ztcm {

ZtavMediaEngineWrapper* ZtavMediaEngineWrapper::instance()
{
    static ZtavMediaEngineWrapper wrapper;
    return &wrapper;
}

bool ZtavMediaEngineWrapper::init()
{
    const std::lock_guard lock(m_mutex);
    if (m_engine)
        return true;
    // Lets an `AudioLevel` travel through queued signals between threads.
    qRegisterMetaType<AudioLevel>("AudioLevel");
    m_engine = ztav::MediaEngine::Create();
    if (!m_engine) {
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "Failed to create an media engine object.";
        return false;
    }
    m_engine->SetTraceFilter(static_cast<int>(ztav::ZtTraceLevel::Error));
    return true;
}

void ZtavMediaEngineWrapper::setTrackFile(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    if (m_engine)
        m_engine->SetTraceFile(qUtf8Printable(path));
}

std::shared_ptr<ztav::MediaCapture> ZtavMediaEngineWrapper::recorder()
{
    // `obtain` takes and releases the mutex itself. It is not recursive, so locking before this
    // call would deadlock.
    std::shared_ptr<ztav::MediaCapture> capture = obtain(&ztav::MediaEngine::GetCapture);
    const std::lock_guard lock(m_mutex);
    if (capture && !m_captureInitialised) {
        // Set before the attempt, so a failed `Init` is logged once and not retried, and `uninit`
        // still terminates capture.
        m_captureInitialised = true;
        if (capture->Init() != 0)
            ztcb::logStream(ztcb::LogLevel::Error).debug() << "Failed to initialise the media engine's capture.";
    }
    return capture;
}

void ZtavMediaEngineWrapper::uninit()
{
    const std::lock_guard lock(m_mutex);
    if (!m_engine)
        return;
    // Clearing the flag lets capture be initialised anew after a later `init`.
    if (std::exchange(m_captureInitialised, false)) {
        ztav::MediaCapture* capture = nullptr;
        // Asks the engine directly, because `obtain` would lock the mutex already held here; hence
        // the explicit `Release` below.
        if (m_engine->GetCapture(&capture) == 0) {
            capture->Terminate();
            capture->Release();
        }
    }
    m_engine->Terminate();
    ztav::MediaEngine::Delete(m_engine);
}

namespace {

/// What a player that opens the file reads of it.
std::optional<MediaFacts> readWithPlayer(const QString& file)
{
    MediaPlayer player;
    if (!player.open(file))
        return std::nullopt;
    const MediaFacts facts{player.duration(), player.resolution()};
    player.stop();
    return facts;
}

} // namespace

bool MediaEngine::init(const QString&)
{
    if (!ZtavMediaEngineWrapper::instance()->init())
        return false;
    media_facts::setReader(&readWithPlayer);
    return true;
}

void MediaEngine::setTrackFile(const QString& path)
{
    ZtavMediaEngineWrapper::instance()->setTrackFile(path);
}

void MediaEngine::uninit()
{
    // The reader goes first, since it opens a player that needs the engine.
    media_facts::setReader(nullptr);
    ZtavMediaEngineWrapper::instance()->uninit();
}

} // namespace ztcm
