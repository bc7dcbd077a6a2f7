#pragma once

#include "media/media_types.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

namespace ztcm {

class MediaVideoSurface;
class VideoFrameSink;

/// Plays one audio or video medium. All times are milliseconds inside the medium, and all signals are emitted on the
/// thread that the player lives on. The body comes from the back end that is linked.
class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    /// Opens a path, an address or the text of an HLS playlist (see `setServiceUrl`), to play from `startMs` to
    /// `endMs`. The medium that is already open is not loaded again: it takes the end time and seeks.
    ///
    /// The editor has the medium loaded on return. The player library answers at once with the status `Loading`, so
    /// shared code waits for `Loaded`. Only the library uses `courseId` and `key`, the Base64 text of the segment key.
    bool open(const QString& url, const QString& courseId = {}, const QByteArray& key = {}, qint64 startMs = 0,
              qint64 endMs = kToMediaEnd, uint toleranceMs = kSeekToleranceMs);
    void play();
    void pause();
    void resume();
    /// Closes the medium.
    void stop();
    /// Seeks, unless `ms` lies within the tolerance of the current position.
    void setPosition(qint64 ms, uint toleranceMs = kSeekToleranceMs);

    /// The base address of the paths in a playlist that is opened as text.
    void setServiceUrl(const QString& url);
    double speed() const;
    void setSpeed(double speed);
    /// Whether reaching the end time also halts the sound. Only the player library heeds it.
    void setPauseOnFinished(bool pause);
    MediaVideoSurface* videoOutput() const;
    /// The surface is borrowed and may be destroyed at any time.
    void setVideoOutput(MediaVideoSurface* surface);

    QString url() const;
    bool hasOpen() const;
    MediaStatus mediaStatus() const;
    MediaState state() const;
    bool isPlaying() const { return state() == MediaState::Playing; }
    bool isPaused() const { return state() == MediaState::Paused; }
    bool isStopped() const { return state() == MediaState::Stopped; }
    qint64 position() const;
    qint64 duration() const;
    qint64 endTime() const;

    /// Makes the other players of the process emit `otherBeginToPlay`.
    void notifyOtherBeginToPlay();

    /// @name Only the editor's back end defines these.
    /// @{
    MediaInfo mediaInfo() const;
    QSize resolution() const;
    bool isVideo() const;
    /// Opens the medium again after the engine has closed it at its end.
    bool reopen();
    /// The picture at `ms`, scaled to fit; a side of 0 or less is the video's own. Null while playing.
    QPixmap grab(qint64 ms, int width = 0, int height = 0);
    /// -1 without a medium.
    int volume() const;
    void setVolume(int volume);
    /// `setVideoOutput` for a player that lives on another thread than the surface, and so must not touch it.
    void setVideoSink(std::shared_ptr<VideoFrameSink> sink);
    /// @}

signals:
    void mediaStatusChanged(ztcm::MediaStatus status);
    void stateChanged(ztcm::MediaState state);
    void positionChanged(qint64 position);
    /// Only the player library reports how far the medium is buffered.
    void bufferChanged(qint64 bufferPosition);
    void beginToPlay();
    void endPlay();
    /// Neither back end emits this; a seek ends in the status `SeekDone`.
    void seekFinished();
    void finished();
    /// `code` is one of `media_error`.
    void error(int code);
    void otherBeginToPlay();

protected:
    bool event(QEvent* event) override;

private:
    class Impl;
    const std::unique_ptr<Impl> m_impl;
};

/// The name under which the courseware player creates its media players.
class StreamMediaPlayer : public MediaPlayer
{
    Q_OBJECT

public:
    explicit StreamMediaPlayer(QObject* parent = nullptr)
        : MediaPlayer(parent)
    {}
};

} // namespace ztcm
