#pragma once

#include "media/video_frame.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ztcm {

/// Writes a movie from slices of sound and pictures that the caller pushes one by one. GUI thread.
class MediaMaker : public QObject
{
    Q_OBJECT

public:
    explicit MediaMaker(QObject* parent = nullptr);
    ~MediaMaker() override;

    /// `audioBitRate` is in kbit/s and `videoBitRate` in units of 1024 bit/s; 0 lets the engine choose. After a failure
    /// the maker cannot be used again.
    bool openFile(const QString& output, int width, int height, int frameRate, int audioBitRate, int videoBitRate);
    /// Slices are joined by ascending `index`, and may be added before `openFile`.
    bool addSlice(int index, const QString& path, int startMs, int endMs);
    bool start();
    /// Takes a picture of the opened size whose time does not go backwards. Returns the number of queued pictures, or
    /// -1.
    int addVideoFrame(qint64 timestampMs, const VideoFrame& frame);
    /// -1 when no file is open.
    int pendingVideoFrameCount() const;
    void close();

    /// How long a movie of this length will take, by the speed last measured on this machine.
    static qint64 costMSecs(qint64 lengthMs);

signals:
    void progress(double percent);
    void finished();
    void failed(int error, const QString& message);

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

} // namespace ztcm
