/*
 * Shows the courseware's knowledge points as a column of items, ordered by page and then by time.
 * Items follow the manager's and the first story's signals: points coming or going add or delete
 * items, page changes sort them again, and a courseware reset drops them all and rebuilds the
 * list. m_items and the layout hold the same widgets in the same order. Deleting goes through an
 * undo command, and the item itself disappears when the manager announces the removal. A double
 * click emits the point's time within the whole story.
 */
#include "editor/exercises/knowledge_points/knowledge_point_list_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"
#include "editor/undo/courseware/courseware_list_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/knowledge_point_list.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

/// Where a point comes in the list: its page's position in the first story (-1 off it), then its time.
using SortKey = std::pair<int, qint64>;

// Pairs compare by page first: a point at 900 on page 0 comes before one at 100 on page 1. With
// -1, points whose page is not in the story come before all others.
SortKey sortKey(const Story& story, const ztc::KnowledgePoint& point)
{
    return {story.pageIndexById(point.pageId), point.time};
}

/// The entries in display order; each key is computed once.
template <typename Entry, typename PointOf>
void sortInDisplayOrder(const Story& story, QList<Entry>& entries, PointOf pointOf)
{
    QList<std::pair<SortKey, Entry>> keyed;
    keyed.reserve(entries.size());
    for (const Entry& entry : entries)
        keyed.append({sortKey(story, *pointOf(entry)), entry});
    // The sort is stable, so points with the same page and time keep the order they had.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    entries.clear();
    for (const auto& entry : keyed)
        entries.append(entry.second);
}

} // namespace

KnowledgePointListView::KnowledgePointListView(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
{
    setObjectName(QStringLiteral("knowledge_point_list"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_itemsLayout = new QVBoxLayout;
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);
    outer->addLayout(m_itemsLayout);
    outer->addStretch();
    // Without this policy Qt does not emit customContextMenuRequested, which opens the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);

    // Fills the list with the points that exist already; the signals connected below report later
    // changes.
    onCoursewareReset();
    KnowledgePointManager* points = m_courseware->knowledgePointManager();
    connect(points, &KnowledgePointManager::knowledgePointInserted, this,
            &KnowledgePointListView::onKnowledgePointInserted);
    connect(points, &KnowledgePointManager::knowledgePointAboutToBeRemoved, this,
            &KnowledgePointListView::onKnowledgePointAboutToBeRemoved);
    connect(m_courseware, &Courseware::modelAboutToBeReset, this,
            &KnowledgePointListView::onCoursewareAboutToBeCleared);
    connect(m_courseware, &Courseware::modelReset, this, &KnowledgePointListView::onCoursewareReset);
    connect(this, &QWidget::customContextMenuRequested, this, &KnowledgePointListView::showContextMenu);
}

KnowledgePointListView::~KnowledgePointListView() = default;

KnowledgePointListViewItem* KnowledgePointListView::addItem(ztc::KnowledgePoint* point)
{
    auto* item = new KnowledgePointListViewItem(m_courseware, point, this);
    m_items.append(item);
    m_itemsLayout->addWidget(item);
    // A child created under a visible parent starts hidden. If the view is not visible yet, the
    // item appears together with it.
    if (isVisible())
        item->show();
    return item;
}

// Expects an empty list: the constructor starts with one, and before a reset
// onCoursewareAboutToBeCleared empties it. Without a first story nothing is listed or connected.
void KnowledgePointListView::onCoursewareReset()
{
    Story* story = m_courseware->storyAt(0);
    if (!story)
        return;
    QList<ztc::KnowledgePoint*> points;
    KnowledgePointManager* manager = m_courseware->knowledgePointManager();
    for (int index = 0; index < manager->count(); ++index)
        points.append(manager->at(index));
    // Sorting the points before making the items saves taking the widgets out of the layout and
    // putting them back.
    sortInDisplayOrder(*story, points, [](ztc::KnowledgePoint* point) { return point; });
    for (ztc::KnowledgePoint* point : points)
        addItem(point);
    if (!points.isEmpty())
        emit resized();

    // A removed page shifts the positions of those after it, and its own points move to the front
    // with -1. A lambda cannot be connected with Qt::UniqueConnection, so the disconnect before a
    // reset is what prevents a second connection.
    connect(story, &Story::pageRemoved, this, [this] {
        sortItems();
        updateItems();
    });
    connect(story, &Story::pagesSorted, this, &KnowledgePointListView::sortItems);
    connect(story, &Story::pageInserted, this, &KnowledgePointListView::onPageInserted);
    // The pages there already also tell of a new title or a shorter duration.
    for (int index = 0; index < story->pageCount(); ++index)
        watchPage(story->findPageAt(index));
}

void KnowledgePointListView::watchPage(Page* page)
{
    if (!page)
        return;
    // Watching the same page again, for instance after it was removed and inserted once more, adds
    // no second call.
    connect(page, &Page::titleChanged, this, &KnowledgePointListView::updateItems, Qt::UniqueConnection);
    connect(page, &Page::durationChanged, this, &KnowledgePointListView::updateItems, Qt::UniqueConnection);
}

// Runs while the old model still exists: the items refer to its points, and the story and its
// pages must be reachable to be disconnected. If they stayed connected, a story that survives the
// reset would trigger each update twice.
void KnowledgePointListView::onCoursewareAboutToBeCleared()
{
    qDeleteAll(m_items);
    m_items.clear();
    if (Story* story = m_courseware->storyAt(0)) {
        disconnect(story, nullptr, this, nullptr);
        for (int index = 0; index < story->pageCount(); ++index) {
            if (Page* page = story->findPageAt(index))
                disconnect(page, nullptr, this, nullptr);
        }
    }
}

// The manager's index is ignored, because the display order differs from the manager's. The item
// is appended and then sorted into place.
void KnowledgePointListView::onKnowledgePointInserted(int /*index*/, ztc::KnowledgePoint* point)
{
    addItem(point);
    if (m_items.size() > 1)
        sortItems();
    emit resized();
}

void KnowledgePointListView::onKnowledgePointAboutToBeRemoved(int index)
{
    // The index counts in the manager, not in m_items, so the point is fetched while it is still
    // there and its item is found by pointer.
    const ztc::KnowledgePoint* point = m_courseware->knowledgePointManager()->at(index);
    if (!point)
        return;
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [point](const KnowledgePointListViewItem* item) { return item->point() == point; });
    if (found == m_items.end())
        return;
    KnowledgePointListViewItem* item = *found;
    m_items.erase(found);
    // Deleting the widget also takes it out of the layout.
    delete item;
    emit resized();
}

void KnowledgePointListView::onPageInserted(Page* page, int /*index*/)
{
    // The new page changes the positions of the pages after it, and may be the page of points that
    // were listed with -1.
    sortItems();
    watchPage(page);
}

void KnowledgePointListView::sortItems()
{
    Story* story = m_courseware->storyAt(0);
    if (!story)
        return;
    // removeWidget leaves the widgets alive as children of the view, so adding them again in
    // sorted order just rearranges them.
    for (KnowledgePointListViewItem* item : m_items)
        m_itemsLayout->removeWidget(item);
    sortInDisplayOrder(*story, m_items, [](const KnowledgePointListViewItem* item) { return item->point(); });
    for (KnowledgePointListViewItem* item : m_items)
        m_itemsLayout->addWidget(item);
}

void KnowledgePointListView::updateItems()
{
    for (KnowledgePointListViewItem* item : m_items)
        item->updateData();
}

KnowledgePointListViewItem* KnowledgePointListView::itemAt(const QPoint& pos) const
{
    for (KnowledgePointListViewItem* item : m_items) {
        // Items are direct children of the view, so their geometry and `pos` share its
        // coordinates.
        if (item->geometry().contains(pos))
            return item;
    }
    return nullptr;
}

bool KnowledgePointListView::del()
{
    std::vector<ztc::KnowledgePoint> removed;
    for (auto item = m_items.crbegin(); item != m_items.crend(); ++item) {
        if ((*item)->isSelected())
            removed.push_back(*(*item)->point());
    }
    // With nothing selected no command is pushed, so no empty step lands on the undo stack.
    if (removed.empty())
        return false;
    undo_stack::push(new undo_cmds::RemoveKnowledgePointsCommand(*m_courseware, std::move(removed)));
    return true;
}

// Renames the topmost selected item alone, even if several are selected.
bool KnowledgePointListView::rename()
{
    for (KnowledgePointListViewItem* item : m_items) {
        if (item->isSelected()) {
            item->rename();
            return true;
        }
    }
    return false;
}

void KnowledgePointListView::clearSelection()
{
    for (KnowledgePointListViewItem* item : m_items) {
        if (item->isSelected())
            item->setSelected(false);
    }
}

void KnowledgePointListView::mousePressEvent(QMouseEvent* event)
{
    KnowledgePointListViewItem* item = itemAt(event->pos());
    if (!item) {
        clearSelection();
        QFrame::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A left press on an item that is already selected keeps the whole selection; on any other
        // item it selects that one alone.
        if (!item->isSelected()) {
            clearSelection();
            item->setSelected(true);
        }
        return;
    }
    if (!(event->modifiers() & Qt::ControlModifier))
        clearSelection();
    item->setSelected(true);
}

void KnowledgePointListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    clearSelection();
    KnowledgePointListViewItem* item = itemAt(event->pos());
    if (!item) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    item->setSelected(true);
    onItemDoubleClicked(item);
    event->accept();
}

void KnowledgePointListView::onItemDoubleClicked(KnowledgePointListViewItem* item)
{
    Story* story = m_courseware->storyAt(0);
    if (!story)
        return;
    // Brings the start times up to date before startTime() is read below.
    story->updatePagesTimes();
    if (const Page* page = story->findPage(item->point()->pageId))
        emit gotoRequested(item->point()->time + page->startTime());
}

void KnowledgePointListView::showContextMenu(const QPoint& pos)
{
    KnowledgePointListViewItem* item = itemAt(pos);
    if (!item)
        return;
    // A menu opened from the keyboard comes without a mouse press, so the item may not be selected
    // yet, and both actions work on the selection.
    if (!item->isSelected()) {
        clearSelection();
        item->setSelected(true);
    }
    QMenu menu(this);
    QAction* renameAction = menu.addAction(tr("Rename"), this, &KnowledgePointListView::rename);
    renameAction->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* deleteAction = menu.addAction(tr("Del"), this, &KnowledgePointListView::del);
    deleteAction->setShortcut(QKeySequence::Delete);
    // Blocks until the menu closes and runs the chosen action meanwhile. `item` must not be used
    // afterwards, as Del may have deleted it.
    menu.exec(QCursor::pos());
}
