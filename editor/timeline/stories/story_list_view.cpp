/*
 * Mirrors the courseware's stories as a column of items, where an item's place in m_items is meant
 * to equal its story's index. Signals of the courseware add and remove items, and the items behind
 * a change are renumbered. A press on an item goes to the selection model or the undo stack, and
 * the highlight follows from the selection model's signal, not from the press itself. Page and
 * clipboard actions are handed to the current story or its item. Changes in size are announced
 * through resized().
 */
#include "editor/timeline/stories/story_list_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/timeline/stories/story_list_view_item.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/undo_stack.h"

#include <QBoxLayout>
#include <QMouseEvent>

StoryListView::StoryListView(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_itemLayout(new QVBoxLayout)
{
    setAcceptDrops(true);
    m_itemLayout->setContentsMargins(0, 0, 0, 0);
    m_itemLayout->setSpacing(0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_itemLayout);
    outer->addStretch(1);

    // Stories that already exist go through the same slot as later ones, so both get the same
    // setup and connections.
    for (int i = 0; i < courseware->storyCount(); ++i)
        onStoryInserted(courseware->storyAt(i), i);
    setItemExpanded(0, true);
    onCurrentStoryChanged(courseware->selectionModel()->currentStoryToEdit());
    adjustSize();

    connect(courseware, &Courseware::modelAboutToBeReset, this, &StoryListView::onCoursewareAboutToBeReset);
    connect(courseware, &Courseware::storyInserted, this, &StoryListView::onStoryInserted);
    connect(courseware, &Courseware::storyAboutToBeRemoved, this, &StoryListView::onStoryAboutToBeRemoved);
    connect(courseware->selectionModel(), &CoursewareSelectionModel::currentStoryChanged, this,
            &StoryListView::onCurrentStoryChanged);
}

StoryListViewItem* StoryListView::itemAt(int index) const
{
    // An index outside the list, such as -1 for no story, gives null, which callers use as their
    // range check.
    return m_items.value(index, nullptr);
}

StoryListViewItem* StoryListView::currentItem() const
{
    return itemAt(m_courseware->selectionModel()->currentIndex());
}

void StoryListView::setItemExpanded(int index, bool expanded)
{
    if (StoryListViewItem* item = itemAt(index))
        item->setExpanded(expanded);
}

void StoryListView::filterItem(int index)
{
    // An index without an item, such as -1, ends the filter: all items show again with their title
    // panels. An item expanded by the filter stays expanded.
    const bool single = itemAt(index) != nullptr;
    for (int i = 0; i < m_items.size(); ++i) {
        StoryListViewItem* item = m_items.at(i);
        item->setVisible(!single || i == index);
        item->setTitlePanelVisible(!single);
    }
    if (single)
        m_items.at(index)->setExpanded(true);
    adjustSize();
    emit resized();
}

bool StoryListView::itemIsVisibleTo(int index, QWidget* widget) const
{
    const StoryListViewItem* item = itemAt(index);
    // isHidden() is true only for an item hidden itself, so one whose parents are not shown yet
    // still passes.
    if (!item || !widget || item->isHidden())
        return false;
    // Going through global coordinates lets the widget be one that is not an ancestor of the item.
    const QRect inWidget(widget->mapFromGlobal(item->mapToGlobal(QPoint(0, 0))), item->size());
    return inWidget.intersects(widget->contentsRect());
}

int StoryListView::hit(const QPoint& point) const
{
    // Item geometry is relative to this view, so the point must be in the view's coordinates too.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->isVisible() && m_items.at(i)->geometry().contains(point))
            return i;
    return -1;
}

// Following the courseware

void StoryListView::onStoryInserted(Story* story, int index)
{
    auto* item = new StoryListViewItem(index, story, this);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    item->setText(story->title());
    // Checked before the item joins the list, so this holds just for the first one, also after a
    // reset has emptied the view.
    if (m_items.isEmpty())
        item->setExpanded(true);
    if (index < 0 || index >= m_items.size()) {
        m_items.append(item);
        m_itemLayout->addWidget(item);
    } else {
        m_items.insert(index, item);
        m_itemLayout->insertWidget(index, item, 0, Qt::AlignLeft | Qt::AlignTop);
        renumberFrom(index);
    }
    // A child created under a parent already on screen starts out not visible; before that, the
    // parent's own show() brings it up.
    if (isVisible())
        item->show();
    connect(item, &StoryListViewItem::pressed, this, &StoryListView::onItemPressed);
    connect(item, &StoryListViewItem::ensureVisibleRequest, this,
            [this, item](const QPoint& point, int xmargin, int ymargin) {
                // The item reports a point in its own coordinates. For an item at y 300, its y 20
                // becomes 320 in this view.
                emit ensureVisibleRequest(point.x() + item->x(), point.y() + item->y(), xmargin, ymargin);
            });
    connect(item, &StoryListViewItem::resized, this, &StoryListView::resized);
    emit resized();
}

void StoryListView::onStoryAboutToBeRemoved(Story* story)
{
    // The story must still be listed in the courseware here, as its index there finds the item.
    // The check below stops a mismatch from removing another story's item.
    const int index = m_courseware->storyIndexOf(story);
    StoryListViewItem* item = itemAt(index);
    if (!item || item->story() != story)
        return;
    story->disconnect(this);
    m_itemLayout->removeWidget(item);
    m_items.removeAt(index);
    // A handler of the item's page list may be what removed the story.
    item->hide();
    item->deleteLater();
    // Closes the gap: with item 1 of 0, 1, 2 removed, the former 2 becomes 1.
    renumberFrom(index);
    emit resized();
}

void StoryListView::onCoursewareAboutToBeReset()
{
    // Taking from the end leaves the remaining indexes valid, so nothing is renumbered. New items
    // come in through onStoryInserted().
    while (!m_items.isEmpty()) {
        StoryListViewItem* item = m_items.takeLast();
        m_itemLayout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    emit resized();
}

void StoryListView::renumberFrom(int index)
{
    for (int i = qMax(0, index); i < m_items.size(); ++i)
        m_items.at(i)->setIndex(i);
}

void StoryListView::onCurrentStoryChanged(Story* story)
{
    // A null story deselects all items.
    for (StoryListViewItem* item : std::as_const(m_items))
        item->setSelected(story && item->story() == story);
}

// Making a story current

void StoryListView::makeCurrent(const Story* story, bool evenWithoutPages)
{
    if (!story || story == m_courseware->selectionModel()->currentStory())
        return;
    // A story with pages becomes current by way of its first page, as a command on the undo stack.
    // One without pages has no page to select, so it is set directly, with no command pushed, and
    // only if the caller allows it.
    if (story->pageCount() > 0) {
        const Page* first = story->findPageAt(0);
        undo_stack::push(new undo_cmds::SetCurrentPageCommand(*m_courseware, story->id(), first->id()));
    } else if (evenWithoutPages) {
        m_courseware->selectionModel()->setCurrentStory(story->id());
    }
}

void StoryListView::onItemPressed()
{
    // sender() is set only while a signal is being delivered, so a direct call does nothing.
    if (auto* item = qobject_cast<StoryListViewItem*>(sender()))
        makeCurrent(item->story(), true);
}

void StoryListView::mousePressEvent(QMouseEvent* event)
{
    // childAt() returns the innermost widget, perhaps a label deep inside an item, so the parents
    // are climbed until an item or this view is reached.
    for (QWidget* child = childAt(event->pos()); child && child != this; child = child->parentWidget()) {
        if (auto* item = qobject_cast<StoryListViewItem*>(child)) {
            makeCurrent(item->story(), false);
            event->accept();
            return;
        }
    }
    QFrame::mousePressEvent(event);
}

// The current story

void StoryListView::prevPage()
{
    const Story* story = m_courseware->selectionModel()->currentStory();
    if (!story)
        return;
    const int index = story->selectionModel()->currentIndex();
    if (index > 0)
        story->selectionModel()->setCurrentIndex(index - 1, true);
}

void StoryListView::nextPage()
{
    const Story* story = m_courseware->selectionModel()->currentStory();
    if (!story)
        return;
    const int index = story->selectionModel()->currentIndex();
    // A negative index must not pass, or -1 would move to page 0. With 5 pages, index 4 is the
    // last and stays.
    if (index >= 0 && index + 1 < story->pageCount())
        story->selectionModel()->setCurrentIndex(index + 1, true);
}

void StoryListView::copy()
{
    if (StoryListViewItem* item = currentItem())
        item->copy();
}

void StoryListView::cut()
{
    if (StoryListViewItem* item = currentItem())
        item->cut();
}

bool StoryListView::paste()
{
    StoryListViewItem* item = currentItem();
    return item && item->paste();
}

void StoryListView::del()
{
    if (StoryListViewItem* item = currentItem())
        item->del();
}

void StoryListView::rename(int index)
{
    // -1 means the current story's item; another index without an item does nothing.
    if (StoryListViewItem* item = index == -1 ? currentItem() : itemAt(index))
        item->editTitle();
}

void StoryListView::selectAll()
{
    if (StoryListViewItem* item = currentItem())
        item->selectAll();
}

// Sizing

int StoryListView::heightForWidth(int width) const
{
    int height = 0;
    for (const StoryListViewItem* item : m_items)
        if (!item->isHidden())
            height += item->heightForWidth(width);
    return height;
}

void StoryListView::resizeToContent(int width)
{
    // Hidden items are fitted to the width as well, though the height set below leaves them out.
    for (StoryListViewItem* item : std::as_const(m_items))
        item->resizeToContent(width);
    resize(width, heightForWidth(width));
}
