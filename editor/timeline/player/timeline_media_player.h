#pragma once

#include "editor/timeline/player/timeline_media_playlist.h"
#include "media/media_types.h"

#include <QObject>

namespace ztcm {
class LineMediaPlayer;
}
namespace ztcp {
class Timeline;
}

/// Plays a page's primary media in step with the page clock on one line media player, whose back player takes the
/// next clip for a change-over without a gap. While a file clip plays the clock follows the media; elsewhere it runs
/// on its own timer. The media player and the clock are borrowed. Times are milliseconds. GUI thread only.
class TimelineMediaPlayer : public QObject
{
    Q_OBJECT

public:
    enum class State { Playing = 0, Paused = 1, Stopped = 2 };

    TimelineMediaPlayer(ztcm::LineMediaPlayer* player, ztcp::Timeline* clock, QObject* parent = nullptr);

    void setPage(const Page* page);
    const TimelineMediaPlaylist& playlist() const { return *m_playlist; }
    State state() const { return m_state; }
    /// The tolerance of the last open: below it the media player does not seek in a file that is open already.
    uint seekTolerance() const { return m_tolerance; }

    void play();
    void pause();
    void resume();
    void stop();
    void setPosition(qint64 time);
    /// Each clock step.
    void tick(qint64 time);

private:
    void onCurrentMediaChanged(int index, qint64 position);
    void onPlayFinished();
    void onMediaStatusChanged(ztcm::MediaStatus status);
    void moveOnAfterClip();
    void clearVideo();
    void preloadMedia(qint64 time);

    ztcm::LineMediaPlayer* m_player;
    ztcp::Timeline* m_clock;
    State m_state = State::Stopped;
    TimelineMediaPlaylist* m_playlist;
    uint m_tolerance = 0;
};
