#pragma once

#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "sdk/media/stream_player_notify.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

namespace ztcm {

/// A media player as one stream of the library's engine. GUI thread.
///
/// Every request to the stream takes a new stamp, and the stream's events carry the stamp that was current when they
/// were posted. That is how a position or an end that belongs to an earlier request is told apart and dropped.
class MediaPlayer::Impl
{
public:
    explicit Impl(MediaPlayer& player);
    /// Ends the stream without a signal: the player's owner may be half destroyed.
    ~Impl();

    bool open(const QString& url, const QString& courseId, const QByteArray& key, qint64 startMs, qint64 endMs,
              uint toleranceMs);
    void play();
    void pause();
    void resume();
    void stop();
    void setPosition(qint64 ms, uint toleranceMs);
    void setSpeed(double speed);
    bool hasOpen() const { return m_streamId != kNoStream && m_status != MediaStatus::NoMedia; }
    void notifyOtherBeginToPlay();

private:
    friend class MediaPlayer;

    static constexpr int kNoStream = -1;
    static constexpr int kNoStamp = -1;

    /// Null unless there are both an engine and a stream.
    DOZErovezEngine* streamEngine() const;
    bool startLoading(const QString& url, const QString& courseId, QByteArray key, qint64 startMs);
    void releaseStream();
    void handle(const PlayerEvent& event);
    int takeStamp();
    void startStream();
    void pauseStream();

    void changeMediaStatus(MediaStatus status);
    void changeState(MediaState state);
    void changeBufferPosition(qint64 position);

    void onPrepared();
    void onSeekFinished();
    void onPositionChanged(qint64 position);
    void onFrame();
    void onError(int code);
    void onQueryTimerTimeout();
    void finishAtEndTime();
    void finish();
    void fail(int code);

    MediaPlayer& m_player;
    StreamPlayerNotify m_notify;
    QPointer<MediaVideoSurface> m_videoOutput;
    QString m_serviceUrl;
    double m_speed = 1;
    bool m_pauseOnFinished = false;

    int m_streamId = kNoStream;
    QString m_url;
    MediaStatus m_status = MediaStatus::NoMedia;
    MediaState m_state = MediaState::Stopped;
    qint64 m_duration = 0;
    qint64 m_endTime = kToMediaEnd;
    qint64 m_position = 0;
    qint64 m_bufferPosition = 0;

    int m_stamp = kNoStamp;
    int m_openStamp = kNoStamp;
    int m_seekStamp = kNoStamp;
    /// Positions are ignored until it expires.
    QDeadlineTimer m_settling;
    QTimer m_queryTimer;
    QTimer m_seekingTimer;
    QTimer m_loadingTimer;
};

} // namespace ztcm
