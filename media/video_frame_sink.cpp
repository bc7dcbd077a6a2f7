/*
 * Holds one pending picture under a mutex between the delivering threads and the surface. A
 * delivery overwrites what waits, and m_rung allows one outstanding ring until takeFrame answers
 * it. Three deliveries before the surface wakes cost one ring and show the third picture.
 */
#include "media/video_frame_sink.h"

#include "media/wake_signal.h"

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
    // Copied before locking, so that the surface does not wait for it.
    QByteArray data(reinterpret_cast<const char*>(pixels), byteCount);

    const std::lock_guard lock(m_mutex);
    if (!m_frameReady)
        return;
    m_pending = {VideoFrame::Format::Bgra, std::move(data), m_frameSize};
    // Under the lock, so that the surface cannot go in between.
    if (!std::exchange(m_rung, true))
        m_frameReady->ring();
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
    m_rung = false;
    return std::exchange(m_pending, {});
}

void VideoFrameSink::clear()
{
    // m_rung stays set, because the ring is still on its way.
    const std::lock_guard lock(m_mutex);
    m_pending = {};
}

void VideoFrameSink::detach()
{
    const std::lock_guard lock(m_mutex);
    m_frameReady = nullptr;
    m_pending = {};
}

} // namespace ztcm
