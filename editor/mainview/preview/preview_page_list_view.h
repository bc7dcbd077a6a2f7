#pragma once

#include "editor/document/courseware/story.h"
#include "editor/widgets/views/frame.h"

#include <QList>
#include <QPointer>

class Page;
class PreviewPageListViewItem;
class QHBoxLayout;
class QScrollArea;

/// The strip of the current story's pages under the preview's page: it highlights the page at the current time, and
/// a click highlights a page. Times are in the unit of Story::duration(): milliseconds for a story with primary
/// media, pages for one without. The strip follows the story's insertions and removals. The story is borrowed. GUI
/// thread only.
///
/// The time ruler with its cursor, the clips' waveforms and seeking by the ruler come with the timeline's ruler,
/// which the strip does not have yet; until then every page has the same width.
class PreviewPageListView : public Frame
{
    Q_OBJECT

public:
    explicit PreviewPageListView(QWidget* parent = nullptr);
    ~PreviewPageListView() override;

    Story* story() const { return m_story; }
    /// Shows the pages of a story, or none; the highlight goes and the time goes back to 0.
    void setStory(Story* story);
    qint64 currentTime() const { return m_currentTime; }
    /// Ignores a time below 0, beyond the story's duration or equal to the current one.
    void setCurrentTime(qint64 time);
    int currentIndex() const { return m_highlighted; }
    void setCurrentIndex(int index);
    /// The first page whose time range holds the current time, or -1; a time between two pages is the earlier's.
    int currentTimePage() const;
    qint64 duration() const;
    const QList<PreviewPageListViewItem*>& items() const { return m_items; }
    /// Scrolls the highlighted page into view, with that margin.
    void ensureCurrentVisible(int margin);

signals:
    void currentChanged(int index);
    void currentTimeChanged(qint64 time);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void appendSectionItem(Page* page, const QString& label);
    void clearItems();
    void onPageInserted(Page* page, int index);
    void onPageAboutToBeRemoved(Page* page);
    void relabel();
    void updateDuration();
    QString labelAt(int index) const;
    int itemIndexAt(const QPoint& globalPos) const;

    QPointer<Story> m_story;
    qint64 m_currentTime = 0;
    /// The story's duration, which asks every page, kept for the position reports.
    qint64 m_duration = 0;
    int m_highlighted = -1;
    QList<PreviewPageListViewItem*> m_items;
    QScrollArea* m_area;
    QFrame* m_panel;
    QHBoxLayout* m_row;
};
