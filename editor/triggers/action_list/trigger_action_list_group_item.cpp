/*
 * Keeps a column of action rows beside a number label and finds them by action, index or point.
 * m_rows and the area's layout hold the same rows in the same order, and insertItem, removeAt and
 * takeItem change both. Lookups by action go through indexOf, whose -1 becomes a null row in
 * rowOf, so an absent action leads to no change or an empty answer. The rows point at actions they
 * do not own, and setGroupId changes the item's own id without writing it to the actions.
 */
#include "editor/triggers/action_list/trigger_action_list_group_item.h"

#include "editor/triggers/action_list/trigger_action_list_item.h"
#include "editor/widgets/repolish.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Where the insertion cursor stands beside a row.
constexpr int kCursorIndent = 10;
constexpr int kCursorAboveRow = 9;
constexpr int kCursorAboveBottom = 7;

} // namespace

// The layout is built on m_area in the initializer list, so m_area must stay declared before
// m_areaLayout. The label and the area start without a parent and are adopted when the outer
// layout takes them.
TriggerActionListGroupItem::TriggerActionListGroupItem(const Page* page, int groupId, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_groupId(groupId)
    , m_number(new QLabel)
    , m_area(new QFrame)
    , m_areaLayout(new QVBoxLayout(m_area))
{
    m_number->setObjectName(QStringLiteral("num_label"));
    m_number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setObjectName(QStringLiteral("group_action_area"));
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    m_areaLayout->setSpacing(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_number);
    layout->addWidget(m_area, 1);
}

void TriggerActionListGroupItem::setIndex(int index)
{
    m_number->setText(QString::number(index));
}

QString TriggerActionListGroupItem::number() const
{
    return m_number->text();
}

// Null for an index outside the rows, since QList::value falls back to a null pointer.
ztc::TriggerAction* TriggerActionListGroupItem::triggerActionAt(int index) const
{
    const TriggerActionListItem* row = m_rows.value(index);
    return row ? row->triggerAction() : nullptr;
}

int TriggerActionListGroupItem::indexOf(const ztc::TriggerAction* action) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->triggerAction() == action)
            return i;
    }
    return -1;
}

TriggerActionListItem* TriggerActionListGroupItem::rowOf(const ztc::TriggerAction* action) const
{
    return m_rows.value(indexOf(action));
}

// The new row has no parent until insertItem gives it to the area, which then owns it.
void TriggerActionListGroupItem::insert(int index, ztc::TriggerAction* action)
{
    auto* row = new TriggerActionListItem(m_page);
    row->setTriggerAction(action);
    insertItem(index, row);
}

// Also takes over a row that takeItem released from another group. List and layout get the same
// index, because the other methods treat a position in one as a position in the other.
void TriggerActionListGroupItem::insertItem(int index, TriggerActionListItem* row)
{
    if (index < 0 || index >= m_rows.size())
        index = m_rows.size();
    // A change of parent hides a widget, hence the show() below when the group is already on
    // screen.
    row->setParent(m_area);
    m_rows.insert(index, row);
    m_areaLayout->insertWidget(index, row);
    if (isVisible())
        row->show();
    fitToContent();
}

void TriggerActionListGroupItem::remove(const ztc::TriggerAction* action)
{
    removeAt(indexOf(action));
}

// Deleting the row also takes it out of the layout. An index outside the rows, such as the -1 of
// an absent action, is ignored.
void TriggerActionListGroupItem::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    delete m_rows.takeAt(index);
    fitToContent();
}

// The row stays a child of this area until it is inserted elsewhere, so the caller must place it
// before this group is destroyed.
TriggerActionListItem* TriggerActionListGroupItem::takeItem(const ztc::TriggerAction* action)
{
    const int index = indexOf(action);
    if (index < 0)
        return nullptr;
    TriggerActionListItem* row = m_rows.takeAt(index);
    m_areaLayout->removeWidget(row);
    fitToContent();
    return row;
}

// The row keeps its place and its selection; only the action it shows changes.
void TriggerActionListGroupItem::replaceAction(int index, ztc::TriggerAction* action)
{
    if (TriggerActionListItem* row = m_rows.value(index))
        row->setTriggerAction(action);
}

void TriggerActionListGroupItem::updateActionData(const ztc::TriggerAction* action)
{
    if (TriggerActionListItem* row = rowOf(action))
        row->updateTriggerActionData();
}

// Row geometry is relative to the area, so the area's offset comes off first. A point over the
// number label gets a negative x and hits no row.
QPoint TriggerActionListGroupItem::mapToItem(const QPoint& point) const
{
    return point - m_area->pos();
}

ztc::TriggerAction* TriggerActionListGroupItem::hitAction(const QPoint& point) const
{
    const QPoint inArea = mapToItem(point);
    for (const TriggerActionListItem* row : m_rows) {
        if (row->geometry().contains(inArea))
            return row->triggerAction();
    }
    return nullptr;
}

// In row order, whatever the order in which they were selected.
QList<ztc::TriggerAction*> TriggerActionListGroupItem::selectedActions() const
{
    QList<ztc::TriggerAction*> selected;
    for (const TriggerActionListItem* row : m_rows) {
        if (row->isSelected())
            selected.append(row->triggerAction());
    }
    return selected;
}

bool TriggerActionListGroupItem::isActionSelected(const ztc::TriggerAction* action) const
{
    const TriggerActionListItem* row = rowOf(action);
    return row && row->isSelected();
}

void TriggerActionListGroupItem::selectAction(const ztc::TriggerAction* action)
{
    if (TriggerActionListItem* row = rowOf(action))
        row->setSelected(true);
}

void TriggerActionListGroupItem::unselectAction(const ztc::TriggerAction* action)
{
    if (TriggerActionListItem* row = rowOf(action))
        row->setSelected(false);
}

void TriggerActionListGroupItem::clearSelection()
{
    for (TriggerActionListItem* row : std::as_const(m_rows))
        row->setSelected(false);
}

QPixmap TriggerActionListGroupItem::actionDragPixmap(const ztc::TriggerAction* action) const
{
    TriggerActionListItem* row = rowOf(action);
    return row ? row->grab() : QPixmap();
}

// A row's middle decides. With rows at y 0 to 29 and 31 to 60 the middles are 14 and 45: y 14
// gives 0, y 15 gives 1 and y 46 gives -1.
int TriggerActionListGroupItem::insertionPosition(const QPoint& point) const
{
    const QPoint inArea = mapToItem(point);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRect row = m_rows[i]->geometry();
        if ((row.top() + row.bottom()) / 2 >= inArea.y())
            return i;
    }
    return -1;
}

// With the same two rows, index 1 puts the cursor at 31 - 9 = 22 and index -1 at 60 - 7 = 53, both
// plus the area's offset. Index 0 stays at the row's top, without the lift.
QPoint TriggerActionListGroupItem::insertionCursorPosition(int index) const
{
    if (m_rows.isEmpty())
        return m_area->pos();
    const QPoint area = m_area->pos();
    if (index < 0 || index >= m_rows.size()) {
        const QRect last = m_rows.last()->geometry();
        return area + QPoint(last.left() + kCursorIndent, last.bottom() - kCursorAboveBottom);
    }
    const QRect row = m_rows[index]->geometry();
    return area + QPoint(row.left() + kCursorIndent, row.top() - (index == 0 ? 0 : kCursorAboveRow));
}

void TriggerActionListGroupItem::updateItemsStyle()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        QString shape;
        // The lone row is tested first, as it would otherwise count as "first". Four rows become
        // first, middle, middle, last.
        if (m_rows.size() == 1)
            shape = QStringLiteral("one");
        else if (i == 0)
            shape = QStringLiteral("first");
        else if (i == m_rows.size() - 1)
            shape = QStringLiteral("last");
        else
            shape = QStringLiteral("middle");
        m_rows[i]->setObjectName(shape);
        // Qt does not apply the style sheet again by itself when an object name changes.
        repolish(m_rows[i]);
    }
}

void TriggerActionListGroupItem::fitToContent()
{
    adjustSize();
}
