#pragma once

#include "media/video_frame.h"

#include <QSize>

#include <mutex>

namespace ztcm {

class WakeSignal;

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

    /// `frameReady` is the surface's, rung for the first picture that waits.
    explicit VideoFrameSink(WakeSignal* frameReady)
        : m_frameReady(frameReady)
    {}

    void setResolution(const QSize& size);
    /// Answers the ring, after which a delivery rings again.
    VideoFrame takeFrame();
    void clear();
    void detach();

    /// A standard mutex rather than a Qt one, so that the thread sanitizer sees it.
    mutable std::mutex m_mutex;
    WakeSignal* m_frameReady;
    QSize m_frameSize;
    QSize m_resolution;
    VideoFrame m_pending;
    bool m_rung = false;
};

} // namespace ztcm
