#pragma once

#include "media/video_frame.h"
#include "sdk/engine/dozerovez_engine.h"
#include "sdk/media/player_event.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace ztcm {

/// Turns a stream's notifications into `PlayerEvent`s, handed one by one and in order to a handler on the GUI thread.
/// The stream must be stopped before the player is destroyed.
///
/// The events wait in a queue of this object's, and a queued signal only says that one is there: Qt's event queue
/// orders the threads under a lock that the thread sanitizer cannot see in a Qt that is not built for it, this
/// queue's mutex it sees.
class StreamPlayerNotify final : public QObject, public TYVStreamObserver
{
    Q_OBJECT

public:
    /// `handle` runs on the thread of `player`, never after `player` is gone.
    StreamPlayerNotify(QObject* player, std::function<void(const PlayerEvent&)> handle);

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

signals:
    /// Emitted on a stream's thread for each event queued.
    void posted();

private:
    bool post(PlayerEvent::Kind kind, int value = 0);
    void handleNext();

    const std::function<void(const PlayerEvent&)> m_handle;
    std::atomic<int> m_stamp{0};
    std::atomic<int> m_lastPosition{-1};
    std::mutex m_mutex;
    std::deque<PlayerEvent> m_events;
    VideoFrame m_frame;
};

} // namespace ztcm
