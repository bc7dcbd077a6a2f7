/*
 * Requests and settings from any thread are stored under one mutex, and a wake signal brings them
 * to processRequests. There takeRequest hands the wanted settings to the front player, carryOut
 * performs the request, and publishSnapshot stores what snapshot returns to other threads. The
 * front player's signals are passed on with m_session added. When an open asks for the medium that
 * the back player already holds, the two players change places instead of loading it again.
 */
#include "media/engine_backend/line_media_player_controller.h"

#include <QFileInfo>

#include <utility>

namespace ztcm {
namespace {

using Controller = LineMediaPlayerController;
using Kind = LineRequest::Kind;

} // namespace

Controller::LineMediaPlayerController(bool preload)
    : m_front(new MediaPlayer(this))
    , m_back(preload ? new MediaPlayer(this) : nullptr)
{
    // Queued connections store copies of signal arguments, so both types must be registered before
    // a signal crosses threads.
    qRegisterMetaType<MediaStatus>();
    qRegisterMetaType<MediaState>();
    connectFrontPlayer();
}

void Controller::request(LineRequest request)
{
    const std::lock_guard lock(m_mutex);
    m_requests.push(std::move(request));
    wake();
}

// Does not wake the controller: the url matters only to an open, and takeRequest copies m_wanted
// before each request is carried out.
void Controller::setServiceUrl(const QString& url)
{
    const std::lock_guard lock(m_mutex);
    m_wanted.serviceUrl = url;
}

void Controller::setSpeed(double speed)
{
    const std::lock_guard lock(m_mutex);
    m_wanted.speed = speed;
    wake();
}

void Controller::setVideoSink(std::shared_ptr<VideoFrameSink> sink)
{
    const std::lock_guard lock(m_mutex);
    m_wanted.sink = std::move(sink);
    wake();
}

void Controller::notifyOtherBeginToPlay()
{
    // changeFrontPlayer may swap the pointer meanwhile, so it is read under the mutex. The call
    // itself comes after unlocking, because listeners may run inside it and call back into the
    // controller.
    std::unique_lock lock(m_mutex);
    MediaPlayer* const front = m_front;
    lock.unlock();
    front->notifyOtherBeginToPlay();
}

Controller::Snapshot Controller::snapshot() const
{
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void Controller::wake()
{
    m_wake.ring();
}

void Controller::processRequests()
{
    // An empty queue ends the loop, but takeRequest has applied the settings by then. That is how
    // setSpeed and setVideoSink take effect without a request.
    while (const std::optional<LineRequest> request = takeRequest()) {
        carryOut(*request);
        publishSnapshot();
        // What waits behind a seek follows it without a position of the old run in between.
        if (request->kind != Kind::Seek)
            break;
    }
}

/// Also applies the settings that were made before the request.
std::optional<LineRequest> Controller::takeRequest()
{
    std::unique_lock lock(m_mutex);
    std::optional<LineRequest> request = m_requests.take();
    const Settings settings = m_wanted;
    lock.unlock();
    apply(settings);
    return request;
}

void Controller::apply(const Settings& settings)
{
    // The sink is compared with the one applied last, the speed with what the front player
    // reports. The service url is only remembered here, and open hands it over.
    if (settings.sink != m_applied.sink)
        m_front->setVideoSink(settings.sink);
    if (settings.speed != m_front->speed())
        m_front->setSpeed(settings.speed);
    m_applied = settings;
}

void Controller::carryOut(const LineRequest& request)
{
    switch (request.kind) {
    case Kind::Open:
        return open(request);
    case Kind::Preload:
        return preload(request);
    case Kind::Seek:
        return m_front->setPosition(request.position, request.tolerance);
    case Kind::Play:
        return m_front->play();
    case Kind::Pause:
        return m_front->pause();
    case Kind::Resume:
        return m_front->resume();
    case Kind::Stop:
        // The preloaded medium is dropped too, unless the request spares it for a following open.
        if (m_back && !request.sparesPreload)
            m_back->stop();
        return m_front->stop();
    }
}

void Controller::open(const LineRequest& request)
{
    // The old medium ends under its own session.
    const bool isInFront = m_front->url() == request.url;
    if (!isInFront)
        m_front->stop();
    m_session = request.session;

    uint tolerance = request.tolerance;
    if (isInFront && m_front->hasOpen()) {
        // The snapshot carries the new session before the signal does, so a listener that reads it
        // finds both in agreement.
        publishSnapshot();
        emit stillLoaded(m_session);
    } else if (m_back && m_back->url() == request.url && m_back->hasOpen()) {
        changeFrontPlayer();
        // With 0 no distance counts as near enough: a medium preloaded at 5000 and opened at 5000
        // is still sought, since 0 < 0 is false.
        tolerance = 0; // the seek shows the first picture
    }
    m_front->setServiceUrl(m_applied.serviceUrl);
    m_front->open(request.url, request.courseId, request.key, request.position, request.endTime, tolerance);
    // Matters when the same medium was playing in front. A player that has just opened a file is
    // not playing and ignores it.
    m_front->pause();
}

void Controller::preload(const LineRequest& request)
{
    // Opening blocks this thread, and the medium that is playing must not wait for the network.
    if (m_back && m_front->url() != request.url && QFileInfo(request.url).isFile())
        m_back->open(request.url, request.courseId, request.key, request.position);
}

void Controller::changeFrontPlayer()
{
    // Disconnected before it stops, so that its last signals do not go out under the new session.
    m_front->disconnect(this);
    m_front->stop();
    m_front->setVideoSink(nullptr);
    {
        // Other threads read m_front under this mutex. This thread alone changes it and may read
        // it without.
        const std::lock_guard lock(m_mutex);
        std::swap(m_front, m_back);
    }
    m_front->setVideoSink(m_applied.sink);
    m_front->setSpeed(m_applied.speed);
    connectFrontPlayer();
    publishSnapshot();
    // The new front player loaded while nobody was connected to it, so its status and state are
    // announced here.
    emit mediaStatusChanged(m_session, MediaStatus::Loaded);
    emit stateChanged(m_session, m_front->state());
}

void Controller::connectFrontPlayer()
{
    // The lambdas read m_session when a signal arrives, so one connection serves many sessions.
    connect(m_front, &MediaPlayer::mediaStatusChanged, this, [this](MediaStatus status) {
        publishSnapshot();
        emit mediaStatusChanged(m_session, status);
    });
    connect(m_front, &MediaPlayer::stateChanged, this,
            [this](MediaState state) { emit stateChanged(m_session, state); });
    connect(m_front, &MediaPlayer::positionChanged, this, [this](qint64 ms) { emit positionChanged(m_session, ms); });
    connect(m_front, &MediaPlayer::beginToPlay, this, [this] { emit beginToPlay(m_session); });
    connect(m_front, &MediaPlayer::endPlay, this, [this] { emit endPlay(m_session); });
    connect(m_front, &MediaPlayer::finished, this, [this] { emit finished(m_session); });
    connect(m_front, &MediaPlayer::error, this, [this](int code) { emit error(m_session, code); });
    connect(m_front, &MediaPlayer::otherBeginToPlay, this, &Controller::otherBeginToPlay);
}

void Controller::publishSnapshot()
{
    // The player's getters only copy stored fields, so the mutex is held briefly and no listener
    // runs under it.
    const std::lock_guard lock(m_mutex);
    m_snapshot = {m_session, m_front->mediaStatus(), m_front->endTime(), m_front->mediaInfo()};
}

} // namespace ztcm
