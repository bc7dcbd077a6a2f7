#pragma once

#include "media/line_request_queue.h"
#include "media/media_player.h"

#include <QObject>

#include <memory>

namespace ztcm {

/// Carries out a line media player's requests on a front player, whose signals it passes on, and preloads into a back
/// player. Requests wait while the front player is loading or seeking. GUI thread.
class StreamLineMediaPlayerController : public QObject
{
    Q_OBJECT

public:
    /// Without `preload` there is no back player.
    explicit StreamLineMediaPlayerController(bool preload, QObject* parent = nullptr);

    void request(const LineRequest& request);
    void setServiceUrl(const QString& url) { m_serviceUrl = url; }
    void setSpeed(double speed);
    /// The video output goes with the role.
    MediaPlayer& frontPlayer() const { return *m_front; }

signals:
    void mediaStatusChanged(ztcm::MediaStatus status);
    void stateChanged(ztcm::MediaState state);
    void positionChanged(qint64 position);
    void bufferChanged(qint64 bufferPosition);
    void beginToPlay();
    void endPlay();
    void finished();
    void error(int code);
    void otherBeginToPlay();

private:
    void processRequests();
    bool mustWait(const LineRequest& request) const;
    void carryOut(const LineRequest& request);
    void open(const LineRequest& request);
    void preload(const LineRequest& request);
    void changeFrontPlayer();
    void connectFrontPlayer();
    void onMediaStatusChanged(MediaStatus status);

    std::unique_ptr<MediaPlayer> m_front;
    std::unique_ptr<MediaPlayer> m_back;
    QString m_serviceUrl;
    LineRequestQueue m_requests{LineRequestQueue::Thinning::WholeQueue};
    bool m_processing = false;
};

} // namespace ztcm
