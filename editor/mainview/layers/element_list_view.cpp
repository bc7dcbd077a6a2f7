/*
 * Shows one layer's elements as a column of rows, highest z-value first, with a group's children
 * inside the group's row. setLayer builds the rows and connects to the layer's element manager and
 * selection model, whose signals then add, remove, regroup, sort and mark rows. A mouse press goes
 * the other way: it changes the selection model, and the rows follow through its signal. m_items
 * holds the top-level rows and m_itemsById finds them by element id, so the two must change
 * together. Sorting the top-level rows is put off to a queued update.
 */
#include "editor/mainview/layers/element_list_view.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/layers/element_list_view_item.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

/// A press and release this close together count as a click.
constexpr int kClickDistance = 3;

/// Qt reports the Command key of macOS as Control.
constexpr Qt::KeyboardModifier kAddModifier = Qt::ControlModifier;

} // namespace

ElementListView::ElementListView(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("element_view"));
    setFocusPolicy(Qt::ClickFocus);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

// The rows are child widgets, which Qt deletes only after this body has run, so they are told to
// drop their elements while all of them still exist.
ElementListView::~ElementListView()
{
    for (ElementListViewItem* row : qAsConst(m_items))
        row->clearElement();
}

// Null empties the list. The old layer's three senders are disconnected before its rows go, so
// that no late signal from it can act on the new layer's rows.
void ElementListView::setLayer(Layer* layer)
{
    if (layer == m_layer)
        return;
    if (m_layer) {
        m_layer->selectionModel()->disconnect(this);
        m_layer->elementManager()->disconnect(this);
        m_layer->disconnect(this);
    }
    clearItems();
    m_layer = layer;
    if (!layer) {
        resizeToContent();
        return;
    }

    QList<Element*> elements = layer->elementManager()->elements();
    // Stable, so elements with equal z-values keep the manager's order: z-values 1, 3, 3 give the
    // two 3s in their given order, then the 1.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element* a, const Element* b) { return a->zValue() > b->zValue(); });
    for (Element* element : qAsConst(elements))
        addItem(element);

    ElementManager* manager = layer->elementManager();
    connect(layer->selectionModel(), &LayerSelectionModel::selectionChanged, this,
            &ElementListView::onElementSelectionChanged);
    connect(manager, &ElementManager::elementChanged, this, &ElementListView::onElementChanged);
    connect(manager, &ElementManager::elementsZValuesChanged, this, &ElementListView::sortItems);
    connect(manager, &ElementManager::elementAdded, this, &ElementListView::onElementAdded);
    connect(manager, &ElementManager::elementAboutToBeRemoved, this, &ElementListView::removeItem);
    connect(manager, &ElementManager::elementTakeToGroup, this, &ElementListView::onElementTakeToGroup);
    connect(manager, &ElementManager::elementTakeFromGroup, this, &ElementListView::onElementTakeFromGroup);
    resizeToContent();
}

void ElementListView::clearItems()
{
    for (ElementListViewItem* row : qAsConst(m_items)) {
        // A discarded row must no longer trigger resizeToContent through its resized signal.
        row->disconnect(this);
        ElementListViewItem::discard(row);
    }
    m_items.clear();
    m_itemsById.clear();
}

// An element with a parent goes into the row of that group and gets no entry in m_items. A
// top-level row is appended at the bottom, so a caller that does not add in z-order has to sort
// afterwards.
void ElementListView::addItem(Element* element)
{
    if (Element* group = element->parent()) {
        if (ElementListViewItem* groupRow = topLevelItemById(group->id()))
            groupRow->addChildItem(element);
        return;
    }
    auto* row = new ElementListViewItem(element, this);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_items.append(row);
    m_itemsById.insert(element->id(), row);
    m_layout->addWidget(row);
    // A child widget created after its parent was shown stays hidden until it is shown itself; in
    // a hidden list the rows appear together with the list.
    if (isVisible())
        row->show();
    row->resize(row->sizeHint());
    connect(row, &ElementListViewItem::resized, this, &ElementListView::resizeToContent);
    scheduleUpdate(false);
}

// Merges requests until control returns to the event loop: filling a layer with 20 top-level
// elements queues one update, not 20. The sort flag accumulates, so a later request without
// sorting cannot cancel an earlier one with it.
void ElementListView::scheduleUpdate(bool sort)
{
    m_sortScheduled = m_sortScheduled || sort;
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QMetaObject::invokeMethod(this, &ElementListView::runScheduledUpdate, Qt::QueuedConnection);
}

void ElementListView::runScheduledUpdate()
{
    // Cleared before the work, so that a request made while sorting or resizing queues another run
    // instead of getting lost.
    m_updateScheduled = false;
    if (std::exchange(m_sortScheduled, false) && m_items.size() >= 2)
        ElementListViewItem::sortRows(m_items, *m_layout);
    resizeToContent();
}

// Takes the height from the layout's size hint and emits resized() even when the size stays the
// same.
void ElementListView::resizeToContent()
{
    resize(sizeHint());
    emit resized();
}

void ElementListView::onElementAdded(Element* element)
{
    addItem(element);
    sortItems(element->parent());
}

// Null means the top level, which is sorted in the queued update; the children of a group are
// sorted at once.
void ElementListView::sortItems(Element* group)
{
    if (group) {
        if (ElementListViewItem* row = topLevelItemById(group->id()))
            row->sortChildItems();
        return;
    }
    if (m_items.size() >= 2)
        scheduleUpdate(true);
}

// Runs while the element still exists, as its id is needed. Without a top-level row of that id,
// the groups are asked one after another until one has removed it; an unknown element changes
// nothing.
void ElementListView::removeItem(Element* element)
{
    bool removed = false;
    if (ElementListViewItem* row = m_itemsById.take(element->id())) {
        m_items.removeOne(row);
        row->disconnect(this);
        ElementListViewItem::discard(row);
        removed = true;
    } else {
        for (int i = m_items.size() - 1; i >= 0 && !removed; --i)
            removed = m_items.at(i)->removeChildItem(element);
    }
    if (removed)
        scheduleUpdate(false);
}

void ElementListView::onElementTakeToGroup(Element* element, Element* group, bool)
{
    // Removal comes first: removeItem also searches the groups' child rows and could otherwise
    // take out the row just added.
    removeItem(element);
    if (ElementListViewItem* groupRow = topLevelItemById(group->id()))
        groupRow->addChildItem(element);
}

void ElementListView::onElementTakeFromGroup(Element* element, Element* group)
{
    if (ElementListViewItem* groupRow = topLevelItemById(group->id()))
        groupRow->removeChildItem(element);
    // The new place follows from element->parent() as it is now, not from `group`; null gives a
    // top-level row.
    addItem(element);
    sortItems(element->parent());
}

void ElementListView::onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void*)
{
    // A change reaches the row of its top-level ancestor, which hands it down.
    const Element* top = element;
    while (top->parent())
        top = top->parent();
    if (ElementListViewItem* row = m_itemsById.value(top->id()))
        row->onElementChanged(element, change, propertyType, value);
}

// Compares rows with the model. If A and B were marked and the model now holds B and C, then B and
// C are set, B is struck from the old list, and A is left over to be unmarked.
void ElementListView::onElementSelectionChanged()
{
    if (!m_layer)
        return;
    QList<ElementListViewItem*> wasSelected = selectedItems();
    for (const Element* element : m_layer->selectionModel()->selectedElements()) {
        if (ElementListViewItem* row = itemById(element->id())) {
            row->setSelected(true);
            wasSelected.removeOne(row);
        }
    }
    for (ElementListViewItem* row : qAsConst(wasSelected))
        row->setSelected(false);
}

ElementListViewItem* ElementListView::topLevelItemById(int id) const
{
    return m_itemsById.value(id);
}

ElementListViewItem* ElementListView::itemById(int id) const
{
    if (ElementListViewItem* row = topLevelItemById(id))
        return row;
    for (ElementListViewItem* row : m_items) {
        if (ElementListViewItem* nested = row->childItemById(id))
            return nested;
    }
    return nullptr;
}

QList<ElementListViewItem*> ElementListView::selectedItems() const
{
    QList<ElementListViewItem*> selected;
    for (ElementListViewItem* row : m_items) {
        if (row->isSelected())
            selected.append(row);
        selected.append(row->selectedChildItems());
    }
    return selected;
}

void ElementListView::unselectAll()
{
    for (ElementListViewItem* row : qAsConst(m_items))
        row->setSelected(false);
}

void ElementListView::renameElement()
{
    if (!m_layer)
        return;
    const QList<const Element*> selected = m_layer->selectionModel()->selectedElements();
    if (selected.size() != 1)
        return;
    if (ElementListViewItem* row = itemById(selected.first()->id()))
        row->rename();
}

// `point` is in the list's coordinates and is shifted into the row's for the nested lookup: y 75
// in a row starting at 60 becomes 15. A nested row wins over the group row around it.
ElementListViewItem* ElementListView::itemAt(const QPoint& point) const
{
    for (ElementListViewItem* row : m_items) {
        if (row->geometry().contains(point)) {
            ElementListViewItem* nested = row->childItemAt(point - row->pos());
            return nested ? nested : row;
        }
    }
    return nullptr;
}

// Returns a point in the list's coordinates. Any point outside all rows, not just one below them,
// counts as the end; an empty list gives the origin with `atEnd` false.
QPoint ElementListView::calculateInsertionPoint(const QPoint& point, bool& atEnd) const
{
    atEnd = false;
    if (m_items.isEmpty())
        return {0, 0};
    for (ElementListViewItem* row : m_items) {
        if (row->geometry().contains(point))
            return row->calculateInsertionPoint(point - row->pos()) + row->pos();
    }
    atEnd = true;
    const QRect last = m_items.last()->geometry();
    // The last pixel line of the last row: y 40 and height 20 give 59.
    return {last.x(), last.y() + last.height() - 1};
}

void ElementListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    ElementListViewItem* row = itemAt(event->pos());
    // An ignored press is passed on to the parent widget.
    if (!row || !row->element() || !m_layer) {
        event->ignore();
        return;
    }
    // The selection takes the layer's own element; the row shows it through const.
    Element* element = element_util::elementInLayerById(m_layer, row->element()->id());
    if (!element) {
        event->ignore();
        return;
    }
    m_layer->page()->selectionModel()->setCurrentLayer(m_layer);
    m_pressed = true;
    m_pressPos = event->globalPos();
    // Must be read before the selection changes below; afterwards the release could not tell a
    // newly selected element from one that was selected already.
    m_pressedWasSelected = element->isSelected();

    LayerSelectionModel* selection = m_layer->selectionModel();
    // Modifiers are compared exactly, so Ctrl+Shift acts like a plain press. A plain right press
    // on a selected element makes no selection call, which keeps a selection of several intact.
    if (event->modifiers() == Qt::ShiftModifier)
        selection->shiftSelectElement(element);
    else if (event->modifiers() == kAddModifier)
        selection->selectElement(element, false);
    else if (!element->isSelected() || event->button() == Qt::LeftButton)
        selection->selectElement(element, true);
    event->accept();
}

void ElementListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || (QCursor::pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        event->ignore();
        return;
    }
    const QList<ElementListViewItem*> selected = selectedItems();
    // Only a single row can be dragged, because the drag record has room for one element.
    if (selected.size() != 1 || !selected.first()->element()) {
        event->ignore();
        return;
    }
    startDrag(selected.first());
    // The drop uses up the button's release, so mouseReleaseEvent cannot be relied on to reset
    // this.
    m_pressed = false;
    event->accept();
}

// The counterpart of startDrag: layer id, then element id, each a qint32, in the same order. Data
// cut short fails the stream's status check and gives nullopt. The ids are not looked up here, so
// the receiver must allow for ones that no longer exist.
std::optional<ElementListView::DragRecord> ElementListView::readDragRecord(const QMimeData* data)
{
    if (!data || !data->hasFormat(QLatin1String(kMimeType)))
        return std::nullopt;
    QDataStream stream(data->data(QLatin1String(kMimeType)));
    qint32 layerId = 0;
    qint32 elementId = 0;
    stream >> layerId >> elementId;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return DragRecord{layerId, elementId};
}

// Needs m_layer and the row's element to be set. The mime data passes to the drag object.
void ElementListView::startDrag(ElementListViewItem* row)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream << qint32(m_layer->id()) << qint32(row->element()->id());
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), record);

    // The state is switched off just for the picture and restored right after.
    row->updateUiState(false);
    const QPixmap pixmap = row->grab();
    row->updateUiState(true);

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    drag->setHotSpot(row->mapFromGlobal(QCursor::pos()));
    ElementListViewItem::setDragged(row);
    // Blocks until the drop, with events still being handled. The row may be gone by then, so
    // nothing after this uses it.
    drag->exec(Qt::MoveAction);
    ElementListViewItem::setDragged(nullptr);
    drag->deleteLater();
}

// Ctrl+click on a selected element unselects it here rather than on the press, so that the press
// can still begin a drag. Moving 2 right and 1 down makes 3 and is a click; 2 and 2 make 4 and are
// not.
void ElementListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && m_pressedWasSelected && event->button() == Qt::LeftButton && m_layer) {
        const bool click = (event->globalPos() - m_pressPos).manhattanLength() <= kClickDistance;
        ElementListViewItem* row = itemAt(event->pos());
        if (click && row && row->element() && event->modifiers() == kAddModifier)
            m_layer->selectionModel()->unselectElement(element_util::elementInLayerById(m_layer, row->element()->id()));
    }
    m_pressed = false;
    event->accept();
}
