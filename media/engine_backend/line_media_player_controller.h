#pragma once

#include "media/line_request_queue.h"
#include "media/media_player.h"
#include "media/wake_signal.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>

namespace ztcm {

class VideoFrameSink;

/// Carries out a line media player's requests on the thread that it lives on, with a front player and a back player
/// for preloading. Its operations are for any thread and never wait for the engine. Its signals are the front
/// player's, with the session of the open request served last.
class LineMediaPlayerController : public QObject
{
    Q_OBJECT

public:
    /// What the front player last said of its medium.
    struct Snapshot
    {
        uint session = 0;
        MediaStatus status = MediaStatus::NoMedia;
        qint64 endTime = kToMediaEnd;
        MediaInfo info;
    };

    /// Without `preload` there is no back player.
    explicit LineMediaPlayerController(bool preload);

    void request(LineRequest request);
    void setServiceUrl(const QString& url);
    void setSpeed(double speed);
    void setVideoSink(std::shared_ptr<VideoFrameSink> sink);
    void notifyOtherBeginToPlay();
    Snapshot snapshot() const;

signals:
    void mediaStatusChanged(uint session, ztcm::MediaStatus status);
    /// An open request has found its medium in front, so no status tells that it is loaded.
    void stillLoaded(uint session);
    void stateChanged(uint session, ztcm::MediaState state);
    void positionChanged(uint session, qint64 position);
    void beginToPlay(uint session);
    void endPlay(uint session);
    void finished(uint session);
    void error(uint session, int code);
    void otherBeginToPlay();

private:
    struct Settings
    {
        QString serviceUrl;
        double speed = 1;
        std::shared_ptr<VideoFrameSink> sink;
    };

    void wake();
    void processRequests();
    std::optional<LineRequest> takeRequest();
    void apply(const Settings& settings);
    void carryOut(const LineRequest& request);
    void open(const LineRequest& request);
    void preload(const LineRequest& request);
    void changeFrontPlayer();
    void connectFrontPlayer();
    void publishSnapshot();

    mutable std::mutex m_mutex; ///< Guards the next four, and is never held while a player works.
    LineRequestQueue m_requests{LineRequestQueue::Thinning::Tail};
    Settings m_wanted;
    Snapshot m_snapshot;
    MediaPlayer* m_front;

    MediaPlayer* m_back;
    Settings m_applied;
    uint m_session = 0;
    WakeSignal m_wake{this, [this] { processRequests(); }};
};

} // namespace ztcm
