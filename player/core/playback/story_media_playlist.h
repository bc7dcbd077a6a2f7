#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

namespace ztcm {
class AbstractLineMediaPlayer;
}

namespace ztcp {

class Story;

/// What the line media player needs to open a slice.
struct MediaInfo
{
    QString resourceUrl;
    /// An address, a playlist's text or a local file; empty where nothing plays.
    QString url;
    QString courseId;
    QByteArray key;
};

/// Maps the time of a story to a slice of its primary media and a position in that slice's medium.
class StoryMediaPlaylist : public QObject
{
    Q_OBJECT

public:
    /// The positions are meant for `player`, which says where in its medium a slice begins.
    StoryMediaPlaylist(const ztcm::AbstractLineMediaPlayer* player, QObject* parent);

    /// The story's slices must stay as they are from now on.
    void setStory(Story* story);
    /// Announces another page or slice; with `compareOffset` another position too, and with `force` even the same.
    void seek(qint64 storyTime, bool compareOffset, bool force);
    /// False when the story has fewer than two slices. After the last one it announces -1 for everything.
    bool moveToNext();

    /// Where the slice after the current one begins; false, with -1 for both, when there is none.
    bool nextMediaIndex(int& pageIndex, int& mediaIndex) const;
    /// On the story's timeline.
    qint64 primaryMediaStartTime(int mediaIndex) const;
    /// These look at the disk. `endTime` receives the end of the slice in its medium.
    MediaInfo mediaInfo(int pageIndex, int mediaIndex, qint64& endTime) const;
    MediaInfo mediaInfo(int pageIndex, int mediaIndex) const;

signals:
    void changed(int pageIndex, int mediaIndex, qint64 position);

private:
    int sliceCount() const { return static_cast<int>(m_sliceEnds.size()); }

    const ztcm::AbstractLineMediaPlayer* const m_player;
    Story* m_story = nullptr;
    /// On the story's timeline, in rising order.
    std::vector<qint64> m_sliceEnds;
    int m_pageIndex = -1;
    int m_mediaIndex = -1;
    qint64 m_position = -1;
};

} // namespace ztcp
