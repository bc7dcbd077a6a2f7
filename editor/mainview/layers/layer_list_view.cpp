/*
 * Keeps a column of layer items in step with the layers of one page and turns edits made by menu,
 * key or drag into undo commands. setPage connects to the page's signals and builds the items;
 * after that a command changes the page, the page signals, and the slots here add, discard or sort
 * items, so the editing methods leave m_items alone. A mouse press stores the state that the
 * following move and release read to tell a click from a drag. A layer drag travels as a small
 * record that startDrag writes, readDrag checks and dropLayerAt turns into a move command. m_page
 * is a QPointer that becomes null when the page is destroyed, so it is tested before use.
 */
#include "editor/mainview/layers/layer_list_view.h"

#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/layers/layer_list_view_item.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/layer_values.h"
#include "editor/undo/pages/layer_list_commands.h"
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

namespace {

constexpr int kToastMs = 2000;
// Largest Manhattan distance in pixels between press and release that still counts as a click: a
// shift of (2, 1) gives 3 and is a click, (2, 2) gives 4 and is not.
constexpr int kClickDistance = 3;
constexpr int kEnsureVisibleMargin = 50;

// A strict "greater than", as std::stable_sort requires: layers with equal z values compare as
// equivalent and keep their order.
bool byIndexHighestFirst(const Layer* a, const Layer* b)
{
    return a->zValue() > b->zValue();
}

void showToast(const QString& text)
{
    ztcb::ToastLabel::showMessage(text, QApplication::activeWindow(), kToastMs);
}

} // namespace

LayerListView::LayerListView(QWidget* parent)
    : QFrame(parent)
    , m_itemsLayout(new QVBoxLayout)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);
    outer->addLayout(m_itemsLayout);
    // The stretch takes the spare height below the items, so they stay packed at the top.
    outer->addStretch(1);
    connect(this, &QWidget::customContextMenuRequested, this, &LayerListView::showContextMenu);
}

// The items are child widgets and are deleted later, by the base class destructor. Cutting them
// from their layers first keeps layer signals from reaching them while the list is half destroyed.
LayerListView::~LayerListView()
{
    for (LayerListViewItem* item : qAsConst(m_items))
        item->disconnectLayer();
}

// Setting the page already shown does nothing. Otherwise the old page and its items are let go
// before the new page is connected, and null leaves the list empty.
void LayerListView::setPage(Page* page)
{
    if (page == m_page)
        return;
    if (m_page)
        m_page->disconnect(this);
    for (LayerListViewItem* item : qAsConst(m_items))
        discardItem(item);
    m_items.clear();
    m_page = page;
    if (page) {
        connect(page, &Page::layerAdded, this, &LayerListView::onLayerAdded);
        connect(page, &Page::layersAboutToBeRemoved, this, &LayerListView::onLayersAboutToBeRemoved);
        connect(page, &Page::layersZValuesChanged, this, &LayerListView::sortLayers);
        QList<Layer*> layers = page->layers();
        // Sorted beforehand, so that appending one item after another already gives the final
        // order.
        std::stable_sort(layers.begin(), layers.end(), byIndexHighestFirst);
        // While the list's own signals are blocked, onLayerAdded skips its sort and its resized
        // signal has no effect. The blocker ends with this block, so the single resized below gets
        // through.
        const QSignalBlocker blocker(this);
        for (Layer* layer : qAsConst(layers))
            onLayerAdded(layer);
    }
    emit resized();
}

// Takes an item out of use without touching m_items, which the callers update themselves. Signals
// are cut first, so nothing the item does while being taken down comes back to the list. Deletion
// is deferred because the item may still be on the call stack, and until then it remains a child
// widget, hence the hide.
void LayerListView::discardItem(LayerListViewItem* item)
{
    item->disconnect(this);
    item->disconnectLayer();
    m_itemsLayout->removeWidget(item);
    item->hide();
    item->deleteLater();
}

// Runs both as a slot of the page and directly from setPage, which blocks the list's signals to
// mark a bulk fill.
void LayerListView::onLayerAdded(Layer* layer)
{
    auto* item = new LayerListViewItem(layer, this);
    item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_items.append(item);
    m_itemsLayout->addWidget(item, 0);
    // A child created under a parent that is already visible stays hidden until it is shown; under
    // a hidden list it appears together with the list.
    if (isVisible())
        item->show();
    connect(item, &LayerListViewItem::elementContextMenuRequested, this, [this] {
        if (m_hooks.showElementContextMenu)
            m_hooks.showElementContextMenu();
    });
    connect(item, &LayerListViewItem::resized, this, [this, item] { onLayerItemResized(item); });
    // The item reports a point in its own coordinates, and adding its position gives view
    // coordinates: y 10 in an item at y 120 becomes 130.
    connect(item, &LayerListViewItem::ensureVisibleRequest, this,
            [this, item](const QPoint& pos, int xmargin, int ymargin) {
                emit ensureVisibleRequest(pos + item->pos(), xmargin, ymargin);
            });
    // Undo and redo put layers back without announcing new z values, so the order is repaired at every addition.
    if (!signalsBlocked())
        sortLayers();
    emit resized();
}

// The item has already resized itself to its size hint; here it is stretched to the list's full
// width with its height kept at the hint. The signal is then passed on to whoever contains the
// list.
void LayerListView::onLayerItemResized(LayerListViewItem* item)
{
    item->resize(contentsRect().width(), item->sizeHint().height());
    emit resized();
}

void LayerListView::onLayersAboutToBeRemoved(const QList<Id>& ids)
{
    // Runs backwards, since removeAt shifts the later entries down: going forwards, the item after
    // a removed one would be skipped.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        LayerListViewItem* item = m_items.at(i);
        if (item->layer() && ids.contains(item->layer()->id())) {
            m_items.removeAt(i);
            discardItem(item);
        }
    }
    emit resized();
}

// Orders m_items by z value, highest first, then gives the layout the same order. Lookups that
// walk m_items, such as selectedItems, therefore return items from top to bottom. An item without
// a layer counts as z value 0.
void LayerListView::sortLayers()
{
    if (m_items.size() < 2)
        return;
    std::stable_sort(m_items.begin(), m_items.end(), [](const LayerListViewItem* a, const LayerListViewItem* b) {
        const int za = a->layer() ? a->layer()->zValue() : 0;
        const int zb = b->layer() ? b->layer()->zValue() : 0;
        return za > zb;
    });
    // A box layout keeps its widgets in the order they were added, so each one is taken out and
    // appended again. removeWidget neither deletes nor hides the widget.
    for (LayerListViewItem* item : qAsConst(m_items)) {
        m_itemsLayout->removeWidget(item);
        m_itemsLayout->addWidget(item, 0);
    }
}

const Layer* LayerListView::currentLayer() const
{
    return m_page ? m_page->selectionModel()->currentLayer() : nullptr;
}

// The caller's flag is written whether or not a base layer is found, so it needs no reset. Without
// a page the result is empty and the flag false. The list returned is a copy, and erasing from it
// does not change the selection.
QList<Layer*> LayerListView::selectionWithoutBase(bool* baseSelected) const
{
    QList<Layer*> layers = m_page ? m_page->selectionModel()->selectedLayersToEdit() : QList<Layer*>();
    const auto base = std::find_if(layers.begin(), layers.end(), [](const Layer* l) { return l->isBaseLayer(); });
    if (baseSelected)
        *baseSelected = base != layers.end();
    if (base != layers.end())
        layers.erase(base);
    return layers;
}

// The element to rename belongs to the current layer, so the call goes through that layer's item
// to its element list.
void LayerListView::renameCurrent()
{
    if (const Layer* current = currentLayer()) {
        if (LayerListViewItem* item = itemById(current->id()))
            item->renameElement();
    }
}

LayerListViewItem* LayerListView::itemById(Id layerId) const
{
    for (LayerListViewItem* item : m_items) {
        if (item->layer() && item->layer()->id() == layerId)
            return item;
    }
    return nullptr;
}

// Takes a point in view coordinates, the same in which the items' geometry is given. Null means
// that no item is there, as in the stretch below the last one.
LayerListViewItem* LayerListView::itemAt(const QPoint& point) const
{
    for (LayerListViewItem* item : m_items) {
        if (item->geometry().contains(point))
            return item;
    }
    return nullptr;
}

QList<LayerListViewItem*> LayerListView::selectedItems() const
{
    QList<LayerListViewItem*> selected;
    for (LayerListViewItem* item : m_items) {
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

LayerListViewItem* LayerListView::baseItem() const
{
    for (LayerListViewItem* item : m_items) {
        if (item->layer() && item->layer()->isBaseLayer())
            return item;
    }
    return nullptr;
}

LayerListViewItem* LayerListView::dragEnterItem(const QPoint& point) const
{
    if (LayerListViewItem* item = itemAt(point))
        return item;
    const Layer* current = currentLayer();
    return current ? itemById(current->id()) : nullptr;
}

// Editing

void LayerListView::addLayer(Id aboveLayerId)
{
    if (!m_page)
        return;
    // Checked before a command exists, so a refused request leaves no undo step. With 19 layers
    // one more is accepted, with 20 it is refused.
    if (m_page->layerCount() >= kMaxLayerCount) {
        showToast(tr("The number of layers allowed by the page is exceeded."));
        return;
    }
    undo_stack::push(new undo_cmds::AddLayerCommand(*m_page, aboveLayerId));
}

void LayerListView::copy()
{
    internalCopy(false);
}

// A selection that includes the base layer is refused as a whole, before the clipboard is touched.
// Otherwise the copy has to come first, because del takes the selected layers off the page. No
// question is asked, since the layers can be pasted back.
void LayerListView::cut()
{
    bool baseSelected = false;
    selectionWithoutBase(&baseSelected);
    if (baseSelected) {
        showToast(tr("can not cut the basic layer."));
        return;
    }
    internalCopy(true);
    del(false);
}

// Pasting is left to the page editor's hook; until that is set, the call does nothing.
void LayerListView::paste()
{
    if (m_hooks.paste)
        m_hooks.paste();
}

// Deletes the selected layers in one undo step. If the base layer is among them nothing is
// deleted, not even the ordinary layers, and the question is not asked.
void LayerListView::del(bool ask)
{
    bool baseSelected = false;
    const QList<Layer*> layers = selectionWithoutBase(&baseSelected);
    if (baseSelected) {
        showToast(tr("can not delete the basic layer."));
        return;
    }
    if (layers.isEmpty())
        return;
    // Only Yes deletes: closing the box keeps the layers.
    if (ask
        && ztcb::Messagebox::warning(QApplication::activeWindow(), tr("Layer"),
                                     tr("Are you sure you want to delete the selected layer?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               != QMessageBox::Yes) {
        return;
    }
    // Tested here, after the question: the message box runs its own event loop, during which the
    // page can go away.
    if (m_page)
        undo_stack::push(new undo_cmds::RemoveLayersCommand(*m_page, layers));
}

// Puts the selected layers on the clipboard, the base layer included if it is selected. The flag
// is handed to the clipboard data and removes nothing here; cut calls del for that.
void LayerListView::internalCopy(bool cut)
{
    if (!m_page)
        return;
    QList<const Layer*> layers = m_page->selectionModel()->selectedLayers();
    if (layers.isEmpty())
        return;
    m_page->courseware()->beginToSave();
    // Lowest layer first, the reverse of the order shown in the list.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer* a, const Layer* b) { return a->zValue() < b->zValue(); });
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(LayerMimeData(layers, cut).toQMimeData());
}

// The base layer is dropped from the selection without a message, and if nothing is left no
// command is made.
void LayerListView::setInitVisible(bool visible)
{
    const QList<Layer*> layers = selectionWithoutBase();
    if (!layers.isEmpty() && m_page)
        undo_stack::push(new undo_cmds::ChangeLayerVisibleCommand(*m_page, layers, visible));
}

// Selects the elements of the current layer, not the layers themselves.
void LayerListView::selectAll()
{
    if (const Layer* current = currentLayer())
        current->selectionModel()->selectAllElements();
}

void LayerListView::unselectAll()
{
    if (const Layer* current = currentLayer())
        current->selectionModel()->unselectAllElements();
}

// Affects the layers that are neither selected nor the base layer. Their ids go into a single
// command, so one undo brings all of them back; without such layers no step is made.
void LayerListView::setOtherLayersShown(bool shown)
{
    if (!m_page)
        return;
    QList<Id> ids;
    for (Layer* layer : m_page->layers()) {
        if (!layer->isSelected() && !layer->isBaseLayer())
            ids.append(layer->id());
    }
    if (!ids.isEmpty())
        undo_stack::push(undo_cmds::ChangeLayerSceneVisibleCommand::forIds(*m_page, ids, shown));
}

// Context menu

void LayerListView::showContextMenu(const QPoint& pos)
{
    if (!m_page)
        return;
    QMenu menu(this);
    // The position is in view coordinates and serves to find the item that was clicked, while the
    // menu itself opens at the cursor. exec returns when the menu closes, so the menu can live on
    // the stack.
    fillContextMenu(menu, pos);
    menu.exec(QCursor::pos());
}

void LayerListView::fillContextMenu(QMenu& menu, const QPoint& pos)
{
    bool baseSelected = false;
    const QList<Layer*> layers = selectionWithoutBase(&baseSelected);
    // True when at least one layer is selected and the base layer is not. Cutting, deleting,
    // reordering and renaming depend on it; copying does not.
    const bool ordinarySelection = !baseSelected && !layers.isEmpty();

    if (ordinarySelection) {
        QMenu* visibility = menu.addMenu(tr("visible"));
        // With several layers selected, the first one decides which of the two entries is ticked,
        // though choosing an entry applies to all of them.
        const bool shown = layers.first()->isVisible();
        QAction* show = visibility->addAction(tr("show"), this, [this] { setInitVisible(true); });
        show->setCheckable(true);
        show->setChecked(shown);
        QAction* hide = visibility->addAction(tr("hide"), this, [this] { setInitVisible(false); });
        hide->setCheckable(true);
        hide->setChecked(!shown);
        menu.addSeparator();
    }

    LayerListViewItem* under = itemAt(pos);
    // The id is captured rather than the item, so the action does not depend on the widget still
    // being there. 0 stands for a click beside the items and lets the page choose the place.
    const Id underId = under && under->layer() ? under->layer()->id() : 0;
    menu.addAction(tr("Add layer"), this, [this, underId] { addLayer(underId); });

    QAction* cutAction = menu.addAction(tr("Cut layer"), this, &LayerListView::cut);
    cutAction->setShortcut(QKeySequence::Cut);
    cutAction->setShortcutVisibleInContextMenu(true);
    cutAction->setEnabled(ordinarySelection);
    QAction* copyAction = menu.addAction(tr("Copy layer"), this, &LayerListView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutVisibleInContextMenu(true);
    QAction* pasteAction = menu.addAction(tr("Paste"), this, &LayerListView::paste);
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setShortcutVisibleInContextMenu(true);
    // The format is tested when the menu is built, and either copied layers or copied elements
    // will do.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    pasteAction->setEnabled(
        clipboard && (clipboard->hasFormat(LayerMimeData::kType) || clipboard->hasFormat(ElementMimeData::kType)));
    menu.addAction(tr("Delete layer"), this, [this] { del(true); })->setEnabled(ordinarySelection);

    if (ordinarySelection) {
        menu.addSeparator();
        QMenu* order = menu.addMenu(tr("Layer order"));
        struct Move
        {
            const char* text;
            undo_cmds::MoveLayersCommand::MoveKind kind;
            bool (Page::*allowed)(const QList<Layer*>&) const;
        };
        // QT_TR_NOOP just marks the texts for translation; tr looks them up in the loop below.
        // Each row pairs a command kind with the page's test of whether that move is possible.
        const Move moves[] = {
            {QT_TR_NOOP("Move up"), undo_cmds::MoveLayersCommand::Up, &Page::zCanMoveUp},
            {QT_TR_NOOP("Move down"), undo_cmds::MoveLayersCommand::Down, &Page::zCanMoveDown},
            {QT_TR_NOOP("Move top"), undo_cmds::MoveLayersCommand::ToTop, &Page::zCanMoveToTop},
            {QT_TR_NOOP("Move bottom"), undo_cmds::MoveLayersCommand::ToBottom, &Page::zCanMoveToBottom},
        };
        for (const Move& move : moves) {
            // Copied because the action runs after this function has returned, when the moves
            // array and the loop's reference into it are gone. The layers are captured by value
            // for the same reason.
            const int kind = move.kind;
            QAction* action = order->addAction(tr(move.text), this, [this, layers, kind] {
                if (m_page)
                    undo_stack::push(new undo_cmds::MoveLayersCommand(*m_page, layers, kind));
            });
            action->setEnabled((m_page->*move.allowed)(layers));
        }
    }

    // One ordinary layer, with or without the base layer, or the base layer alone. Base plus one
    // gives a size of 1 and gets the entries; base plus two gives 2 and does not.
    if (layers.size() == 1 || (baseSelected && layers.isEmpty()))
        addOtherLayersEntries(menu);

    // Only an ordinary layer can be renamed; the base layer keeps its name.
    if (ordinarySelection && layers.size() == 1) {
        menu.addSeparator();
        Layer* layer = layers.first();
        menu.addAction(tr("rename"), this, [this, layer] {
            if (LayerListViewItem* item = itemById(layer->id()))
                item->rename();
        });
    }
}

// Needs a page, which showContextMenu has tested. Both entries start disabled, and each other
// layer enables the one that would change it: with one shown and one hidden layer both end up
// enabled.
void LayerListView::addOtherLayersEntries(QMenu& menu)
{
    menu.addSeparator();
    QAction* hideOthers = menu.addAction(tr("Hide other layers"), this, [this] { setOtherLayersShown(false); });
    QAction* showOthers = menu.addAction(tr("show other layers"), this, [this] { setOtherLayersShown(true); });
    hideOthers->setEnabled(false);
    showOthers->setEnabled(false);
    const Layer* current = currentLayer();
    for (const Layer* layer : m_page->layers()) {
        if (layer->isBaseLayer() || layer == current)
            continue;
        (layer->isSceneVisible() ? hideOthers : showOthers)->setEnabled(true);
    }
}

// Keys and mouse

void LayerListView::keyPressEvent(QKeyEvent* event)
{
    // An empty hook counts as "not handled", so the list then acts on its layers itself. A hook
    // that returns true, as for selected elements, keeps the layers untouched.
    const auto handledBy = [](const std::function<bool()>& hook) { return hook && hook(); };
    if (event->matches(QKeySequence::Delete)) {
        if (!handledBy(m_hooks.del))
            del(true);
    } else if (event->matches(QKeySequence::Copy)) {
        if (!handledBy(m_hooks.copy))
            internalCopy(false);
    } else if (event->matches(QKeySequence::Cut)) {
        if (!handledBy(m_hooks.cut))
            cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        unselectAll();
    } else {
        // Keys not used here go to the base class, and the return skips the accept below, so a
        // parent widget can still receive them.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Handles left and right presses on an item's title; other presses go to the base class. Selection
// changes take effect at once, without a command; if the current layer changes, mouseReleaseEvent
// records it as an undo step.
void LayerListView::mousePressEvent(QMouseEvent* event)
{
    LayerListViewItem* item = itemAt(event->pos());
    if ((event->button() != Qt::LeftButton && event->button() != Qt::RightButton) || !m_page || !item || !item->layer()
        || !item->isHitTitle(item->mapFrom(this, event->pos()))) {
        QFrame::mousePressEvent(event);
        return;
    }
    // Clears the element selection of the layer that is current before the press, so it has to run
    // before the current layer changes below.
    unselectAll();
    m_dragArmed = true;
    m_pressPos = event->globalPos();
    // Both this and the current layer's id must be taken before the selection changes: afterwards
    // the pressed item is selected in any case, and release could not tell an old selection from a
    // new one.
    m_wasSelected = item->isSelected();
    m_currentLayerIdAtPress = currentLayer() ? currentLayer()->id() : 0;

    // Ctrl adds to the selection, and taking a layer out waits for the release, so a ctrl press
    // can still begin a drag. A plain left press leaves the pressed layer as the sole selection. A
    // right press on a selected layer keeps the whole selection for the context menu.
    if (event->modifiers() == Qt::ControlModifier) {
        item->setSelected(true);
    } else if (event->button() == Qt::LeftButton || !item->isSelected()) {
        for (LayerListViewItem* other : selectedItems()) {
            if (other != item)
                other->setSelected(false);
        }
        item->setSelected(true);
    }
    // The current layer has to be a selected one. It changes when the press has deselected it, but
    // stays when a ctrl press merely added another layer.
    if (!currentLayer() || !currentLayer()->isSelected())
        m_page->selectionModel()->setCurrentLayer(m_page->layerById(item->layer()->id()));
    event->accept();
}

void LayerListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_page && m_dragArmed && (event->buttons() & Qt::LeftButton)) {
        const QList<LayerListViewItem*> selected = selectedItems();
        // The base layer keeps its place at the bottom, so a selection containing it cannot be
        // dragged at all.
        const bool draggable = !selected.isEmpty() && !selected.contains(baseItem());
        if (draggable && (event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            startDrag(selected.first());
    }
    QFrame::mouseMoveEvent(event);
}

// The record holds the page id and then the layer id, each as qint32, and readDrag reads them in
// that order. It names a single layer, the highest of the selected ones.
void LayerListView::startDrag(LayerListViewItem* item)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream << qint32(m_page->id()) << qint32(item->layer()->id());
    auto* data = new QMimeData;
    data->setData(LayerMimeData::kType, record);

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(item->grabDragPixmap());
    // The pixmap shows the title, which sits at the item's top, so the cursor's place within the
    // item is also its place on the picture.
    drag->setHotSpot(item->mapFromGlobal(QCursor::pos()));
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
    // exec returns after the drop or cancellation. The button release has gone to the drag, so the
    // press is ended here instead of in mouseReleaseEvent.
    m_dragArmed = false;
    hideInsertionSeparator();
}

// Turns the finished click into undo steps. If the pressed layer was selected before, the click
// may make it current or, with ctrl, deselect it. If the press itself selected it, the change of
// current layer is already in place and is recorded here with the old and new ids.
void LayerListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragArmed && m_page) {
        m_dragArmed = false;
        const QList<LayerListViewItem*> selected = selectedItems();
        if (m_wasSelected) {
            const bool click = (event->globalPos() - m_pressPos).manhattanLength() <= kClickDistance;
            if (selected.size() == 1) {
                undo_stack::push(new undo_cmds::SetCurrentLayerCommand(*m_page, selected.first()->layer()->id()));
            } else if (selected.size() >= 2 && click && event->modifiers() == Qt::ControlModifier
                       && event->button() == Qt::LeftButton) {
                LayerListViewItem* released = itemAt(event->pos());
                const int index = selected.indexOf(released);
                if (index >= 0) {
                    released->setSelected(false);
                    if (released->layer() == currentLayer()) {
                        // The deselected layer was current, so a neighbour takes over: the one
                        // above it, or for the first item the second. With A, B, C selected,
                        // releasing on B passes to A and releasing on A passes to B. Index 1
                        // exists because at least two were selected.
                        LayerListViewItem* next = selected.at(index > 0 ? index - 1 : 1);
                        undo_stack::push(new undo_cmds::SetCurrentLayerCommand(*m_page, next->layer()->id()));
                    }
                }
            }
        } else if (currentLayer() && currentLayer()->id() != m_currentLayerIdAtPress) {
            undo_stack::push(
                new undo_cmds::SetCurrentLayerCommand(*m_page, m_currentLayerIdAtPress, currentLayer()->id()));
        }
    }
    QFrame::mouseReleaseEvent(event);
}

// Dragging layers

std::optional<LayerListView::LayerDrag> LayerListView::readDrag(const QMimeData* data) const
{
    if (!m_page || !data || !data->hasFormat(LayerMimeData::kType))
        return std::nullopt;
    QDataStream stream(data->data(LayerMimeData::kType));
    qint32 pageId = 0;
    qint32 layerId = 0;
    stream >> pageId >> layerId;
    // The list never drags the base layer, which stays below the others; a record from elsewhere may name it.
    const Layer* layer = m_page->layerById(layerId);
    // A record that is too short fails the stream status: 4 of the 8 bytes would give a page id
    // but no layer id. The page must match too, because the layer id is looked up on this page.
    if (stream.status() != QDataStream::Ok || pageId != m_page->id() || !layer || layer == m_page->baseLayer())
        return std::nullopt;
    return LayerDrag{pageId, layerId};
}

void LayerListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(LayerMimeData::kType)) {
        QFrame::dragEnterEvent(event);
        return;
    }
    if (canDropLayer(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Accepts layer drags over the whole list without reading the record again; dropLayerAt decides
// whether the drop is valid.
void LayerListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(LayerMimeData::kType)) {
        QFrame::dragMoveEvent(event);
        return;
    }
    showLayerDragAt(event->pos());
    event->acceptProposedAction();
}

void LayerListView::showLayerDragAt(const QPoint& point)
{
    // The mark goes to the item's top edge, because a dropped layer lands directly above its
    // target. Where no item lies under the point, the mark stays where it last was.
    if (LayerListViewItem* item = itemAt(point))
        showInsertionSeparator(item->pos());
    emit ensureVisibleRequest(point, 0, kEnsureVisibleMargin);
}

void LayerListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QFrame::dragLeaveEvent(event);
    hideInsertionSeparator();
}

void LayerListView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(LayerMimeData::kType)) {
        QFrame::dropEvent(event);
        return;
    }
    if (dropLayerAt(event->mimeData(), event->pos()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool LayerListView::dropLayerAt(const QMimeData* data, const QPoint& point)
{
    // Comes first, so that the mark is gone on each of the returns below.
    deleteInsertionSeparator();
    const auto drag = readDrag(data);
    LayerListViewItem* targetItem = itemAt(point);
    const Layer* target = targetItem ? targetItem->layer() : nullptr;
    // readDrag gives a value only while there is a page, so m_page can be used here without a
    // test.
    Layer* dragged = drag ? m_page->layerById(drag->layerId) : nullptr;
    if (!dragged || !target || dragged == target)
        return false;
    // The layer directly above the target: the lowest of those with a higher index.
    const Layer* above = nullptr;
    for (const Layer* layer : m_page->layers()) {
        if (layer->zValue() > target->zValue() && (!above || layer->zValue() < above->zValue()))
            above = layer;
    }
    // The dragged layer already lies directly above the target, so the drop would change nothing
    // and makes no undo step. With z values 1, 2 and 3 and target 1, the layer above is 2;
    // dropping 2 there is refused, while dropping 3 moves it.
    if (above == dragged)
        return false;
    undo_stack::push(new undo_cmds::MoveToLayerCommand(*m_page, dragged->id(), target->id()));
    return true;
}

void LayerListView::showInsertionSeparator(const QPoint& point)
{
    QWidget* host = parentWidget() ? parentWidget() : this;
    // The mark is placed in the parent when there is one, so the point goes from list to global to
    // host coordinates.
    m_insertionSeparator.showCentredAt(host, host->mapFromGlobal(mapToGlobal(point)), width());
}

void LayerListView::hideInsertionSeparator()
{
    m_insertionSeparator.hide();
}

void LayerListView::deleteInsertionSeparator()
{
    m_insertionSeparator.discard();
}
