#include "editor/variables/states/state_edit_view.h"

#include "base/widgets/dialog_with_buttons.h"
#include "base/widgets/messagebox.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/states/state_util.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/states/state_item.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/variables/states/state_tool_bar.h"
#include "editor/variables/states/state_widget.h"
#include "editor/widgets/repolish.h"
#include "model/element.h"
#include "model/state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMargin = 10;
constexpr int kStripSpacing = 8;
/// The heights of the thumbnails' row, large and small; the style sheet sizes the thumbnails to fit them.
constexpr int kLargeRowHeight = 112;
constexpr int kSmallRowHeight = 50;
/// Large thumbnails take their row where it costs the canvas at most this part of the height that the two share.
constexpr int kLargeRowShare = 5;
/// The style sheet's name for hasSmallThumbnails().
const char* const kSmallThumbnails = "smallThumbnails";

/// The state that a new state starts from: the element's "normal" state, or, where its states have other names (as a
/// lesson made elsewhere may name them), the one it shows first, else its first.
const State* firstLookOf(const Element& element)
{
    if (const State* normal = element.stateByName(QLatin1String(state_util::kNormalState)))
        return normal;
    if (const State* shown = element.defaultState())
        return shown;
    return element.stateList().value(0);
}

} // namespace

StateEditView::StateEditView(PageEdit* pageEdit, QWidget* parent)
    : QFrame(parent)
    , m_pageEdit(pageEdit)
    , m_toolBar(new StateToolBar(this, this))
{
    setObjectName(QStringLiteral("state_edit_view"));
    m_area = new QScrollArea(this);
    QScrollArea* area = m_area;
    area->setObjectName(QStringLiteral("area"));
    area->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setFixedHeight(kLargeRowHeight);
    auto* container = new QFrame;
    container->setObjectName(QStringLiteral("container"));
    m_strip = new QHBoxLayout(container);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->setSpacing(kStripSpacing);
    m_strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->setWidget(container);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    column->addWidget(m_toolBar);
    column->addWidget(area);
    if (QWidget* canvas = m_pageEdit && m_pageEdit->view() ? m_pageEdit->view()->viewport() : nullptr)
        canvas->installEventFilter(this);
    showThumbnailRoom();

    connect(m_toolBar, &StateToolBar::add, this, &StateEditView::onAdd);
    connect(m_toolBar, &StateToolBar::copy, this, &StateEditView::onCopy);
    connect(m_toolBar, &StateToolBar::del, this, &StateEditView::onDel);
    connect(m_toolBar, &StateToolBar::edit, this, &StateEditView::onEdit);
    connect(m_toolBar, &StateToolBar::complete, this, &StateEditView::onComplete);
    connect(m_toolBar, &StateToolBar::reset, this, &StateEditView::onReset);
    connect(m_toolBar, &StateToolBar::ashingOtherElements, this, &StateEditView::onAshingOtherElements);
    connect(m_toolBar, &StateToolBar::changeDefaultState, this, &StateEditView::onChangeDefaultState);
}

StateEditView::~StateEditView()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->disconnect(this);
    }
}

// Following the document

void StateEditView::setStory(Story* story)
{
    if (story == m_story)
        return;
    setPage(nullptr);
    for (const QMetaObject::Connection& connection : qAsConst(m_storyConnections))
        disconnect(connection);
    m_storyConnections.clear();
    m_story = story;
    if (!story)
        return;
    // A page that comes or goes may be the lesson's last with states, or its first.
    m_storyConnections << connect(story, &Story::pageInserted, this, &StateEditView::scheduleStripRoom)
                       << connect(story, &Story::pageRemoved, this, &StateEditView::scheduleStripRoom);
}

void StateEditView::setPage(Page* page)
{
    if (page == m_page)
        return;
    for (const QMetaObject::Connection& connection : qAsConst(m_pageConnections))
        disconnect(connection);
    m_pageConnections.clear();
    onCurrentLayerChanged(nullptr, m_layer);
    m_page = page && m_story && m_story->contains(page) ? page : nullptr;
    // The tool bar shows whether this page edits a state, not what the page shown before did.
    m_toolBar->setEditing(isEditingState());
    showThumbnailRoom();
    if (!m_page)
        return;
    onCurrentLayerChanged(m_page->layerAt(0), nullptr);
    connectPage();
}

void StateEditView::connectPage()
{
    const auto followLayer = [this](const Layer* layer) {
        const ElementManager* elements = layer->elementManager();
        m_pageConnections << connect(elements, &ElementManager::elementAdded, this, &StateEditView::scheduleStripRoom)
                          << connect(elements, &ElementManager::elementAboutToBeRemoved, this,
                                     &StateEditView::scheduleStripRoom);
    };
    for (int index = 0; index < m_page->layerCount(); ++index)
        followLayer(m_page->layerAt(index));
    m_pageConnections << connect(m_page->selectionModel(), &PageSelectionModel::currentLayerChanged, this,
                                 &StateEditView::onCurrentLayerChanged)
                      << connect(m_page, &Page::layerAdded, this, followLayer)
                      << connect(m_page, &Page::layersAboutToBeRemoved, this, &StateEditView::scheduleStripRoom);
    if (StateManager* states = m_page->stateManager()) {
        m_pageConnections << connect(states, &StateManager::elementStateAdded, this, &StateEditView::scheduleStripRoom)
                          << connect(states, &StateManager::elementStateRemove, this,
                                     &StateEditView::scheduleStripRoom);
    }
}

void StateEditView::onCurrentLayerChanged(Layer* current, Layer*)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_layerConnections))
        disconnect(connection);
    m_layerConnections.clear();
    m_layer = current;
    if (!current) {
        onElementsSelected();
        return;
    }
    m_layerConnections << connect(current->selectionModel(), &LayerSelectionModel::selectionChanged, this,
                                  &StateEditView::onElementsSelected);
    if (LayerItem* layerItem = m_pageEdit ? m_pageEdit->scene()->layerItem(current) : nullptr) {
        m_layerConnections << connect(layerItem, &LayerItem::stateItemAdded, this, &StateEditView::onStateItemAdded)
                           << connect(layerItem, &LayerItem::stateItemRemove, this, &StateEditView::onStateItemRemove)
                           << connect(layerItem, &LayerItem::stateElementItemAdded, this,
                                      &StateEditView::onStateElementItemAdded)
                           << connect(layerItem, &LayerItem::stateElementItemRemove, this,
                                      &StateEditView::onStateElementItemRemove);
    }
    m_layerConnections << connect(current->elementManager(), &ElementManager::elementChanged, this,
                                  &StateEditView::onElementChanged);
    if (StateManager* states = current->page()->stateManager()) {
        m_layerConnections << connect(states, &StateManager::currentEditStateChanged, this,
                                      &StateEditView::onCurrentEditStateChanged)
                           << connect(states, &StateManager::stateEditBegin, this, &StateEditView::onStateEditBegin)
                           << connect(states, &StateManager::stateEditEnd, this, &StateEditView::onStateEditEnd)
                           << connect(states, &StateManager::stateIndexChanged, this,
                                      [this](int stateId) { m_staleStates.insert(stateId); });
    }
    onElementsSelected();
}

bool StateEditView::isEditingState() const
{
    return m_page && m_page->isEditState();
}

void StateEditView::onElementsSelected()
{
    if (isEditingState())
        return;
    ElementItem* item = nullptr;
    const QList<const Element*> selected =
        m_layer ? m_layer->selectionModel()->selectedElements() : QList<const Element*>();
    LayerItem* layerItem = m_layer && m_pageEdit ? m_pageEdit->scene()->layerItem(m_layer) : nullptr;
    // A member of a state stands for the element that owns it. A click on the canvas selects the member shown, and
    // starting an edit then adds the owner: that is still the one element.
    QSet<const Element*> owners;
    for (const Element* element : selected)
        owners.insert(element->isStateChild() ? element->stateParentElement() : element);
    const Element* chosen = owners.size() == 1 ? *owners.begin() : nullptr;
    if (chosen && layerItem && !chosen->parent() && element_util::isSupportStates(chosen->type()))
        item = layerItem->elementItem(chosen->id());
    // The same element chosen otherwise (its look for itself, or the edit beginning to select it beside its look)
    // keeps its thumbnails and the state previewed, which a double click is about to edit.
    if (item && m_element && item->elementToEdit() == m_element && !stateWidgets().isEmpty())
        return;
    // The element that the preview showed its state on, before it makes way for the one chosen now.
    endPreview();
    m_toolBar->setEnabled(item != nullptr);
    m_element = item ? item->elementToEdit() : nullptr;
    m_toolBar->updateElement(m_element);
    m_hintText = hintFor(chosen, item != nullptr);
    doUpdate(item);
}

QString StateEditView::hintFor(const Element* chosen, bool shown)
{
    if (shown)
        return tr("no states yet");
    if (!chosen)
        return tr("select one element");
    if (chosen->parent())
        return tr("no states in a group");
    return tr("no states for this kind");
}

bool StateEditView::isOwnItem(const StateItem* item) const
{
    return item && m_element && item->owner() && item->owner()->element() == m_element;
}

void StateEditView::onStateItemAdded(StateItem* item)
{
    if (!isOwnItem(item))
        return;
    clearInvalidStateWidget();
    addStateWidget(item);
    m_toolBar->updateStatesCombo();
    startSnapshotTimer();
}

void StateEditView::onStateItemRemove(StateItem* item)
{
    for (StateWidget* widget : stateWidgets()) {
        if (widget->stateItem() == item) {
            if (m_selected == widget)
                m_selected = nullptr;
            if (m_previewed == widget)
                endPreview();
            m_strip->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    if (stateWidgets().isEmpty())
        stopSnapshotTimer();
    showThumbnailRoom();
}

void StateEditView::onStateElementItemAdded(ElementItem* item)
{
    if (item && item->element() && item->element()->isStateChild())
        m_staleStates.insert(item->element()->stateId());
    updateElementItemGrab(item);
}

void StateEditView::onStateElementItemRemove(ElementItem* item)
{
    // The item is still there: its state's picture is taken again at the next tick, without it.
    if (item && item->element() && item->element()->isStateChild())
        m_staleStates.insert(item->element()->stateId());
}

void StateEditView::onElementChanged(Element* element, int kind, int, const QVariant&, void*)
{
    if (element && m_element && element->isStateChild() && element->stateParentElement() == m_element)
        m_staleStates.insert(element->stateId());
    if (element == m_element && kind == int(element_change::DefaultState))
        m_toolBar->updateStatesCombo();
}

void StateEditView::onCurrentEditStateChanged(State* state)
{
    if (!state) {
        m_selected = nullptr;
        setSelectedStateWidget(0);
        return;
    }
    m_selected = stateWidget(state->id());
    setSelectedStateWidget(state->id());
    const bool normal = state->name() == QLatin1String(state_util::kNormalState);
    m_toolBar->setDeleteEnabled(!normal);
    m_toolBar->setResetEnabled(!normal);
}

void StateEditView::onStateEditBegin(State*)
{
    // The edit decides from now on which state the element shows.
    m_previewed = nullptr;
    m_toolBar->setEditing(true);
    showThumbnailRoom();
}

void StateEditView::onStateEditEnd(State*)
{
    m_toolBar->setEditing(false);
    // The row lies over the canvas again, and sees there whether it hides the element.
    m_rowTakesRoom = false;
    showThumbnailRoom();
}

// Thumbnails

QList<StateWidget*> StateEditView::stateWidgets() const
{
    QList<StateWidget*> widgets;
    for (int index = 0; index < m_strip->count(); ++index) {
        if (auto* widget = qobject_cast<StateWidget*>(m_strip->itemAt(index)->widget()))
            widgets.append(widget);
    }
    return widgets;
}

StateWidget* StateEditView::stateWidget(int stateId) const
{
    StateWidget* found = nullptr;
    for (StateWidget* widget : stateWidgets()) {
        if (widget->state() && widget->state()->id() == stateId)
            found = widget;
    }
    return found;
}

StateWidget* StateEditView::stateWidgetAt(int index) const
{
    return stateWidgets().value(index);
}

int StateEditView::indexOfStateWidget(StateWidget* widget) const
{
    return stateWidgets().indexOf(widget);
}

StateWidget* StateEditView::invalidStateWidget() const
{
    StateWidget* found = nullptr;
    for (StateWidget* widget : stateWidgets()) {
        if (!widget->stateItem())
            found = widget;
    }
    return found;
}

void StateEditView::doUpdate(ElementItem* item)
{
    removeWidgets();
    stopSnapshotTimer();
    if (!item)
        return;
    for (StateItem* stateItem : item->stateItems())
        addStateWidget(stateItem);
    if (!item->stateItems().isEmpty())
        startSnapshotTimer();
}

void StateEditView::removeWidgets()
{
    m_selected = nullptr;
    endPreview();
    for (StateWidget* widget : stateWidgets()) {
        m_strip->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    showThumbnailRoom();
}

void StateEditView::addStateWidget(StateItem* stateItem)
{
    auto* widget = new StateWidget(this);
    widget->doUpdate(stateItem);
    const int index =
        stateItem && m_element && stateItem->state() ? m_element->indexOfState(stateItem->state()->id()) : -1;
    m_strip->insertWidget(index >= 0 ? std::min(index, m_strip->count()) : m_strip->count(), widget);
    connect(widget, &StateWidget::press, this, &StateEditView::onStateWidgetPress);
    connect(widget, &StateWidget::enter, this, &StateEditView::onStateWidgetEnter);
    connect(widget, &StateWidget::leave, this, &StateEditView::onStateWidgetLeave);
    connect(widget, &StateWidget::doubleClick, this, &StateEditView::onStateWidgetDoubleClick);
    // Connected first: a thumbnail shown under a resting pointer is entered as it is shown, and that enter previews
    // the state that a double click then edits.
    widget->show();
    showThumbnailRoom();
}

void StateEditView::removeStateWidget(State* state)
{
    for (StateWidget* widget : stateWidgets()) {
        if (widget->state() == state) {
            if (m_selected == widget)
                m_selected = nullptr;
            if (m_previewed == widget)
                endPreview();
            m_strip->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    showThumbnailRoom();
}

void StateEditView::showThumbnailRoom()
{
    const bool thumbnails = m_strip->count() > 0;
    const bool lessonHasStates = this->lessonHasStates();
    // Where no thumbnail stands in the room, a word of what would stand there.
    m_toolBar->setHint(!thumbnails && lessonHasStates ? m_hintText : QString());
    // A release that never reached the canvas, as when the press opened a window, holds nothing back.
    m_canvasPressed = m_canvasPressed && QGuiApplication::mouseButtons() != Qt::NoButton;
    // The room is there only while it shows something: kept empty, it took the canvas above the same height in every
    // lesson with states, on every page and whatever was chosen, so that such a lesson had a smaller page than another.
    const bool rowWasHidden = m_area->isHidden();
    const bool rowShown = m_canvasPressed ? !rowWasHidden : thumbnails || isEditingState();
    // Whether the row would hide the element is seen on the canvas as it is before the row comes, or while the row
    // lies over it; a canvas that the row's room made smaller tells nothing of it. Decided before the row is shown,
    // which lays the strip and the canvas out at once.
    if (!rowShown)
        m_rowTakesRoom = false;
    else if (!m_rowTakesRoom && !isEditingState() && (rowWasHidden || m_heightOverCanvas > 0))
        m_rowTakesRoom = rowHidesElement();
    m_area->setVisible(rowShown);
    // A state's edit begins and ends with the row in place, which leaves the strip's own size as it is.
    const int over = heightOverCanvas();
    if (std::exchange(m_heightOverCanvas, over) != over)
        updateGeometry();
}

int StateEditView::heightOverCanvas() const
{
    if (m_area->isHidden() || isEditingState() || m_rowTakesRoom)
        return 0;
    return rowRoom();
}

int StateEditView::rowRoom() const
{
    return m_area->minimumHeight() + layout()->spacing();
}

bool StateEditView::rowHidesElement() const
{
    const PageGraphicsView* canvas = m_pageEdit ? m_pageEdit->view() : nullptr;
    if (!canvas || !m_element)
        return false;
    const QWidget* viewport = canvas->viewport();
    const QRect covered(0, viewport->height() - rowRoom(), viewport->width(), rowRoom());
    // The element's box on the page, which its looks share.
    return canvas->mapFromScene(QRectF(m_element->rect())).boundingRect().intersects(covered);
}

bool StateEditView::hasThumbnailRoom() const
{
    return !m_area->isHidden();
}

bool StateEditView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        scheduleThumbnailFit();
        // The canvas has the room that the row leaves it, from which the row sees whether it hides the element.
        scheduleStripRoom();
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_canvasPressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::ContextMenu) {
        // A press that opens the canvas's menu drags nothing, and the menu's loop takes its release.
        m_canvasPressed = false;
        // After the release has done its work, as a drag ends.
        scheduleStripRoom();
    }
    return QFrame::eventFilter(watched, event);
}

void StateEditView::scheduleStripRoom()
{
    if (std::exchange(m_roomScheduled, true))
        return;
    // A removal is announced before it is done.
    QTimer::singleShot(0, this, [this] {
        m_roomScheduled = false;
        showThumbnailRoom();
    });
}

void StateEditView::scheduleThumbnailFit()
{
    if (std::exchange(m_fitScheduled, true))
        return;
    // Once the layout has given the canvas and the strip their heights, whose sum a change of row leaves as it is.
    QTimer::singleShot(0, this, [this] {
        m_fitScheduled = false;
        const QWidget* canvas = m_pageEdit && m_pageEdit->view() ? m_pageEdit->view()->viewport() : nullptr;
        if (!canvas)
            return;
        // Where the row lies over the canvas, the two share that part.
        const QRect canvasOnScreen(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
        const QRect stripOnScreen(mapToGlobal(QPoint(0, 0)), size());
        const int shared = canvas->height() + height() - canvasOnScreen.intersected(stripOnScreen).height();
        setSmallThumbnails((kLargeRowHeight + kMargin) * kLargeRowShare > shared);
    });
}

void StateEditView::setSmallThumbnails(bool small)
{
    if (small == hasSmallThumbnails())
        return;
    setProperty(kSmallThumbnails, small);
    m_area->setFixedHeight(small ? kSmallRowHeight : kLargeRowHeight);
    repolish(this);
    for (QWidget* child : findChildren<QWidget*>())
        repolish(child);
}

bool StateEditView::hasSmallThumbnails() const
{
    return property(kSmallThumbnails).toBool();
}

bool StateEditView::lessonHasStates() const
{
    const Courseware* lesson = m_story ? std::as_const(*m_story).courseware() : nullptr;
    if (!lesson)
        return false;
    for (const Story* story : lesson->stories()) {
        for (const Page* page : story->pages()) {
            for (int index = 0; index < page->layerCount(); ++index) {
                const auto elements = page->layerAt(index)->elementManager()->elements();
                if (std::any_of(elements.begin(), elements.end(), [](const Element* e) { return e->stateCount() > 0; }))
                    return true;
            }
        }
    }
    return false;
}

void StateEditView::clearInvalidStateWidget()
{
    removeStateWidget(nullptr);
}

void StateEditView::setSelectedStateWidget(int stateId)
{
    for (StateWidget* widget : stateWidgets()) {
        if (widget->stateItem())
            widget->setSelected(stateId != 0 && widget->state() && widget->state()->id() == stateId);
    }
}

void StateEditView::updateElementItemGrab(ElementItem* item)
{
    const Element* element = item ? item->element() : nullptr;
    if (!element || !element->isStateChild())
        return;
    if (StateWidget* widget = stateWidget(element->stateId()))
        widget->updateGrab();
}

StateWidget* StateEditView::senderWidget() const
{
    return qobject_cast<StateWidget*>(sender());
}

State* StateEditView::stateToEdit(const StateWidget* widget)
{
    const State* state = widget ? widget->state() : nullptr;
    return state && m_element ? m_element->stateById(state->id()) : nullptr;
}

void StateEditView::onStateWidgetPress()
{
    StateWidget* pressed = senderWidget();
    if (!isEditingState() || !pressed || pressed == m_selected)
        return;
    setEditState(stateToEdit(m_selected), stateToEdit(pressed));
}

void StateEditView::onStateWidgetEnter()
{
    StateWidget* entered = senderWidget();
    if (isEditingState() || !entered || !m_element || !entered->state())
        return;
    m_element->setCurrentState(stateToEdit(entered));
    m_previewed = entered;
    for (StateWidget* widget : stateWidgets())
        widget->setEntered(widget == entered);
}

void StateEditView::onStateWidgetLeave()
{
    StateWidget* left = senderWidget();
    if (isEditingState() || !left)
        return;
    // A thumbnail that previews nothing, as one whose preview ended as it went, leaves every element as it is.
    if (left == m_previewed)
        endPreview();
    else
        left->setEntered(false);
}

void StateEditView::endPreview()
{
    StateWidget* previewed = std::exchange(m_previewed, nullptr);
    if (!previewed)
        return;
    previewed->setEntered(false);
    // The element lives in the layer, which is followed weakly.
    if (m_element && m_layer)
        m_element->setCurrentState(m_element->defaultState());
}

void StateEditView::onStateWidgetDoubleClick()
{
    if (isEditingState() || !m_element || !m_element->currentState())
        return;
    setEditState(nullptr, m_element->currentState());
}

// The snapshot of the edited state

void StateEditView::startSnapshotTimer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kSnapshotIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &StateEditView::onSnapshotTimer);
    }
    m_timer->start();
}

void StateEditView::stopSnapshotTimer()
{
    if (m_timer)
        m_timer->stop();
}

bool StateEditView::isSnapshotTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void StateEditView::onSnapshotTimer()
{
    if (stateWidgets().isEmpty()) {
        stopSnapshotTimer();
        return;
    }
    // Each state that changed, also one whose edit ended or moved on to another state since.
    const QSet<Id> stale = std::exchange(m_staleStates, {});
    for (Id id : stale) {
        if (StateWidget* widget = stateWidget(id))
            widget->updateGrab();
    }
}

// Commands

void StateEditView::yield(QUndoCommand* command)
{
    undo_stack::yield(this, &StateEditView::undoCommandYielded, command);
}

void StateEditView::setEditState(State* from, State* to)
{
    if (!m_layer || !m_element)
        return;
    auto* command = new undo_cmds::BeginEditStateCommand(m_element);
    command->setState(from, to);
    yield(command);
}

void StateEditView::onEdit()
{
    if (!m_layer || !m_element) {
        m_toolBar->setEditing(false);
        return;
    }
    if (m_element->existNormalState()) {
        State* state = m_element->currentState() ? m_element->currentState() : m_element->defaultState();
        setEditState(nullptr, state);
    } else {
        if (m_element->isType("text")) {
            for (ztc::Effect* effect : m_element->effects()) {
                if (effect_util::isSupportTextWithStateEffect(effect))
                    continue;
                const auto answer = ztcb::Messagebox::warning(
                    this, tr("Velbor"), tr("Edit text states will clear the text effect, are you sure?"),
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                    ztcb::DialogWithButtons::editTextWithEffectState());
                if (answer != QMessageBox::Ok) {
                    m_toolBar->setEditing(false);
                    return;
                }
                break;
            }
        }
        auto* command = new undo_cmds::AddNormalStateCommand(m_element);
        command->add();
        yield(command);
    }
    m_toolBar->setEditing(true);
}

void StateEditView::onComplete()
{
    endStateEidt();
}

void StateEditView::endStateEidt()
{
    if (!m_layer || !m_selected || !m_element)
        return;
    auto* command = new undo_cmds::EndEditStateCommand(m_element);
    command->end(stateToEdit(m_selected));
    yield(command);
}

void StateEditView::onAdd(const QString& name)
{
    addState(name, false);
}

void StateEditView::onCopy(const QString& name)
{
    addState(name, true);
}

void StateEditView::addState(const QString& name, bool copy)
{
    if (!m_element)
        return;
    const State* source = copy ? (m_selected ? m_selected->state() : nullptr) : firstLookOf(*m_element);
    if (!source)
        return;
    auto state = std::make_unique<ztc::State>(*source->value());
    state->SetId(ztc::State::GetNewId());
    state->SetName(name.toStdString());
    state->SetParentElementId(m_element->id());
    if (!copy) {
        ztc::ElementList& elements = state->GetElements();
        for (int index = elements.GetElementCount() - 1; index >= 0; --index) {
            const ztc::Element* member = elements.GetElementAt(index);
            if (!member->IsStateMain())
                state->removeElement(member);
        }
    }
    auto* command = new undo_cmds::AddStateCommand(m_element);
    command->add(source->id(), std::move(state), copy);
    yield(command);
}

void StateEditView::onDel()
{
    if (!m_selected || !m_element || !m_selected->state())
        return;
    auto* command = new undo_cmds::DeleteStateCommand(m_element);
    command->del(m_selected->state()->id());
    yield(command);
}

void StateEditView::onReset()
{
    if (!m_selected || !m_element || !m_selected->state())
        return;
    auto* command = new undo_cmds::ResetStateCommand(m_element);
    command->reset(m_selected->state()->id());
    yield(command);
}

void StateEditView::onChangeDefaultState(const QString& name)
{
    State* state = m_element ? m_element->stateByName(name) : nullptr;
    if (!state)
        return;
    auto* command = new undo_cmds::ChangeDefaultStateCommand(m_element);
    command->setState(state->id());
    yield(command);
}

void StateEditView::onAshingOtherElements(bool checked)
{
    UserSettings::instance()->ashOtherElements = checked;
    if (m_layer && m_layer->page()->stateManager())
        m_layer->page()->stateManager()->announceColorizeEffect();
}
