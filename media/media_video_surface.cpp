/*
 * Merges two sources of pictures into one signal: frames queued by callers, all kept in order, and
 * the sink's newest delivery. Both ring the same wake signal, and emitWaiting hands out at most
 * one frame per ring, queued ones first. Each queued frame brings its own ring, so the sink's
 * picture still gets its turn.
 */
#include "media/media_video_surface.h"

#include "media/video_frame_sink.h"
#include "media/wake_signal.h"

#include <optional>

namespace ztcm {
namespace {

constexpr int kMinimumSide = 21;

} // namespace

MediaVideoSurface::MediaVideoSurface(QObject* parent)
    : QObject(parent)
    , m_wake(std::make_unique<WakeSignal>(this, [this] { emitWaiting(); }))
    , m_sink(new VideoFrameSink(m_wake.get()))
{}

MediaVideoSurface::~MediaVideoSurface()
{
    // Other owners can keep the sink alive, so it must forget the wake signal before that is
    // destroyed.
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
    if (!queued) {
        emit frameProduced(frame);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_queued.push_back(frame);
    }
    m_wake->ring();
}

void MediaVideoSurface::emitWaiting()
{
    std::optional<VideoFrame> queued;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_queued.empty()) {
            queued = std::move(m_queued.front());
            m_queued.pop_front();
        }
    }
    // Emitted after the lock is released, so that a slot may queue another frame.
    if (queued) {
        emit frameProduced(*queued);
        return;
    }
    // Empty when the picture was discarded after its ring.
    if (const VideoFrame frame = m_sink->takeFrame(); !frame.data.isEmpty())
        emit frameProduced(frame);
}

} // namespace ztcm
