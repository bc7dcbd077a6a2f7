/*
 * Shows a page scene on a canvas and ties four helpers to it: grips, clipboard, media files and
 * input, to which much of the public interface is passed on. Scene resets drive the binding:
 * onSceneAboutToBeReset() releases the page and its layer, onSceneReset() binds the new ones, and
 * onCurrentLayerChanged() moves signals, grips and the edit mode from one layer to the next. Undo
 * commands leave through yieldCommand(), or through yieldStep() where copies of an Alt-drag may be
 * waiting. On pages other than story pages updateSceneRect() fits the scene to its content.
 */
#include "editor/canvas/view/page_graphics_view.h"

#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/view/canvas_clipboard.h"
#include "editor/canvas/view/canvas_grips.h"
#include "editor/canvas/view/canvas_input.h"
#include "editor/canvas/view/canvas_media_files.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/effects/effect_performer.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/guideline.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"

#include <QtMath>

namespace {

// The element items and the decorations around them, by graphics item type, that the free-size scene grows to hold.
constexpr int kFirstContentType = QGraphicsItem::UserType + 1000;
// Inclusive: updateSceneRect() counts types from offset 1000 to 1015. An item type outside this
// range does not make the scene grow.
constexpr int kLastContentType = QGraphicsItem::UserType + 1015;
// A content extent this close to the view's size counts as fitting.
constexpr double kFitTolerance = 0.6;

bool isNear(double a, double b)
{
    // A zero is compared by its distance, since a fuzzy comparison with zero never holds.
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b))
        return std::abs(a - b) <= 1e-12;
    // The tolerance is relative: two values around 400 count as equal up to a difference of about
    // 4e-10.
    return qFuzzyCompare(a, b);
}

} // namespace

// The helpers receive a view that is still under construction. CanvasInput also keeps references
// to the grips and the clipboard, so both must exist before it.
PageGraphicsView::PageGraphicsView(PageGraphicsScene* scene, bool readOnly, QWidget* parent)
    : QGraphicsView(scene, parent)
    , m_readOnly(readOnly)
    , m_scene(scene)
    , m_document(scene)
    , m_grips(std::make_unique<CanvasGrips>(*this))
    , m_clipboard(std::make_unique<CanvasClipboard>(*this))
    , m_mediaFiles(std::make_unique<CanvasMediaFiles>(*this))
    , m_input(std::make_unique<CanvasInput>(*this, *m_grips, *m_clipboard))
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setTransformationAnchor(AnchorViewCenter);
    CanvasGrips* grips = m_grips.get();
    connect(scene, &PageGraphicsScene::elementItemAdded, grips, &CanvasGrips::onElementItemAdded);
    connect(scene, &PageGraphicsScene::elementItemAdded, this, [this](ElementItem* item) {
        if (item)
            m_input->noteAddedItem(*item);
    });
    connect(scene, &PageGraphicsScene::elementItemChanged, grips, &CanvasGrips::onElementItemChanged);
    connect(scene, &PageGraphicsScene::elementItemRemoved, grips, &CanvasGrips::onElementItemRemoved);
    // The items of a state's elements go with their state, or when the state is rebuilt.
    connect(scene, &PageGraphicsScene::stateElementItemRemove, grips, &CanvasGrips::onElementItemRemoved);
    connect(scene, &PageGraphicsScene::sceneAboutToBeReset, this, &PageGraphicsView::onSceneAboutToBeReset);
    connect(scene, &PageGraphicsScene::sceneReset, this, &PageGraphicsView::onSceneReset);
    // Emits the scene's own changed() with an empty region list, so that its listeners hear of the
    // loaded widget as of any other change.
    connect(scene, &PageGraphicsScene::widgetElementLoadFinished, this,
            [this] { emit m_scene->changed(QList<QRectF>()); });
    if (!readOnly) {
        setAttribute(Qt::WA_MouseTracking);
        viewport()->setMouseTracking(true);
        // Queued, so that editElement() runs from the event loop, after the handler that asked for
        // it has returned.
        connect(this, &PageGraphicsView::editElementRequested, this, &PageGraphicsView::editElement,
                Qt::QueuedConnection);
        // Created for views that are not read-only; in the others m_performer stays null, which
        // stopEffectPreviews() checks.
        m_performer = new EffectPerformer(scene, this);
        connect(m_performer, &EffectPerformer::previewStarted, this, [this](ElementItem* item) {
            hideTransformGrip(item, false);
            emit effectPreviewBegin({item});
        });
        connect(m_performer, &EffectPerformer::previewStopped, this, [this](ElementItem* item) {
            // The selection may have changed during the preview, so the grip comes back only for
            // an element that is still selected.
            if (item->element()->isSelected())
                showTransformGrip(item);
            emit effectPreviewEnd({item});
        });
    }
}

// The previews are stopped while the members still exist: the handler of previewStopped reaches
// into m_grips, which is destroyed once this body has ended.
PageGraphicsView::~PageGraphicsView()
{
    stopEffectPreviews();
}

const Page* PageGraphicsView::page() const
{
    return m_document.page();
}

const Layer* PageGraphicsView::currentLayer() const
{
    return m_document.currentLayer();
}

LayerItem* PageGraphicsView::currentLayerItem() const
{
    return m_document.currentLayerItem();
}

// True guarantees a current layer item, on which callers such as the key handling rely without a
// further check.
bool PageGraphicsView::isEditable() const
{
    return !m_readOnly && currentLayerItem();
}

QRectF PageGraphicsView::globalViewRect() const
{
    return QRectF(mapToGlobal(QPoint(0, 0)), size());
}

// Does nothing when no item is being edited, so callers need not ask first. m_editingItem is
// cleared before the signal goes out, so that its listeners already find the edit ended.
void PageGraphicsView::leaveEditMode(int mode)
{
    if (!m_editingItem)
        return;
    m_editingItem->setCurrentMode(mode);
    m_editingItem = nullptr;
    updateSceneRect();
    emit editingChanged();
}

void PageGraphicsView::stopEffectPreviews()
{
    if (m_performer)
        m_performer->stopAll();
}

void PageGraphicsView::onSceneAboutToBeReset()
{
    // Comes first: copies of an Alt-drag that still wait for their move become an undo step of
    // their own before the state they belong to is dropped.
    yieldStep(nullptr);
    m_grips->resetGrips();
    m_input->forgetSelectionBox();
    m_input->forgetNewText();
    leaveEditMode();
    m_clipboard->resetPasteCounts();
    if (m_boundPage) {
        // Without this a later layer change of the old page would still reach
        // onCurrentLayerChanged(). The direct call after it, with no current layer, lets go of the
        // bound layer and leaves m_boundLayer null.
        disconnect(m_boundPage->selectionModel(), nullptr, this, nullptr);
        onCurrentLayerChanged(nullptr, m_boundLayer);
    }
    m_boundPage = nullptr;
    m_grips->forgetMoveFrame();
    stopEffectPreviews();
}

void PageGraphicsView::onSceneReset()
{
    if (m_readOnly) {
        if (m_scene->pageItem())
            m_scene->setSceneRect(m_scene->contentBoundingRect());
    } else {
        resizeSceneRect();
    }
    const Page* shown = page();
    if (!shown)
        return;
    m_boundPage = shown;
    // The signal connected below tells only of later changes, so the layer that is current now is
    // passed in by hand.
    onCurrentLayerChanged(shown->selectionModel()->currentLayerToEdit(), nullptr);
    connect(shown->selectionModel(), &PageSelectionModel::currentLayerChanged, this,
            &PageGraphicsView::onCurrentLayerChanged);
}

void PageGraphicsView::onCurrentLayerChanged(Layer* current, Layer* previous)
{
    if (!m_scene->pageItem())
        return;
    if (previous) {
        if (LayerItem* item = m_scene->layerItem(previous)) {
            // A visible layer stays on show behind the current one but no longer answers to
            // editing; an invisible one was on show only while it was current.
            if (previous->isSceneVisible())
                item->setReadOnly(true);
            else
                item->hide();
            // The previous layer's signals would otherwise reach the grips again with every later switch.
            disconnect(item, nullptr, m_grips.get(), nullptr);
        }
        disconnect(previous->selectionModel(), nullptr, m_grips.get(), nullptr);
        m_grips->resetGrips();
        leaveEditMode();
        m_clipboard->resetPasteCounts();
        m_scene->guideline().clean();
    }
    // Remembered even when it is null, because onSceneAboutToBeReset() hands it back as the
    // previous layer.
    m_boundLayer = current;
    if (!current)
        return;
    LayerItem* item = m_scene->layerItem(current);
    if (!item)
        return;
    item->setReadOnly(false);
    item->show();
    CanvasGrips* grips = m_grips.get();
    connect(current->selectionModel(), &LayerSelectionModel::selectionChanged, grips,
            &CanvasGrips::onSelectedElementsChanged);
    // The scene passes each change of the layer's items on as it comes, and the grips hear it there; heard here too,
    // every element of a drag would update its grip twice at each step.
    connect(item, &LayerItem::elementItemAdded, grips, &CanvasGrips::onElementItemAdded);
    connect(item, &LayerItem::elementItemRemoved, grips, &CanvasGrips::onElementItemRemoved);
    item->updateDragDropExerciseTip(current->containsExercise() ? 1 : 0);
}

void PageGraphicsView::setScale(double scale)
{
    // Sets the scale instead of multiplying it, so calling this twice with 2 still shows the page
    // at 2. The scene must have the new value before updateSceneRect() divides by it.
    setTransform(QTransform::fromScale(scale, scale));
    m_scene->setScale(scale);
    if (m_readOnly || !page())
        return;
    m_grips->setViewScale(scale);
    if (QGraphicsItem* pageItem = m_scene->pageItem())
        centerOn(pageItem);
    updateSceneRect();
}

void PageGraphicsView::updateSceneRect()
{
    const Page* shown = page();
    if (!shown || shown->isStoryPage())
        return;
    // Starting from a unit square at the origin keeps the rectangle from being empty and makes it
    // include the origin.
    QRectF united(0, 0, 1, 1);
    for (const QGraphicsItem* item : m_scene->items()) {
        if (item->isVisible() && item->type() >= kFirstContentType && item->type() <= kLastContentType)
            united |= item->sceneBoundingRect();
    }
    // The view's size in scene units: 800 pixels at scale 2 cover 400 units.
    const double scale = m_scene->scale();
    const int viewWidth = static_cast<int>(width() / scale);
    const int viewHeight = static_cast<int>(height() / scale);
    QRectF rect = united;
    if (united.width() - viewWidth < kFitTolerance && united.height() - viewHeight < kFitTolerance) {
        const QRectF content = m_scene->contentBoundingRect();
        // Works on one axis and returns where the visible range begins. With content of 300 in a
        // view of 400, h is -50 and r is 350, the range that centres the content. Items from 0 to
        // 200 lie within it and give -50. An item reaching 380 shifts the start to -20, so that
        // the range ends at 380; one starting at -80 makes it begin at -80.
        const auto place = [](double low, double high, double contentSize, int viewSize) {
            const double h = (contentSize - viewSize) * 0.5;
            const double r = viewSize - (viewSize - contentSize) * 0.5;
            if (low < h)
                return low;
            if (r < high)
                return high - r + h;
            return h;
        };
        rect = QRectF(place(united.left(), united.right(), content.width(), viewWidth),
                      place(united.top(), united.bottom(), content.height(), viewHeight), viewWidth, viewHeight);
    }
    // Only the right and bottom edges are kept, and the rectangle starts at the origin: a left of
    // -50 with a width of 400 gives a width of 350.
    rect = QRectF(0, 0, rect.left() + rect.width(), rect.top() + rect.height());
    const QRect integral(QPoint(0, 0), QPoint(qRound(rect.width()) - 1, qRound(rect.height()) - 1));
    // Compared in whole units, so that changes which round to the same size neither reset the
    // scene rectangle nor emit the signal. The minus one above is due to QRect counting its
    // bottom-right corner as inside.
    if (integral == m_lastSceneRect)
        return;
    m_lastSceneRect = integral;
    m_scene->setSceneRect(rect);
    m_grips->setAreaRect(globalViewRect());
    emit sceneRectChanged();
}

void PageGraphicsView::resizeSceneRect()
{
    QGraphicsItem* pageItem = m_scene->pageItem();
    if (!pageItem)
        return;
    const QPointF centre = pageItem->boundingRect().center();
    if (isNear(centre.x(), (width() - 1) / 2) && isNear(centre.y(), (height() - 1) / 2))
        return;
    const QPointF topLeft = m_scene->sceneRect().topLeft();
    // Keeps the top-left corner and puts the page's centre in the middle of the scene. With the
    // corner at -100 and the centre at 480 the width becomes 1160, and -100 + 580 is 480 again.
    m_scene->setSceneRect(QRectF(topLeft, QSizeF(2 * (centre.x() - topLeft.x()), 2 * (centre.y() - topLeft.y()))));
}

QRect PageGraphicsView::pageContentRect() const
{
    // A page mapped to the pixels from 10 to 110 is 100 wide. QRect includes both corners, so the
    // right edge must be 109. Without a content size the view's own contents rectangle is
    // returned.
    const QRectF content = m_scene->contentBoundingRect();
    if (content.width() <= 0 || content.height() <= 0)
        return contentsRect();
    // The bottom-right corner maps to the first pixel past the page.
    return QRect(mapFromScene(content.topLeft()), mapFromScene(content.bottomRight())).adjusted(0, 0, -1, -1);
}

void PageGraphicsView::stopActivities()
{
    stopEffectPreviews();
    if (!m_readOnly)
        cancelClip();
    // The open edit is stored through the scene, not ended by leaveEditMode(), so no
    // editingChanged() is emitted from here.
    if (m_editingItem)
        m_scene->storeOpenEdit(*m_editingItem);
}

void PageGraphicsView::endDrag()
{
    if (isEditable())
        m_input->endPress();
}

// The order matters: the open edit has to be stored and running activities stopped before the
// scene begins to save.
void PageGraphicsView::beginToSave()
{
    stopActivities();
    m_scene->stopActivities();
    m_scene->beginToSave();
}

bool PageGraphicsView::yieldCommand(std::unique_ptr<QUndoCommand> command)
{
    if (!command)
        return false;
    // Ownership leaves the unique pointer here and goes with the signal. A null command is turned
    // away above, so no empty step reaches the undo history.
    undo_stack::yield(this, &PageGraphicsView::undoCommandYielded, command.release());
    return true;
}

void PageGraphicsView::yieldStep(std::unique_ptr<QUndoCommand> command)
{
    // Taking the copies also removes them from the clipboard helper, so they end up in one step
    // only. Without copies the command goes out as it is, and a null one does nothing.
    std::unique_ptr<QUndoCommand> copies = m_clipboard->takePendingCopy();
    if (!copies) {
        yieldCommand(std::move(command));
        return;
    }
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    // Copies go in before the move, because undo runs the steps backwards: the move is taken back
    // first, then the copies are removed. Copies without a move still make a step.
    steps.push_back(std::move(copies));
    if (command)
        steps.push_back(std::move(command));
    yieldCommand(std::make_unique<undo_cmds::DoneStepsCommand>(undo_cmds::stepName("Duplicate"), std::move(steps)));
}

// Transform grips

TransformGrip* PageGraphicsView::takeTransformGrip()
{
    return m_grips->takeTransformGrip();
}

TransformGrip* PageGraphicsView::getTransformGrip(ElementItem* item) const
{
    return m_grips->getTransformGrip(item);
}

TransformGrip* PageGraphicsView::relatedTransformGrip(QGraphicsItem* item) const
{
    return m_grips->relatedTransformGrip(item);
}

bool PageGraphicsView::showTransformGrip(ElementItem* item)
{
    return m_grips->showTransformGrip(item);
}

bool PageGraphicsView::hideTransformGrip(ElementItem* item, bool force)
{
    return m_grips->hideTransformGrip(item, force);
}

bool PageGraphicsView::showTransformGrips(const QSet<ElementItem*>& items)
{
    for (ElementItem* item : items)
        showTransformGrip(item);
    return true;
}

void PageGraphicsView::selectItem(ElementItem* item)
{
    item->setSelected(true);
    showTransformGrip(item);
}

void PageGraphicsView::unselectItem(ElementItem* item)
{
    item->setSelected(false);
    hideTransformGrip(item, false);
}

bool PageGraphicsView::isTransforming() const
{
    return m_grips->isTransforming();
}

bool PageGraphicsView::areMultiGripsShown() const
{
    return m_grips->areMultiGripsShown();
}

const QList<TransformGrip*>& PageGraphicsView::transformGrips() const
{
    return m_grips->transformGrips();
}

ElementsMoveFrameItem* PageGraphicsView::moveFrame() const
{
    return m_grips->moveFrame();
}

void PageGraphicsView::setTransformGripsShown(bool shown)
{
    // Set before the grips are hidden. Setting it to true brings no grip back by itself; that
    // takes a later call to show one.
    m_transformGripsShown = shown;
    if (!shown)
        m_grips->hideTransformGrip(nullptr, false);
}

void PageGraphicsView::beginToGrabSnapshot()
{
    m_grips->beginToGrabSnapshot();
}

void PageGraphicsView::endGrabSnapshot()
{
    m_grips->endGrabSnapshot();
}

// The four moves share nudge() with the arrow keys. As scene y grows downwards, moveUp(10) becomes
// nudge(0, -10), the same as Shift+Up.
void PageGraphicsView::moveLeft(int step)
{
    m_grips->nudge(-step, 0);
}

void PageGraphicsView::moveRight(int step)
{
    m_grips->nudge(step, 0);
}

void PageGraphicsView::moveUp(int step)
{
    m_grips->nudge(0, -step);
}

void PageGraphicsView::moveDown(int step)
{
    m_grips->nudge(0, step);
}

// Clipboard, drops and media files

bool PageGraphicsView::canCopy() const
{
    return m_clipboard->canCopy();
}

// The copy, cut and paste keys do not pass through these methods: CanvasInput::handleEditKey()
// calls the clipboard helper directly. A check that must hold for the keys as well belongs in the
// helper.
bool PageGraphicsView::copy()
{
    return m_clipboard->copy();
}

bool PageGraphicsView::cut()
{
    return m_clipboard->cut();
}

bool PageGraphicsView::canPaste() const
{
    return m_clipboard->canPaste();
}

bool PageGraphicsView::paste(TextPasteOption option)
{
    return m_clipboard->paste(option);
}

void PageGraphicsView::pasteTo(Element* parent)
{
    m_clipboard->pasteTo(parent);
}

void PageGraphicsView::addElements(const ElementMimeData& record, Element* parent)
{
    m_clipboard->addElements(record, parent);
}

void PageGraphicsView::addMaterialResources(const QList<MaterialFileMimeItem>& items)
{
    m_clipboard->addMaterialResources(items);
}

void PageGraphicsView::addMaterialComposites(const QList<MaterialCompositeMimeItem>& items, Element* parent)
{
    m_clipboard->addMaterialComposites(items, parent);
}

void PageGraphicsView::cloneSelectedElements()
{
    m_clipboard->cloneSelectedElements();
}

void PageGraphicsView::replaceFile(bool keepSize)
{
    // Works on the first selected element alone; with several selected the others keep their
    // files.
    m_mediaFiles->replaceFile(keepSize);
}

void PageGraphicsView::saveAsFile()
{
    m_mediaFiles->saveAsFile();
}
