/*
 * Shows the actions of a trigger case as numbered group items and turns clicks, keys and drags
 * into changes of selection, grouping and order. The case owns the actions in one flat list; the
 * rows only point at them, and a groupId of 0 means no group. m_current is a single action, while
 * the selection is a flag on each row and may cover several. A drag runs from mousePressEvent
 * through mouseMoveEvent to startDrag, whose exec() delivers the drag events and dropEvent. A drop
 * rearranges the group items first, then moveRunTo reorders the case.
 */
#include "editor/triggers/action_list/trigger_action_list_view.h"

#include "editor/services/util/system.h"
#include "editor/triggers/action_list/trigger_action_list_group_item.h"
#include "editor/triggers/action_list/trigger_action_list_item.h"
#include "editor/widgets/repolish.h"
#include "model/triggers/trigger_case.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Less than the group spacing of 10, so the cursor starts inside the gap above a group.
constexpr int kGapCursorAbove = 8;
const QPoint kNoGroupCursor(-10, -10);

// Only DynamicPanel is taken over from `type`; every other value gives an Effect action.
std::unique_ptr<ztc::TriggerAction> newDefaultAction(int type)
{
    return ztc::NewAction(type == static_cast<int>(ztc::ActionType::DynamicPanel) ? ztc::ActionType::DynamicPanel
                                                                                  : ztc::ActionType::Effect);
}

// Writes each id as a qint32, the width that readActionIds reads back, and keeps the order of the
// list.
QByteArray actionIds(const QList<ztc::TriggerAction*>& actions)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const ztc::TriggerAction* action : actions)
        stream << qint32(action->id);
    return bytes;
}

// Stops at the first incomplete id: 10 bytes give two ids, and the two bytes left over are
// ignored.
QList<int> readActionIds(const QByteArray& bytes)
{
    QList<int> ids;
    QDataStream stream(bytes);
    while (!stream.atEnd()) {
        qint32 id = 0;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        ids.append(id);
    }
    return ids;
}

bool isAmong(const QList<ztc::TriggerAction*>& actions, const ztc::TriggerAction* action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace

TriggerActionListView::TriggerActionListView(const Page* page, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_groupLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("action_panel"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    m_groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupLayout->setSpacing(10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(0);
    layout->addLayout(m_groupLayout);
    // Takes up the spare height, so that the groups stay together at the top.
    layout->addStretch(1);
}

// Showing a case

void TriggerActionListView::setTriggerCase(ztc::TriggerCase* triggerCase, ztc::TriggerAction* current)
{
    // The same case is not read again, even if its actions have changed, and `current` is then
    // ignored as well.
    if (triggerCase == m_case)
        return;
    // Done while the old rows still stand. The current action is read once more here, so the
    // previous case must still be alive.
    if (m_case && m_current) {
        updateCurrentActionData();
        m_current = nullptr;
        emit currentActionChanged(nullptr);
    }
    qDeleteAll(m_groups);
    m_groups.clear();
    m_case = triggerCase;
    if (!triggerCase)
        return;
    // Actions that share a nonzero group id gather in one item, at the place of the first of them.
    for (ztc::TriggerAction* action : triggerCase->GetActions())
        append(action);
    if (current)
        setCurrentAction(current);
    updateItemsStyle();
}

TriggerActionListGroupItem* TriggerActionListView::newGroupItem(int groupId)
{
    return new TriggerActionListGroupItem(m_page, groupId, this);
}

// An index outside the list appends. m_groups and the layout get the item at the same index, so
// that both keep one order.
void TriggerActionListView::insertGroupItem(int index, TriggerActionListGroupItem* item)
{
    if (index < 0 || index > m_groups.size())
        index = m_groups.size();
    m_groups.insert(index, item);
    m_groupLayout->insertWidget(index, item);
    if (isVisible())
        item->show();
}

// The item stays a child of the view, so the caller must insert it again or drop it.
TriggerActionListGroupItem* TriggerActionListView::takeGroupItem(TriggerActionListGroupItem* item)
{
    m_groups.removeOne(item);
    m_groupLayout->removeWidget(item);
    return item;
}

// deleteLater acts only when control returns to the event loop, so the item is hidden now, and
// pointers to it stay valid for the rest of the current call.
void TriggerActionListView::dropGroupItemLater(TriggerActionListGroupItem* item)
{
    takeGroupItem(item);
    item->hide();
    item->deleteLater();
}

void TriggerActionListView::append(ztc::TriggerAction* action)
{
    // Ungrouped actions all carry 0, so looking that id up would merge them into one item.
    if (action->groupId != 0) {
        if (TriggerActionListGroupItem* group = groupItemById(action->groupId)) {
            group->append(action);
            return;
        }
    }
    TriggerActionListGroupItem* group = newGroupItem(action->groupId);
    group->append(action);
    insertGroupItem(-1, group);
    // The item is the last one, so its number is the new size and the others keep theirs.
    group->setIndex(m_groups.size());
}

// `position` counts rows when the action's group is already shown, and group items otherwise.
void TriggerActionListView::insert(int position, ztc::TriggerAction* action)
{
    if (action->groupId != 0) {
        if (TriggerActionListGroupItem* group = groupItemById(action->groupId)) {
            group->insert(position, action);
            return;
        }
    }
    if (position < 0 || position >= m_groups.size()) {
        append(action);
        return;
    }
    TriggerActionListGroupItem* group = newGroupItem(action->groupId);
    group->append(action);
    insertGroupItem(position, group);
    renumber();
}

TriggerActionListGroupItem* TriggerActionListView::groupItemById(int groupId) const
{
    const auto found =
        std::find_if(m_groups.begin(), m_groups.end(),
                     [groupId](const TriggerActionListGroupItem* item) { return item->groupId() == groupId; });
    return found == m_groups.end() ? nullptr : *found;
}

// Null for an action without a row. A null action has none either, which is why callers may pass
// m_current unchecked.
TriggerActionListGroupItem* TriggerActionListView::groupItemOf(const ztc::TriggerAction* action) const
{
    for (TriggerActionListGroupItem* item : m_groups) {
        if (item->indexOf(action) >= 0)
            return item;
    }
    return nullptr;
}

TriggerActionListItem* TriggerActionListView::rowOf(const ztc::TriggerAction* action) const
{
    TriggerActionListGroupItem* group = groupItemOf(action);
    return group ? group->rowOf(action) : nullptr;
}

void TriggerActionListView::renumber()
{
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups[i]->setIndex(i + 1);
}

void TriggerActionListView::updateItemsStyle()
{
    for (TriggerActionListGroupItem* item : std::as_const(m_groups))
        item->updateItemsStyle();
}

// The current action and the selection

void TriggerActionListView::setCurrentAction(ztc::TriggerAction* action)
{
    if (!m_case || action == m_current)
        return;
    // The row being left reads its action again, so that it shows the latest edits.
    updateCurrentActionData();
    m_current = action;
    if (action) {
        if (TriggerActionListGroupItem* group = groupItemOf(action))
            group->selectAction(action);
        emit selectionChanged();
    }
    emit currentActionChanged(action);
}

void TriggerActionListView::updateCurrentActionData()
{
    if (TriggerActionListGroupItem* group = groupItemOf(m_current))
        group->updateActionData(m_current);
}

// Only the row, the new action's group id and m_current change; the case's list is not touched
// here and no signal is emitted.
void TriggerActionListView::replaceCurrentAction(ztc::TriggerAction* action)
{
    TriggerActionListGroupItem* group = groupItemOf(m_current);
    if (!group || !action)
        return;
    action->groupId = group->groupId();
    group->replaceAction(group->indexOf(m_current), action);
    m_current = action;
}

// From top to bottom as shown, whatever the order of selection. The drag payload and
// appendDefaultAction build on this order.
QList<ztc::TriggerAction*> TriggerActionListView::selectedActions() const
{
    QList<ztc::TriggerAction*> selected;
    for (const TriggerActionListGroupItem* item : m_groups)
        selected += item->selectedActions();
    return selected;
}

void TriggerActionListView::clearSelection()
{
    for (TriggerActionListGroupItem* item : std::as_const(m_groups))
        item->clearSelection();
    emit selectionChanged();
}

// selectionChanged is emitted twice, the first time with nothing selected.
void TriggerActionListView::selectOnly(ztc::TriggerAction* action)
{
    clearSelection();
    if (TriggerActionListGroupItem* group = groupItemOf(action))
        group->selectAction(action);
    emit selectionChanged();
}

// A point in a gap or on a group's number gives null, even though the latter lies inside an item.
ztc::TriggerAction* TriggerActionListView::actionAt(const QPoint& point) const
{
    for (const TriggerActionListGroupItem* item : m_groups) {
        if (item->geometry().contains(point))
            return item->hitAction(point - item->pos());
    }
    return nullptr;
}

void TriggerActionListView::mousePressEvent(QMouseEvent* event)
{
    // A press with another button or beside the rows goes to QFrame and starts neither a selection
    // nor a drag.
    ztc::TriggerAction* hit = event->button() == Qt::LeftButton ? actionAt(event->pos()) : nullptr;
    if (!hit) {
        QFrame::mousePressEvent(event);
        return;
    }
    TriggerActionListGroupItem* group = groupItemOf(hit);
    const bool selected = group->isActionSelected(hit);
    // Tested for equality, so Ctrl together with another modifier counts as a plain press.
    if (event->modifiers() == Qt::ControlModifier) {
        if (selected) {
            // A lone selection stays, so that something is always chosen.
            if (selectedActions().size() >= 2)
                group->unselectAction(hit);
        } else {
            group->selectAction(hit);
            setCurrentAction(hit);
        }
    } else {
        // Pressing one of several selected actions keeps them all, so that they can be dragged together.
        if (!selected)
            clearSelection();
        group->selectAction(hit);
        emit selectionChanged();
        setCurrentAction(hit);
    }
    m_pressed = true;
    m_pressPosition = event->pos();
    event->accept();
}

void TriggerActionListView::mouseReleaseEvent(QMouseEvent* event)
{
    // A plain click ends with one selected action: with three selected, the press keeps all three
    // for a possible drag and the release leaves just the pressed one. startDrag clears m_pressed,
    // so the selection is not reduced after a drag.
    if (m_pressed && event->modifiers() != Qt::ControlModifier) {
        clearSelection();
        if (TriggerActionListGroupItem* group = groupItemOf(m_current))
            group->selectAction(m_current);
        emit selectionChanged();
    }
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
}

void TriggerActionListView::keyPressEvent(QKeyEvent* event)
{
    if (util::isDeleteKey(*event)) {
        // Nothing is deleted here; the rows go when the receiver calls remove().
        emit removeRequested();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Appending and removing

void TriggerActionListView::appendDefaultAction(int type)
{
    if (!m_case)
        return;
    const QList<ztc::TriggerAction*> selected = selectedActions();
    ztc::TriggerAction* added = nullptr;
    if (selected.isEmpty()) {
        // The case takes ownership through the unique_ptr, and the row keeps the plain pointer
        // that comes back.
        added = m_case->AddAction(newDefaultAction(type));
        append(added);
    } else {
        // The list is in display order, so this is the lowest selected action.
        ztc::TriggerAction* last = selected.last();
        added = m_case->InsertAction(m_case->IndexOfAction(last) + 1, newDefaultAction(type));
        TriggerActionListGroupItem* group = groupItemOf(last);
        const int row = group->indexOf(last);
        if (last->groupId != 0 && row >= 1) {
            added->groupId = last->groupId;
            group->insert(row + 1, added);
        } else {
            TriggerActionListGroupItem* own = newGroupItem(0);
            own->append(added);
            insertGroupItem(m_groups.indexOf(group) + 1, own);
            renumber();
        }
    }
    // setCurrentAction only adds to the selection, so clearing it first leaves the new action
    // selected alone.
    clearSelection();
    setCurrentAction(added);
    updateItemsStyle();
}

void TriggerActionListView::remove()
{
    // The list is fixed before the loop, so a row that becomes selected on the way is not removed
    // with the rest. In one group A, B, C with A and B selected and A current, B becomes current,
    // then C, and C stays.
    for (ztc::TriggerAction* action : selectedActions())
        remove(action);
    updateItemsStyle();
}

// The row goes first, then the current action moves on, and the case is told last, so listeners of
// currentActionChanged run while the action is still in the case. The remaining rows are not
// restyled here; the overload without arguments does that once after its loop.
void TriggerActionListView::remove(ztc::TriggerAction* action)
{
    TriggerActionListGroupItem* group = groupItemOf(action);
    if (!group)
        return;
    const int row = group->indexOf(action);
    const bool wasCurrent = action == m_current;
    group->removeAt(row);
    if (group->count() == 0) {
        const int position = m_groups.indexOf(group);
        dropGroupItemLater(group);
        renumber();
        if (wasCurrent) {
            if (m_groups.isEmpty()) {
                m_current = nullptr;
                emit currentActionChanged(nullptr);
            } else {
                // The item that moved up into the freed place, or the last one when the end was
                // removed. last() is evaluated in either case, so the list must not be empty here.
                TriggerActionListGroupItem* next = m_groups.value(position, m_groups.last());
                setCurrentAction(next->triggerActionAt(0));
            }
        }
    } else if (wasCurrent) {
        // The row that moved up, or the new last one: removing row 2 of three gives min(2, 1) = 1.
        setCurrentAction(group->triggerActionAt(std::min(row, group->count() - 1)));
    }
    m_case->RemoveAction(action);
}

// Dragging

void TriggerActionListView::mouseMoveEvent(QMouseEvent* event)
{
    // Movement within the platform's drag distance still counts as a click.
    if (!m_pressed || (event->pos() - m_pressPosition).manhattanLength() <= QApplication::startDragDistance()) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    const QList<ztc::TriggerAction*> selected = selectedActions();
    // Ungrouped actions all have id 0 and may be dragged together, each from its own item, but a 0
    // mixed with a 3 may not. dropIntoGap relies on this when it judges the whole run by its first
    // action.
    const bool oneGroup =
        !selected.isEmpty() && std::all_of(selected.begin(), selected.end(), [&](const ztc::TriggerAction* action) {
            return action->groupId == selected.first()->groupId;
        });
    if (!oneGroup) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    startDrag(event->pos());
    event->accept();
}

void TriggerActionListView::startDrag(const QPoint& position)
{
    // Must come before the payload is written, because the drop finds the actions again by these
    // ids.
    m_case->SetActionsAutoId();
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), actionIds(selectedActions()));

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (TriggerActionListGroupItem* group = groupItemOf(m_current)) {
        drag->setPixmap(group->actionDragPixmap(m_current));
        TriggerActionListItem* row = nullptr;
        const QPoint inArea = group->mapToItem(position - group->pos());
        for (TriggerActionListItem* each : group->rows()) {
            if (each->geometry().contains(inArea))
                row = each;
        }
        // The pointer's offset within the row beneath it, so the picture hangs from the pointer as
        // the row did. There is no such row when the pointer has already left the rows of this
        // group.
        drag->setHotSpot(row ? inArea - row->pos() : QPoint(-1, -1));
    }
    // Blocks until the drag ends. dropEvent runs inside this call, so the rows have already moved
    // when it returns and the result is not needed.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    drag->deleteLater();
    m_pressed = false;
    hideInsertionCursor();
    delete m_insertionCursor;
}

// Only drags from this same view count, because the payload's ids are looked up in this view's
// case.
bool TriggerActionListView::acceptsDrag(const QDropEvent& event) const
{
    return m_case && event.source() == this && event.mimeData()
           && event.mimeData()->hasFormat(QLatin1String(kMimeType));
}

void TriggerActionListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDrag(*event)) {
        QFrame::dragEnterEvent(event);
        return;
    }
    showInsertionCursor(insertionPosition(event->pos()));
    event->acceptProposedAction();
}

void TriggerActionListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrag(*event)) {
        QFrame::dragMoveEvent(event);
        return;
    }
    showInsertionCursor(insertionPosition(event->pos()));
    event->acceptProposedAction();
}

void TriggerActionListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    hideInsertionCursor();
    QFrame::dragLeaveEvent(event);
}

void TriggerActionListView::hideInsertionCursor()
{
    if (m_insertionCursor)
        m_insertionCursor->hide();
    // Forgotten as well, since showInsertionCursor skips moving the cursor when the position has
    // not changed.
    m_shownPosition = {};
}

// A group of -1 means the gap before item `index`; otherwise `index` is a row of that group, or -1
// after its last. With items at y 8 to 37, 48 to 77 and 88 to 117, y 4 gives {-1, 0}, y 42 gives
// {-1, 1} and y 120 gives {-1, 3}.
TriggerActionListView::InsertionPosition TriggerActionListView::insertionPosition(const QPoint& point) const
{
    if (m_groups.isEmpty())
        return {};
    if (point.y() < m_groups.first()->geometry().top())
        return {-1, 0};
    if (point.y() > m_groups.last()->geometry().bottom())
        return {-1, int(m_groups.size())};
    for (int i = 0; i < m_groups.size(); ++i) {
        const QRect geometry = m_groups[i]->geometry();
        if (geometry.contains(point))
            return {i, m_groups[i]->insertionPosition(point - geometry.topLeft())};
        if (geometry.top() > point.y())
            return {-1, i};
    }
    return {};
}

void TriggerActionListView::showInsertionCursor(const InsertionPosition& position)
{
    if (!m_insertionCursor) {
        m_insertionCursor = new QFrame(this);
        m_insertionCursor->setObjectName(QStringLiteral("group_insert_cursor"));
    }
    // Drag moves come in quick succession, so the cursor is restyled and moved only when its place
    // changes.
    if (position != m_shownPosition) {
        m_shownPosition = position;
        m_insertionCursor->setObjectName(position.group < 0 ? QStringLiteral("group_insert_cursor")
                                                            : QStringLiteral("insert_cursor"));
        repolish(m_insertionCursor);
        QPoint at;
        if (position.group >= 0 && position.group < m_groups.size()) {
            const TriggerActionListGroupItem* item = m_groups[position.group];
            at = item->pos() + item->insertionCursorPosition(position.index);
        } else if (m_groups.isEmpty()) {
            at = kNoGroupCursor;
        } else if (position.index >= m_groups.size()) {
            const QRect last = m_groups.last()->geometry();
            at = QPoint(last.left(), last.bottom());
        } else {
            const QRect gap = m_groups[std::max(position.index, 0)]->geometry();
            at = QPoint(gap.left(), gap.top() - kGapCursorAbove);
        }
        // Follows the repolish, because the style for the new name may bring another size.
        m_insertionCursor->adjustSize();
        m_insertionCursor->move(at);
    }
    m_insertionCursor->show();
    // Group items created after the cursor would otherwise lie on top of it.
    m_insertionCursor->raise();
}

// Dropping

void TriggerActionListView::dropEvent(QDropEvent* event)
{
    if (!m_case || event->source() != this || !event->mimeData()) {
        QFrame::dropEvent(event);
        return;
    }
    QList<ztc::TriggerAction*> moved;
    // Ids for which the case has no action are skipped, and the rest keep the display order in
    // which they were written.
    for (int id : readActionIds(event->mimeData()->data(QLatin1String(kMimeType)))) {
        if (ztc::TriggerAction* action = m_case->GetActionById(id))
            moved.append(action);
    }
    if (!moved.isEmpty()) {
        const InsertionPosition position = insertionPosition(event->pos());
        if (position.group < 0)
            dropIntoGap(position.index < 0 ? int(m_groups.size()) : position.index, moved);
        else
            dropIntoGroup(position.group, position.index, moved);
    }
    // Items may have moved, appeared or gone, so all the numbers and row shapes are set again.
    renumber();
    updateItemsStyle();
    event->acceptProposedAction();
}

// Places the run before item `gap`, from 0 to the number of items, outside any other group. A lone
// action or a complete group moves with its item, part of a group is split off, and several
// ungrouped actions follow one another in items of their own.
void TriggerActionListView::dropIntoGap(int gap, const QList<ztc::TriggerAction*>& moved)
{
    const auto isMoved = [&moved](const ztc::TriggerAction* action) { return isAmong(moved, action); };
    const auto showsMoved = [&](const TriggerActionListGroupItem* item) {
        for (int r = 0; r < item->count(); ++r) {
            if (isMoved(item->triggerActionAt(r)))
                return true;
        }
        return false;
    };

    // The case puts the run after the lowest row above the gap that stays.
    const ztc::TriggerAction* after = nullptr;
    // Looked up before any item moves, while `gap` still matches m_groups. If nothing above stays,
    // `after` remains null and the run goes to the start of the case.
    for (int g = gap - 1; g >= 0 && !after; --g) {
        for (int r = m_groups[g]->count() - 1; r >= 0 && !after; --r) {
            if (!isMoved(m_groups[g]->triggerActionAt(r)))
                after = m_groups[g]->triggerActionAt(r);
        }
    }

    ztc::TriggerAction* first = moved.first();
    TriggerActionListGroupItem* anchor = nullptr;
    if (gap > 0) {
        if (first->groupId != 0) {
            // This may be the run's own group; the rows split off then land directly behind the
            // rest of it.
            anchor = m_groups[gap - 1];
        } else {
            // Items that show moved actions are about to be taken out, so the nearest one that
            // stays is sought. If there is none, the first item stands in and the target is
            // corrected as items leave.
            for (int g = gap - 1; g >= 0 && !anchor; --g) {
                if (!showsMoved(m_groups[g]))
                    anchor = m_groups[g];
            }
            if (!anchor)
                anchor = m_groups.first();
        }
    }
    int target = anchor ? m_groups.indexOf(anchor) + 1 : 0;
    // Taking out an item above the target shifts it by one. Moving the first of three items into
    // gap 2 starts with target 2, which falls to 1, so the item lands between the other two.
    const auto takeKeepingTarget = [&](TriggerActionListGroupItem* item) {
        if (m_groups.indexOf(item) < target)
            --target;
        takeGroupItem(item);
    };

    if (moved.size() < 2 || first->groupId != 0) {
        TriggerActionListGroupItem* source = groupItemOf(first);
        // When the run is all that its item shows, the item can move as it is and the group keeps
        // its id.
        const bool whole = source->count() == moved.size()
                           && std::all_of(moved.begin(), moved.end(), [&](const ztc::TriggerAction* action) {
                                  return source->indexOf(action) >= 0;
                              });
        if (whole) {
            takeKeepingTarget(source);
            insertGroupItem(target, source);
        } else {
            // The split rows need an id of their own: append() gathers by id, so showing the case
            // again would otherwise put them back among the rows they left.
            const int fresh = m_case->GenGroupId();
            TriggerActionListGroupItem* split = newGroupItem(fresh);
            for (ztc::TriggerAction* action : moved) {
                source->remove(action);
                split->append(action);
                action->groupId = fresh;
            }
            insertGroupItem(target, split);
        }
    } else {
        QList<TriggerActionListGroupItem*> collected;
        for (ztc::TriggerAction* action : moved) {
            TriggerActionListGroupItem* source = groupItemOf(action);
            if (source->count() == 1) {
                takeKeepingTarget(source);
                collected.append(source);
            } else {
                source->remove(action);
                TriggerActionListGroupItem* own = newGroupItem(0);
                own->append(action);
                action->groupId = 0;
                collected.append(own);
            }
        }
        // Inserted only after all of them have been taken out, when the target no longer shifts.
        for (TriggerActionListGroupItem* item : collected)
            insertGroupItem(target++, item);
    }
    moveRunAfter(after, moved);
}

// Makes the run part of item `group`, before `row` or at the end for -1. The places in the case
// are worked out first, then the rows move, then the group ids are written, and last the case is
// reordered.
void TriggerActionListView::dropIntoGroup(int group, int row, const QList<ztc::TriggerAction*>& moved)
{
    TriggerActionListGroupItem* target = m_groups[group];
    const auto isMoved = [&moved](const ztc::TriggerAction* action) { return isAmong(moved, action); };

    ztc::TriggerAction* anchor = nullptr;
    // The nearest row above the drop that stays, since a row that moves itself cannot mark a
    // place.
    for (int r = row < 0 ? target->count() - 1 : row - 1; r >= 0 && !anchor; --r) {
        if (!isMoved(target->triggerActionAt(r)))
            anchor = target->triggerActionAt(r);
    }
    // Without an anchor the run goes before the target's first action that stays, or where its first one stood.
    ztc::TriggerAction* firstStaying = nullptr;
    for (int r = 0; r < target->count() && !firstStaying; ++r) {
        if (!isMoved(target->triggerActionAt(r)))
            firstStaying = target->triggerActionAt(r);
    }
    // Read before the rows are taken, because an emptied target has no action at row 0.
    const int targetStart = m_case->IndexOfAction(target->triggerActionAt(0));
    int movedBeforeStart = 0;
    for (const ztc::TriggerAction* action : moved)
        movedBeforeStart += m_case->IndexOfAction(action) < targetStart ? 1 : 0;

    QList<TriggerActionListItem*> rows;
    for (ztc::TriggerAction* action : moved) {
        TriggerActionListGroupItem* source = groupItemOf(action);
        rows.append(source->takeItem(action));
        if (source->count() == 0) {
            // An emptied target gives up its id and gets a new one below if several rows come in;
            // it must not be dropped, as the rows are about to be inserted into it.
            source->setGroupId(0);
            if (source != target)
                dropGroupItemLater(source);
        }
    }
    // The anchor's row is looked up anew, because taking rows out above it has shifted it.
    int at = anchor ? target->indexOf(anchor) + 1 : 0;
    for (TriggerActionListItem* taken : rows)
        target->insertItem(at++, taken);
    if (target->count() > 1) {
        // Dropping onto an ungrouped action turns it into a group, which needs an id. The loop
        // below then writes the id to the rows already there as well as to the new ones.
        if (target->groupId() == 0)
            target->setGroupId(m_case->GenGroupId());
        for (int r = 0; r < target->count(); ++r)
            target->triggerActionAt(r)->groupId = target->groupId();
    }

    if (anchor) {
        moveRunAfter(anchor, moved);
        return;
    }
    QList<const ztc::TriggerAction*> rest;
    for (const ztc::TriggerAction* action : m_case->GetActions()) {
        if (!isMoved(action))
            rest.append(action);
    }
    // With A, B, C, D all ungrouped, dropping A and C onto C leaves no row that stays. The target
    // starts at 2 and one moved action stands before it, so the run goes to 2 - 1 = 1 among B and
    // D, giving B, A, C, D.
    moveRunTo(firstStaying ? int(rest.indexOf(firstStaying)) : targetStart - movedBeforeStart, moved);
}

// Turns "after this action" into an index among the actions that stay; `after` must be one of
// those. Moving B behind C in A, B, C, D counts A and C, so the index is 2 and the order becomes
// A, C, B, D. Null gives 0, the start.
void TriggerActionListView::moveRunAfter(const ztc::TriggerAction* after, const QList<ztc::TriggerAction*>& moved)
{
    int index = 0;
    if (after) {
        for (const ztc::TriggerAction* action : m_case->GetActions()) {
            if (!isAmong(moved, action))
                ++index;
            if (action == after)
                break;
        }
    }
    moveRunTo(index, moved);
}

void TriggerActionListView::moveRunTo(int index, const QList<ztc::TriggerAction*>& moved)
{
    // The order wanted: the other actions as they stand, with the moved ones together at `index` among them.
    std::vector<const ztc::TriggerAction*> order;
    for (const ztc::TriggerAction* action : m_case->GetActions()) {
        if (!isAmong(moved, action))
            order.push_back(action);
    }
    // Keeps the insertion point inside the list; an index equal to its size puts the run at the
    // end.
    index = std::clamp(index, 0, int(order.size()));
    order.insert(order.begin() + index, moved.begin(), moved.end());
    // Settles the case from the front, so each action still to be placed is found at `i` or behind
    // it. To get A, D, B, C from A, B, C, D, A stays and D is found at 3 and moved to 1. The index
    // is looked up anew each time, because every move shifts others.
    for (int i = 0; i < int(order.size()); ++i) {
        const int from = m_case->IndexOfAction(order[i]);
        if (from != i)
            m_case->MoveActionTo(from, i);
    }
}
