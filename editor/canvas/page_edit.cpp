/*
 * Joins a page scene and the view on it in one frame and keeps the view's size and zoom in step
 * with that frame. A page enters through setPage(), which stops running activities, swaps the page
 * in the scene and refits the view; resizing the frame refits it too. A refit works out a new
 * percentage only while the adaptive flag is on, and setScale() clears that flag. Editing commands
 * go straight to the view, while signals of view and scene leave through the frame. Snapshots
 * picture the viewport, so they depend on the current zoom.
 */
#include "editor/canvas/page_edit.h"

#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A frame smaller than this in either direction keeps the view as it is.
constexpr int kMinimumFitSize = 80;

} // namespace

PageEdit::PageEdit(bool readOnly, Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent)
    , m_scene(new PageGraphicsScene(this))
{
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setReadOnly(false);

    m_view = new PageGraphicsView(m_scene, readOnly, this);
    m_view->setAlignment(alignment);
    m_view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContentsMargins(0, 0, 0, 0);
    m_view->setAcceptDrops(!readOnly);
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Drag events of a scroll area arrive at its viewport, so view and viewport get the same
    // setting, here and in setPage().
    m_view->viewport()->setAcceptDrops(!readOnly);
    m_view->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusProxy(m_view);

    connect(m_scene, &QGraphicsScene::changed, this, &PageEdit::sceneChanged);
    connect(m_scene, &PageGraphicsScene::undoCommandYielded, this, &PageEdit::undoCommandYielded);
    connect(m_scene, &PageGraphicsScene::undoRequested, this, &PageEdit::undoRequested);
    connect(m_scene, &PageGraphicsScene::redoRequested, this, &PageEdit::redoRequested);
    connect(m_view, &PageGraphicsView::undoCommandYielded, this, &PageEdit::undoCommandYielded);
    connect(m_view, &PageGraphicsView::editPageRequested, this, &PageEdit::editPageRequested);
    connect(m_view, &PageGraphicsView::centerChanged, this, &PageEdit::centerChanged);
    connect(m_view, &PageGraphicsView::addFilesRequested, this, &PageEdit::addFilesRequested);
    connect(m_view, &PageGraphicsView::dynamicPanelEditorRequested, this, &PageEdit::dynamicPanelEditorRequested);
    connect(m_view, &PageGraphicsView::dragDropExerciseEditRequested, this, &PageEdit::dragDropExerciseEditRequested);
    connect(this, &QWidget::customContextMenuRequested, m_view, &PageGraphicsView::showContextMenu);
}

PageEdit::~PageEdit()
{
    // Cut off first, so that nothing the two emit while they are torn down reaches a
    // half-destroyed frame. The view goes before the scene it shows. Deleting them here also takes
    // them off the frame's child list, so QObject does not delete them again.
    disconnect(m_view, nullptr, this, nullptr);
    disconnect(m_scene, nullptr, this, nullptr);
    delete m_view;
    delete m_scene;
}

const Page* PageEdit::page() const
{
    return m_scene->page();
}

void PageEdit::setPage(Page* page)
{
    const Page* previous = m_scene->page();
    if (page == previous)
        return;
    // This drops every connection from the old page to this frame, those made by a subclass
    // included.
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    m_view->stopActivities();
    m_scene->stopActivities();
    const bool refitTwice = m_adaptiveScale && m_scale == 100;
    m_scene->setPage(page);
    const bool editable = page && !m_view->isReadOnly();
    m_view->setInteractive(page != nullptr);
    m_view->setAcceptDrops(editable);
    m_view->viewport()->setAcceptDrops(editable);
    m_view->update();
    autoResizeView();
    if (refitTwice)
        autoResizeView();
    // Runs last, so an override finds the new page in the scene and the view already fitted.
    onPageChanged(page, previous);
}

void PageEdit::onPageChanged(Page*, const Page*) {}

void PageEdit::setScale(int percent)
{
    // A value out of range is ignored, not clamped: 250 changes nothing, where 150 becomes a
    // factor of 1.5.
    if (percent < kMinimumScale || percent > kMaximumScale || percent == m_scale)
        return;
    m_adaptiveScale = false;
    m_scale = percent;
    m_view->setScale(percent * 0.01);
}

void PageEdit::autoResizeView()
{
    const Page* shown = page();
    if (!shown)
        return;
    const QRect rect = contentsRect();
    if (rect.width() < kMinimumFitSize || rect.height() < kMinimumFitSize)
        return;
    if (!m_adaptiveScale) {
        m_view->setGeometry(rect);
        return;
    }
    const QSize size = shown->courseware()->size();
    const double fit = std::min(double(rect.width()) / size.width(), double(rect.height()) / size.height());
    // The tighter direction decides: a 1280 by 720 page in a 1000 by 600 frame gives 0.781 and
    // 0.833, so 78 percent. Cutting off the fraction keeps the page within the frame, here 998 of
    // 1000 pixels. The limits of setScale() do not apply.
    const int percent = static_cast<int>(fit * 100);
    // The view takes the new room and the fit also when the scale's number stays, and shows the page in its middle.
    m_view->setGeometry(rect);
    m_view->setScale(percent * 0.01);
    if (percent == m_scale)
        return;
    // Stored before the signal, so a listener that calls scale() reads the new value.
    m_scale = percent;
    emit scaleChanged(percent);
}

void PageEdit::setAdaptiveScale(bool on)
{
    const Page* shown = page();
    if (shown && !shown->isStoryPage())
        return;
    // Without a page the flag is still taken, and the fit follows when setPage() brings one.
    if (!on) {
        m_adaptiveScale = false;
        return;
    }
    if (!m_adaptiveScale) {
        m_adaptiveScale = true;
        autoResizeView();
    }
    if (QGraphicsItem* pageItem = m_scene->pageItem())
        m_view->centerOn(pageItem);
}

void PageEdit::setAutoCenterScale()
{
    QGraphicsItem* pageItem = m_scene->pageItem();
    if (!pageItem || !page()->isStoryPage())
        return;
    // The scene rectangle bounds how far centerOn() can move the view, so it is settled first.
    m_view->resizeSceneRect();
    m_view->centerOn(pageItem);
}

QRect PageEdit::pageContentRect() const
{
    const QRect rect = m_view->pageContentRect();
    return QRect(m_view->mapTo(this, rect.topLeft()), rect.size());
}

void PageEdit::stopActivities()
{
    m_view->stopActivities();
    m_scene->stopActivities();
}

bool PageEdit::isEditing() const
{
    return m_view->isEditing();
}

void PageEdit::zMove(int kind)
{
    m_view->zMove(kind);
}

void PageEdit::beginToClip(int clipShape)
{
    m_view->beginToClip(clipShape);
}

bool PageEdit::paste()
{
    return m_view->paste(TextPasteOption::PasteTarget);
}

bool PageEdit::del()
{
    return m_view->del();
}

bool PageEdit::cut()
{
    return m_view->cut();
}

bool PageEdit::copy()
{
    return m_view->copy();
}

bool PageEdit::deliverKeyEvent(QKeyEvent* event)
{
    return m_view->deliverKeyEvent(event);
}

void PageEdit::beginToGrapSnapshot()
{
    m_view->beginToGrabSnapshot();
    m_scene->beginToGrabSnapshot();
}

void PageEdit::endGrabSnapshot()
{
    m_view->endGrabSnapshot();
    m_scene->endGrabSnapshot();
}

QPixmap PageEdit::grabSnapshot() const
{
    if (!page())
        return QPixmap();
    // Only the view is switched here; hiding what the scene adds takes beginToGrapSnapshot()
    // around the call.
    m_view->beginToGrabSnapshot();
    QPixmap snapshot;
    if (const QRect rect = snapshotRect(); rect.isValid())
        snapshot = m_view->viewport()->grab(rect);
    // Reached for an invalid rectangle too, so the view does not stay in its grab state.
    m_view->endGrabSnapshot();
    return snapshot;
}

// Unlike grabSnapshot(), this leaves the view's state alone, as the drawing happens later, when
// the caller asks the returned object for rows.
BandedGrab PageEdit::bandedSnapshot() const
{
    const QRect rect = page() ? snapshotRect() : QRect();
    if (!rect.isValid())
        return BandedGrab();
    // A background whose edges fall between pixels smooths them over what lies beneath.
    const QTransform& transform = m_view->viewportTransform();
    const QRectF opaque = transform.mapRect(m_scene->opaqueBackgroundRect());
    const auto whole = [](qreal edge) { return edge == std::floor(edge); };
    // True only when the opaque background fills the whole rectangle. Rotation and shear are ruled
    // out, as mapRect() would then give a bounding box larger than the real area. From a left edge
    // at 0, a background 1280 wide ends at 640 at 50 percent, a whole pixel, but at 998.4 at 78
    // percent, which fails. A needless false costs a background fill; a wrong true would leave
    // pixels unpainted.
    const bool covered = transform.type() <= QTransform::TxScale && whole(opaque.left()) && whole(opaque.top())
                         && whole(opaque.right()) && whole(opaque.bottom()) && opaque.contains(QRectF(rect));
    return BandedGrab(*m_view->viewport(), rect, covered);
}

QRect PageEdit::snapshotRect() const
{
    return m_view->viewport() ? m_view->pageContentRect() : QRect();
}

void PageEdit::showContextMenu(bool withRename)
{
    const Page* shown = page();
    const Layer* layer = shown ? shown->selectionModel()->currentLayer() : nullptr;
    if (!layer)
        return;
    const QList<const Element*> selected = layer->selectionModel()->selectedElements();
    if (std::any_of(selected.begin(), selected.end(), [](const Element* e) { return e->isType("summaryControl"); }))
        return;
    auto* menu = new PageContextMenu(withRename, m_view);
    // Connected before exec(), which returns only when the menu has closed; closing also deletes
    // the menu.
    connect(menu, &PageContextMenu::renameRequested, this, &PageEdit::renameRequested);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(QCursor::pos());
}

void PageEdit::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    m_scene->setPrimaryVideoFrame(frame);
}

void PageEdit::beginToSave()
{
    m_view->beginToSave();
}

void PageEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    autoResizeView();
}
