#pragma once

#include "media/engine_backend/engine_channel.h"
#include "media/engine_backend/media_player_notify.h"
#include "media/engine_backend/surface_renderer.h"
#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "media/wake_signal.h"
#include "media_engine/ztav/include/media_editor.h"

#include <QPointer>

#include <memory>

namespace ztcm {

/// A media player on one playback channel of the editor's engine. A listener to any signal may stop the player or open
/// another medium, so the channel is checked again after each.
class MediaPlayer::Impl
{
public:
    explicit Impl(MediaPlayer& player);
    ~Impl();

    bool open(const QString& url, qint64 startMs, qint64 endMs, uint toleranceMs);
    bool reopen();
    void play();
    void pause();
    void resume();
    void stop();
    void setPosition(qint64 ms, uint toleranceMs);
    QPixmap grab(qint64 ms, int width, int height);
    bool hasOpen() const;

    void setSpeed(double speed);
    void setVideoOutput(MediaVideoSurface* surface);
    void setVideoSink(std::shared_ptr<VideoFrameSink> sink);
    /// For any thread.
    void notifyOtherBeginToPlay() const;
    void handle(const PlayerNotice& notice);

private:
    friend class MediaPlayer;
    using Editor = ztav::MediaEditor;

    bool openChannel();
    bool openFile(const QString& url);
    void readMediaInfo();
    void installVideoOutput();
    void start();
    bool isEngineNear(qint64 ms, qint64 toleranceMs) const;
    void changeState(MediaState state);
    void changeMediaStatus(MediaStatus status);
    void onPositionChanged(qint64 ms);
    void finish();
    bool fail(int code, const QString& message);

    MediaPlayer& m_player;
    QPointer<MediaVideoSurface> m_videoOutput;
    QMetaObject::Connection m_videoOutputDestroyed;
    QString m_serviceUrl;
    QString m_url;
    MediaInfo m_info;
    MediaStatus m_status = MediaStatus::NoMedia;
    MediaState m_state = MediaState::Stopped;
    qint64 m_endTime = kToMediaEnd;
    qint64 m_position = 0;
    double m_speed = 1;

    MediaPlayerNotify m_notify;
    /// Another thread's player began to play.
    WakeSignal m_otherBegan;
    std::unique_ptr<SurfaceRenderer> m_renderer;
    EngineChannel<Editor> m_channel; ///< Last, since it calls those two until it is destroyed.
};

} // namespace ztcm
