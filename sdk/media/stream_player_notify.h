#pragma once

#include "media/video_frame.h"
#include "sdk/engine/dozerovez_engine.h"
#include "sdk/media/player_event.h"

#include <QMutex>
#include <QObject>

#include <atomic>

namespace ztcm {

/// Turns a stream's notifications into `PlayerEvent`s. The stream must be stopped before the player is destroyed.
class StreamPlayerNotify final : public TYVStreamObserver
{
public:
    explicit StreamPlayerNotify(QObject* player)
        : m_player(player)
    {}

    void setStamp(int stamp) { m_stamp = stamp; }
    /// Makes the next position count as a change.
    void forgetPosition() { m_lastPosition = -1; }
    /// The newest frame; empty when it has already been taken.
    VideoFrame takeFrame();

    bool onError(int code) override { return post(PlayerEvent::Kind::Error, code); }
    bool onPrepared(int state) override { return post(PlayerEvent::Kind::Open, state); }
    bool onCompleted(bool finished) override { return !finished || post(PlayerEvent::Kind::Finished); }
    bool onSeekComplete() override { return post(PlayerEvent::Kind::SeekFinished); }
    bool onVideoFrame(int width, int height, DOZErovezEngineVideoFormat format, unsigned char** planes,
                      int* lineSizes) override;
    bool onCurrentPosition(int positionMs) override;

private:
    bool post(PlayerEvent::Kind kind, int value = 0);

    QObject* const m_player;
    std::atomic<int> m_stamp{0};
    std::atomic<int> m_lastPosition{-1};
    QMutex m_frameMutex;
    VideoFrame m_frame;
};

} // namespace ztcm
