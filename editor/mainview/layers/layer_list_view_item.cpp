/*
 * Shows one layer as a title row with toggles and a name above the list of its elements, and
 * accepts elements dropped on it. User actions push undo commands, the layer then signals its new
 * state, and the slots here update the widgets, so the display follows the layer for clicks, undo
 * and redo alike. Size changes travel upwards: the element list resizes, the item fits itself to
 * its content, and the enclosing list reacts to the item's signal. Drags of whole layers are
 * forwarded to that list, while element drags are handled here. After disconnectLayer the item has
 * no layer and its methods do little or nothing.
 */
#include "editor/mainview/layers/layer_list_view_item.h"

#include "base/widgets/toast_label.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/mainview/layers/element_list_view_item.h"
#include "editor/mainview/layers/layer_list_view.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/for_command.h"
#include "editor/undo/layer_values.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/structure/layer_move_to_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace {

constexpr int kMaxNameLength = 50;
constexpr int kBaseLayerGap = 15;
constexpr int kTitleInset = 8;
constexpr int kToastMs = 2000;
constexpr int kEnsureVisibleMargin = 50;
// Compared with the element list's answer for "no place here"; it lies outside the widget, so it
// cannot be mistaken for a position inside.
const QPoint kNoInsertionPoint(-1, -1);

/// Whether moving the element to the front of its own layer, or to its back, would leave it where it is: outside any
/// group, it is the front-most or the back-most already.
bool alreadyAtEnd(const Element& element, bool atBack)
{
    const ElementManager& manager = *element.layer()->elementManager();
    // An element inside a group gives false even if it is front-most there, so such a drop still
    // makes a step.
    return !element.parent() && !(atBack ? manager.zCanMoveToBottom(&element) : manager.zCanMoveToTop(&element));
}

/// Whether placing the element right above the target would leave it where it is: the target is one of its members,
/// or a sibling that it lies right above already.
bool alreadyAbove(const Element& element, const Element& target)
{
    if (target.parent() == &element)
        return true;
    if (target.parent() != element.parent())
        return false;
    // Finds the sibling with the lowest z value above the target. With siblings at 1, 2 and 4 and
    // the target at 2 it is the one at 4: dropping that one changes nothing, while dropping the
    // one at 1 does. If the target is front-most, this stays null and the answer is false.
    const Element* above = nullptr;
    const auto lowerAbove = [&](const Element* sibling) {
        if (sibling != &target && sibling->zValue() > target.zValue()
            && (!above || sibling->zValue() < above->zValue()))
            above = sibling;
    };
    // Siblings share a parent: the group's children when the target is in a group, otherwise the
    // elements held by the layer's manager.
    if (const Element* group = target.parent()) {
        for (const Element* sibling : group->children())
            lowerAbove(sibling);
    } else {
        for (const Element* sibling : target.layer()->elementManager()->elements())
            lowerAbove(sibling);
    }
    return above == &element;
}

} // namespace

// The widgets have to exist before the slots are called to fill them from the layer. Signals are
// connected last, so this first fill goes through direct calls alone, and the resized signals it
// emits reach nobody, as the enclosing list connects after construction.
LayerListViewItem::LayerListViewItem(Layer* layer, QFrame* parent)
    : QFrame(parent)
    , m_layer(layer)
{
    setObjectName(layer->isBaseLayer() ? QStringLiteral("base_layer") : QStringLiteral("layer"));
    setupUi();

    m_colorMark->setStyleSheet(QStringLiteral("background-color:%1;").arg(layer->color()));
    onLayerNameChanged(layer->displayName());
    onExpandedStateChanged(layer->isExpanded());
    onSelectedStateChanged(layer->isSelected());
    setAcceptDrops(true);
    adjustSize();
    connectLayer();
}

// The enclosing list may have called disconnectLayer already; a second call returns at once.
LayerListViewItem::~LayerListViewItem()
{
    disconnectLayer();
}

void LayerListViewItem::setupUi()
{
    m_titleFrame = new QFrame(this);
    m_titleFrame->setObjectName(QStringLiteral("title_frame"));
    m_titleFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* title = new QHBoxLayout(m_titleFrame);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(2);

    m_colorMark = new QLabel(m_titleFrame);
    m_colorMark->setObjectName(QStringLiteral("color"));
    // Lets clicks on the colour mark pass through to the title frame, so it acts as part of the
    // title; the name label below does the same.
    m_colorMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_colorMark->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    title->addWidget(m_colorMark, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_expandButton = new QPushButton(m_titleFrame);
    m_expandButton->setObjectName(QStringLiteral("expand"));
    m_expandButton->setCheckable(true);
    m_expandButton->setFlat(true);
    m_expandButton->setAutoDefault(false);
    m_expandButton->setDefault(false);
    // Clicking the toggle leaves the keyboard focus where it is, so the layer keys keep working.
    m_expandButton->setFocusPolicy(Qt::NoFocus);
    title->addWidget(m_expandButton, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_visibleBox = new QCheckBox(m_titleFrame);
    m_visibleBox->setObjectName(QStringLiteral("visible"));
    m_visibleBox->setToolTip(tr("Show on the canvas"));
    title->addWidget(m_visibleBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    title->addSpacing(10);

    m_title = new QLabel(m_titleFrame);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy titlePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Hidden under the rename edit, the name keeps its room, so that the toggles before it stay in place.
    titlePolicy.setRetainSizeWhenHidden(true);
    m_title->setSizePolicy(titlePolicy);
    // An explicit minimum replaces the label's own, which follows its text. Without it a long name
    // would keep the item from getting narrower, and the shortening in onLayerNameChanged could
    // not take effect.
    m_title->setMinimumWidth(1);
    title->addWidget(m_title, 1);

    m_elementList = new ElementListView(this);
    m_elementList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_elementList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_itemsLayout = new QVBoxLayout(this);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_itemsLayout->setSpacing(0);
    m_itemsLayout->addWidget(m_titleFrame, 0);
    // The element list takes the extra height, while the title row keeps its own.
    m_itemsLayout->addWidget(m_elementList, 1);
    if (m_layer->isBaseLayer())
        m_itemsLayout->addSpacing(kBaseLayerGap);
}

// The layer's signals drive the widgets, and the widgets' clicks drive commands. The buttons are
// connected through clicked, which setChecked does not emit, so a state coming from the layer does
// not push another command.
void LayerListViewItem::connectLayer()
{
    connect(m_layer, &Layer::selectedStateChanged, this, &LayerListViewItem::onSelectedStateChanged);
    connect(m_layer, &Layer::expandedStateChanged, this, &LayerListViewItem::onExpandedStateChanged);
    connect(m_layer, &Layer::sceneVisibleStateChanged, m_visibleBox, &QCheckBox::setChecked);
    connect(m_layer, &Layer::nameChanged, this, &LayerListViewItem::onLayerNameChanged);
    connect(m_elementList, &ElementListView::resized, this, &LayerListViewItem::resizeToContent);
    connect(m_elementList, &QWidget::customContextMenuRequested, this, &LayerListViewItem::elementContextMenuRequested);
    // The button has already toggled itself when this runs, and expanded is its new state.
    connect(m_expandButton, &QPushButton::clicked, this, [this](bool expanded) {
        if (m_layer)
            undo_stack::push(new undo_cmds::ChangeLayerExpandedCommand(*m_layer->page(), m_layer->id(), expanded));
    });
    connect(m_visibleBox, &QCheckBox::clicked, this, [this](bool visible) {
        // The comparison avoids an undo step that would leave the layer as it is.
        if (m_layer && visible != m_layer->isSceneVisible())
            undo_stack::push(new undo_cmds::ChangeLayerSceneVisibleCommand(*m_layer->page(), {m_layer}, visible));
    });
}

// Ends the item's tie to its layer and can be called repeatedly. The pointer is cleared before the
// element list is emptied, and the list's signals are cut before that too, so the emptying does
// not trigger a resize of an item on its way out.
void LayerListViewItem::disconnectLayer()
{
    if (!m_layer)
        return;
    m_layer->disconnect(this);
    m_layer = nullptr;
    m_elementList->disconnect(this);
    m_elementList->setLayer(nullptr);
}

bool LayerListViewItem::isSelected() const
{
    return m_layer && m_layer->isSelected();
}

// Changes the layer itself; the item's look follows through selectedStateChanged.
void LayerListViewItem::setSelected(bool selected)
{
    if (m_layer)
        m_layer->setSelected(selected);
}

void LayerListViewItem::renameElement()
{
    m_elementList->renameElement();
}

// Takes a point in item coordinates, the same in which the title frame's geometry is given, as the
// frame is a direct child.
bool LayerListViewItem::isHitTitle(const QPoint& point) const
{
    return m_titleFrame->geometry().contains(point);
}

QPixmap LayerListViewItem::grabDragPixmap() const
{
    return m_titleFrame->grab();
}

// Null when the point is on the title or not on a row.
const Element* LayerListViewItem::elementAt(const QPoint& point) const
{
    ElementListViewItem* row = m_elementList->itemAt(m_elementList->mapFrom(this, point));
    return row ? row->element() : nullptr;
}

// Has three kinds of result, all in item coordinates: (0, 0) over the title, meaning the layer as
// a whole; kNoInsertionPoint where the element list offers no place; otherwise a point between
// rows. atEnd is reset first, so over the title it is false.
QPoint LayerListViewItem::calculateInsertionPoint(const QPoint& point, bool& atEnd) const
{
    atEnd = false;
    if (isHitTitle(point))
        return {0, 0};
    const QPoint inList = m_elementList->calculateInsertionPoint(m_elementList->mapFrom(this, point), atEnd);
    // Tested before mapping, which would shift the marker value: with the list at y 30, (-1, -1)
    // would become (-1, 29) and pass for a real position.
    if (inList == kNoInsertionPoint)
        return kNoInsertionPoint;
    return m_elementList->mapTo(this, inList);
}

QPoint LayerListViewItem::dragInsertionPoint(const QPoint& pos) const
{
    bool atEnd = false;
    return calculateInsertionPoint(pos, atEnd);
}

void LayerListViewItem::showInsertionSeparator(const QPoint& point)
{
    // The value calculateInsertionPoint gives for the title. The title then gets a frame instead
    // of a line between rows, and each of the two marks hides the other.
    if (point == QPoint(0, 0)) {
        hideInsertionSeparator();
        setDragEnterState(true);
        return;
    }
    setDragEnterState(false);
    QWidget* host = parentWidget() ? parentWidget() : this;
    m_insertionSeparator.showCentredAt(host, mapTo(host, point), width());
}

void LayerListViewItem::hideInsertionSeparator()
{
    m_insertionSeparator.hide();
}

void LayerListViewItem::deleteInsertionSeparator()
{
    m_insertionSeparator.discard();
}

void LayerListViewItem::setDragEnterState(bool on)
{
    if (!on) {
        if (m_dragEnterFrame)
            m_dragEnterFrame->hide();
        return;
    }
    // The frame is made at the first drag over the title and reused afterwards. Its geometry is
    // set again each time because the title may have been resized since, and raise puts it above
    // the title it surrounds.
    if (!m_dragEnterFrame) {
        m_dragEnterFrame = new QFrame(this);
        m_dragEnterFrame->setObjectName(QStringLiteral("border_frame"));
        m_dragEnterFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dragEnterFrame->setStyleSheet(QStringLiteral("QFrame#border_frame{border:1px solid #FFFFFF;}"));
    }
    m_dragEnterFrame->setGeometry(m_titleFrame->geometry());
    m_dragEnterFrame->show();
    m_dragEnterFrame->raise();
}

// Reads the expand button's checked state, so that has to be set before the call. The arrow's file
// name is put together from both states: unfolded and selected gives arrow_unfold_selected.png.
void LayerListViewItem::updateStyle()
{
    if (!m_layer)
        return;
    const bool selected = m_layer->isSelected();
    const bool expanded = m_expandButton->isChecked();
    m_expandButton->setStyleSheet(
        QStringLiteral("border-image:url(:/images/elements/arrow_%1_%2.png);")
            .arg(QLatin1String(expanded ? "unfold" : "fold"), QLatin1String(selected ? "selected" : "normal")));
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, hence the
    // repolish calls. The title frame and the name are included because rules for them can depend
    // on the item's property.
    setProperty("selected", selected);
    repolish(this);
    repolish(m_titleFrame);
    repolish(m_title);
}

void LayerListViewItem::onLayerNameChanged(const QString& name)
{
    // Room for the text once the inset is taken off: a label 100 wide leaves 92. Before layout the
    // label can be narrower than the inset, and qMax turns the negative result into 0. The tooltip
    // keeps the full name.
    const int width = m_title->contentsRect().width() - kTitleInset;
    m_title->setText(m_title->fontMetrics().elidedText(name, Qt::ElideRight, qMax(0, width), Qt::TextSingleLine));
    m_title->setToolTip(name);
}

void LayerListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Starts again from the layer's name, not from the label's text, which may be shortened
    // already and could not grow back.
    if (m_layer)
        onLayerNameChanged(m_layer->displayName());
}

// Folding hides the rows but does not clear the element list, so rows once made are still there at
// the next unfolding. The button is set first, since updateStyle reads it, and the size is fitted
// last, when the list's visibility is settled.
void LayerListViewItem::onExpandedStateChanged(bool expanded)
{
    {
        const QSignalBlocker blocker(m_expandButton);
        m_expandButton->setChecked(expanded);
    }
    // A folded layer's rows are made as it first unfolds: a lesson's layers are folded unless the teacher unfolds
    // them, and every page that is shown would otherwise build widgets for each of its elements that nobody sees.
    if (expanded && m_layer)
        m_elementList->setLayer(m_layer);
    // A child shown while its item is hidden appears with the item.
    m_elementList->setVisible(expanded);
    updateStyle();
    resizeToContent();
}

// While the layer is selected its box is ticked and locked, whatever the layer's own setting. That
// setting is not changed: for a layer with isSceneVisible false the box turns ticked on selection
// and unticked again on deselection.
void LayerListViewItem::onSelectedStateChanged(bool selected)
{
    if (selected) {
        m_visibleBox->setChecked(true);
        m_visibleBox->setEnabled(false);
    } else {
        m_visibleBox->setChecked(m_layer && m_layer->isSceneVisible());
        m_visibleBox->setEnabled(true);
    }
    updateStyle();
}

// Fits the item to its content and tells the enclosing list, which then sets the final width.
void LayerListViewItem::resizeToContent()
{
    if (!m_layer)
        return;
    resize(sizeHint());
    emit resized();
}

void LayerListViewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The label's geometry is relative to the title frame, so the point is mapped there first.
    // Testing the label rather than the whole frame keeps quick clicks on the toggles from
    // starting a rename.
    if (m_title->geometry().contains(m_titleFrame->mapFrom(this, event->pos()))) {
        rename();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

// Refused for the base layer and while a name edit is open. The edit takes the label's place and
// reports through finishRename.
void LayerListViewItem::rename()
{
    if (!m_layer || m_layer->isBaseLayer() || m_nameEdit)
        return;
    m_title->hide();
    m_nameEdit = in_place_edit::start(m_titleFrame, m_title->geometry(), m_layer->name(), QStringLiteral("title_edit"),
                                      kMaxNameLength, [this](const QString& name) { finishRename(name); });
}

void LayerListViewItem::finishRename(const QString& name)
{
    // Shown before the checks, so the name comes back on each way out, including an unchanged or
    // refused name.
    m_title->show();
    // Has to come before the search for duplicates, which would otherwise find this very layer
    // under its unchanged name and show the message.
    if (!m_layer || name == m_layer->name())
        return;
    if (m_layer->page()->layerByName(name)) {
        ztcb::ToastLabel::showMessage(tr("Name cannot be same."), QApplication::activeWindow(), kToastMs);
        return;
    }
    // The label is not touched here; it changes when the layer signals its new name.
    undo_stack::push(new undo_cmds::LayerChangeNameCommand(*m_layer->page(), {m_layer}, name));
}

LayerListView* LayerListViewItem::layerDragList(const QMimeData* data) const
{
    // Qt gives a drag only to the widget under the pointer that takes drops, so the list's own drags, of layers,
    // are passed on to it.
    auto* list = qobject_cast<LayerListView*>(parentWidget());
    return list && data->hasFormat(LayerMimeData::kType) ? list : nullptr;
}

void LayerListViewItem::dragEnterEvent(QDragEnterEvent* event)
{
    // A record here means that an element is being dragged; without one it may still be a layer
    // drag.
    const auto record = ElementListView::readDragRecord(event->mimeData());
    if (!record) {
        if (LayerListView* list = layerDragList(event->mimeData()))
            list->canDropLayer(event->mimeData()) ? event->acceptProposedAction() : event->ignore();
        else
            QFrame::dragEnterEvent(event);
        return;
    }
    // The source layer has to be on this item's page, but it may be a different layer, so elements
    // can move between layers.
    if (!m_layer || !m_layer->page()->layerById(record->layerId)) {
        event->ignore();
        return;
    }
    showInsertionSeparator(dragInsertionPoint(event->pos()));
    event->acceptProposedAction();
}

void LayerListViewItem::dragMoveEvent(QDragMoveEvent* event)
{
    if (!ElementListView::readDragRecord(event->mimeData())) {
        if (LayerListView* list = layerDragList(event->mimeData())) {
            // The list expects view coordinates: y 15 in an item at y 200 becomes 215.
            list->showLayerDragAt(mapToParent(event->pos()));
            event->acceptProposedAction();
        } else {
            QFrame::dragMoveEvent(event);
        }
        return;
    }
    showInsertionSeparator(dragInsertionPoint(event->pos()));
    // Sent in item coordinates; the enclosing list adds the item's position before passing it on.
    emit ensureVisibleRequest(event->pos(), 0, kEnsureVisibleMargin);
    event->acceptProposedAction();
}

void LayerListViewItem::dragLeaveEvent(QDragLeaveEvent* event)
{
    QFrame::dragLeaveEvent(event);
    hideInsertionSeparator();
    setDragEnterState(false);
    // A layer drag that leaves this item leaves the list's mark behind it.
    if (auto* list = qobject_cast<LayerListView*>(parentWidget()))
        list->hideInsertionSeparator();
}

void LayerListViewItem::dropEvent(QDropEvent* event)
{
    const auto record = ElementListView::readDragRecord(event->mimeData());
    if (!record) {
        if (LayerListView* list = layerDragList(event->mimeData()))
            list->dropLayerAt(event->mimeData(), mapToParent(event->pos())) ? event->acceptProposedAction()
                                                                            : event->ignore();
        else
            QFrame::dropEvent(event);
        return;
    }
    // Both marks go before the checks, so a refused drop leaves none behind.
    setDragEnterState(false);
    deleteInsertionSeparator();
    // Without a layer there is no source, hence no element, and the drop is ignored below. Past
    // that check m_layer can be dereferenced.
    Layer* source = m_layer ? m_layer->page()->layerById(record->layerId) : nullptr;
    // What an element list shows and drags: the layer's elements and their groups' members, never a state's look,
    // which a record from elsewhere may name.
    Element* element = source ? source->elementManager()->elementById(record->elementId) : nullptr;
    if (!element) {
        event->ignore();
        return;
    }

    // A drop that would leave the element where it is makes no step, as a layer dropped in its place makes none.
    const Element* target = elementAt(event->pos());
    // No row under the pointer: the element goes to the front of this layer when dropped on the
    // title, where atEnd stays false, or to the place the element list reports, the back when
    // atEnd is set.
    if (!target) {
        bool atEnd = false;
        if (!isHitTitle(event->pos()))
            m_elementList->calculateInsertionPoint(m_elementList->mapFrom(this, event->pos()), atEnd);
        // Being at the end already counts only within the same layer; an element from another
        // layer is moved in any case.
        if (source != m_layer || !alreadyAtEnd(*element, atEnd))
            undo_stack::push(new undo_cmds::LayerMoveToCommand(*element, *m_layer, atEnd));
    } else if (target != element && !alreadyAbove(*element, *target)) {
        undo_stack::push(new undo_cmds::LayerMoveToCommand(*element, undo_cmds::forCommand(*target)));
    }
    // The element is looked up by id in this layer, after any move. It is selected even if the
    // drop made no step.
    if (m_layer) {
        if (Element* moved = element_util::elementInLayerById(m_layer, record->elementId))
            m_layer->selectionModel()->selectElement(moved, true);
    }
    event->acceptProposedAction();
}
