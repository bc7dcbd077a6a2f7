/*
 * Runs queued requests on the front player and swaps in the back player when an opened url is
 * already preloaded there. Each request is pushed and then drained from the queue until one has to
 * wait; the front player's Loaded or SeekDone status starts the draining again. Signals are
 * connected to the front player alone, so every swap has to rewire them.
 */
#include "sdk/media/stream_line_media_player_controller.h"

#include <QScopedValueRollback>

namespace ztcm {

using Controller = StreamLineMediaPlayerController;
using Kind = LineRequest::Kind;

Controller::StreamLineMediaPlayerController(bool preload, QObject* parent)
    : QObject(parent)
    , m_front(std::make_unique<StreamMediaPlayer>())
    , m_back(preload ? std::make_unique<StreamMediaPlayer>() : nullptr)
{
    connectFrontPlayer();
}

void Controller::request(const LineRequest& request)
{
    m_requests.push(request);
    processRequests();
}

void Controller::setSpeed(double speed)
{
    // Speed bypasses the queue and goes to both players, so a preloaded medium keeps it after a
    // swap.
    m_front->setSpeed(speed);
    if (m_back)
        m_back->setSpeed(speed);
}

void Controller::processRequests()
{
    // What a listener asks for in the middle of a request comes after that request.
    if (m_processing)
        return;
    const QScopedValueRollback processing(m_processing, true);
    // The status is tested anew for each request: an Open that leaves the front player Loading
    // keeps a following Play queued until the load is done.
    while (m_requests.peek() && !mustWait(*m_requests.peek()))
        carryOut(*m_requests.take());
}

bool Controller::mustWait(const LineRequest& request) const
{
    // Stop passes so that a pending load or seek can be abandoned, and Preload because it leaves
    // the front player alone.
    const MediaStatus status = m_front->mediaStatus();
    return (status == MediaStatus::Loading || status == MediaStatus::Seeking) && request.kind != Kind::Stop
           && request.kind != Kind::Preload;
}

void Controller::carryOut(const LineRequest& request)
{
    switch (request.kind) {
    case Kind::Open:
        open(request);
        break;
    case Kind::Play:
        m_front->play();
        break;
    case Kind::Pause:
        m_front->pause();
        break;
    case Kind::Resume:
        m_front->resume();
        break;
    case Kind::Stop:
        m_front->stop();
        if (m_back && !request.sparesPreload)
            m_back->stop();
        break;
    case Kind::Seek:
        m_front->setPosition(request.position, request.tolerance);
        break;
    case Kind::Preload:
        preload(request);
        break;
    }
}

void Controller::open(const LineRequest& request)
{
    // Taken before the swap, so a preloaded medium still gets the request's tolerance. Preloaded
    // at 5000 and opened at 5200 with tolerance 300, it stays where it is; a medium already in
    // front gets tolerance 0 and seeks.
    const bool isInFront = m_front->url() == request.url;
    if (!isInFront && m_back && m_back->hasOpen() && m_back->url() == request.url)
        changeFrontPlayer();
    m_front->setServiceUrl(m_serviceUrl);
    if (!m_front->open(request.url, request.courseId, request.key, request.position, request.endTime,
                       isInFront ? 0 : request.tolerance))
        emit error(media_error::kOpen);
}

void Controller::preload(const LineRequest& request)
{
    if (!m_back || m_front->url() == request.url)
        return;
    // Without this stop, open would only move the stream if the back player already held this url,
    // instead of loading it afresh.
    m_back->stop();
    m_back->setServiceUrl(m_serviceUrl);
    m_back->open(request.url, request.courseId, request.key, request.position, kToMediaEnd, request.tolerance);
}

void Controller::changeFrontPlayer()
{
    // Disconnected before the stop, or listeners would hear the old player's end as that of the
    // new medium.
    m_front->disconnect(this);
    m_front->stop();
    m_front.swap(m_back);
    // The back player must not keep the surface: it would show the first picture of what it preloads.
    m_front->setVideoOutput(m_back->videoOutput());
    m_back->setVideoOutput(nullptr);
    connectFrontPlayer();
    // The new front player reached this status while it was not connected, so listeners have to be
    // told now.
    emit mediaStatusChanged(m_front->mediaStatus());
}

void Controller::connectFrontPlayer()
{
    const MediaPlayer* front = m_front.get();
    connect(front, &MediaPlayer::mediaStatusChanged, this, &Controller::onMediaStatusChanged);
    connect(front, &MediaPlayer::stateChanged, this, &Controller::stateChanged);
    connect(front, &MediaPlayer::positionChanged, this, &Controller::positionChanged);
    connect(front, &MediaPlayer::bufferChanged, this, &Controller::bufferChanged);
    connect(front, &MediaPlayer::beginToPlay, this, &Controller::beginToPlay);
    connect(front, &MediaPlayer::endPlay, this, &Controller::endPlay);
    connect(front, &MediaPlayer::finished, this, &Controller::finished);
    connect(front, &MediaPlayer::error, this, &Controller::error);
    connect(front, &MediaPlayer::otherBeginToPlay, this, &Controller::otherBeginToPlay);
}

void Controller::onMediaStatusChanged(MediaStatus status)
{
    emit mediaStatusChanged(status);
    if (status == MediaStatus::Loaded || status == MediaStatus::SeekDone)
        processRequests();
}

} // namespace ztcm
