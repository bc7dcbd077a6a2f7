/*
 * Forwards the public player calls to Impl, which holds the stream, the timers and the state.
 * Requests run through Impl's methods, while getters and plain settings touch its fields directly,
 * so such a setting takes effect only when Impl next reads it.
 */
#include "media/media_player.h"

#include "sdk/media/media_player_impl.h"

namespace ztcm {

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

// Defined here because unique_ptr can delete Impl only where its type is complete.
MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs, qint64 endMs,
                       uint toleranceMs)
{
    return m_impl->open(url, courseId, key, startMs, endMs, toleranceMs);
}

void MediaPlayer::play()
{
    m_impl->play();
}

void MediaPlayer::pause()
{
    m_impl->pause();
}

void MediaPlayer::resume()
{
    m_impl->resume();
}

void MediaPlayer::stop()
{
    m_impl->stop();
}

void MediaPlayer::setPosition(qint64 ms, uint toleranceMs)
{
    m_impl->setPosition(ms, toleranceMs);
}

// Read only when a stream is created, so it must be set before open.
void MediaPlayer::setServiceUrl(const QString& url)
{
    m_impl->m_serviceUrl = url;
}

double MediaPlayer::speed() const
{
    return m_impl->m_speed;
}

void MediaPlayer::setSpeed(double speed)
{
    m_impl->setSpeed(speed);
}

void MediaPlayer::setPauseOnFinished(bool pause)
{
    m_impl->m_pauseOnFinished = pause;
}

MediaVideoSurface* MediaPlayer::videoOutput() const
{
    return m_impl->m_videoOutput;
}

void MediaPlayer::setVideoOutput(MediaVideoSurface* surface)
{
    m_impl->m_videoOutput = surface;
}

QString MediaPlayer::url() const
{
    return m_impl->m_url;
}

bool MediaPlayer::hasOpen() const
{
    return m_impl->hasOpen();
}

MediaStatus MediaPlayer::mediaStatus() const
{
    return m_impl->m_status;
}

MediaState MediaPlayer::state() const
{
    return m_impl->m_state;
}

qint64 MediaPlayer::position() const
{
    return m_impl->m_position;
}

qint64 MediaPlayer::duration() const
{
    return m_impl->m_duration;
}

// An end of 0 or less passed to open for a new url reads back unchanged while loading, then
// becomes the duration once the medium is loaded.
qint64 MediaPlayer::endTime() const
{
    return m_impl->m_endTime;
}

void MediaPlayer::notifyOtherBeginToPlay()
{
    m_impl->notifyOtherBeginToPlay();
}

/// The stream's news come through the notify's queued signal rather than as events.
bool MediaPlayer::event(QEvent* event)
{
    return QObject::event(event);
}

} // namespace ztcm

#include "media/moc_media_player.cpp"
