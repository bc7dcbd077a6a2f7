#pragma once

#include "media/media_types.h"
#include "player/core/playback/story_media_playlist.h"

#include <QObject>

namespace ztcm {
class AbstractLineMediaPlayer;
class MediaVideoSurface;
struct VideoFrame;
} // namespace ztcm

namespace ztcp {

class Timeline;

/// Plays a story's primary media, slice after slice. The clock follows the media where there are any, and runs on its
/// own timer elsewhere. Times are milliseconds on the story's timeline.
class StoryMediaPlayer : public QObject
{
    Q_OBJECT

public:
    StoryMediaPlayer(ztcm::AbstractLineMediaPlayer* player, Timeline* clock, QObject* parent);

    void setVideoOutput(ztcm::MediaVideoSurface* surface);
    void setSpeed(double speed);
    void setStory(Story* story);
    ztcm::MediaStatus mediaStatus() const;

    void play();
    void pause();
    void resume();
    void stop();
    /// Also blanks the picture, unless nothing plays.
    void stopMedia();
    void setPosition(qint64 storyTime);
    void tick(qint64 storyTime);
    /// Has the next slice loaded, once, when it is about to begin.
    void preloadMedia(qint64 storyTime);
    /// Shows the frame in place of any that the media still have on their way.
    void notifyFrameProduced(const ztcm::VideoFrame& frame, bool queued);

private:
    void onCurrentMediaChanged(int pageIndex, int mediaIndex, qint64 position);
    void onPlayFinished();

    ztcm::AbstractLineMediaPlayer* const m_player;
    Timeline* const m_clock;
    Story* m_story = nullptr;
    StoryMediaPlaylist m_playlist;
    /// The media skip a seek that is shorter than this.
    uint m_seekTolerance;
    int m_preloadedIndex = -1;
};

} // namespace ztcp
