/*
 * Keeps a scrolling column of cards, one per object that has triggers, for the current layer or
 * the selected elements. setLayer and setElements choose the objects and renewViews brings the
 * cards in line with them. After that the page's trigger manager announces each change of the
 * model, and the handlers find the card by its object and pass the change on, adding a card for a
 * first trigger and dropping it with the last. User actions go the other way: dialogs return a
 * trigger, which leaves as an undo command through undoCommandYielded. m_views and m_viewsLayout
 * hold the same cards in the same order, and every method that changes one changes the other.
 */
#include "editor/triggers/list/trigger_list_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/properties/property_panel_registry.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/triggers/list/trigger_list_view.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/views/empty_note.h"
#include "model/element.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Elements whose parent has this type get no card of their own; see addElementTriggerListView.
constexpr char kSummaryControl[] = "summaryControl";

bool hasTriggers(const ztc::Object& object)
{
    return !object.GetTriggers().IsEmpty();
}

/// The elements whose triggers the tab shows for a selection, in its order: a member of a state, which a click on the
/// canvas chooses, stands for the element that owns the state, whose triggers fire whatever state it shows.
template <class T>
QList<T*> triggerOwners(const QList<T*>& selected)
{
    QList<T*> owners;
    for (T* element : selected) {
        // Two selected members of one state give their owner once, at the place of the first. A
        // member whose owner cannot be found is left out, so the result can be shorter than the
        // selection, or empty.
        T* owner = element->isStateChild() ? element->stateParentElement() : element;
        if (owner && !owners.contains(owner))
            owners.append(owner);
    }
    return owners;
}

} // namespace

// The empty note is a child of the scroll area's viewport, so m_scrollArea has to be initialised
// first, which depends on the order in which the class declares the two.
TriggerListWidget::TriggerListWidget(QWidget* parent)
    : SettingsListPage(parent)
    , m_add(new QPushButton)
    , m_separator(new QFrame)
    , m_scrollArea(new QScrollArea)
    , m_viewPanel(new QFrame)
    , m_viewsLayout(new QVBoxLayout)
    , m_emptyNote(new EmptyNote(m_scrollArea->viewport()))
{
    m_add->setObjectName(QStringLiteral("add"));
    m_add->setFlat(true);
    // Stays disabled until setLayer brings a layer, as a new trigger needs one for its dialog.
    m_add->setEnabled(false);
    auto* icon = new QLabel(m_add);
    icon->setObjectName(QStringLiteral("add_icon"));
    icon->move(80, 5);
    // The icon and the label lie on top of the button; without this attribute they would take the
    // clicks meant for it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(tr("add trigger"), m_add);
    label->setObjectName(QStringLiteral("add_label"));
    label->move(100, 5);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_separator->setObjectName(QStringLiteral("sep"));
    m_separator->hide();

    m_viewPanel->setObjectName(QStringLiteral("view_panel"));
    auto* panelLayout = new QVBoxLayout(m_viewPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    m_viewsLayout->setContentsMargins(0, 0, 0, 0);
    m_viewsLayout->setSpacing(0);
    panelLayout->addLayout(m_viewsLayout);
    // The stretch takes the height left over, so that a few cards stay together at the top.
    panelLayout->addStretch(1);
    // The cards' texts wrap, so that the cards are as tall as the panel's width makes them. The scroll area sizes the
    // panel so, unless the panel's least height says more: that one wraps the texts at the width of the cards' hints,
    // a few pixels, and left the list room to scroll far below its end.
    m_viewPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    m_scrollArea->setWidget(m_viewPanel);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    // Lets eventFilter see when the viewport changes its size.
    m_scrollArea->viewport()->installEventFilter(this);
    m_emptyNote->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_add, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(m_separator);
    layout->addWidget(m_scrollArea, 1);
    setFocusPolicy(Qt::ClickFocus);
    connect(m_add, &QPushButton::clicked, this, &TriggerListWidget::onAddTriggerClicked);
}

void TriggerListWidget::registerPage()
{
    // Registers a factory and not a widget: a page is made when the registry calls the function,
    // with the parent it passes.
    PropertyPanelRegistry::registerListPage(
        PropertyPanelRegistry::ListTab::Trigger,
        [](QWidget* parent) -> SettingsListPage* { return new TriggerListWidget(parent); });
}

// Call this before setElements: setting a layer, even the same one again, drops the elements shown
// so far. A null layer also clears the page, the cards and the add button.
void TriggerListWidget::setLayer(Layer* layer)
{
    Page* page = layer ? layer->page() : nullptr;
    if (page != m_page) {
        // The old page is disconnected and its cards are removed while m_page still names it,
        // since the cards borrow that page and its objects.
        if (m_page)
            disconnectPage(m_page);
        removeAllViews();
        m_page = page;
        if (page)
            connectPage(page);
    }
    if (m_layer && !m_elements.isEmpty()) {
        // Cards of a selection do not carry over to the new layer; renewViews below starts from an
        // empty list.
        m_elements.clear();
        removeAllViews();
    }
    m_layer = layer;
    if (layer)
        renewViews();
    updateUiStatus();
}

// The owners are compared, not the elements passed in, so moving the selection from one member of
// a state to another leaves the cards untouched.
void TriggerListWidget::setElements(const QList<Element*>& elements)
{
    const QList<Element*> owners = triggerOwners(elements);
    if (owners == m_elements)
        return;
    m_elements = owners;
    renewViews();
}

// Every handler looks its card up by object and does nothing when there is none, since the manager
// speaks for the whole page and the list may show only part of it. The lambdas take this as their
// context, so disconnectPage cuts them together with the member slots.
void TriggerListWidget::connectPage(Page* page)
{
    TriggerManager* manager = page->triggerManager();
    connect(manager, &TriggerManager::triggerInserted, this, &TriggerListWidget::onTriggerInserted);
    connect(manager, &TriggerManager::triggerChanged, this, &TriggerListWidget::onTriggerChanged);
    connect(manager, &TriggerManager::triggerAboutToBeRemoved, this, &TriggerListWidget::onTriggerAboutToBeRemoved);
    connect(manager, &TriggerManager::triggersAdded, this, &TriggerListWidget::onTriggersAdded);
    connect(manager, &TriggerManager::triggersAboutToBeRemoved, this, &TriggerListWidget::onTriggersAboutToBeRemoved);
    connect(manager, &TriggerManager::caseInserted, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex, ztc::TriggerCase* triggerCase) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->insertCase(triggerId, caseIndex, triggerCase);
            });
    connect(manager, &TriggerManager::caseAboutToBeRemoved, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->removeCase(triggerId, caseIndex);
            });
    connect(manager, &TriggerManager::actionInserted, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex, int actionIndex, ztc::TriggerAction* action) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->insertTriggerAction(triggerId, caseIndex, actionIndex, action);
            });
    connect(manager, &TriggerManager::actionAboutToBeRemoved, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex, int actionIndex) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->removeTriggerAction(triggerId, caseIndex, actionIndex);
            });
    // Removal comes in two steps. The row goes on the "about to be" signal, while its case or
    // action still exists; the remaining rows are read again only on the signal that follows, when
    // the model no longer holds it.
    const auto refreshCases = [this](ztc::Object* obj, int triggerId) {
        if (TriggerListView* view = viewByTarget(obj))
            view->refreshCases(triggerId);
    };
    connect(manager, &TriggerManager::caseRemoved, this, refreshCases);
    connect(manager, &TriggerManager::actionRemoved, this, refreshCases);
    connect(manager, &TriggerManager::caseNameChanged, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex, const QString& name) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->updateCaseName(triggerId, caseIndex, name);
            });
    connect(manager, &TriggerManager::actionChanged, this,
            [this](ztc::Object* obj, int triggerId, int caseIndex, int actionIndex) {
                if (TriggerListView* view = viewByTarget(obj))
                    view->updateTriggerActionData(triggerId, caseIndex, actionIndex);
            });
    connect(manager, &TriggerManager::casesExpressionsChanged, this, &TriggerListWidget::onCasesExpressionsChanged);
    connect(page->selectionModel(), &PageSelectionModel::currentTriggerChanged, this,
            &TriggerListWidget::onCurrentChanged);
}

void TriggerListWidget::disconnectPage(Page* page)
{
    // Null for signal and slot matches every connection from this sender to the list, so what
    // connectPage adds for these two senders needs no line here.
    disconnect(page->triggerManager(), nullptr, this, nullptr);
    disconnect(page->selectionModel(), nullptr, this, nullptr);
}

void TriggerListWidget::updateUiStatus()
{
    m_add->setEnabled(m_layer != nullptr);
    updateEmptyState();
}

TriggerListView* TriggerListWidget::viewByTarget(const ztc::Object* object) const
{
    // An object without a card gives index -1, for which QList::value returns null.
    return m_views.value(viewIndexByTarget(object));
}

int TriggerListWidget::viewIndexByTarget(const ztc::Object* object) const
{
    for (int i = 0; i < m_views.size(); ++i) {
        // Objects are compared by address, so a copy of a model object never finds the card.
        if (m_views[i]->object() == object)
            return i;
    }
    return -1;
}

// Three cases: with elements chosen, only their cards; on the base layer, the page, then the other
// layers, then the elements of all layers; on another layer, its own card and those of its
// elements. Existing cards are used again where they still belong, and objects without triggers
// get none.
void TriggerListWidget::renewViews()
{
    if (!m_elements.isEmpty()) {
        QList<const ztc::Object*> kept;
        for (const Element* element : std::as_const(m_elements))
            kept.append(element->model());
        removeViewsExcept(kept);
        for (Element* element : std::as_const(m_elements)) {
            // A card that is already there keeps its place; cards for newly chosen elements are
            // added at the end.
            if (hasTriggers(*element->model()) && !viewByTarget(element->model()))
                addElementTriggerListView(element);
        }
    } else if (m_layer && m_layer->isBaseLayer()) {
        // The page's card goes in at index 0. The layers and elements that follow are each
        // appended or moved to the end, so walking through them in order also sorts the cards left
        // from an earlier selection.
        if (hasTriggers(*m_page->model()))
            addPageTriggerListView(m_page);
        for (Layer* layer : m_page->layers()) {
            // The base layer gets no card as a layer; the page's card is the one shown for it.
            if (!layer->isBaseLayer() && hasTriggers(*layer->model()))
                addLayerTriggerListView(layer);
        }
        for (Layer* layer : m_page->layers()) {
            if (!layer->elementManager())
                continue;
            for (Element* element : layer->elementManager()->allElements()) {
                if (hasTriggers(*element->model()))
                    addElementTriggerListView(element);
            }
        }
    } else if (m_layer) {
        // The layer's card survives and the others are made anew, so the cards of the layer shown
        // before do not remain.
        removeViewsExcept({m_layer->model()});
        if (hasTriggers(*m_layer->model()))
            addLayerTriggerListView(m_layer);
        if (m_layer->elementManager()) {
            for (Element* element : m_layer->elementManager()->allElements()) {
                if (hasTriggers(*element->model()))
                    addElementTriggerListView(element);
            }
        }
    }
    updateEmptyState();
    resizeViewToContent();
}

TriggerListView* TriggerListWidget::addPageTriggerListView(Page* page)
{
    if (TriggerListView* view = viewByTarget(page->model()))
        return view;
    auto* view = new TriggerListView(page, m_viewPanel);
    placeView(0, view);
    return view;
}

TriggerListView* TriggerListWidget::addLayerTriggerListView(Layer* layer)
{
    return appendView(layer->model(), [this, layer] { return new TriggerListView(layer, m_viewPanel); });
}

// Returns null when the element's parent is of the summary type, even if the element has triggers.
// Callers must not count on getting a card.
TriggerListView* TriggerListWidget::addElementTriggerListView(Element* element)
{
    if (element->parent() && element->parent()->type() == QLatin1String(kSummaryControl))
        return nullptr;
    return appendView(element->model(), [this, element] { return new TriggerListView(element, m_viewPanel); });
}

// make runs only when the object has no card yet. An existing card moves to the end: from page,
// E2, L, E1, appending E2 gives page, L, E1, E2, the order in which renewViews walks the objects.
TriggerListView* TriggerListWidget::appendView(ztc::Object* object, const std::function<TriggerListView*()>& make)
{
    if (TriggerListView* view = viewByTarget(object)) {
        m_views.removeOne(view);
        m_viewsLayout->removeWidget(view);
        m_views.append(view);
        m_viewsLayout->addWidget(view);
        return view;
    }
    TriggerListView* view = make();
    placeView(m_views.size(), view);
    return view;
}

// The index has to be valid for both the list and the layout: 0 for the page, the number of cards
// for the rest.
void TriggerListWidget::placeView(int index, TriggerListView* view)
{
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_views.insert(index, view);
    updateEmptyState();
    m_viewsLayout->insertWidget(index, view);
    view->resize(view->sizeHint());
    view->show();
    // Connected last, so whatever the card emits while it is sized and shown here does not reach
    // the list. The methods that add cards resize the panel themselves afterwards.
    connectViewSignals(view);
}

void TriggerListWidget::connectViewSignals(TriggerListView* view)
{
    connect(view, &TriggerListView::resized, this, &TriggerListWidget::scheduleResize);
    // The signal carries no sender, so the lambda keeps the card. The connection ends when the
    // card is destroyed, and the pointer is not used after that.
    connect(view, &TriggerListView::pressed, this, [this, view] { onViewPressed(view); });
    connect(view, &TriggerListView::undoCommandYielded, this, &TriggerListWidget::undoCommandYielded);
    connect(view, &TriggerListView::addRequested, this, &TriggerListWidget::onAddTriggerRequested);
    connect(view, &TriggerListView::editRequested, this, &TriggerListWidget::onEditTriggerRequested);
}

void TriggerListWidget::removeTriggerListView(TriggerListView* view)
{
    m_views.removeOne(view);
    m_viewsLayout->removeWidget(view);
    view->hide();
    // A card can be removed in answer to a request that one of its own rows sent, so it is hidden
    // now and deleted once the event loop runs again.
    view->deleteLater();
    updateEmptyState();
    resizeViewToContent();
}

void TriggerListWidget::removeViewsExcept(const QList<const ztc::Object*>& kept)
{
    // Runs backwards because each removal shortens m_views; the places still to be visited do not
    // shift.
    for (int i = m_views.size() - 1; i >= 0; --i) {
        if (!kept.contains(m_views[i]->object()))
            removeTriggerListView(m_views[i]);
    }
}

// Updates the note and the separator once for all cards and leaves the panel's size alone;
// renewViews sets that when new cards follow.
void TriggerListWidget::removeAllViews()
{
    while (!m_views.isEmpty()) {
        TriggerListView* view = m_views.takeLast();
        m_viewsLayout->removeWidget(view);
        view->hide();
        view->deleteLater();
    }
    updateEmptyState();
}

void TriggerListWidget::updateEmptyState()
{
    m_separator->setVisible(!m_views.isEmpty());
    // The note gets a text only when a layer is set and no card is shown. Which text depends on
    // whether elements are chosen, since the add button then makes a trigger for an element and
    // not for the page.
    if (!m_layer || !m_views.isEmpty())
        m_emptyNote->say({});
    else if (m_elements.isEmpty())
        m_emptyNote->say(tr("No trigger yet. Add Trigger makes this page react as it plays; select an element "
                            "first to make it react to a click."));
    else
        m_emptyNote->say(tr("No trigger yet. Add Trigger makes the selected element react to a click or a hover."));
}

void TriggerListWidget::scheduleResize()
{
    // Once the event loop runs again, for however many cards changed their size meanwhile: each resize measures
    // every card.
    if (m_resizePending)
        return;
    m_resizePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the resize, so that a card which changes its size during it can schedule
        // another pass. With this as the timer's context, nothing runs if the list is destroyed
        // first.
        m_resizePending = false;
        resizeViewToContent();
    });
}

void TriggerListWidget::resizeViewToContent()
{
    m_viewPanel->resize(m_viewPanel->sizeHint());
    m_viewsLayout->update();
}

bool TriggerListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The cards' texts wrap, so a new viewport width changes their heights and the panel has to be
    // measured again. The event is only observed and still goes on to the base class.
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        resizeViewToContent();
    return SettingsListPage::eventFilter(watched, event);
}

// Finds the layer for a model object and shows its card, made new or moved to the end. The base
// layer and objects that are no layer of this page give null.
TriggerListView* TriggerListWidget::viewOfLayerObject(const ztc::Object* object)
{
    for (Layer* layer : m_page->layers()) {
        if (layer->model() == object && !layer->isBaseLayer())
            return addLayerTriggerListView(layer);
    }
    return nullptr;
}

void TriggerListWidget::onTriggerInserted(ztc::Object* obj, int index, ztc::Trigger* trigger)
{
    // With a card present only the new row is added, at the trigger's place in the object's list.
    if (TriggerListView* view = viewByTarget(obj)) {
        view->insertTrigger(index, trigger);
        return;
    }
    // A new card reads every trigger of its object, the inserted one included.
    switch (obj->GetObjectType()) {
    case ztc::ObjectType::Page:
        addPageTriggerListView(m_page);
        break;
    case ztc::ObjectType::Layer:
        // Also a layer other than the current one: a trigger added to it shows where it went.
        viewOfLayerObject(obj);
        break;
    case ztc::ObjectType::Element:
        // The manager hands over the model object, while a card needs the editor's element, which
        // is looked up by id. An element the page does not know gets no card.
        if (Element* element = m_page->elementById(obj->GetId()))
            addElementTriggerListView(element);
        break;
    }
    updateEmptyState();
    resizeViewToContent();
}

void TriggerListWidget::onTriggerChanged(ztc::Object* obj, Id id)
{
    if (TriggerListView* view = viewByTarget(obj))
        view->updateTrigger(id);
}

void TriggerListWidget::onTriggerAboutToBeRemoved(ztc::Object* obj, Id id)
{
    TriggerListView* view = viewByTarget(obj);
    if (!view)
        return;
    view->removeTrigger(id);
    // The trigger is still in the object's list at this point, so a count of 1 means that the last
    // one is going, and the empty card goes with it.
    if (obj->GetTriggers().GetCount() <= 1)
        removeTriggerListView(view);
}

void TriggerListWidget::onTriggersAdded(ztc::Object* obj)
{
    if (obj->GetObjectType() == ztc::ObjectType::Page) {
        addPageTriggerListView(m_page);
    } else if (obj->GetObjectType() == ztc::ObjectType::Element) {
        if (Element* element = m_page->elementById(obj->GetId()))
            addElementTriggerListView(element);
    }
    updateEmptyState();
    resizeViewToContent();
}

void TriggerListWidget::onTriggersAboutToBeRemoved(ztc::Object* obj)
{
    // All triggers of the object go together, so the whole card is dropped without removing its
    // rows one by one.
    if (TriggerListView* view = viewByTarget(obj))
        removeTriggerListView(view);
}

void TriggerListWidget::onCasesExpressionsChanged()
{
    // A changed name can appear in the triggers of any object, so every card reads its texts
    // again.
    for (TriggerListView* view : std::as_const(m_views))
        view->updateCasesExpressions();
}

void TriggerListWidget::onCurrentChanged(ztc::Object* obj, Id triggerId, int caseIndex, int actionIndex)
{
    // Every card is told, not just the one of the object, so that the card which held the current
    // trigger before hears of the change too.
    for (TriggerListView* view : std::as_const(m_views))
        view->setCurrent(obj, triggerId, caseIndex, actionIndex);
}

void TriggerListWidget::onViewPressed(TriggerListView* view)
{
    // A press on the card itself makes its object current, with trigger id 0 and -1 for both case
    // and action.
    m_page->selectionModel()->setCurrentTrigger(view->object(), 0, -1, -1, false);
}

// New and edited triggers

void TriggerListWidget::onAddTriggerClicked()
{
    if (!m_layer)
        return;
    // Reads the layer's selection at the time of the click and not m_elements. A selected member
    // of a state is again replaced by its owner, so the new trigger is made for the element that
    // owns the state.
    const QList<const Element*> selected = triggerOwners(m_layer->selectionModel()->selectedElements());
    if (selected.isEmpty()) {
        // With nothing selected the dialog works on the layer, and the event chosen in it decides
        // whether the trigger goes to the page, a layer or an element.
        TriggerEditDialog dialog(*m_layer, QApplication::activeWindow());
        runNewTriggerDialog(dialog);
        return;
    }
    // The topmost of the selection; the first selected of equals.
    const Element* target = selected.first();
    for (const Element* element : selected) {
        // The strict comparison keeps the earlier of two equal elements: of z values 3, 5 and 5
        // the second element is taken.
        if (element->zValue() > target->zValue())
            target = element;
    }
    TriggerEditDialog dialog(*target, QApplication::activeWindow());
    runNewTriggerDialog(dialog);
}

void TriggerListWidget::onAddTriggerRequested(ztc::Object* obj)
{
    if (!m_layer)
        return;
    if (obj->GetObjectType() == ztc::ObjectType::Element) {
        // A card's own request names its object, so the selection plays no part here. An element
        // the page no longer knows ends the request.
        Element* element = m_page->elementById(obj->GetId());
        if (!element)
            return;
        TriggerEditDialog dialog(*element, QApplication::activeWindow());
        runNewTriggerDialog(dialog);
        return;
    }
    TriggerEditDialog dialog(*contextLayer(obj), QApplication::activeWindow());
    runNewTriggerDialog(dialog);
}

void TriggerListWidget::runNewTriggerDialog(TriggerEditDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog passes ownership of the trigger to this pointer, which frees it after
    // addNewTrigger has made its copy. An accepted dialog without a trigger adds nothing.
    if (const std::unique_ptr<ztc::Trigger> trigger = dialog.getTrigger())
        addNewTrigger(*trigger);
}

// The event condition decides which object receives the trigger, whatever the dialog was opened
// on. Opened on an element but accepted with a page event, the trigger goes to the page.
void TriggerListWidget::addNewTrigger(const ztc::Trigger& trigger)
{
    const ztc::TriggerCondition* condition = trigger.GetEventCondition();
    if (!condition || !m_page)
        return;
    const int kind = static_cast<int>(condition->type);
    ztc::Object* target = nullptr;
    if (trigger_util::isPageCondition(kind)) {
        target = m_page->model();
    } else if (trigger_util::isLayerCondition(kind)) {
        // The layer chosen as the source, which the trigger then watches.
        Layer* layer = m_page->layerById(condition->sourceId);
        // A source id that matches no layer of the page falls back to the current layer.
        target = layer ? layer->model() : m_layer->model();
    } else if (Element* element = m_page->elementById(condition->sourceId)) {
        // For any other condition the source has to be an element of this page; otherwise target
        // stays null and no command is made.
        target = element->model();
    }
    if (!target)
        return;
    // The command takes pointers to non-const triggers, so it gets a local copy. That copy lives
    // only until this function returns, and the command must not hold on to the pointer.
    ztc::Trigger added(trigger);
    undo_stack::yield(this, &TriggerListWidget::undoCommandYielded,
                      new undo_cmds::AddTriggersCommand(*m_page, *target, QList<ztc::Trigger*>{&added}));
}

void TriggerListWidget::onEditTriggerRequested(ztc::Object* obj, ztc::Trigger* trigger, int caseIndex, int actionIndex)
{
    if (!m_layer || !trigger)
        return;
    std::unique_ptr<TriggerEditDialog> dialog;
    if (obj->GetObjectType() == ztc::ObjectType::Element) {
        Element* element = m_page->elementById(obj->GetId());
        if (!element)
            return;
        // The case and action indices tell the dialog where to open; the same pair is made current
        // again after the edit.
        dialog = std::make_unique<TriggerEditDialog>(*element, *trigger, caseIndex, actionIndex, this);
    } else {
        dialog = std::make_unique<TriggerEditDialog>(*contextLayer(obj), *trigger, caseIndex, actionIndex, this);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The id is read before the change is yielded, as the command may put another trigger object
    // in the place of this one. From then on the trigger is named by id only.
    const Id id = trigger->GetId();
    if (const std::unique_ptr<ztc::Trigger> edited = dialog->getTrigger())
        changeTrigger(obj, *trigger, *edited);
    if (m_page)
        m_page->selectionModel()->setCurrentTrigger(obj, id, caseIndex, actionIndex, true);
}

void TriggerListWidget::changeTrigger(ztc::Object* obj, const ztc::Trigger& oldTrigger, const ztc::Trigger& newTrigger)
{
    // The command receives the trigger both as it was and as edited, which gives it what it needs
    // for undo and redo.
    undo_stack::yield(this, &TriggerListWidget::undoCommandYielded,
                      new undo_cmds::ChangeTriggerCommand(*m_page, *obj, oldTrigger, newTrigger));
}

const Layer* TriggerListWidget::layerOfObject(const ztc::Object* object) const
{
    // The pointer to const picks the const overload of layers(). The page's and an element's
    // object match no layer and give null.
    const Page* page = m_page;
    for (const Layer* layer : page->layers()) {
        if (layer->model() == object)
            return layer;
    }
    return nullptr;
}

const Layer* TriggerListWidget::contextLayer(const ztc::Object* object) const
{
    // A layer's card edits on its own layer, so that what the dialog offers and the command names are that layer's.
    const Layer* layer = layerOfObject(object);
    // For the page's object no layer matches and the current one stands in. Callers dereference
    // the result at once, so they return early when m_layer is null.
    return layer ? layer : m_layer.data();
}
