#include "media/line_media_player.h"

#include "sdk/media/stream_line_media_player_controller.h"

#include <utility>

namespace ztcm {

using Controller = StreamLineMediaPlayerController;
using Kind = LineRequest::Kind;

/// What the owner has been told and has asked for, which runs ahead of the players while requests wait.
class LineMediaPlayer::Impl
{
public:
    Impl(LineMediaPlayer& owner, bool preload)
        : owner(owner)
        , controller(preload)
    {}

    /// Stores the value and emits the signal, if the value is new.
    template <typename T>
    void change(T& field, T value, void (AbstractLineMediaPlayer::*signal)(T))
    {
        if (std::exchange(field, value) != value)
            emit(owner.*signal)(value);
    }

    /// Requests that need a medium are ignored without one.
    void request(const LineRequest& request)
    {
        if (!url.isEmpty())
            controller.request(request);
    }

    void stop(bool sparePreload)
    {
        if (url.isEmpty())
            return;
        // Before the signals, whose listeners may open the next medium.
        url.clear();
        position = bufferPosition = 0;
        LineRequest request{Kind::Stop};
        request.sparesPreload = sparePreload;
        controller.request(request);
        if (!url.isEmpty())
            return;

        change(status, MediaStatus::NoMedia, &AbstractLineMediaPlayer::mediaStatusChanged);
        if (std::exchange(state, MediaState::Stopped) != MediaState::Stopped) {
            emit owner.endPlay();
            emit owner.stateChanged(MediaState::Stopped);
        }
    }

    LineMediaPlayer& owner;
    Controller controller;
    QString url;
    MediaStatus status = MediaStatus::NoMedia;
    MediaState state = MediaState::Stopped;
    qint64 position = 0;
    qint64 bufferPosition = 0;
};

LineMediaPlayer::LineMediaPlayer(bool preload, QObject* parent)
    : AbstractLineMediaPlayer(parent)
    , m_impl(std::make_unique<Impl>(*this, preload))
{
    const Controller* controller = &m_impl->controller;
    connect(controller, &Controller::mediaStatusChanged, this, [this](MediaStatus status) {
        m_impl->change(m_impl->status, status, &LineMediaPlayer::mediaStatusChanged);
    });
    connect(controller, &Controller::stateChanged, this,
            [this](MediaState state) { m_impl->change(m_impl->state, state, &LineMediaPlayer::stateChanged); });
    connect(controller, &Controller::positionChanged, this,
            [this](qint64 ms) { m_impl->change(m_impl->position, ms, &LineMediaPlayer::positionChanged); });
    connect(controller, &Controller::bufferChanged, this,
            [this](qint64 ms) { m_impl->change(m_impl->bufferPosition, ms, &LineMediaPlayer::bufferChanged); });
    connect(controller, &Controller::beginToPlay, this, &LineMediaPlayer::beginToPlay);
    connect(controller, &Controller::endPlay, this, &LineMediaPlayer::endPlay);
    connect(controller, &Controller::finished, this, &LineMediaPlayer::finished);
    connect(controller, &Controller::otherBeginToPlay, this, &LineMediaPlayer::otherBeginToPlay);
    connect(controller, &Controller::error, this, [this](int code) {
        stop();
        emit error(code);
    });
}

LineMediaPlayer::~LineMediaPlayer() = default;

void LineMediaPlayer::setServiceUrl(const QString& url)
{
    m_impl->controller.setServiceUrl(url);
}

MediaVideoSurface* LineMediaPlayer::videoOutput() const
{
    return m_impl->controller.frontPlayer().videoOutput();
}

void LineMediaPlayer::setVideoOutput(MediaVideoSurface* surface)
{
    m_impl->controller.frontPlayer().setVideoOutput(surface);
}

void LineMediaPlayer::setSpeed(double speed)
{
    m_impl->controller.setSpeed(speed);
}

MediaStatus LineMediaPlayer::mediaStatus() const
{
    return m_impl->status;
}

MediaState LineMediaPlayer::state() const
{
    return m_impl->state;
}

qint64 LineMediaPlayer::position() const
{
    return m_impl->position;
}

qint64 LineMediaPlayer::bufferPosition() const
{
    return m_impl->bufferPosition;
}

qint64 LineMediaPlayer::duration() const
{
    return m_impl->controller.frontPlayer().duration();
}

qint64 LineMediaPlayer::endTime() const
{
    return m_impl->controller.frontPlayer().endTime();
}

QSize LineMediaPlayer::resolution() const
{
    return {};
}

bool LineMediaPlayer::isVideo() const
{
    return false;
}

qint64 LineMediaPlayer::sliceOrigin(qint64 /*sliceStartMs*/) const
{
    return 0;
}

bool LineMediaPlayer::open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs,
                           qint64 endMs, uint toleranceMs)
{
    if (url.isEmpty())
        return false;
    if (url != m_impl->url)
        m_impl->stop(true);
    else if (m_impl->status == MediaStatus::NoMedia)
        m_impl->state = MediaState::Stopped;
    m_impl->url = url;
    m_impl->position = m_impl->bufferPosition = startMs;
    m_impl->request({Kind::Open, startMs, toleranceMs, url, courseId, key, endMs});
    return true;
}

void LineMediaPlayer::play()
{
    m_impl->request({Kind::Play});
}

void LineMediaPlayer::pause()
{
    m_impl->request({Kind::Pause});
}

void LineMediaPlayer::resume()
{
    m_impl->request({Kind::Resume});
}

void LineMediaPlayer::stop()
{
    m_impl->stop(false);
}

void LineMediaPlayer::setPosition(qint64 ms, uint toleranceMs)
{
    if (m_impl->url.isEmpty())
        return;
    m_impl->position = m_impl->bufferPosition = ms;
    m_impl->request({Kind::Seek, ms, toleranceMs});
}

void LineMediaPlayer::preloadMedia(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs)
{
    m_impl->controller.request({Kind::Preload, startMs, kSeekToleranceMs, url, courseId, key});
}

void LineMediaPlayer::notifyOtherBeginToPlay()
{
    m_impl->controller.frontPlayer().notifyOtherBeginToPlay();
}

} // namespace ztcm

#include "media/moc_line_media_player.cpp"
