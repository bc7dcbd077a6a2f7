/*
 * Forwards the public player interface to Impl, which holds the state and talks to the engine.
 * Most getters return fields that Impl stored and take no lock; hasOpen and volume ask the
 * engine's channel. Impl changes a field before it emits the matching signal, so a listener that
 * calls a getter sees the new value.
 */
#include "media/media_player.h"

#include "media/engine_backend/media_player_impl.h"

#include <utility>

namespace ztcm {

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{}

MediaPlayer::~MediaPlayer() = default;

// The two unnamed arguments are not used here.
bool MediaPlayer::open(const QString& url, const QString&, const QByteArray&, qint64 startMs, qint64 endMs,
                       uint toleranceMs)
{
    return m_impl->open(url, startMs, endMs, toleranceMs);
}

bool MediaPlayer::reopen()
{
    return m_impl->reopen();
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

QPixmap MediaPlayer::grab(qint64 ms, int width, int height)
{
    return m_impl->grab(ms, width, height);
}

void MediaPlayer::setServiceUrl(const QString& url)
{
    // One trailing slash is dropped and backslashes are turned, so media\srv/ becomes media/srv.
    // The result is used the next time a file is opened.
    m_impl->m_serviceUrl = url.endsWith(u'/') ? url.chopped(1) : url;
    m_impl->m_serviceUrl.replace(u'\\', u'/');
}

void MediaPlayer::setSpeed(double speed)
{
    m_impl->setSpeed(speed);
}

// Has no effect here: Impl goes to the paused state at the end of a medium in any case.
void MediaPlayer::setPauseOnFinished(bool) {}

int MediaPlayer::volume() const
{
    int volume = 0;
    // -1 stands for no channel as well as for a failed query.
    return m_impl->m_channel && m_impl->m_channel.call(&ztav::MediaEditor::GtVolume, volume) == 0 ? volume : -1;
}

void MediaPlayer::setVolume(int volume)
{
    // Unlike the speed, the volume is not stored, so without a channel the call does nothing.
    if (m_impl->m_channel)
        m_impl->m_channel.call(&ztav::MediaEditor::SetVolume, volume);
}

void MediaPlayer::setVideoOutput(MediaVideoSurface* surface)
{
    m_impl->setVideoOutput(surface);
}

void MediaPlayer::setVideoSink(std::shared_ptr<VideoFrameSink> sink)
{
    m_impl->setVideoSink(std::move(sink));
}

MediaVideoSurface* MediaPlayer::videoOutput() const
{
    return m_impl->m_videoOutput;
}

double MediaPlayer::speed() const
{
    return m_impl->m_speed;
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
    // The position last reported or sought, not a fresh question to the engine.
    return m_impl->m_position;
}

qint64 MediaPlayer::duration() const
{
    // INT_MAX when the engine gives -1 as the length.
    return m_impl->m_info.duration;
}

qint64 MediaPlayer::endTime() const
{
    // At most the duration while a medium is loaded, and kToMediaEnd after a stop.
    return m_impl->m_endTime;
}

MediaInfo MediaPlayer::mediaInfo() const
{
    return m_impl->m_info;
}

QSize MediaPlayer::resolution() const
{
    return m_impl->m_info.resolution;
}

bool MediaPlayer::isVideo() const
{
    return m_impl->m_info.isVideo;
}

void MediaPlayer::notifyOtherBeginToPlay()
{
    m_impl->notifyOtherBeginToPlay();
}

/// The engine's news come through the notify's wake signal rather than as events.
bool MediaPlayer::event(QEvent* event)
{
    return QObject::event(event);
}

} // namespace ztcm

#include "media/moc_media_player.cpp"
