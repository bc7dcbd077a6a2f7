#include "media/media_video_surface.h"

#include "media/video_frame_sink.h"

#include <QCoreApplication>

namespace ztcm {
namespace {

constexpr int kMinimumSide = 21;

struct ImageEvent : QEvent
{
    static constexpr auto kType = static_cast<QEvent::Type>(31000);

    explicit ImageEvent(VideoFrame frame)
        : QEvent(kType)
        , frame(std::move(frame))
    {}

    VideoFrame frame;
};

} // namespace

MediaVideoSurface::MediaVideoSurface(QObject* parent)
    : QObject(parent)
    , m_sink(new VideoFrameSink(this))
{}

MediaVideoSurface::~MediaVideoSurface()
{
    m_sink->detach();
}

QSize MediaVideoSurface::resolution() const
{
    return m_sink->resolution();
}

void MediaVideoSurface::setResolution(const QSize& size)
{
    if (size.width() < kMinimumSide || size.height() < kMinimumSide || size == resolution())
        return;
    m_sink->setResolution(size);
    emit resolutionChanged(size);
}

void MediaVideoSurface::clear()
{
    m_sink->clear();
}

void MediaVideoSurface::notifyFrameProduced(const VideoFrame& frame, bool queued)
{
    if (queued)
        QCoreApplication::postEvent(this, new ImageEvent(frame));
    else
        emit frameProduced(frame);
}

bool MediaVideoSurface::event(QEvent* event)
{
    if (event->type() == ImageEvent::kType) {
        emit frameProduced(static_cast<ImageEvent*>(event)->frame);
        return true;
    }
    if (event->type() == VideoFrameSink::kFrameReadyEvent) {
        if (const VideoFrame frame = m_sink->takeFrame(); !frame.data.isEmpty())
            emit frameProduced(frame);
        return true;
    }
    return QObject::event(event);
}

} // namespace ztcm
