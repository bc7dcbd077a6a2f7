/*
 * Turns a time on the page into a clip index and a place in that clip's file, and emits
 * currentIndexChanged when the pair has to be opened. Seeks and moveToNext() change the same index
 * and position; both store them before emitting, because a listener may call moveToNext() from
 * within the signal.
 */
#include "editor/timeline/player/timeline_media_playlist.h"

#include "editor/document/resources/media_resource_manager.h"

void TimelineMediaPlaylist::setPage(const Page* page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_index = -1;
    m_position = -1;
    emit currentIndexChanged(-1, -1);
}

int TimelineMediaPlaylist::clipCount() const
{
    return m_page && m_page->primaryMedia() ? m_page->primaryMedia()->count() : 0;
}

void TimelineMediaPlaylist::seek(qint64 time, bool onPosition, bool force)
{
    if (!m_page || !m_page->primaryMedia())
        return;
    const MediaResourceManager& media = *m_page->primaryMedia();
    // A time on the boundary of two clips is the earlier one's end.
    const int index = media.resourceIndexAt(time, true);
    // A clip at 4000 on the page that starts at 1000 in its file gives 2500 for time 5500.
    const qint64 position = index >= 0 ? time + media.at(index).startTime() - media.resourcePosition(index, 0) : -1;
    // Unforced, a new position in the same clip is announced when onPosition asks for it, and a
    // new clip in either case.
    const bool announce = force || (index == m_index && onPosition ? position != m_position : index != m_index);
    m_index = index;
    m_position = position;
    if (announce)
        emit currentIndexChanged(index, position);
}

bool TimelineMediaPlaylist::nextMediaIndex(int& index) const
{
    index = m_page ? m_index + 1 : -1;
    if (m_page && index < clipCount())
        return true;
    index = -1;
    return false;
}

bool TimelineMediaPlaylist::moveToNext()
{
    if (!m_page || m_index < -1 || m_index + 1 >= clipCount())
        return false;
    ++m_index;
    m_position = m_page->primaryMedia()->at(m_index).startTime();
    emit currentIndexChanged(m_index, m_position);
    return true;
}

QString TimelineMediaPlaylist::mediaAbsoluteFilePath(int index, qint64& endTime) const
{
    endTime = 0;
    if (index < 0 || index >= clipCount())
        return {};
    const MediaResource clip = m_page->primaryMedia()->at(index);
    // A blank clip has a place in the list but no file to open: the path is empty and the end
    // stays 0.
    if (clip.type() == ztc::MediaType::Empty)
        return {};
    endTime = clip.endTime();
    return m_page->resourceLocalFileName(clip.refResId());
}

QString TimelineMediaPlaylist::mediaAbsoluteFilePath(int index) const
{
    qint64 endTime = 0;
    return mediaAbsoluteFilePath(index, endTime);
}
