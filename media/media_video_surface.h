#pragma once

#include "media/video_frame.h"

#include <QObject>
#include <QSize>

#include <deque>
#include <memory>
#include <mutex>

namespace ztcm {

class VideoFrameSink;
class WakeSignal;

/// Brings pictures from a player or any other producer to the views that draw them. Its signals are emitted on its own
/// thread.
class MediaVideoSurface : public QObject
{
    Q_OBJECT

public:
    explicit MediaVideoSurface(QObject* parent = nullptr);
    ~MediaVideoSurface() override;

    /// The size at which pictures are wanted; invalid for the source's own.
    QSize resolution() const;
    /// Ignores a size with a side of 20 pixels or less.
    void setResolution(const QSize& size);

    /// Discards a picture that the engine has delivered but that has not been emitted yet.
    void clear();
    /// Emits `frameProduced`, at once or from the event loop. An empty frame blanks the views.
    void notifyFrameProduced(const VideoFrame& frame, bool queued);

    /// Where an engine's threads deliver their pictures.
    std::shared_ptr<VideoFrameSink> sink() const { return m_sink; }

signals:
    void resolutionChanged(const QSize& resolution);
    void frameProduced(const ztcm::VideoFrame& frame);

private:
    void emitWaiting();

    /// Rung for the frames queued here and for the sink's.
    const std::unique_ptr<WakeSignal> m_wake;
    const std::shared_ptr<VideoFrameSink> m_sink;
    std::mutex m_mutex;
    std::deque<VideoFrame> m_queued;
};

} // namespace ztcm
