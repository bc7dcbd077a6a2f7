/*
 * Shows a story's pages as a row of items under a time ruler, with a cursor for the current time,
 * all on one panel that scrolls sideways. Page signals from the story keep the items, their labels
 * and the duration in step. setCurrentTime() is the way in for a new time: it moves the cursor,
 * highlights the page that holds the time and then emits the change. Mouse presses either pick a
 * page, drag the cursor or jump on the ruler, and the last two end in setCurrentTime(). Items and
 * ruler share one calculator, so a change of scale needs both the panel's size and the cursor's
 * place worked out again.
 */
#include "editor/mainview/preview/preview_page_list_view.h"

#include "editor/document/pages/page.h"
#include "editor/mainview/preview/preview_page_list_view_item.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "player/core/player.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

/// Time zero of the ruler and the first page's left edge.
constexpr int kOriginX = 5;
/// The cursor's top, below the ruler's labels.
constexpr int kCursorTop = 14;
/// How far the view keeps the cursor from its edges after a new story, a zoom step and a drag.
constexpr int kStoryCursorMargin = 160;
constexpr int kZoomCursorMargin = 40;
constexpr int kDragCursorMargin = 2;
/// The story's items are sized once their layout has settled.
constexpr int kAdjustDelayMs = 5;

} // namespace

// The panel starts without a parent and passes to the scroll area in setWidget(). The ruler and
// the items sit in its layouts, while the cursor belongs to none, so it can be moved freely over
// them.
PreviewPageListView::PreviewPageListView(ztcp::Player* player, QWidget* parent)
    : Frame(parent)
    , m_player(player)
    , m_area(new QScrollArea(this))
    , m_panel(new QFrame)
    , m_ruler(new TimelineWidget(m_panel))
    , m_row(new QHBoxLayout)
    , m_cursor(new QFrame(m_panel))
{
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setAutoFillBackground(false);
    m_area->setWidgetResizable(true);
    m_panel->setObjectName(QStringLiteral("panel"));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    panel->setSizeConstraint(QLayout::SetMinimumSize);
    m_ruler->setObjectName(QStringLiteral("time_line"));
    m_ruler->setContentsMargins(kOriginX, 0, kOriginX, 0);
    m_ruler->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lesson ends where its ruler does, however wide the window.
    m_ruler->setEndsAtMaximumTime(true);
    panel->addWidget(m_ruler, 1);
    m_row->setContentsMargins(kOriginX, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setSizeConstraint(QLayout::SetMinimumSize);
    panel->addLayout(m_row);
    panel->addStretch(1);
    m_area->setWidget(m_panel);
    m_area->installEventFilter(this);
    m_cursor->setObjectName(QStringLiteral("time_cursor"));
    // Like the ruler, the cursor lets the mouse through; mousePressEvent() finds it by its
    // geometry instead.
    m_cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cursor->resize(m_cursor->sizeHint());
    connect(m_ruler, &TimelineWidget::scaleChanged, this, &PreviewPageListView::updateTimeCursor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_area);
    setFocusProxy(m_panel);
}

PreviewPageListView::~PreviewPageListView() = default;

// Swaps the whole row for the new story's pages, with the time back at zero. Setting the same
// story again keeps the items, the time and the highlight.
void PreviewPageListView::setStory(const Story* story)
{
    if (story == m_story)
        return;
    // Otherwise the old story's page signals would go on changing a row that no longer shows it.
    if (m_story)
        m_story->disconnect(this);
    clearItems();
    // This comes before the items are made, because labelAt() reads the story's number from it.
    m_story = story;
    if (story) {
        for (int i = 0; i < story->pageCount(); ++i)
            appendSectionItem(story->findPageAt(i), labelAt(i));
        connect(story, &Story::pageInserted, this, &PreviewPageListView::onPageInserted);
        connect(story, &Story::pageAboutToBeRemoved, this, &PreviewPageListView::onPageAboutToBeRemoved);
        connect(story, &Story::pageRemoved, this, &PreviewPageListView::updateDuration);
        connect(story, &Story::durationChanged, this, &PreviewPageListView::updateDuration);
        // The clip items look into their pages' media, which go with the story.
        connect(story, &QObject::destroyed, this, &PreviewPageListView::clearItems);
    }
    updateDuration();
    // The stretch comes after the last item and takes the spare width. Pages inserted later go in
    // at an index no greater than the item count, so they stay in front of it.
    m_row->addStretch(1);
    // Set directly, so no currentTimeChanged() is emitted; the cursor itself follows in
    // asyncAdjustSize().
    m_currentTime = 0;
    QTimer::singleShot(kAdjustDelayMs, this, &PreviewPageListView::asyncAdjustSize);
    // A new story has no highlighted page until one is chosen again.
    if (m_highlighted != -1) {
        m_highlighted = -1;
        emit currentChanged(-1);
    }
}

void PreviewPageListView::clearItems()
{
    qDeleteAll(m_items);
    m_items.clear();
    // takeAt() hands over the layout item, which must be deleted here. Deleting a layout item does
    // not delete its widget, hence the separate qDeleteAll() above. The trailing stretch goes too,
    // and setStory() adds a new one.
    while (QLayoutItem* item = m_row->takeAt(0))
        delete item;
}

QString PreviewPageListView::labelAt(int index) const
{
    // Both numbers count from 1: the first page of the story with index 2 reads "3.1".
    return QStringLiteral("%1.%2").arg(m_story ? m_story->index() + 1 : 0).arg(index + 1);
}

PreviewPageListViewItem* PreviewPageListView::makeItem(const Page* page, const QString& label)
{
    auto* item = new PreviewPageListViewItem(page, label, m_ruler->calculator(), m_panel);
    item->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    item->resize(item->sizeHint());
    return item;
}

void PreviewPageListView::appendSectionItem(const Page* page, const QString& label)
{
    PreviewPageListViewItem* item = makeItem(page, label);
    m_items.append(item);
    m_row->addWidget(item, 0, Qt::AlignLeft | Qt::AlignTop);
    // A new child is stacked on top of its siblings, so the cursor has to be raised again after
    // each one.
    m_cursor->raise();
}

void PreviewPageListView::onPageInserted(Page* page, int index)
{
    if (!page)
        return;
    // An index out of range appends the page.
    index = index < 0 || index > m_items.size() ? m_items.size() : index;
    PreviewPageListViewItem* item = makeItem(page, labelAt(index));
    m_items.insert(index, item);
    m_row->insertWidget(index, item, 0, Qt::AlignLeft | Qt::AlignTop);
    item->show();
    m_cursor->raise();
    // The highlight stays with its page, not its position: with page 2 highlighted, an insertion
    // at 1 makes it 3. With no highlight, -1 is below every valid index and stays.
    if (m_highlighted >= index)
        ++m_highlighted;
    relabel();
    updateDuration();
}

// Drops the item while its page still exists. The duration is left to pageRemoved, when the story
// no longer holds the page.
void PreviewPageListView::onPageAboutToBeRemoved(Page* page)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [page](const PreviewPageListViewItem* item) { return item->page() == page; });
    if (found == m_items.end())
        return;
    const int index = int(found - m_items.begin());
    delete m_items.takeAt(index);
    relabel();
    // Removing the highlighted page clears the highlight; removing one before it only shifts the
    // number, so 3 becomes 2 when page 1 goes.
    if (index == m_highlighted) {
        m_highlighted = -1;
        emit currentChanged(-1);
    } else if (index < m_highlighted) {
        --m_highlighted;
    }
}

void PreviewPageListView::relabel()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setLabel(labelAt(i));
}

qint64 PreviewPageListView::duration() const
{
    return m_story ? m_duration : 0;
}

// The ruler needs its new maximum before the panel is measured, because the ruler is part of the
// panel's layout.
void PreviewPageListView::updateDuration()
{
    m_duration = m_story ? m_story->duration() : 0;
    m_ruler->setMaximumTime(m_duration);
    updateTimePanelSize();
}

void PreviewPageListView::asyncAdjustSize()
{
    // The panel gets its width first, since the scroll bar can only reach the cursor within the
    // range that this width gives.
    updateTimePanelSize();
    updateTimeCursor();
    ensureTimeCursorVisible(kStoryCursorMargin);
}

// Makes the panel wide enough for all items plus the origin on both sides, but never narrower than
// the viewport. With an origin of 5 and items of 300 and 400 the total is 710, so a viewport of
// 800 decides and one of 600 leaves the panel to scroll.
void PreviewPageListView::updateTimePanelSize()
{
    const int viewport = m_area->maximumViewportSize().width();
    m_panel->setMinimumWidth(viewport);
    int total = 2 * m_ruler->originX();
    for (PreviewPageListViewItem* item : qAsConst(m_items)) {
        item->setMinimumSize(item->sizeHint());
        item->updateSize();
        total += item->sizeHint().width();
    }
    m_panel->adjustSize();
    m_panel->resize(std::max(viewport, total), m_panel->height());
    m_panel->updateGeometry();
}

void PreviewPageListView::updateTimeCursor()
{
    // Half the cursor's width is taken off so that its middle, not its left edge, marks the time.
    m_cursor->move(m_ruler->timePixelLength(m_currentTime) + m_ruler->originX() - m_cursor->width() / 2, kCursorTop);
    m_ruler->updateTimeArea();
}

void PreviewPageListView::setTimeScale(int scale)
{
    // The cursor is not moved here but through the ruler's scaleChanged connection.
    m_ruler->setScale(scale);
    updateTimePanelSize();
    ensureTimeCursorVisible(kZoomCursorMargin);
}

void PreviewPageListView::ensureTimeCursorVisible(int margin)
{
    // Only sideways: in a strip lower than its panel, scrolling down to the cursor's foot would hide the labels.
    QScrollBar* bar = m_area->horizontalScrollBar();
    // With the bar at 0, a viewport of 500, a cursor 10 wide at 480 and a margin of 40, the right
    // edge needed is 530 and the bar moves to 30. The bar limits values beyond its range, so a
    // negative left is harmless.
    const int left = m_cursor->x() - margin;
    const int right = m_cursor->x() + m_cursor->width() + margin;
    const int viewport = m_area->viewport()->width();
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + viewport)
        bar->setValue(right - viewport);
}

void PreviewPageListView::setCurrentTime(qint64 time)
{
    // The duration itself is still accepted, so the cursor can stand at the very end.
    if (time < 0 || time == m_currentTime || time > duration())
        return;
    // The time is stored first because updateTimeCursor() and currentTimePage() both read it.
    // Listeners therefore hear currentChanged(), if the page changes, before currentTimeChanged().
    m_currentTime = time;
    updateTimeCursor();
    setCurrentIndex(currentTimePage());
    emit currentTimeChanged(time);
}

int PreviewPageListView::currentTimePage() const
{
    // Pages follow each other, so their ends only grow: the first page that ends at or after the time is the only
    // one that can hold it. This runs at every position report of the player.
    const auto endsBefore = [](const PreviewPageListViewItem* item, qint64 time) {
        return item->page() && item->page()->endTime() < time;
    };
    // A time on a border belongs to the earlier page: with pages from 0 to 1000 and 1000 to 2000,
    // 1000 gives index 0. A time in a gap finds the next page, whose later start turns the result
    // into -1.
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), m_currentTime, endsBefore);
    if (found == m_items.end() || !(*found)->page() || (*found)->page()->startTime() > m_currentTime)
        return -1;
    return int(found - m_items.begin());
}

void PreviewPageListView::setCurrentIndex(int index)
{
    // An index of -1 passes and clears the highlight, as value() gives null for it below.
    if (index == m_highlighted || index >= m_items.size())
        return;
    if (PreviewPageListViewItem* previous = m_items.value(m_highlighted))
        previous->setSelected(false);
    m_highlighted = index;
    emit currentChanged(index);
    if (PreviewPageListViewItem* item = m_items.value(index)) {
        item->setSelected(true);
        m_cursor->raise();
        item->setFocus(Qt::OtherFocusReason);
    }
}

void PreviewPageListView::ensureTimeCursorAtBeginning()
{
    // A cursor that runs out of sight while the player plays comes back at the view's left edge, a view at a time,
    // unless the user holds the scroll bar.
    QScrollBar* bar = m_area->horizontalScrollBar();
    if (bar->maximum() == 0 || bar->isSliderDown())
        return;
    const int x = m_cursor->x();
    if (x < bar->value() || x >= bar->value() + m_area->viewport()->width())
        bar->setValue(x);
}

int PreviewPageListView::itemIndexAt(const QPoint& globalPos) const
{
    QWidget* child = m_panel->childAt(m_panel->mapFromGlobal(globalPos));
    for (int i = 0; i < m_items.size(); ++i) {
        // childAt() returns the innermost widget, often a part of an item, so the ancestors count
        // as well.
        if (child && (child == m_items.at(i) || m_items.at(i)->isAncestorOf(child)))
            return i;
    }
    return -1;
}

// Tries the targets in order: a page, another widget on the panel, the cursor, then the ruler.
// Where the cursor crosses a page, the page takes the press.
void PreviewPageListView::mousePressEvent(QMouseEvent* event)
{
    const int index = itemIndexAt(event->globalPos());
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && index >= 0) {
        // The highlight moves on release.
        beginInteraction(PressPage);
        m_pressPos = event->globalPos();
        m_currentIndex = index;
        event->accept();
        return;
    }
    // childAt() skips widgets that let the mouse through, so the ruler and the cursor do not count
    // as hits here and are handled below.
    if (event->button() != Qt::LeftButton || m_panel->childAt(m_panel->mapFromGlobal(event->globalPos()))) {
        Frame::mousePressEvent(event);
        return;
    }
    if (m_cursor->geometry().contains(m_panel->mapFromGlobal(event->globalPos()))) {
        if (!m_items.isEmpty()) {
            beginInteraction(DragTimeCursor);
            m_pressPos = event->globalPos();
        }
        event->accept();
        return;
    }
    pressOnRuler(event->globalPos());
    Frame::mousePressEvent(event);
}

void PreviewPageListView::pressOnRuler(const QPoint& globalPos)
{
    // Left of the origin the time is negative, which setCurrentTime() refuses.
    const int x = m_ruler->mapFromGlobal(globalPos).x() - m_ruler->originX();
    // A press past the end goes to the end; unlimited, the time would be refused by
    // setCurrentTime().
    const qint64 time = std::min(m_ruler->timeLength(x), duration());
    beginInteraction(ClickRuler);
    setCurrentTime(time);
    endInteraction();
    m_pressPos = globalPos;
}

void PreviewPageListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_interaction != DragTimeCursor) {
        Frame::mouseMoveEvent(event);
        return;
    }
    dragCursor(event->globalPos());
    event->accept();
}

// Moves the cursor by the pointer's way since the last position taken, then lets setCurrentTime()
// place it from the resulting time.
void PreviewPageListView::dragCursor(const QPoint& globalPos)
{
    const int delta = globalPos.x() - m_pressPos.x();
    const int cursorX = m_cursor->x();
    const int mouseX = m_panel->mapFromGlobal(globalPos).x();
    // The cursor waits until the pointer comes back to it.
    if ((delta > 0 && mouseX < cursorX) || (delta < 0 && mouseX > cursorX)) {
        m_pressPos = globalPos;
        return;
    }
    const int half = m_cursor->width() / 2;
    int left = cursorX + delta;
    // The cursor's middle stops at the origin: with a width of 10 and an origin of 5, its left
    // edge goes no further than 0.
    if (left + half < m_ruler->originX())
        left = m_ruler->originX() - half;
    if (left == cursorX)
        return;
    const qint64 time = std::min(m_ruler->timeLength(left + half - m_ruler->originX()), duration());
    // The press position stays as it was here, so small moves or refused seeks add up until a
    // later move gives a time that is accepted.
    if (time == m_currentTime || (m_player && !m_player->canSeek(time)))
        return;
    setCurrentTime(time);
    m_pressPos = globalPos;
    ensureTimeCursorVisible(kDragCursorMargin);
}

void PreviewPageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    if (m_interaction == DragTimeCursor)
        m_ruler->updateTimeArea();
    // The page is the one under the press, wherever the button is released.
    if (m_interaction == PressPage)
        setCurrentIndex(m_currentIndex);
    endInteraction();
}

bool PreviewPageListView::eventFilter(QObject* watched, QEvent* event)
{
    // The area's own resize matters because the panel's minimum width follows the viewport.
    if (watched == m_area && event->type() == QEvent::Resize)
        updateTimePanelSize();
    return Frame::eventFilter(watched, event);
}

void PreviewPageListView::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    updateTimePanelSize();
}

void PreviewPageListView::showEvent(QShowEvent* event)
{
    Frame::showEvent(event);
    m_cursor->raise();
}

void PreviewPageListView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_area->horizontalScrollBar();
    if (!bar || bar->maximum() == 0) {
        Frame::wheelEvent(event);
        return;
    }
    // Turning the wheel away from the user gives a positive delta and scrolls left; a usual notch
    // of 120 moves the strip by 120 pixels.
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}
