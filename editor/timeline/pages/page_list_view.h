#pragma once

#include "editor/document/courseware/story.h"
#include "editor/document/id.h"
#include "editor/undo/stories/paste_pages_command.h"
#include "editor/widgets/views/insertion_separator.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class Page;
class PageListViewItem;
class QMenu;
class QVBoxLayout;

/// The pages of one story as a column of rows: here pages are selected, made current, renamed, reordered by drag,
/// copied, cut, pasted, deleted and stripped of their primary media, each edit an undo command. The rows follow
/// only the story's, its selection's and the pages' signals, so undo and redo repaint them too; a burst of
/// insertions is numbered and announced once, when the event loop next runs. The story is borrowed. GUI thread only.
class PageListView : public QFrame
{
    Q_OBJECT

public:
    /// A drag of rows: the story id, then the page ids in row order, each a big-endian int32.
    static constexpr const char* kMimeType = "application/x.zt.velbor.pageitem";

    PageListView(Story* story, QWidget* parent = nullptr);
    ~PageListView() override;

    const Story* story() const { return m_story; }
    const QList<PageListViewItem*>& items() const { return m_items; }
    /// Relabels the rows from `from` on, as pages of the story at `storyIndex`.
    void updateNumbers(int storyIndex, int from);
    bool itemIsVisibleTo(int index, QWidget* viewport) const;
    int heightForWidth(int width) const override;
    void resizeToContent(int width);

    void add();
    void edit();
    void copy();
    void cut();
    /// Whether a paste was pushed.
    bool paste(undo_cmds::PagePasteOption option);
    void del();
    void delPrimaryMedias();
    void showContextMenu(const QPoint& pos);

    QList<PageListViewItem*> selectedItems() const;
    PageListViewItem* currentItem() const;
    PageListViewItem* itemById(Id pageId) const;
    /// Where rows dropped at a point would go: 0 to the row count.
    int insertionIndexAt(const QPoint& point) const;

signals:
    void ensureVisibleRequest(const QPoint& point, int xmargin, int ymargin);
    /// Rows were added or removed.
    void resized();
    /// For the container; the list never emits it.
    void pasteRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onPageInserted(Page* page, int index);
    void onPageAboutToBeRemoved(Page* page);
    void onPagesSorted();
    void onPageSnapshotChanged(const QPixmap& snapshot);
    void onCurrentPageChanged(Page* page);
    /// Asks for the current row to be scrolled into sight, once its place is known.
    void ensureCurrentVisible();

    /// Renumbers from `from` and announces the new rows once the current burst of changes is over.
    void scheduleUpdate(int from);
    void runScheduledUpdate();
    void fillContextMenu(QMenu& menu);
    QList<Page*> selectedPages() const;
    void pushCurrentPage(Id storyId, Id pageId);
    /// Pushes the step from the current story and page at the press to these, unless they are the same.
    void recordPageChangedSincePress(Id storyId, Id pageId);
    void startDrag();
    void showInsertionSeparator(int index);
    int itemIndexAt(const QPoint& point) const;

    QPointer<Story> m_story;
    QVBoxLayout* m_layout;
    QList<PageListViewItem*> m_items;
    InsertionSeparator m_separator;
    bool m_updateScheduled = false;
    int m_renumberFrom = -1;
    bool m_currentToShow = false;

    bool m_pressed = false;
    int m_pressedIndex = -1;
    QPoint m_pressPos;
    bool m_pressedWasSelected = false;
    Id m_storyIdAtPress = 0;
    Id m_pageIdAtPress = 0;
};
