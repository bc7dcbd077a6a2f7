#include "sdk/media/media_player_impl.h"

#include "base/log_stream.h"
#include "sdk/media/stream_player_wrapper.h"

#include <QUrl>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace ztcm {
namespace {

constexpr int kPositionIntervalMs = 40;
constexpr int kQueryIntervalMs = 100;
constexpr int kPatienceMs = 60'000;
constexpr int kSettlingMs = 500;
/// A seek back by less than this, or ahead into the buffer, is not announced as one.
constexpr qint64 kBufferedBehindMs = 20'000;
/// An error this close to the end time counts as the end.
constexpr qint64 kNearEndMs = 99;

int stampCounter = 0;

/// Never destroyed, for a player may be a static object of the host.
std::vector<MediaPlayer*>& playerList()
{
    static auto* const players = new std::vector<MediaPlayer*>;
    return *players;
}

DOZErovezEngine* engine()
{
    return StreamPlayerWrapper::instance()->engine();
}

int toEngineTime(qint64 ms)
{
    return static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX));
}

} // namespace

MediaPlayer::Impl::Impl(MediaPlayer& player)
    : m_player(player)
    , m_notify(&player, [this](const PlayerEvent& event) { handle(event); })
{
    playerList().push_back(&player);
    m_seekingTimer.setSingleShot(true);
    m_loadingTimer.setSingleShot(true);
    connect(&m_queryTimer, &QTimer::timeout, &player, [this] { onQueryTimerTimeout(); });
    connect(&m_seekingTimer, &QTimer::timeout, &player, [this] { onSeekFinished(); });
    connect(&m_loadingTimer, &QTimer::timeout, &player, [this] { fail(media_error::kLoadingTimeout); });
}

MediaPlayer::Impl::~Impl()
{
    std::vector<MediaPlayer*>& players = playerList();
    players.erase(std::find(players.begin(), players.end(), &m_player));
    releaseStream();
}

bool MediaPlayer::Impl::open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs,
                             qint64 endMs, uint toleranceMs)
{
    if (!engine() || url.isEmpty())
        return false;
    if (hasOpen() && url == m_url) {
        const bool lengthUnknown = m_status == MediaStatus::Loading;
        m_endTime = lengthUnknown || (endMs > 0 && endMs < m_duration) ? endMs : m_duration;
        setPosition(startMs, toleranceMs);
        return true;
    }

    stop();
    if (!startLoading(url, courseId, key, startMs)) {
        releaseStream();
        return false;
    }
    m_url = url;
    m_endTime = endMs;
    m_loadingTimer.start(kPatienceMs);
    changeMediaStatus(MediaStatus::Loading);
    return true;
}

bool MediaPlayer::Impl::startLoading(const QString& url, const QString& courseId, QByteArray key, qint64 startMs)
{
    // A listener to the stop may have opened a medium of its own.
    releaseStream();
    m_streamId = engine()->createStream(&m_notify, TYVUserPlayer, kPositionIntervalMs);
    if (m_streamId == kNoStream) {
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "tyv: can't create media stream.";
        return false;
    }
    engine()->setPlaybackRate(m_streamId, static_cast<float>(m_speed));

    const bool isPlaylist =
        !m_serviceUrl.isEmpty() && url.contains(QLatin1String("#EXTM3U")) && QUrl(url).scheme().isEmpty();
    const QString descriptor =
        isPlaylist ? QStringLiteral("url=????prefix=%1????playmode=1????courseid=%2????").arg(m_serviceUrl, courseId)
                   : QStringLiteral("url=%1????prefix=????playmode=0????").arg(url);
    QByteArray playlist = isPlaylist ? url.toUtf8() : QByteArray();
    // Before the call, or the report of a fast open would carry the old stamp.
    m_openStamp = takeStamp();
    return engine()->setDataSource(m_streamId, descriptor.toUtf8().constData(),
                                   reinterpret_cast<unsigned char*>(playlist.data()), playlist.size(),
                                   toEngineTime(startMs), false, key.isNull() ? nullptr : key.data(), key.size());
}

void MediaPlayer::Impl::play()
{
    const bool settled = m_status == MediaStatus::Loaded || m_status == MediaStatus::SeekDone;
    if (m_state == MediaState::Paused || (m_state == MediaState::Stopped && settled))
        startStream();
}

void MediaPlayer::Impl::resume()
{
    if (m_state == MediaState::Stopped || m_endTime > m_position || m_endTime <= 0)
        play();
}

void MediaPlayer::Impl::pause()
{
    if (m_state != MediaState::Playing)
        return;
    pauseStream();
    changeState(MediaState::Paused);
}

void MediaPlayer::Impl::stop()
{
    if (m_status == MediaStatus::NoMedia)
        return;
    changeState(MediaState::Stopped);
    releaseStream();
    m_url.clear();
    m_duration = m_position = m_bufferPosition = 0;
    m_endTime = kToMediaEnd;
    changeMediaStatus(MediaStatus::NoMedia);
}

void MediaPlayer::Impl::setPosition(qint64 ms, uint toleranceMs)
{
    DOZErovezEngine* const engine = streamEngine();
    if (!engine || !hasOpen())
        return;
    // While loading, a seek only moves the start; the position is learnt when the medium is loaded.
    if (m_status == MediaStatus::Loading) {
        if (qAbs(engine->getCurrentPosition(m_streamId) - ms) > toleranceMs)
            engine->seek(m_streamId, toEngineTime(ms));
        return;
    }
    if (qAbs(m_position - ms) <= toleranceMs && m_status != MediaStatus::Seeking)
        return;

    m_seekStamp = takeStamp();
    m_settling = {};
    engine->seek(m_streamId, toEngineTime(ms));
    // The stream may have completed a moment ago, unknown to this player.
    if (m_state == MediaState::Playing)
        engine->start(m_streamId);

    if (ms > m_position - kBufferedBehindMs && ms < m_bufferPosition) {
        m_position = toEngineTime(ms);
    } else {
        m_seekingTimer.start(kPatienceMs);
        changeMediaStatus(MediaStatus::Seeking);
    }
}

void MediaPlayer::Impl::setSpeed(double speed)
{
    m_speed = speed;
    if (DOZErovezEngine* engine = streamEngine())
        engine->setPlaybackRate(m_streamId, static_cast<float>(speed));
}

void MediaPlayer::Impl::notifyOtherBeginToPlay()
{
    // Listeners create and delete players.
    const std::vector<QPointer<MediaPlayer>> players(playerList().begin(), playerList().end());
    const MediaPlayer* const self = &m_player;
    for (const QPointer<MediaPlayer>& other : players) {
        if (other && other != self && other->isPlaying())
            emit other->otherBeginToPlay();
    }
}

void MediaPlayer::Impl::handle(const PlayerEvent& event)
{
    DOZErovezEngine* const engine = streamEngine();
    // A stream reports its opening, a seek and an error only once, so these outlast a later play or pause.
    if (!engine || event.stamp < m_openStamp)
        return;
    const bool isCurrent = event.stamp == m_stamp;
    const bool isPlaying = isCurrent && m_state == MediaState::Playing;

    // The stream is asked again, since a report can be overtaken by a seek between its reading and its stamping.
    switch (event.kind) {
    case PlayerEvent::Kind::Open:
        if (event.value == TYVStatePrepared)
            onPrepared();
        else
            fail(media_error::kOpen);
        break;
    case PlayerEvent::Kind::SeekFinished:
        if (event.stamp >= m_seekStamp)
            onSeekFinished();
        break;
    case PlayerEvent::Kind::Position:
        if (isPlaying)
            onPositionChanged(engine->getCurrentPosition(m_streamId));
        break;
    case PlayerEvent::Kind::Frame:
        if (isCurrent)
            onFrame();
        break;
    case PlayerEvent::Kind::Finished:
        if (isPlaying && engine->getState(m_streamId) == TYVStateCompleted)
            finishAtEndTime();
        break;
    case PlayerEvent::Kind::Error:
        onError(event.value);
        break;
    }
}

DOZErovezEngine* MediaPlayer::Impl::streamEngine() const
{
    return m_streamId == kNoStream ? nullptr : engine();
}

void MediaPlayer::Impl::releaseStream()
{
    if (DOZErovezEngine* engine = streamEngine())
        engine->stop(m_streamId);
    m_streamId = kNoStream;
    m_stamp = kNoStamp;
    m_settling = {};
    m_queryTimer.stop();
    m_seekingTimer.stop();
    m_loadingTimer.stop();
    m_notify.takeFrame();
}

int MediaPlayer::Impl::takeStamp()
{
    m_stamp = ++stampCounter;
    m_notify.setStamp(m_stamp);
    return m_stamp;
}

void MediaPlayer::Impl::startStream()
{
    takeStamp();
    m_settling.setRemainingTime(kSettlingMs);
    if (DOZErovezEngine* engine = streamEngine(); engine && engine->start(m_streamId))
        changeState(MediaState::Playing);
    else
        emit m_player.error(media_error::kStart);
}

void MediaPlayer::Impl::pauseStream()
{
    takeStamp();
    if (DOZErovezEngine* engine = streamEngine())
        engine->pause(m_streamId);
}

void MediaPlayer::Impl::changeMediaStatus(MediaStatus status)
{
    if (std::exchange(m_status, status) != status)
        emit m_player.mediaStatusChanged(status);
}

void MediaPlayer::Impl::changeState(MediaState state)
{
    if (state == m_state || (state == MediaState::Paused && m_state != MediaState::Playing))
        return;
    m_state = state;
    if (state == MediaState::Playing) {
        m_queryTimer.start(kQueryIntervalMs);
        emit m_player.beginToPlay();
    } else {
        m_queryTimer.stop();
        emit m_player.endPlay();
    }
    // A listener may have changed the state again, and that change has been signalled.
    if (m_state != state)
        return;
    emit m_player.stateChanged(state);
    if (m_state == MediaState::Playing && state == MediaState::Playing)
        notifyOtherBeginToPlay();
}

void MediaPlayer::Impl::changeBufferPosition(qint64 position)
{
    m_bufferPosition = position;
    emit m_player.bufferChanged(position);
}

void MediaPlayer::Impl::onPrepared()
{
    m_loadingTimer.stop();
    m_duration = engine()->getDuration(m_streamId);
    m_position = engine()->getCurrentPosition(m_streamId);
    if (m_endTime <= 0)
        m_endTime = m_duration;
    m_notify.forgetPosition();
    changeMediaStatus(MediaStatus::Loaded);
    if (m_bufferPosition != m_position)
        changeBufferPosition(m_position);
}

void MediaPlayer::Impl::onSeekFinished()
{
    DOZErovezEngine* const engine = streamEngine();
    if (!engine || m_status != MediaStatus::Seeking)
        return;
    m_seekingTimer.stop();
    const int seekStamp = m_seekStamp;
    const int position = engine->getCurrentPosition(m_streamId);
    // This position is the seek's answer, so it counts even just after a play.
    m_settling = {};
    onPositionChanged(position);
    const auto isStillThisSeek = [&] { return m_status == MediaStatus::Seeking && m_seekStamp == seekStamp; };
    if (isStillThisSeek())
        changeBufferPosition(m_position);
    if (isStillThisSeek())
        changeMediaStatus(MediaStatus::SeekDone);
}

void MediaPlayer::Impl::onPositionChanged(qint64 position)
{
    if (position == m_position || !m_settling.hasExpired())
        return;
    // What is played past the end would put a story's clock further ahead with every slice. A medium of unknown length
    // has no end time.
    const bool isPlaying = m_state == MediaState::Playing;
    m_position = isPlaying && m_endTime > 0 ? qMin(position, m_endTime) : position;
    const bool reachesEnd = isPlaying && m_endTime > 0 && m_position >= m_endTime;
    const int openStamp = m_openStamp;
    const int seekStamp = m_seekStamp;
    emit m_player.positionChanged(m_position);
    // A listener that pauses here, as a story's clock does in the last moments of a page, pauses a medium that has
    // ended all the same, and a resume will not play it again. One that moved, stopped or replaced it has not.
    const bool isStillAtEnd = m_state != MediaState::Stopped && m_status != MediaStatus::Seeking
                              && m_openStamp == openStamp && m_seekStamp == seekStamp && m_position >= m_endTime;
    if (reachesEnd && isStillAtEnd)
        finish();
}

void MediaPlayer::Impl::onFrame()
{
    if (const VideoFrame frame = m_notify.takeFrame(); m_videoOutput && !frame.data.isEmpty())
        m_videoOutput->notifyFrameProduced(frame, false);
}

void MediaPlayer::Impl::onError(int code)
{
    if (m_state == MediaState::Playing && m_endTime > 0 && qAbs(m_position - m_endTime) <= kNearEndMs)
        finishAtEndTime();
    else
        fail(code);
}

void MediaPlayer::Impl::onQueryTimerTimeout()
{
    DOZErovezEngine* const engine = streamEngine();
    if (const qint64 buffered = engine ? engine->getPlayableDuration(m_streamId) : 0; buffered > m_bufferPosition)
        changeBufferPosition(buffered);
}

void MediaPlayer::Impl::finishAtEndTime()
{
    if (m_endTime > 0)
        m_position = m_endTime;
    emit m_player.positionChanged(m_position);
    changeBufferPosition(m_position);
    finish();
}

/// Unless asked to pause, the stream plays on, so that the next slice of the same medium follows without a break.
void MediaPlayer::Impl::finish()
{
    if (m_pauseOnFinished && m_state == MediaState::Playing)
        pauseStream();
    changeState(MediaState::Paused);
    emit m_player.finished();
}

void MediaPlayer::Impl::fail(int code)
{
    stop();
    emit m_player.error(code);
}

} // namespace ztcm
