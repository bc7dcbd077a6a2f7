#pragma once

#include "editor/document/courseware/story.h"
#include "editor/widgets/views/frame.h"

#include <QList>
#include <QPointer>

class Page;
class PreviewPageListViewItem;
class QHBoxLayout;
class QScrollArea;
class TimelineWidget;

namespace ztcp {
class Player;
}

/// The strip of the current story's pages under the preview's page, on a time ruler with a cursor at the current time:
/// each page is as wide as its duration and shows its clips' waveforms. It highlights the page at the current time; a
/// click highlights a page, a click on the ruler jumps to a time and dragging the cursor seeks where the player allows
/// it. Times are in the unit of Story::duration(): milliseconds for a story with primary media, pages for one
/// without. The strip follows the story's insertions and removals. The story and the player are borrowed. GUI thread
/// only.
class PreviewPageListView : public Frame
{
    Q_OBJECT

public:
    /// Without a player the cursor may be dragged anywhere.
    explicit PreviewPageListView(ztcp::Player* player = nullptr, QWidget* parent = nullptr);
    ~PreviewPageListView() override;

    const Story* story() const { return m_story; }
    /// Shows the pages of a story, or none; the highlight goes and the time goes back to 0.
    void setStory(const Story* story);
    qint64 currentTime() const { return m_currentTime; }
    /// Ignores a time below 0, beyond the story's duration or equal to the current one.
    void setCurrentTime(qint64 time);
    int currentIndex() const { return m_highlighted; }
    void setCurrentIndex(int index);
    /// The first page whose time range holds the current time, or -1; a time between two pages is the earlier's.
    int currentTimePage() const;
    qint64 duration() const;
    const QList<PreviewPageListViewItem*>& items() const { return m_items; }
    /// Scrolls the time cursor into view, with that margin on either side.
    void ensureTimeCursorVisible(int margin);
    /// When the cursor lies out of sight, scrolls it to the view's left edge.
    void ensureTimeCursorAtBeginning();
    /// The ruler's zoom step, 0 (finest) to 5.
    void setTimeScale(int scale);
    TimelineWidget* ruler() const { return m_ruler; }
    QFrame* timeCursor() const { return m_cursor; }

signals:
    void currentChanged(int index);
    void currentTimeChanged(qint64 time);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PreviewPageListViewItem* makeItem(const Page* page, const QString& label);
    void appendSectionItem(const Page* page, const QString& label);
    void asyncAdjustSize();
    void updateTimePanelSize();
    void updateTimeCursor();
    void pressOnRuler(const QPoint& globalPos);
    void dragCursor(const QPoint& globalPos);
    void clearItems();
    void onPageInserted(Page* page, int index);
    void onPageAboutToBeRemoved(Page* page);
    void relabel();
    void updateDuration();
    QString labelAt(int index) const;
    int itemIndexAt(const QPoint& globalPos) const;

    ztcp::Player* m_player;
    QPointer<const Story> m_story;
    qint64 m_currentTime = 0;
    /// The story's duration, which asks every page, kept for the position reports.
    qint64 m_duration = 0;
    int m_highlighted = -1;
    QList<PreviewPageListViewItem*> m_items;
    QScrollArea* m_area;
    QFrame* m_panel;
    TimelineWidget* m_ruler;
    QHBoxLayout* m_row;
    QFrame* m_cursor;
};
