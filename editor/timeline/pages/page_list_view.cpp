/*
 * Keeps a column of rows in step with a story's pages and turns input on them into selection
 * changes and undo commands. Edits to the page list are pushed as commands, and the rows then
 * follow the story's signals, so row order is expected to match page order. Changes to the rows
 * are gathered into one queued update, which renumbers and emits `resized`; `resizeToContent` then
 * sizes the rows and brings a waiting current page into sight. A mouse press records the state
 * that the matching release or drop compares against. Page drags carry ids, which are looked up
 * again in the story at the drop.
 */
#include "editor/timeline/pages/page_list_view.h"

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/pages/page_list_view_item.h"
#include "editor/undo/clipboard/page_mime_data.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/stories/clear_primary_medias_command.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <utility>

namespace {

// The farthest the pointer may stray between press and release, as a Manhattan distance in pixels,
// for a Ctrl click to still unselect a row.
constexpr int kClickDistance = 3;
constexpr int kEnsureVisibleMargin = 50;

// Takes zero-based indexes and shows them from one: story 1, page 0 gives "2.1".
QString rowNumber(int storyIndex, int pageIndex)
{
    return QStringLiteral("%1.%2").arg(storyIndex + 1).arg(pageIndex + 1);
}

bool hasPrimaryMedia(const Page* page)
{
    return page->primaryMedia() && page->primaryMedia()->count() > 0;
}

} // namespace

PageListView::PageListView(Story* story, QWidget* parent)
    : QFrame(parent)
    , m_story(story)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::ClickFocus);

    // Pages already in the story go through the same slot as later ones, so their rows get the
    // same connections and the same queued update.
    for (int i = 0; i < story->pageCount(); ++i)
        onPageInserted(story->findPageAt(i), i);
    connect(story, &Story::pageInserted, this, &PageListView::onPageInserted);
    connect(story, &Story::pageAboutToBeRemoved, this, &PageListView::onPageAboutToBeRemoved);
    connect(story, &Story::pagesSorted, this, &PageListView::onPagesSorted);
    connect(story->selectionModel(), &StorySelectionModel::currentPageChanged, this,
            &PageListView::onCurrentPageChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &PageListView::showContextMenu);
}

PageListView::~PageListView() = default;

// Following the story

void PageListView::onPageInserted(Page* page, int index)
{
    if (!page || !m_story)
        return;
    auto* row = new PageListViewItem(rowNumber(m_story->index(), index), page, this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Sized as its neighbours at once: unsized, its thumbnail would ask for the picture's full width, and the column
    // would take that width and a row height to match until the next resize.
    if (!m_items.isEmpty())
        row->resizeToContent(m_items.first()->width());
    // An index at or past the end, or a negative one, appends. With three rows, index 3 lands
    // here; no existing number changes, so the update is asked for without renumbering.
    if (index < 0 || index >= m_items.size()) {
        m_items.append(row);
        m_layout->addWidget(row, 0, Qt::AlignLeft | Qt::AlignTop);
        scheduleUpdate(-1);
    } else {
        m_items.insert(index, row);
        m_layout->insertWidget(index, row, 0, Qt::AlignLeft | Qt::AlignTop);
        scheduleUpdate(index);
    }
    if (isVisible())
        row->show();
    // Only noted here, because the row has no final place yet; `resizeToContent` does the
    // scrolling.
    if (m_story->selectionModel()->currentPage() == page)
        m_currentToShow = true;
    // This connection ends at the list and has to be cut by hand when the page goes. The next one
    // ends at the row and disappears with it.
    connect(page, &Page::snapshotChanged, this, &PageListView::onPageSnapshotChanged);
    connect(page, &Page::durationChanged, row, &PageListViewItem::setDuration);
}

void PageListView::onPageAboutToBeRemoved(Page* page)
{
    // Found by page pointer, not by index. The signal comes while the story still contains the
    // page, which the check below relies on.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [page](const PageListViewItem* row) { return row->page() == page; });
    if (!m_story || !m_story->contains(page) || found == m_items.end())
        return;
    page->disconnect(this);
    const int index = int(found - m_items.begin());
    PageListViewItem* row = *found;
    // Taken out of the list and the layout before it is deleted, so neither still refers to the
    // row. The rows from `index` on have moved up by one and need new numbers.
    m_items.removeAt(index);
    m_layout->removeWidget(row);
    delete row;
    scheduleUpdate(index);
}

// Gathers many changes into one update. `from` is the first row whose number is out of date, or -1
// when only `resized` is wanted. The lowest value wins: changes at rows 5 and 2 before the update
// runs lead to a single renumbering from row 2.
void PageListView::scheduleUpdate(int from)
{
    if (from >= 0)
        m_renumberFrom = m_renumberFrom < 0 ? from : qMin(m_renumberFrom, from);
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    // Queued, so it runs after the current burst of story signals has returned to the event loop,
    // and the story's own index is read only then.
    QMetaObject::invokeMethod(this, &PageListView::runScheduledUpdate, Qt::QueuedConnection);
}

void PageListView::runScheduledUpdate()
{
    // Reset before `resized` is emitted, so that a slot which changes rows again can schedule a
    // further update instead of being swallowed.
    m_updateScheduled = false;
    if (m_renumberFrom >= 0 && m_story)
        updateNumbers(m_story->index(), m_renumberFrom);
    m_renumberFrom = -1;
    emit resized();
}

void PageListView::onPagesSorted()
{
    if (m_items.isEmpty() || !m_story)
        return;
    // Each page's place is looked up once here, rather than in every comparison of the sort.
    QHash<const PageListViewItem*, int> numbers;
    for (const PageListViewItem* row : qAsConst(m_items))
        numbers.insert(row, m_story->pageIndexOf(row->page()));
    std::stable_sort(m_items.begin(), m_items.end(), [&numbers](const PageListViewItem* a, const PageListViewItem* b) {
        return numbers.value(a) < numbers.value(b);
    });
    const int storyIndex = m_story->index();
    for (PageListViewItem* row : qAsConst(m_items)) {
        // Each row is taken out and put back at the end, in sorted order, so after the loop the
        // layout's order equals that of `m_items`.
        m_layout->removeWidget(row);
        m_layout->addWidget(row, 0);
        row->setNumber(rowNumber(storyIndex, numbers.value(row)));
    }
    // The column keeps its size, but other rows now stand in sight and the panel asks for their thumbnails.
    scheduleUpdate(-1);
}

void PageListView::onPageSnapshotChanged(const QPixmap& snapshot)
{
    auto* page = qobject_cast<Page*>(sender());
    if (!page || !m_story)
        return;
    // Depends on rows and pages sharing one order. `value` gives null for an index out of range,
    // so a page without a row is passed over.
    if (PageListViewItem* row = m_items.value(m_story->pageIndexOf(page)))
        row->setSnapshot(snapshot);
}

void PageListView::onCurrentPageChanged(Page* page)
{
    for (PageListViewItem* row : qAsConst(m_items))
        row->setCurrent(row->page() == page);
    // A row just added has its place once the list has sized the rows for their width.
    if (m_updateScheduled)
        m_currentToShow = true;
    else
        ensureCurrentVisible();
}

void PageListView::ensureCurrentVisible()
{
    const PageListViewItem* current = currentItem();
    if (!current)
        return;
    // Carries out any pending layout first; otherwise `pos()` could still be the row's former
    // place.
    m_layout->activate();
    emit ensureVisibleRequest(current->pos(), 0, current->height());
}

void PageListView::updateNumbers(int storyIndex, int from)
{
    for (int i = qMax(0, from); i < m_items.size(); ++i)
        m_items.at(i)->setNumber(rowNumber(storyIndex, i));
}

// Goes through global coordinates, so `viewport` need not be an ancestor of the row. A row that is
// partly in sight counts as visible.
bool PageListView::itemIsVisibleTo(int index, QWidget* viewport) const
{
    const PageListViewItem* row = m_items.value(index);
    if (!row || !viewport)
        return false;
    const QRect inViewport(viewport->mapFromGlobal(row->mapToGlobal(QPoint(0, 0))), row->size());
    return inViewport.intersects(viewport->contentsRect());
}

// The plain sum of the rows is right because the layout has neither margins nor spacing; if the
// constructor gives it some, they must be added here.
int PageListView::heightForWidth(int width) const
{
    int height = 0;
    for (const PageListViewItem* row : m_items)
        height += row->heightForWidth(width);
    return height;
}

void PageListView::resizeToContent(int width)
{
    for (PageListViewItem* row : qAsConst(m_items))
        row->resizeToContent(width);
    resize(width, heightForWidth(width));
    // The flag is taken and cleared in one step, so the current row is scrolled to once and later
    // resizes leave the scroll position alone.
    if (std::exchange(m_currentToShow, false))
        ensureCurrentVisible();
}

// Queries

QList<PageListViewItem*> PageListView::selectedItems() const
{
    QList<PageListViewItem*> selected;
    for (PageListViewItem* row : m_items) {
        if (row->isSelected())
            selected.append(row);
    }
    return selected;
}

QList<Page*> PageListView::selectedPages() const
{
    return m_story ? m_story->selectionModel()->selectedPagesToEdit() : QList<Page*>();
}

PageListViewItem* PageListView::currentItem() const
{
    return m_story ? m_items.value(m_story->selectionModel()->currentIndex()) : nullptr;
}

PageListViewItem* PageListView::itemById(Id pageId) const
{
    for (PageListViewItem* row : m_items) {
        if (row->page() && row->page()->id() == pageId)
            return row;
    }
    return nullptr;
}

// `point` is in the list's own coordinates. Gives -1 where no row lies, including beside a row
// narrower than the list.
int PageListView::itemIndexAt(const QPoint& point) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->geometry().contains(point))
            return i;
    }
    return -1;
}

// Gives the index before which dropped pages go, from 0 to the number of rows. Below the last row
// it is the row count; at any other point off the rows it is 0. For row 2 with top 80 and height
// 40, y 100 gives 2 * 20 = 40, which is not past the middle, so the result is 2; y 101 gives 42
// and so 3.
int PageListView::insertionIndexAt(const QPoint& point) const
{
    if (m_items.isEmpty())
        return 0;
    const QRect last = m_items.last()->geometry();
    if (point.y() > last.bottom())
        return m_items.size();
    const int index = itemIndexAt(point);
    if (index < 0)
        return 0;
    const QRect row = m_items.at(index)->geometry();
    // Past a row's middle, the rows go after it.
    return row.height() < 2 * (point.y() - row.top()) ? index + 1 : index;
}

// Editing

void PageListView::add()
{
    if (m_story)
        undo_stack::push(new undo_cmds::AddPageCommand(*m_story));
}

void PageListView::edit()
{
    if (PageListViewItem* row = currentItem())
        row->editTitle();
}

void PageListView::copy()
{
    const QList<Page*> pages = selectedPages();
    if (pages.isEmpty())
        return;
    m_story->courseware()->beginToSave();
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(PageMimeData(pages).toQMimeData());
}

void PageListView::cut()
{
    const QList<Page*> pages = selectedPages();
    if (pages.isEmpty())
        return;
    // Copied before the removal is pushed, while the pages are still in the story. Unlike `del`,
    // this asks for no confirmation.
    copy();
    undo_stack::push(new undo_cmds::RemovePagesCommand(*m_story, pages));
}

// False means nothing was pasted: no story, no page record on the clipboard, or a record without
// pages. True means that a command was pushed.
bool PageListView::paste(undo_cmds::PagePasteOption option)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!m_story || !data || !data->hasFormat(PageMimeData::kType))
        return false;
    const PageMimeData record(data->data(PageMimeData::kType));
    if (record.pages.isEmpty())
        return false;
    const ResolveConflictMethod method = courseware_util::getResolveConflictMethod(
        *m_story->courseware(), record.coursewareId, record.relatedVariables, this);
    undo_stack::push(new undo_cmds::PastePagesCommand(*m_story, record, method, option));
    return true;
}

void PageListView::del()
{
    const QList<Page*> pages = selectedPages();
    if (pages.isEmpty())
        return;
    // The box runs its own event loop, in which the document can change, so `m_story` is tested
    // again after the answer.
    if (ztcb::Messagebox::warning(this, tr("Delete pages"), tr("Are you sure to delete this page?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes
        && m_story) {
        undo_stack::push(new undo_cmds::RemovePagesCommand(*m_story, pages));
    }
}

void PageListView::delPrimaryMedias()
{
    QList<Page*> pages = selectedPages();
    // Pages without primary media are dropped before asking. With three pages selected and media
    // on one, the command gets that one; with media on none, no question appears.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const Page* page) { return !hasPrimaryMedia(page); }),
                pages.end());
    if (pages.isEmpty())
        return;
    if (ztcb::Messagebox::warning(this, tr("Delete primary medias"), tr("Are you sure to delete primary medias?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes
        && m_story) {
        undo_stack::push(new undo_cmds::ClearPrimaryMediasCommand(*m_story, pages));
    }
}

void PageListView::showContextMenu(const QPoint&)
{
    if (!m_story)
        return;
    QMenu menu(this);
    fillContextMenu(menu);
    // Blocks until the menu closes, which is why the menu can live on the stack. It opens at the
    // pointer, so the position passed in is not needed.
    menu.exec(QCursor::pos());
}

// The entries are enabled from the selection and clipboard as they are now; nothing updates them
// later, so the menu has to be filled afresh each time it opens.
void PageListView::fillContextMenu(QMenu& menu)
{
    const int selected = selectedItems().size();
    const auto addEntry = [this](QMenu& to, const QString& text, const QKeySequence& shortcut, bool shown, bool enabled,
                                 void (PageListView::*slot)()) {
        QAction* action = to.addAction(text, this, slot);
        action->setShortcut(shortcut);
        action->setShortcutVisibleInContextMenu(shown);
        action->setEnabled(enabled);
        return action;
    };
    addEntry(menu, tr("Cut"), QKeySequence::Cut, true, selected > 0, &PageListView::cut);
    addEntry(menu, tr("Copy"), QKeySequence(tr("CTRL+C")), true, selected > 0, &PageListView::copy);

    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    QMenu* pasteMenu = menu.addMenu(tr("Paste"));
    // Only the format is checked here. A record that turns out to hold no pages is turned down
    // later by `paste`.
    pasteMenu->setEnabled(clipboard && clipboard->hasFormat(PageMimeData::kType));
    QAction* fully =
        pasteMenu->addAction(tr("Fully paste"), this, [this] { paste(undo_cmds::PagePasteOption::Whole); });
    fully->setShortcut(QKeySequence(tr("CTRL+V")));
    fully->setShortcutVisibleInContextMenu(true);
    pasteMenu->addAction(tr("No primary paste"), this,
                         [this] { paste(undo_cmds::PagePasteOption::WithoutPrimaryMedia); });
    menu.addSeparator();

    addEntry(menu, tr("Rename"), QKeySequence(Qt::Key_F2), false, selected == 1, &PageListView::edit);
    QMenu* deleteMenu = menu.addMenu(tr("Delete"));
    addEntry(*deleteMenu, tr("Delete page"), QKeySequence::Delete, true, selected > 0, &PageListView::del);
    const QList<Page*> pages = selectedPages();
    // Uses the same test as `delPrimaryMedias`, so the entry is enabled when at least one selected
    // page would survive its filter.
    addEntry(*deleteMenu, tr("Delete primary medias"), {}, false,
             std::any_of(pages.begin(), pages.end(), hasPrimaryMedia), &PageListView::delPrimaryMedias);
    menu.addSeparator();
    menu.addAction(tr("New"), this, &PageListView::add);
}

// Mouse and keys

void PageListView::mousePressEvent(QMouseEvent* event)
{
    const int index = itemIndexAt(event->pos());
    if ((event->button() != Qt::LeftButton && event->button() != Qt::RightButton) || index < 0 || !m_story) {
        QFrame::mousePressEvent(event);
        return;
    }
    Page* page = m_items.at(index)->pageToEdit();
    if (!page) {
        QFrame::mousePressEvent(event);
        return;
    }
    CoursewareSelectionModel* courseware = m_story->courseware()->selectionModel();
    StorySelectionModel* selection = m_story->selectionModel();
    // The current story and page and the row's selected state must be read before the selection
    // changes below: the release compares with them to decide whether to push a step.
    m_storyIdAtPress = courseware->currentStoryId();
    m_pageIdAtPress = courseware->currentPageId();
    m_pressed = true;
    m_pressedIndex = index;
    m_pressPos = event->globalPos();
    m_pressedWasSelected = page->isSelected();

    // Modifiers are compared for equality, so Ctrl and Shift together count as a plain click. A
    // plain right click on a selected row changes nothing here, which lets the context menu act on
    // the whole selection.
    if (event->modifiers() == Qt::ShiftModifier)
        selection->shiftSelectPage(page);
    else if (event->modifiers() == Qt::ControlModifier)
        selection->selectPage(page, false);
    else if (!page->isSelected() || event->button() == Qt::LeftButton)
        selection->selectPage(page, true);

    // Keeps the current page among the selected ones: if the click left it unselected, or there
    // was none, the pressed page takes its place.
    const Page* current = selection->currentPage();
    if (!current || !current->isSelected())
        selection->setCurrentPage(page, false);
    courseware->setCurrentStory(m_story);
    event->accept();
}

void PageListView::mouseMoveEvent(QMouseEvent* event)
{
    // `m_pressed` is set only by a press on a row, so a move that began elsewhere starts no drag.
    if (m_pressed && (event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()
        && !selectedItems().isEmpty()) {
        startDrag();
    }
    QFrame::mouseMoveEvent(event);
}

// Needs at least one selected row, which `mouseMoveEvent` has checked. The record is the story's
// id followed by the page ids in row order, each a `qint32`: pages 12 and 15 of story 7 are
// written as 7, 12, 15. `dragEnterEvent` and `dropEvent` read it in that order, so the three must
// change together.
void PageListView::startDrag()
{
    const QList<PageListViewItem*> rows = selectedItems();
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream << qint32(m_story->id());
    for (const PageListViewItem* row : rows)
        stream << qint32(row->page()->id());
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), record);

    PageListViewItem* first = rows.first();
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(first->grabSnapshot());
    // Measured from the first selected row, whose picture is dragged, even if another row was
    // pressed; the picture so keeps its place relative to the pointer.
    drag->setHotSpot(first->mapFromGlobal(QCursor::pos()) - first->snapshotPos());
    // Returns only when the drag has ended, so a drop on this list is handled inside this call,
    // while `m_pressedIndex` still holds the row pressed.
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
    // The release that ends a drag does not arrive as a mouse release here, so the press is closed
    // by hand.
    m_pressed = false;
    m_separator.discard();
}

void PageListView::pushCurrentPage(Id storyId, Id pageId)
{
    undo_stack::push(new undo_cmds::SetCurrentPageCommand(*m_story->courseware(), storyId, pageId));
}

// Passes the page current at the press as the old one, since the press may already have changed
// the current page by now. Pushes nothing when story and page are both the same as then.
void PageListView::recordPageChangedSincePress(Id storyId, Id pageId)
{
    if (storyId == m_storyIdAtPress && pageId == m_pageIdAtPress)
        return;
    undo_stack::push(new undo_cmds::SetCurrentPageCommand(*m_story->courseware(), m_storyIdAtPress, m_pageIdAtPress,
                                                          storyId, pageId));
}

void PageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || !m_story) {
        m_pressed = false;
        event->accept();
        return;
    }
    m_pressed = false;
    // A click that changed the current page is one step, back to the page current at the press, also where the press
    // changed it already; a click that leaves it, as on the page shown, is none.
    if (!m_pressedWasSelected) {
        const CoursewareSelectionModel* courseware = m_story->courseware()->selectionModel();
        recordPageChangedSincePress(courseware->currentStoryId(), courseware->currentPageId());
        event->accept();
        return;
    }

    const QList<PageListViewItem*> selected = selectedItems();
    if (selected.size() == 1) {
        // A Ctrl click on one of several selected rows takes it out of the selection at the
        // release, provided the pointer hardly moved.
        recordPageChangedSincePress(m_story->id(), selected.first()->page()->id());
    } else if (selected.size() >= 2 && event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier
               && (event->globalPos() - m_pressPos).manhattanLength() <= kClickDistance) {
        PageListViewItem* released = m_items.value(itemIndexAt(event->pos()));
        const int position = selected.indexOf(released);
        // Released off the rows, `released` is null, its position is -1, and nothing is
        // unselected.
        if (position >= 0) {
            // Read before unselecting, which may itself change the current page.
            const bool wasCurrent = released->page() == m_story->selectionModel()->currentPage();
            m_story->selectionModel()->unselectPages({released->pageToEdit()});
            // The selected row above becomes current, or the one below if there is none above.
            // With rows 1, 3 and 5 selected, leaving 3 goes to 1, and leaving 1 goes to 3. At
            // least two rows were selected, so position 1 exists.
            if (wasCurrent)
                pushCurrentPage(m_story->id(), selected.at(position > 0 ? position - 1 : 1)->page()->id());
        }
    }
    event->accept();
}

void PageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    PageListViewItem* row = m_items.value(itemIndexAt(event->pos()));
    if (row && row->isOnTitle(row->mapFrom(this, event->pos()))) {
        row->editTitle();
        // Left unaccepted, so the double click also travels on to the parent widget.
        event->ignore();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void PageListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        edit();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Dragging pages

void PageListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        QFrame::dragEnterEvent(event);
        return;
    }
    // Only the story id at the head of the record is read here; the page ids wait for the drop. A
    // record too short to hold an id fails the status check and is refused.
    QDataStream stream(event->mimeData()->data(QLatin1String(kMimeType)));
    qint32 storyId = 0;
    stream >> storyId;
    // Pages never move between stories this way.
    if (m_story && stream.status() == QDataStream::Ok && m_story->courseware()->storyById(storyId) == m_story)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PageListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        QFrame::dragMoveEvent(event);
        return;
    }
    showInsertionSeparator(insertionIndexAt(event->pos()));
    // The margin asks for some room around the pointer as well, so that rows beyond the edge come
    // into reach during the drag.
    emit ensureVisibleRequest(event->pos(), 0, kEnsureVisibleMargin);
    event->acceptProposedAction();
}

void PageListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_separator.discard();
    QFrame::dragLeaveEvent(event);
}

void PageListView::showInsertionSeparator(int index)
{
    if (m_items.isEmpty())
        return;
    if (index < m_items.size()) {
        m_separator.showAt(this, QPoint(0, m_items.at(index)->y()), width());
    } else {
        const int bottom = m_items.last()->geometry().bottom();
        m_separator.showAt(this, QPoint(0, bottom), width());
        m_separator.frame()->move(0, bottom - m_separator.frame()->height());
    }
}

void PageListView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        QFrame::dropEvent(event);
        return;
    }
    m_separator.discard();
    event->acceptProposedAction();
    // Counted among the rows as they stand before the move, with the dragged ones still in place.
    const int index = insertionIndexAt(event->pos());
    // A drop on the upper half of the pressed row yields that row's own index and pushes nothing.
    if (index == m_pressedIndex || !m_story)
        return;
    QDataStream stream(event->mimeData()->data(QLatin1String(kMimeType)));
    qint32 storyId = 0;
    stream >> storyId;
    QList<Page*> pages;
    while (!stream.atEnd()) {
        qint32 pageId = 0;
        stream >> pageId;
        // Stops at a record cut off within an id and keeps the pages read so far. Ids the story no
        // longer knows are skipped below, and with no page left no command is pushed.
        if (stream.status() != QDataStream::Ok)
            break;
        if (Page* page = m_story->findPage(pageId))
            pages.append(page);
    }
    if (!pages.isEmpty())
        undo_stack::push(new undo_cmds::MovePagesCommand(*m_story, pages, index));
}
