#pragma once

#include "editor/document/pages/page.h"

#include <QObject>
#include <QPointer>

/// Maps a page time to the clip of the page's primary media that plays then and to the position in that clip's file,
/// and announces each change of clip. Times are milliseconds. The page is borrowed. GUI thread only.
class TimelineMediaPlaylist : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const Page* page() const { return m_page; }
    void setPage(const Page* page);
    int currentIndex() const { return m_index; }
    qint64 currentPosition() const { return m_position; }

    /// A forced seek always announces; otherwise a change of clip does, or with `onPosition` a change of position.
    void seek(qint64 time, bool onPosition, bool force);
    bool nextMediaIndex(int& index) const;
    /// Moves to the start of the next clip; false at the last one.
    bool moveToNext();
    /// The file of a clip that has one, with its end time in the file; empty for a blank clip or none.
    QString mediaAbsoluteFilePath(int index, qint64& endTime) const;
    QString mediaAbsoluteFilePath(int index) const;

signals:
    void currentIndexChanged(int mediaIndex, qint64 position);

private:
    int clipCount() const;

    QPointer<const Page> m_page;
    int m_index = -1;
    qint64 m_position = -1;
};
