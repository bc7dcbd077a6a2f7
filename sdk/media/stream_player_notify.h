#pragma once

#include "media/video_frame.h"
#include "sdk/engine/dozerovez_engine.h"
#include "sdk/media/player_event.h"

#include <QCoreApplication>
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

    bool onError(int code) override { return post<PlayerErrorEvent>(code); }
    bool onPrepared(int state) override { return post<PlayerOpenEvent>(state); }
    bool onCompleted(bool finished) override { return !finished || post<PlayerFinishedEvent>(); }
    bool onSeekComplete() override { return post<PlayerSeekFinishedEvent>(); }
    bool onVideoFrame(int width, int height, DOZErovezEngineVideoFormat format, unsigned char** planes,
                      int* lineSizes) override;
    bool onCurrentPosition(int positionMs) override;

private:
    template <typename Event>
    bool post(int value = 0)
    {
        QCoreApplication::postEvent(m_player, new Event(m_stamp, value), Qt::HighEventPriority);
        return true;
    }

    QObject* const m_player;
    std::atomic<int> m_stamp{0};
    std::atomic<int> m_lastPosition{-1};
    QMutex m_frameMutex;
    VideoFrame m_frame;
};

} // namespace ztcm
