/*
 * Holds the process's single wrapper around the engine pointer. A successful init makes engine()
 * non-null for the players, and uninit clears it; both may be repeated without upsetting the
 * reference count.
 */
#include "sdk/media/stream_player_wrapper.h"

#include "base/log_stream.h"

#include <utility>

namespace ztcm {
namespace {

/// The level under which hosts receive the engine's errors.
constexpr int kEngineErrorLevel = 5;

} // namespace

StreamPlayerWrapper* StreamPlayerWrapper::instance()
{
    static StreamPlayerWrapper wrapper;
    return &wrapper;
}

StreamPlayerWrapper::~StreamPlayerWrapper()
{
    // Unregistered first, since the engine must not call an observer that is being destroyed.
    if (m_engine)
        m_engine->unregisterCallBack();
    uninit();
}

bool StreamPlayerWrapper::init()
{
    // One pointer stands for one reference; a second would never be given back.
    if (m_engine)
        return true;
    m_engine = createPlayerEngine();
    if (!m_engine) {
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "tyv: failed to create stream player engine.";
        return false;
    }
    // Registered before the engine's init so that errors logged during it are received.
    m_engine->registerCallBack(this);
    // Zero means failure here, and uninit then gives the new reference back.
    if (m_engine->init() == 0) {
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "tyv: failed to init stream player engine.";
        uninit();
        return false;
    }
    return true;
}

void StreamPlayerWrapper::uninit()
{
    // The pointer is cleared before the engine is released, so a second call does nothing.
    if (std::exchange(m_engine, nullptr))
        destroyPlayerEngine();
}

bool StreamPlayerWrapper::onPrintLog(DOZErovezLogLeveltag level, const char* text)
{
    if (text && level == TYVLogFatal)
        ztcb::logStream(ztcb::LogLevel::Error).debug() << static_cast<int>(level) << text;
    else if (text && level == TYVLogError)
        ztcb::logStream(kEngineErrorLevel).debug() << static_cast<int>(level) << text;
    return true;
}

} // namespace ztcm
