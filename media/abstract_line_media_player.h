#pragma once

#include "media/media_types.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

namespace ztcm {

class MediaVideoSurface;

/// Plays a story's primary media one after another. No call waits for the engine: requests are queued, and signals
/// come only for the medium opened last. Times are milliseconds inside the medium.
class AbstractLineMediaPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The base address of the paths in the playlists that are opened as text from now on.
    virtual void setServiceUrl(const QString& url) = 0;
    virtual MediaVideoSurface* videoOutput() const = 0;
    virtual void setVideoOutput(MediaVideoSurface* surface) = 0;
    virtual void setSpeed(double speed) = 0;

    virtual MediaStatus mediaStatus() const = 0;
    virtual MediaState state() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    virtual bool isStopped() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 bufferPosition() const = 0;
    virtual qint64 duration() const = 0;
    virtual qint64 endTime() const = 0;
    virtual QSize resolution() const = 0;
    virtual bool isVideo() const = 0;
    /// Where in its medium a seek finds the beginning of a story's slice that was cut from `sliceStartMs` on. The
    /// editor plays the sources, and the player library the files that were published from them.
    virtual qint64 sliceOrigin(qint64 sliceStartMs) const { return sliceStartMs; }

    /// Takes what `MediaPlayer::open` takes. A failure to load comes later, as `error`.
    virtual bool open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs, qint64 endMs,
                      uint toleranceMs) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms, uint toleranceMs) = 0;
    /// Announces the medium that will be opened next, so that it can be loaded ahead of time.
    virtual void preloadMedia(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs) = 0;
    /// Makes the other players of the process emit `otherBeginToPlay`.
    virtual void notifyOtherBeginToPlay() = 0;

signals:
    void mediaStatusChanged(ztcm::MediaStatus status);
    void stateChanged(ztcm::MediaState state);
    void positionChanged(qint64 position);
    void bufferChanged(qint64 bufferPosition);
    void beginToPlay();
    void endPlay();
    void finished();
    /// The player has already stopped. `code` is one of `media_error`.
    void error(int code);
    void otherBeginToPlay();
};

} // namespace ztcm
