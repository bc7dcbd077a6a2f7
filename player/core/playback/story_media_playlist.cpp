/*
 * Lays the slices of a story end to end and finds, for a story time, the page, the slice and the
 * position in the slice's medium. setStory() builds the table of slice ends that the other methods
 * search. seek() and moveToNext() share a remembered place: the first compares with it to decide
 * whether to emit changed(), the second goes on from it.
 */
#include "player/core/playback/story_media_playlist.h"

#include "media/abstract_line_media_player.h"
#include "player/core/runtime/story.h"

#include <QFileInfo>

#include <algorithm>

namespace ztcp {

StoryMediaPlaylist::StoryMediaPlaylist(const ztcm::AbstractLineMediaPlayer* player, QObject* parent)
    : QObject(parent)
    , m_player(player)
{}

void StoryMediaPlaylist::setStory(Story* story)
{
    if (story == m_story)
        return;

    m_story = story;
    m_pageIndex = m_mediaIndex = -1;
    m_position = -1;
    m_sliceEnds.clear();
    qint64 end = 0;
    for (int i = 0; story && i < story->primaryMediaCount(); ++i) {
        // A negative duration counts as zero, so that the ends never fall and can be searched by
        // halving. Durations of 3000, -1 and 2000 give ends of 3000, 3000 and 5000.
        end += std::max<qint64>(story->primaryMediaAt(i)->GetDuration(), 0);
        m_sliceEnds.push_back(end);
    }
}

void StoryMediaPlaylist::seek(qint64 storyTime, bool compareOffset, bool force)
{
    if (!m_story)
        return;

    int slice = 0;
    qint64 offset = storyTime;
    // With a single slice the position in the medium is the story time itself, and the index stays
    // 0.
    if (sliceCount() > 1) {
        // Finds the first end after the time, so a boundary belongs to the later slice. With ends
        // of 3000 and 5000, time 3000 gives slice 1, and 5000 gives 2, which is out of range and
        // becomes -1.
        slice = std::upper_bound(m_sliceEnds.begin(), m_sliceEnds.end(), storyTime) - m_sliceEnds.begin();
        if (storyTime >= 0 && slice < sliceCount()) {
            // Adds the way into the slice to the slice's origin in its medium: at time 3500, with
            // a start of 3000 and an origin of 10000, the position is 10500.
            offset += m_player->sliceOrigin(m_story->primaryMediaAt(slice)->startTime) - primaryMediaStartTime(slice);
        } else {
            slice = -1;
            offset = 0;
        }
    }

    const int page = m_story->pageIndexAt(storyTime);
    const bool moved = page != m_pageIndex || slice != m_mediaIndex || (compareOffset && offset != m_position);
    // Stored before the signal, because a handler may call moveToNext() and must go on from the
    // new place.
    m_pageIndex = page;
    m_mediaIndex = slice;
    m_position = offset;
    if (moved || force)
        emit changed(page, slice, offset);
}

bool StoryMediaPlaylist::moveToNext()
{
    if (sliceCount() < 2)
        return false;

    const int slice = m_mediaIndex + 1 < sliceCount() ? m_mediaIndex + 1 : -1;
    const int page = slice < 0 ? -1 : m_story->pageIndexAt(primaryMediaStartTime(slice));
    const qint64 position = slice < 0 ? -1 : m_story->primaryMediaAt(slice)->startTime;
    m_pageIndex = page;
    m_mediaIndex = slice;
    m_position = position;
    emit changed(page, slice, position);
    return true;
}

bool StoryMediaPlaylist::nextMediaIndex(int& pageIndex, int& mediaIndex) const
{
    const bool hasNext = sliceCount() > 1 && m_mediaIndex + 1 < sliceCount();
    mediaIndex = hasNext ? m_mediaIndex + 1 : -1;
    pageIndex = hasNext ? m_story->pageIndexAt(primaryMediaStartTime(mediaIndex)) : -1;
    return pageIndex >= 0;
}

qint64 StoryMediaPlaylist::primaryMediaStartTime(int mediaIndex) const
{
    // A slice starts where the one before it ends. With ends of 3000 and 5000, index 1 gives 3000,
    // an index past the last gives 5000, and 0 or less gives 0.
    const int slicesBefore = std::min(mediaIndex, sliceCount());
    return slicesBefore > 0 ? m_sliceEnds[slicesBefore - 1] : 0;
}

MediaInfo StoryMediaPlaylist::mediaInfo(int pageIndex, int mediaIndex, qint64& endTime) const
{
    // Without a story there are no slices, so this also guards m_story. `endTime` is left
    // untouched here, and callers set it beforehand.
    if (mediaIndex < 0 || mediaIndex >= sliceCount() || pageIndex < 0 || pageIndex >= m_story->pageCount())
        return {};

    const ztc::MediaResource& slice = *m_story->primaryMediaAt(mediaIndex);
    // A single slice is timed like the story, so it ends with the story.
    endTime = sliceCount() == 1 ? m_story->duration() : slice.endTime;

    const Resource resource = m_story->primaryMediaResource(mediaIndex);
    MediaInfo info;
    // Content held in the slice itself takes precedence over a local file. For a file, the course
    // id and the key stay empty.
    if (!slice.contentText.empty()) {
        info.resourceUrl = resource.url();
        info.url = QString::fromStdString(slice.contentText);
        info.courseId = QString::fromStdString(slice.contentExtra);
        // This constructor copies the bytes, so the key does not depend on the slice afterwards.
        info.key = QByteArray(reinterpret_cast<const char*>(slice.contentData.data()),
                              static_cast<int>(slice.contentData.size()));
    } else if (const QString path = m_story->resourceAbsoluteFilePath(resource.id());
               !path.isEmpty() && QFileInfo::exists(path)) {
        info.url = path;
    }
    return info;
}

MediaInfo StoryMediaPlaylist::mediaInfo(int pageIndex, int mediaIndex) const
{
    qint64 endTime = 0;
    return mediaInfo(pageIndex, mediaIndex, endTime);
}

} // namespace ztcp
