#pragma once

#include "media/video_frame.h"

#include <QEvent>
#include <QSize>

#include <mutex>

class QObject;

namespace ztcm {

/// The side of a `MediaVideoSurface` that an engine's threads deliver to. It keeps only the newest picture. Whoever
/// feeds it shares its ownership, so it outlives the surface and then drops what it is given. Thread-safe.
class VideoFrameSink
{
public:
    /// Announces the size of the pictures that follow. A change discards the pending picture.
    void setFrameSize(const QSize& size);
    /// Copies a picture in `VideoFrame::Format::Bgra` of the announced size.
    void deliver(const uchar* pixels, int byteCount);
    /// The size at which the surface's owner wants pictures; invalid for the source's own.
    QSize resolution() const;

private:
    friend class MediaVideoSurface;

    static constexpr auto kFrameReadyEvent = static_cast<QEvent::Type>(30999);

    explicit VideoFrameSink(QObject* surface)
        : m_surface(surface)
    {}

    void setResolution(const QSize& size);
    /// Answers the ready event, after which a delivery posts the next one.
    VideoFrame takeFrame();
    void clear();
    void detach();

    /// A standard mutex rather than a Qt one, so that the thread sanitizer sees it.
    mutable std::mutex m_mutex;
    QObject* m_surface;
    QSize m_frameSize;
    QSize m_resolution;
    VideoFrame m_pending;
    bool m_eventPosted = false;
};

} // namespace ztcm
