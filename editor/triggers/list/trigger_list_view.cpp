/*
 * Stacks a header bar, one row per trigger and a footer for a single object, which may belong to a
 * page, a layer or an element. The list m_items and the layout m_rows hold the same rows in the
 * same order, so each insertion and removal touches both. Changes to the model arrive through
 * methods that find a row by trigger id and pass the call on; they do nothing when no row has that
 * id. User input leaves as signals, with deletions and pastes packed into undo commands. After a
 * change of height, resizeToContent fits the view and tells its owner.
 */
#include "editor/triggers/list/trigger_list_view.h"

#include "base/widgets/messagebox.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/triggers/list/row_parts.h"
#include "editor/triggers/list/trigger_clipboard.h"
#include "editor/triggers/list/trigger_list_view_header_bar.h"
#include "editor/triggers/list/trigger_list_view_item.h"
#include "editor/undo/for_command.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/layout/quiet_layout.h"
#include "model/element.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The shared part of the three public constructors. It adds no rows; each of them calls fill once
// this one is done.
TriggerListView::TriggerListView(const Page* page, ztc::Object* object, TriggerListViewHeaderBar* header,
                                 QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_object(object)
    , m_header(header)
    , m_rows(new QVBoxLayout)
{
    // The header is created before this widget's own base exists, hence without a parent, and is
    // adopted here.
    m_header->setParent(this);
    // Presses on the header thereby reach the view itself, where mousePressEvent tests them
    // against the header's geometry.
    m_header->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("footer"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    // The rows have a layout of their own, so a row's index there equals its index in m_items,
    // with no offset for the header.
    layout->addLayout(m_rows);
    layout->addWidget(footer);
    setLayoutQuietly(*this, layout);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TriggerListView::showContextMenu);
}

TriggerListView::TriggerListView(Page* page, QWidget* parent)
    : TriggerListView(page, page->model(), new TriggerListViewHeaderBar(page, nullptr), parent)
{
    fill();
}

TriggerListView::TriggerListView(Layer* layer, QWidget* parent)
    : TriggerListView(layer->page(), layer->model(), new TriggerListViewHeaderBar(layer, nullptr), parent)
{
    m_layer = layer;
    fill();
}

TriggerListView::TriggerListView(Element* element, QWidget* parent)
    : TriggerListView(element->page(), element->model(), new TriggerListViewHeaderBar(element, nullptr), parent)
{
    fill();
}

// Adds the rows with the view's signals blocked and sizes once at the end, however many triggers
// there are.
void TriggerListView::fill()
{
    {
        const QSignalBlocker blocker(this);
        for (ztc::Trigger* trigger : m_object->GetTriggers())
            addItem(-1, trigger);
    }
    resizeToContent();
}

TriggerListViewItem* TriggerListView::itemById(Id triggerId) const
{
    // An unknown id gives index -1, for which QList::value answers null; callers rely on that to
    // skip it.
    return m_items.value(indexById(triggerId));
}

// The ids are read through the trigger pointer of each row, so a trigger must stay alive until its
// row has been taken out.
int TriggerListView::indexById(Id triggerId) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->trigger()->GetId() == triggerId)
            return i;
    }
    return -1;
}

TriggerListViewItem* TriggerListView::addItem(int index, ztc::Trigger* trigger)
{
    // Made in the list, so that it is polished once, for the list: a row made apart is polished again as the list
    // takes it.
    auto* item = new TriggerListViewItem(m_page, m_object, trigger, this);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Done before the row's resized signal is connected, so it does not set off resizeToContent;
    // the callers of addItem size the view themselves.
    item->resize(item->sizeHint());
    // With 2 rows, -1 and 5 both become 2, the end of the list.
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, item);
    m_rows->insertWidget(index, item);
    if (isVisible())
        item->show();
    // The row's signal does not name the object, so it is added here on the way out.
    connect(item, &TriggerListViewItem::editRequested, this,
            [this](ztc::Trigger* edited, int caseIndex, int actionIndex) {
                emit editRequested(m_object, edited, caseIndex, actionIndex);
            });
    connect(item, &TriggerListViewItem::delRequested, this, &TriggerListView::onDelTriggerRequested);
    connect(item, &TriggerListViewItem::resized, this, &TriggerListView::resizeToContent);
    connect(item, &TriggerListViewItem::undoCommandYielded, this, &TriggerListView::undoCommandYielded);
    return item;
}

void TriggerListView::insertTrigger(int index, ztc::Trigger* trigger)
{
    if (!trigger)
        return;
    addItem(index, trigger);
    resizeToContent();
}

void TriggerListView::removeTrigger(Id triggerId)
{
    const int index = indexById(triggerId);
    if (index < 0)
        return;
    // The row leaves the list and the layout at once, so the new size hint no longer counts it.
    // Its deletion waits for the event loop, in case the row's own signal led here.
    TriggerListViewItem* item = m_items.takeAt(index);
    m_rows->removeWidget(item);
    item->hide();
    item->deleteLater();
    resizeToContent();
}

// There is no sizing here, nor in the similar methods below: a row reports a new size through
// resized, which addItem connected to resizeToContent.
void TriggerListView::updateTrigger(Id triggerId)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->updateData();
}

void TriggerListView::insertCase(Id triggerId, int caseIndex, ztc::TriggerCase* triggerCase)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->insertCase(caseIndex, triggerCase);
}

void TriggerListView::removeCase(Id triggerId, int caseIndex)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->removeCase(caseIndex);
}

void TriggerListView::refreshCases(Id triggerId)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->refreshCases();
}

void TriggerListView::updateCaseName(Id triggerId, int caseIndex, const QString& name)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->updateCaseName(caseIndex, name);
}

void TriggerListView::insertTriggerAction(Id triggerId, int caseIndex, int actionIndex, ztc::TriggerAction* action)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->insertTriggerAction(caseIndex, actionIndex, action);
}

void TriggerListView::removeTriggerAction(Id triggerId, int caseIndex, int actionIndex)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->removeTriggerAction(caseIndex, actionIndex);
}

void TriggerListView::updateTriggerActionData(Id triggerId, int caseIndex, int actionIndex)
{
    if (TriggerListViewItem* item = itemById(triggerId))
        item->updateTriggerActionData(caseIndex, actionIndex);
}

// Both blocks are needed: blocking the view alone stops its own signals, but each row's resized
// would still run resizeToContent. As the rows cannot report their size meanwhile, each is resized
// by hand. With 20 triggers the view is thus sized once and not 20 times. The inner scope ends
// before that, or the view's resized signal would be held back too.
void TriggerListView::updateCasesExpressions()
{
    {
        const QSignalBlocker blocker(this);
        for (TriggerListViewItem* item : std::as_const(m_items)) {
            const QSignalBlocker itemBlocker(item);
            item->updateCasesExpressions();
            item->resize(item->sizeHint());
        }
    }
    resizeToContent();
}

// If the object is another one, nothing in this view stays marked. If it is this one but no row
// has the trigger id, the header is marked. Otherwise the row is: with case index -1 the trigger
// itself is selected and the action index is dropped, while case 1 with action 2 leaves the
// trigger unselected and passes both numbers on. All other rows are cleared, so marks from an
// earlier call do not linger.
void TriggerListView::setCurrent(ztc::Object* object, Id triggerId, int caseIndex, int actionIndex)
{
    const bool ours = object == m_object;
    TriggerListViewItem* current = ours ? itemById(triggerId) : nullptr;
    m_header->setSelected(ours && !current);
    for (TriggerListViewItem* item : std::as_const(m_items)) {
        if (item == current) {
            item->setSelected(caseIndex == -1);
            item->setCurrent(caseIndex, caseIndex == -1 ? -1 : actionIndex);
        } else {
            item->setSelected(false);
            item->setCurrent(-1, -1);
        }
    }
}

void TriggerListView::resizeToContent()
{
    resize(sizeHint());
    emit resized();
}

void TriggerListView::copy()
{
    QList<ztc::Trigger*> triggers;
    for (ztc::Trigger* trigger : m_object->GetTriggers())
        triggers.append(trigger);
    trigger_clipboard::copyTriggers(*m_page, triggers);
}

bool TriggerListView::paste()
{
    // Null covers both a clipboard without triggers and triggers whose events this object cannot
    // fire; no command is yielded in either case.
    QUndoCommand* command = trigger_clipboard::pasteTriggers(undo_cmds::forCommand(*m_page), *m_object, this);
    if (!command)
        return false;
    undo_stack::yield(this, &TriggerListView::undoCommandYielded, command);
    return true;
}

void TriggerListView::del()
{
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Delete triggers"), tr("Are you sure to delete all triggers?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Any answer but Yes, such as closing the box, leaves the triggers alone.
    if (answer != QMessageBox::Yes)
        return;
    QList<int> indexes;
    // Counts down, so three triggers give 2, 1, 0: taken in this order, each removal leaves the
    // positions still to come unchanged.
    for (int i = m_object->GetTriggers().GetCount() - 1; i >= 0; --i)
        indexes.append(i);
    undo_stack::yield(this, &TriggerListView::undoCommandYielded,
                      new undo_cmds::RemoveTriggersCommand(undo_cmds::forCommand(*m_page), *m_object, indexes));
}

// The row reports an id, while the command takes a position among the object's triggers, so it is
// looked up in the model at this moment. An id that is no longer there does nothing.
void TriggerListView::onDelTriggerRequested(Id triggerId)
{
    const int index = m_object->GetTriggers().IndexOf(triggerId);
    if (index >= 0)
        undo_stack::yield(this, &TriggerListView::undoCommandYielded,
                          new undo_cmds::RemoveTriggersCommand(undo_cmds::forCommand(*m_page), *m_object, {index}));
}

// Only a left press on the header emits pressed. A left press elsewhere is accepted without
// effect, which keeps it from the parent; other buttons go to the base class.
void TriggerListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    if (m_header->geometry().contains(event->pos()))
        emit pressed();
    event->accept();
}

void TriggerListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles this as a press, so a left double click on the header emits pressed
    // before addRequested.
    QFrame::mouseDoubleClickEvent(event);
    event->accept();
    emit addRequested(m_object);
}

void TriggerListView::keyPressEvent(QKeyEvent* event)
{
    if (row_parts::handleEditKey(*this, *event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TriggerListView::showContextMenu(const QPoint& /*pos*/)
{
    QMenu menu(this);
    connect(menu.addAction(tr("Add trigger")), &QAction::triggered, this, [this] { emit addRequested(m_object); });
    menu.addAction(tr("Delete All triggers"), this, &TriggerListView::del);
    menu.addSeparator();
    // Whether a paste is possible is worked out as the menu opens, and it takes the object into
    // account: triggers it cannot fire do not count.
    row_parts::addCopyAndPaste(menu, this, trigger_clipboard::holdsTriggersFor(*m_object));
    menu.exec(QCursor::pos());
}
