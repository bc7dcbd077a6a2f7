#include "media/video_frame_sink.h"

#include <QCoreApplication>

#include <utility>

namespace ztcm {

void VideoFrameSink::setFrameSize(const QSize& size)
{
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_frameSize, size) != size)
        m_pending = {};
}

void VideoFrameSink::deliver(const uchar* pixels, int byteCount)
{
    QByteArray data(reinterpret_cast<const char*>(pixels), byteCount);

    const std::lock_guard lock(m_mutex);
    if (!m_surface)
        return;
    m_pending = {VideoFrame::Format::Bgra, std::move(data), m_frameSize};
    if (!std::exchange(m_eventPosted, true))
        QCoreApplication::postEvent(m_surface, new QEvent(kFrameReadyEvent), Qt::HighEventPriority);
}

QSize VideoFrameSink::resolution() const
{
    const std::lock_guard lock(m_mutex);
    return m_resolution;
}

void VideoFrameSink::setResolution(const QSize& size)
{
    const std::lock_guard lock(m_mutex);
    m_resolution = size;
}

VideoFrame VideoFrameSink::takeFrame()
{
    const std::lock_guard lock(m_mutex);
    m_eventPosted = false;
    return std::exchange(m_pending, {});
}

void VideoFrameSink::clear()
{
    const std::lock_guard lock(m_mutex);
    m_pending = {};
}

void VideoFrameSink::detach()
{
    const std::lock_guard lock(m_mutex);
    m_surface = nullptr;
    m_pending = {};
}

} // namespace ztcm
