/*
 * The owner's side of a player whose work is done by a controller on another thread. Calls update
 * the state in Impl and queue requests for the controller; its signals come back through a mailbox
 * to the owner's thread. Each open() starts a session with a new number, and signals that carry
 * another number are dropped. State and position are answered from Impl, while duration, end time
 * and resolution come from the controller's snapshot.
 */
#include "media/line_media_player.h"

#include "media/engine_backend/line_media_player_controller.h"
#include "media/mailbox.h"
#include "media/media_video_surface.h"
#include "media/worker_thread.h"

#include <QPointer>

#include <atomic>
#include <functional>

namespace ztcm {
namespace {

using Controller = LineMediaPlayerController;
using Kind = LineRequest::Kind;

constexpr uint kNoSession = 0;

uint genNextSessionId()
{
    // All players share the counter, hence the atomic. It is raised before it is read, so the
    // first session is 2, and kNoSession is not given out unless the counter wraps around.
    static std::atomic<uint> counter{1};
    return ++counter;
}

} // namespace

/// The owner's view of the medium. What the controller reports counts only while its session is the current one.
class LineMediaPlayer::Impl
{
public:
    Impl(LineMediaPlayer& owner, bool preload)
        : owner(owner)
        , controller(std::make_unique<Controller>(preload))
    {}

    /// Calls `slot`, on the owner's thread, for the signals of the current session.
    template <typename... Arguments, typename Slot>
    void listen(void (Controller::*signal)(uint, Arguments...), Slot slot)
    {
        // The comparison runs when the owner's thread takes the news out of the mailbox, not when
        // the controller sends it. A signal that was already waiting when stop() or open() changed
        // the session is therefore dropped too.
        pass(signal, [this, slot](uint signalSession, Arguments... arguments) {
            if (signalSession == session && session != kNoSession)
                slot(arguments...);
        });
    }

    /// Calls `slot` on the owner's thread with what the controller's thread gave the signal. Before the controller's
    /// thread starts.
    template <typename... Arguments, typename Slot>
    void pass(void (Controller::*signal)(Arguments...), Slot slot)
    {
        // The direct connection runs this lambda on the thread that emits, where it only posts.
        // The arguments are captured by value, because the slot runs later on the owner's thread.
        connect(
            controller.get(), signal, controller.get(),
            [this, slot](Arguments... arguments) { news.post([slot, arguments...] { slot(arguments...); }); },
            Qt::DirectConnection);
    }

    void requestWithMedium(const LineRequest& request) const
    {
        // Without an open medium, playing, pausing, resuming and seeking do nothing.
        if (!url.isEmpty())
            controller->request(request);
    }

    void setStatus(MediaStatus newStatus)
    {
        status = newStatus;
        emit owner.mediaStatusChanged(newStatus);
    }

    void stop(bool sparePreload)
    {
        // A second stop is silent, so `endPlay` comes once for a medium.
        if (url.isEmpty())
            return;
        // Ending the session mutes the controller's own reports about this medium, which is why
        // the signals are emitted below. They come after the reset and the request: a slot that
        // asks the player finds it stopped, and one that opens another medium has its request
        // queued behind this Stop.
        session = kNoSession;
        position = 0;
        url.clear();
        state = MediaState::Stopped;
        status = MediaStatus::NoMedia;
        LineRequest request{Kind::Stop};
        request.sparesPreload = sparePreload;
        controller->request(request);
        emit owner.endPlay();
        emit owner.stateChanged(MediaState::Stopped);
        emit owner.mediaStatusChanged(MediaStatus::NoMedia);
    }

    LineMediaPlayer& owner;
    /// What the controller's signals said, waiting for the owner's thread.
    Mailbox<std::function<void()>> news{&owner, [](const std::function<void()>& deed) { deed(); }};
    // Declared after `news` and so destroyed before it, since the connections that pass() makes
    // post into `news` from the controller's thread.
    WorkerThread<Controller> controller;
    QPointer<MediaVideoSurface> videoOutput;
    QMetaObject::Connection videoOutputDestroyed;
    uint session = kNoSession;
    QString url;
    MediaStatus status = MediaStatus::NoMedia;
    MediaState state = MediaState::Stopped;
    qint64 position = 0;
};

LineMediaPlayer::LineMediaPlayer(bool preload, QObject* parent)
    : AbstractLineMediaPlayer(parent)
    , m_impl(std::make_unique<Impl>(*this, preload))
{
    m_impl->listen(&Controller::mediaStatusChanged, [this](MediaStatus status) { m_impl->setStatus(status); });
    // Fills in the status for a session that has none yet. If a status is known already, the owner
    // gets no second `Loaded`.
    m_impl->listen(&Controller::stillLoaded, [this] {
        if (m_impl->status == MediaStatus::NoMedia)
            m_impl->setStatus(MediaStatus::Loaded);
    });
    m_impl->listen(&Controller::stateChanged, [this](MediaState state) {
        m_impl->state = state;
        emit stateChanged(state);
    });
    m_impl->listen(&Controller::positionChanged, [this](qint64 ms) {
        m_impl->position = ms;
        emit positionChanged(ms);
    });
    m_impl->listen(&Controller::beginToPlay, [this] { emit beginToPlay(); });
    m_impl->listen(&Controller::endPlay, [this] { emit endPlay(); });
    m_impl->listen(&Controller::finished, [this] { emit finished(); });
    // Stopping first means that a slot of `error` finds the player without a medium and may open
    // another. It also ends the session, so later reports about the failed medium are dropped.
    m_impl->listen(&Controller::error, [this](int code) {
        stop();
        emit error(code);
    });
    // Carries no session and is passed on even when no medium is open.
    m_impl->pass(&Controller::otherBeginToPlay, [this] { emit otherBeginToPlay(); });
    // Comes last, because the connections above must be in place before the controller's thread
    // can emit.
    m_impl->controller.start();
}

LineMediaPlayer::~LineMediaPlayer() = default;

bool LineMediaPlayer::open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs,
                           qint64 endMs, uint toleranceMs)
{
    // Another address stops the current medium, but spares what was preloaded, as that may be the
    // very medium to be opened. The same address sends no Stop and emits no stop signals; the new
    // session number alone cuts off the reports of the earlier open.
    if (url != m_impl->url)
        m_impl->stop(/*sparePreload=*/true);
    else if (m_impl->status == MediaStatus::NoMedia)
        m_impl->state = MediaState::Stopped;
    // Has to follow stop(), which clears the session and the address.
    m_impl->session = genNextSessionId();
    m_impl->url = url;
    // position() answers the start at once, before the controller reports anything.
    m_impl->position = startMs;

    LineRequest request{Kind::Open, startMs, toleranceMs, url, courseId, key, endMs};
    request.session = m_impl->session;
    m_impl->controller->request(request);
    return true;
}

void LineMediaPlayer::play()
{
    m_impl->requestWithMedium({Kind::Play});
}

void LineMediaPlayer::pause()
{
    m_impl->requestWithMedium({Kind::Pause});
}

void LineMediaPlayer::resume()
{
    m_impl->requestWithMedium({Kind::Resume});
}

void LineMediaPlayer::stop()
{
    m_impl->stop(/*sparePreload=*/false);
}

void LineMediaPlayer::setPosition(qint64 ms, uint toleranceMs)
{
    // position() answers the target of the seek at once; `positionChanged` waits for the
    // controller's report.
    if (!m_impl->url.isEmpty())
        m_impl->position = ms;
    m_impl->requestWithMedium({Kind::Seek, ms, toleranceMs});
}

void LineMediaPlayer::preloadMedia(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs)
{
    // Needs no open medium and leaves the current session and its state alone.
    m_impl->controller->request({Kind::Preload, startMs, kSeekToleranceMs, url, courseId, key});
}

void LineMediaPlayer::notifyOtherBeginToPlay()
{
    m_impl->controller->notifyOtherBeginToPlay();
}

void LineMediaPlayer::setServiceUrl(const QString& url)
{
    m_impl->controller->setServiceUrl(url);
}

void LineMediaPlayer::setSpeed(double speed)
{
    m_impl->controller->setSpeed(speed);
}

MediaVideoSurface* LineMediaPlayer::videoOutput() const
{
    return m_impl->videoOutput;
}

void LineMediaPlayer::setVideoOutput(MediaVideoSurface* surface)
{
    // Otherwise the end of an earlier surface would later take away the one that is set now.
    disconnect(m_impl->videoOutputDestroyed);
    m_impl->videoOutput = surface;
    m_impl->controller->setVideoSink(surface ? surface->sink() : nullptr);
    // When the surface is destroyed, this takes its sink away from the controller as well; the
    // QPointer alone would only clear the owner's side.
    if (surface)
        m_impl->videoOutputDestroyed = connect(surface, &QObject::destroyed, this, [this] { setVideoOutput(nullptr); });
}

MediaStatus LineMediaPlayer::mediaStatus() const
{
    // The snapshot can be ahead of the news still waiting in the mailbox, so the status may change
    // here before `mediaStatusChanged` arrives. If it belongs to another session, as when the
    // controller has not yet taken up an open(), the owner's own status counts.
    const Controller::Snapshot front = m_impl->controller->snapshot();
    return front.session == m_impl->session ? front.status : m_impl->status;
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
    return position();
}

qint64 LineMediaPlayer::duration() const
{
    // Unlike mediaStatus(), this does not compare sessions: it answers for the medium that the
    // controller recorded last. The same holds for endTime(), resolution() and isVideo().
    return m_impl->controller->snapshot().info.duration;
}

qint64 LineMediaPlayer::endTime() const
{
    return m_impl->controller->snapshot().endTime;
}

QSize LineMediaPlayer::resolution() const
{
    return m_impl->controller->snapshot().info.resolution;
}

qint64 LineMediaPlayer::sliceOrigin(qint64 sliceStartMs) const
{
    return sliceStartMs;
}

bool LineMediaPlayer::isVideo() const
{
    return m_impl->controller->snapshot().info.isVideo;
}

} // namespace ztcm

#include "media/moc_line_media_player.cpp"
