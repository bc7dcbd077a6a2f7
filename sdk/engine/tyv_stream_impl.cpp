#include "sdk/engine/tyv_stream_impl.h"

#include "sdk/engine/core/player.h"
#include "sdk/engine/engine_log.h"

#include <algorithm>

namespace {

constexpr int kShortestPositionPeriodMs = 25;
constexpr int kNarrowestOutput = 17;

} // namespace

TYVStreamImpl::TYVStreamImpl(int streamId, ztmp::AudioFormat format, bool hasAudioDevice)
    : m_id(streamId)
    , m_format(format)
    , m_hasAudioDevice(hasAudioDevice)
{}

TYVStreamImpl::~TYVStreamImpl()
{
    ZT_LOG_ERROR("~TYVStreamImpl [streamid:%d]", m_id);
    if (m_player)
        playerStop();
}

bool TYVStreamImpl::init(TYVStreamObserver* observer, DOZErovezEngineUser user, int positionIntervalMs)
{
    if (user != TYVUserPlayer && user != TYVUserOther) {
        ZT_LOG_ERROR("init need you to choose user:%d  [streamid:%d]", user, m_id);
        return false;
    }
    const std::lock_guard lock(m_mutex);
    if (m_player) {
        ZT_LOG_ERROR("you must call stop before init [streamid:%d]", m_id);
        return false;
    }
    static TYVStreamObserver nobody;
    m_observer = observer ? observer : &nobody;
    m_user = user;
    m_positionPeriod = std::chrono::milliseconds(std::max(positionIntervalMs, kShortestPositionPeriodMs));
    m_positionExit = false;
    playerSetup();
    return true;
}

void TYVStreamImpl::playerSetup()
{
    ztmp::PlayerSetup setup;
    setup.format = m_format;
    setup.withSound = m_hasAudioDevice;
    setup.userAgent = "ztplayer-1.3.0";
    setup.events = [this](ztmp::AppEvent what, void* data, size_t size) { onHandleAVAppEvent(what, data, size); };
    setup.display = [this](int width, int height, unsigned char* pixels) { displayVideoFrame(width, height, pixels); };
    m_player = std::make_unique<ztmp::Player>(
        std::move(setup), [this](const ztmp::Message& message) { onHandlePlayerMessager(message); });
    m_state = TYVStateIdle;
}

bool TYVStreamImpl::setDataSource(const char* source, const unsigned char* data, int dataLength, int seekAtStartMs,
                                  bool startOnPrepared, const char* hlsKey, int hlsKeySize)
{
    if (const int state = getState(); state != TYVStateNone && state != TYVStateIdle) {
        ZT_LOG_INFO("now the state is:%d, unable to call setDataSource [streamid:%d]", state, m_id);
        return false;
    }
    const std::lock_guard lock(m_mutex);
    if (!hasPlayer("playerSetDataSource")
        || m_player->setDataSource(source, reinterpret_cast<const char*>(data), dataLength) != 0) {
        ZT_LOG_ERROR("setDataSource step 1:%s failed [streamid:%d]", source ? source : "", m_id);
        return false;
    }
    // Set first: the message of a fast open must not be overwritten.
    m_state = TYVStatePreparing;
    if (m_player->prepareAsync(hlsKey, hlsKeySize, seekAtStartMs, startOnPrepared) != 0) {
        m_state = TYVStateIdle;
        ZT_LOG_ERROR("setDataSource step 2:%s failed [streamid:%d]", source, m_id);
        return false;
    }
    return true;
}

bool TYVStreamImpl::start()
{
    const std::lock_guard lock(m_mutex);
    if (hasPlayer("playerStart")) {
        const int result = m_player->start();
        if (result >= 0) {
            m_state = TYVStatePlaying;
            return true;
        }
        ZT_LOG_ERROR("ztmp_start failed, ret:%d [streamid:%d]", result, m_id);
    }
    ZT_LOG_ERROR("start failed [streamid:%d]", m_id);
    return false;
}

bool TYVStreamImpl::setPlaybackRate(float rate)
{
    const std::lock_guard lock(m_mutex);
    if (hasPlayer("playerSetPlaybackRate") && m_player->setPlaybackRate(rate))
        return true;
    ZT_LOG_ERROR("setPlaybackRate failed [streamid:%d]", m_id);
    return false;
}

bool TYVStreamImpl::pause()
{
    const std::lock_guard lock(m_mutex);
    if (hasPlayer("playerPause") && m_player->pause() == 0) {
        m_state = TYVStatePaused;
        return true;
    }
    ZT_LOG_ERROR("pause failed [streamid:%d]", m_id);
    return false;
}

bool TYVStreamImpl::stop()
{
    ZT_LOG_ERROR("stop start [streamid:%d]", m_id);
    m_state = TYVStateNone;
    if (hasPlayer("playerStop") && playerStop())
        return true;
    ZT_LOG_ERROR("stop failed [streamid:%d]", m_id);
    return false;
}

bool TYVStreamImpl::playerStop()
{
    playerExitNotifyCurPosThread();
    // Not under the mutex, for which a picture may be waiting.
    m_player->shutdown();

    const std::lock_guard lock(m_mutex);
    m_player.reset();
    m_state = TYVStateNone;
    ZT_LOG_INFO("playerStop end [streamid:%d]", m_id);
    return true;
}

bool TYVStreamImpl::seek(int positionMs)
{
    const std::lock_guard lock(m_mutex);
    if (hasPlayer("playerSeekTo"))
        m_player->seekTo(positionMs);
    return true;
}

int TYVStreamImpl::getDuration()
{
    const std::lock_guard lock(m_mutex);
    return hasPlayer("playerGetDuration") ? m_player->durationMs() : 0;
}

int TYVStreamImpl::getPlayableDuration()
{
    return m_player ? m_player->playableMs() : 0;
}

int TYVStreamImpl::getCurrentPosition()
{
    const std::lock_guard lock(m_mutex);
    return hasPlayer("PlayerGetCurrentPosition") ? m_player->positionMs() : -1;
}

int TYVStreamImpl::getState()
{
    const std::lock_guard lock(m_mutex);
    return playerGetState();
}

TYVStreamState TYVStreamImpl::playerGetState() const
{
    if (!m_player) {
        ZT_LOG_INFO("playerGetState use mState :%d [streamid:%d]", m_state.load(), m_id);
        return m_state;
    }
    using State = ztmp::Player::State;
    const State state = m_player->state();
    switch (state) {
    case State::Idle:
        return TYVStateIdle;
    case State::Initialised:
    case State::Preparing:
        return TYVStatePreparing;
    case State::Prepared:
        return TYVStatePrepared;
    case State::Started:
        return TYVStatePlaying;
    case State::Paused:
        return TYVStatePaused;
    case State::Completed:
        return TYVStateCompleted;
    case State::Error:
        return TYVStateError;
    case State::Stopped:
        break;
    }
    ZT_LOG_ERROR("unable to deal with the state:%d [streamid:%d]", static_cast<int>(state), m_id);
    return TYVStateError;
}

bool TYVStreamImpl::setVideoOutputParam(int width, int height, DOZErovezEngineVideoFormat)
{
    if (width < kNarrowestOutput || height <= 0) {
        ZT_LOG_INFO("the width:%d or height:%d is unusally [streamid:%d]", width, height, m_id);
        return false;
    }
    const std::lock_guard lock(m_mutex);
    if (!hasPlayer("playerSetVideoOutputParam"))
        return false;
    m_player->setVideoOutputSize(width, height);
    return true;
}

bool TYVStreamImpl::setStreamMute(bool mute)
{
    const std::lock_guard lock(m_mutex);
    if (!hasPlayer("playersetStreamMute"))
        return false;
    m_player->setAudioMute(mute);
    return true;
}

int TYVStreamImpl::getPcmData(unsigned char* buffer, int length)
{
    const std::lock_guard lock(m_mutex);
    const TYVStreamState state = playerGetState();
    if (state != TYVStatePrepared && state != TYVStatePlaying)
        return -1;
    m_player->getPcmData(buffer, length);
    return length;
}

bool TYVStreamImpl::hasPlayer(const char* worker) const
{
    if (!m_player)
        ZT_LOG_ERROR("%s mPlayer == null [streamid:%d]", worker, m_id);
    return m_player != nullptr;
}

void TYVStreamImpl::playerSetupNotifyCurPosThread()
{
    const std::lock_guard lock(m_positionMutex);
    if (m_positionExit || m_positionThread.joinable())
        return;
    m_positionThread = std::thread(&TYVStreamImpl::onNotifyCurrentPosition, this);
    ZT_LOG_INFO("create the mNotifyCurPosThread OK! [streamid:%d]", m_id);
}

void TYVStreamImpl::playerExitNotifyCurPosThread()
{
    std::unique_lock lock(m_positionMutex);
    ZT_LOG_INFO("now begine to stop the notifyCurPosThread, mNotifyCurPosThread:%d [streamid:%d]",
                m_positionThread.joinable(), m_id);
    m_positionExit = true;
    lock.unlock();
    m_positionWakeUp.notify_all();
    if (m_positionThread.joinable())
        m_positionThread.join();
    ZT_LOG_INFO(" notifyCurPosThread finish [streamid:%d]", m_id);
}

void TYVStreamImpl::onNotifyCurrentPosition()
{
    for (bool exit = false; !exit;) {
        m_observer->onCurrentPosition(getCurrentPosition());
        std::unique_lock lock(m_positionMutex);
        exit = m_positionWakeUp.wait_for(lock, m_positionPeriod, [this] { return m_positionExit; });
    }
    ZT_LOG_INFO("find the exit command: mNotifyCurPosThreadFlag:%d  [streamid:%d]", 1, m_id);
    ZT_LOG_INFO("exit the notify current position thread  [streamid:%d]", m_id);
}
