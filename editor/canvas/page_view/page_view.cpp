#include "editor/canvas/page_view/page_view.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/derived_values.h"
#include "editor/canvas/page_view/page_preview_view.h"
#include "editor/canvas/page_view/snapshot_file.h"
#include "editor/canvas/page_view/video_output_widget.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/media/frame_proxy_widget.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/pages/page_values.h"
#include "editor/undo/undo_stack.h"
#include "model/page.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kContentsMargin = 6;
// A contents rectangle this small or smaller shows no page of its own.
constexpr int kMinimumPageArea = 80;
constexpr QSize kVideoOutputSize(276, 184);
// The picture-in-picture window at 100 percent: a video 160 high, inside a border of 12.
constexpr int kPipVideoHeight = 160;
constexpr int kPipBorder = 12;
// Below this scale the window's buttons would cover the video.
constexpr double kControllerScale = 0.5;

/// Whether the page shows an item that draws a band of the picture otherwise than that band of the whole: one that
/// paints only what is exposed of it, as a widget on the page does, turned or scaled, whose exposed part's turned edges
/// smooth the pixels along them; or a player's frame, which paints itself otherwise when drawn into a picture, as the
/// bands are, than on its widget, as the whole grab is.
bool picturedOnlyWhole(const QGraphicsView& view)
{
    const QTransform toViewport = view.viewportTransform();
    const QList<QGraphicsItem*> items = view.scene()->items();
    return std::any_of(items.cbegin(), items.cend(), [&](const QGraphicsItem* item) {
        if (!item->isVisible())
            return false;
        const bool turned = item->flags().testFlag(QGraphicsItem::ItemUsesExtendedStyleOption)
                            && item->deviceTransform(toViewport).type() > QTransform::TxTranslate;
        return turned || dynamic_cast<const FrameProxyWidget*>(item) != nullptr;
    });
}

/// The item and its descendants that are objects, and the widgets that they show.
void collectObjects(QGraphicsItem& item, QList<QPointer<QObject>>& objects)
{
    if (QGraphicsObject* object = item.toGraphicsObject())
        objects.append(object);
    if (const auto* proxy = qgraphicsitem_cast<const QGraphicsProxyWidget*>(&item); proxy && proxy->widget())
        objects.append(proxy->widget());
    for (QGraphicsItem* child : item.childItems())
        collectObjects(*child, objects);
}

} // namespace

PageView::PageView(bool withPreview, QWidget* parent)
    : QFrame(parent)
{
    setContentsMargins(kContentsMargin, kContentsMargin, kContentsMargin, kContentsMargin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new PageEdit(false, Qt::AlignCenter, this);
    layout->addWidget(m_edit);
    if (withPreview) {
        m_preview = new PagePreviewView(this);
        m_preview->hide();
        layout->addWidget(m_preview);
        connect(m_preview, &PagePreviewView::stateChanged, this, &PageView::stateChanged);
    }
    connect(m_edit, &PageEdit::sceneChanged, this, &PageView::onSceneChanged);
    // A web view paints its page a moment after it has loaded it: a grab that waits for it waits that long again.
    connect(m_edit->scene(), &PageGraphicsScene::widgetElementLoadFinished, this, [this] {
        if (m_grabPending)
            grabTimer().start();
    });
}

PageView::~PageView()
{
    if (m_grabTimer)
        m_grabTimer->stop();
    delete m_grabTimer;
}

PageView* PageView::makeOffscreen(const QSize& pageSize, QWidget* owner)
{
    constexpr int kActualSize = 100;
    auto* view = new PageView(false, owner);
    // A window of its own: Qt readies every widget of a widget's window before it draws a picture of it, and the
    // editor's window holds a row of the page list for every page.
    view->setWindowFlag(Qt::Window);
    // Off the desktop, for what asks where on the screen the view is.
    view->move(-2 * pageSize.width(), -2 * pageSize.height());
    view->resize(pageSize);
    view->setScale(kActualSize);
    view->setGrabsOnShow(false);
    view->setFollowsChanges(false);
    view->pageEdit()->scene()->setStoresOnLeave(false);
    view->pageEdit()->scene()->setShownOnScreen(false);
    // Shown on no screen, it would still paint every page for nothing: its pictures are taken by grabs.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setUpdatesEnabled(false);
    view->show();
    return view;
}

const Page* PageView::page() const
{
    return m_page;
}

void PageView::setPage(Page* page)
{
    if (page == m_page)
        return;
    dropSnapshotBands();
    m_sincePageSet.start();
    m_sinceGrab.start();
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        if (m_grabPending)
            grabSnapshot();
        // A grab that waits for a web widget to load is dropped with its page, which keeps the thumbnail it has.
        m_grabPending = false;
        if (m_grabTimer)
            m_grabTimer->stop();
        m_page = nullptr;
        if (m_videoOutput)
            m_videoOutput->hide();
        setPrimaryVideoFrame(ztcm::VideoFrame());
    }
    m_edit->setPage(page);
    m_page = page;
    if (m_previewMode && m_preview && page)
        leavePreview();
    if (!m_edit->isVisible() && !(isVideoOutputVisible() && isFullScreenVideo()))
        m_edit->show();
    if (!page)
        return;
    if (page->snapshotResId().isEmpty() && m_grabsOnShow)
        grabWhenShownAsPlayed();
    connect(page, &Page::propertyChanged, this,
            [this](PageProperty property) { onPagePropertyChanged(static_cast<int>(property)); });
}

void PageView::leavePreview()
{
    m_previewMode = false;
    m_preview->hide();
    if (!(isVideoOutputVisible() && m_videoOutput->mode() == VideoOutputWidget::FullScreen))
        m_edit->show();
    m_preview->stop();
}

void PageView::setScale(int percent)
{
    if (percent < PageEdit::kMinimumScale || percent > PageEdit::kMaximumScale || percent == m_scale)
        return;
    m_adaptiveScale = false;
    m_scale = percent;
    m_edit->setScale(percent);
    if (m_preview)
        m_preview->setScale(percent);
    layoutVideoOutputWidget();
}

void PageView::setAdaptiveScale(bool on)
{
    if (!m_page || !m_page->isStoryPage())
        return;
    m_adaptiveScale = on;
    if (on)
        calculateAdaptiveScale();
}

void PageView::setAutoCenterScale()
{
    m_edit->setAutoCenterScale();
}

void PageView::calculateAdaptiveScale()
{
    const QRect area = contentsRect();
    if (area.width() <= kMinimumPageArea || area.height() <= kMinimumPageArea || !m_page)
        return;
    const QSize size = m_page->courseware()->size();
    const double fit = std::min(double(area.width()) / size.width(), double(area.height()) / size.height());
    const int percent = static_cast<int>(fit * 100);
    if (percent == m_scale)
        return;
    m_scale = percent;
    m_edit->setScale(percent);
    if (m_preview)
        m_preview->setScale(percent);
    layoutVideoOutputWidget();
    emit scaleChanged(percent);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (!m_page)
        return;
    if (m_adaptiveScale)
        calculateAdaptiveScale();
    if (m_videoOutput)
        layoutVideoOutputWidget();
}

QRect PageView::pageContentRect() const
{
    const QRect area = contentsRect();
    if (!m_page || area.width() <= kMinimumPageArea || area.height() <= kMinimumPageArea)
        return area;
    const QSize size = m_page->courseware()->size();
    const int width = static_cast<int>(size.width() * m_scale / 100.0);
    const int height = static_cast<int>(size.height() * m_scale / 100.0);
    return QRect(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width, height);
}

void PageView::setPreviewMode(bool on)
{
    if (on == m_previewMode || !m_preview || !m_page)
        return;
    m_previewMode = on;
    if (on) {
        m_edit->beginToSave();
        m_page->beginToSave();
        m_edit->hide();
        m_preview->show();
        m_preview->start(m_page, 0);
    } else {
        m_previewMode = true;
        leavePreview();
    }
}

void PageView::beginToSave()
{
    // What the player reads of a package is derived anew, also what a lesson made elsewhere stores of another look.
    std::optional<derived_kinds::Afresh> afresh;
    if (m_page && m_page->courseware()->isPackaging())
        afresh.emplace();
    // The items first: what an open edit holds goes into the page, and so into its thumbnail.
    m_edit->beginToSave();
    if (m_page) {
        derived_kinds::noteDerivedAfresh(*m_page);
        derived_values::storePanelPictures(*m_page);
        derived_values::storeForPagesNotShown(*m_page->courseware(), m_page, m_pictured);
    }
    if (m_grabPending)
        grabSnapshot();
}

qint64 PageView::currentTime() const
{
    return m_previewMode && m_preview ? m_preview->currentTime() : 0;
}

void PageView::setCurrentTime(qint64 time)
{
    if (m_previewMode && m_preview)
        m_preview->setCurrentTime(time);
}

void PageView::setSpeed(double speed)
{
    if (m_previewMode && m_preview)
        m_preview->setSpeed(speed);
}

void PageView::play()
{
    if (m_previewMode && m_preview)
        m_preview->play();
}

void PageView::pause()
{
    if (m_previewMode && m_preview)
        m_preview->pause();
}

bool PageView::isFullScreenVideo() const
{
    return m_page && m_page->model()->IsPrimaryFullscreen();
}

void PageView::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    if (frame.data.isEmpty()) {
        m_videoFrame = frame;
        updateVideoOutputWidget();
        if (m_videoOutput)
            m_videoOutput->setVideoFrame(frame);
    } else {
        if (!m_videoOutput) {
            m_videoOutput = new VideoOutputWidget(this);
            m_videoOutput->resize(kVideoOutputSize);
            m_videoOutput->setBoundsRect(contentsRect());
            m_videoOutput->hide();
            connect(m_videoOutput, &VideoOutputWidget::modeChanged, this, &PageView::onVideoDisplayModeChanged);
            connect(m_videoOutput, &VideoOutputWidget::moved, this, &PageView::startGrabSnapshotTimer);
            connect(m_videoOutput, &VideoOutputWidget::clicked, this, [this] {
                if (m_page)
                    m_page->selectionModel()->clearSelection();
            });
        }
        const bool wasEmpty = m_videoFrame.data.isEmpty();
        m_videoFrame = frame;
        m_videoOutput->setVideoFrame(frame);
        if (wasEmpty)
            updateVideoOutputWidget();
    }
    m_edit->setPrimaryVideoFrame(frame);
    startGrabSnapshotTimer();
}

bool PageView::isVideoOutputVisible() const
{
    if (!m_page || m_videoFrame.data.isEmpty())
        return false;
    const ztc::Page& model = *m_page->model();
    return m_page->isPrimaryMediaVideo(model.GetTimeCursor()) && (model.IsPrimaryFullscreen() || model.IsPipEnabled());
}

void PageView::updateVideoOutputWidget()
{
    if (!m_videoOutput)
        return;
    if (!m_page) {
        m_videoOutput->hide();
        return;
    }
    const ztc::Page& model = *m_page->model();
    if (model.IsPrimaryFullscreen() || model.IsPipEnabled()) {
        m_videoOutput->setMode(model.IsPrimaryFullscreen() ? VideoOutputWidget::FullScreen
                                                           : VideoOutputWidget::PictureInPicture);
        layoutVideoOutputWidget();
    }
    const bool visible = isVideoOutputVisible();
    m_videoOutput->setVisible(visible);
    if (visible) {
        m_videoOutput->raise();
        if (model.IsPrimaryFullscreen())
            m_edit->hide();
    } else if (!m_previewMode && !m_edit->isVisible()) {
        m_edit->show();
    }
}

void PageView::layoutVideoOutputWidget()
{
    if (!m_page || !m_videoOutput)
        return;
    const QRect area = pageContentRect();
    if (isFullScreenVideo()) {
        m_videoOutput->setGeometry(area);
        m_videoOutput->setControllerVisible(true, true);
    } else {
        const double s = m_scale / 100.0;
        const QSize size = m_page->courseware()->size();
        const double aspect = double(size.width()) / size.height();
        const int border = static_cast<int>(kPipBorder * s);
        const int width = static_cast<int>(static_cast<int>(kPipVideoHeight * aspect) * s) + 2 * border;
        const int height = static_cast<int>(kPipVideoHeight * s) + 2 * border;
        m_videoOutput->move(area.right() - width, area.bottom() - height);
        m_videoOutput->setBorderWidth(border);
        m_videoOutput->setControllerVisible(s > kControllerScale, false);
        m_videoOutput->resize(width, height);
    }
    m_videoOutput->setBoundsRect(area);
}

void PageView::updateVideoOutputPosition()
{
    if (m_videoOutput && pageContentRect() != m_videoOutput->boundsRect()) {
        m_videoOutput->setBoundsRect(pageContentRect());
        layoutVideoOutputWidget();
    }
}

void PageView::onPagePropertyChanged(int property)
{
    if (property == static_cast<int>(PageProperty::PipEnabled))
        updateVideoOutputWidget();
}

void PageView::onVideoDisplayModeChanged(int mode)
{
    if (!m_page)
        return;
    const bool fullScreen = mode == VideoOutputWidget::FullScreen;
    if (m_previewMode) {
        m_page->model()->SetPrimaryFullscreen(fullScreen);
    } else {
        undo_stack::yield(this, &PageView::undoCommandYielded,
                          new undo_cmds::SetPrimaryMediaFullscreenCommand(*m_page, fullScreen));
        m_page->selectionModel()->clearSelection();
        m_edit->setVisible(!fullScreen);
        startGrabSnapshotTimer();
    }
    if (mode == VideoOutputWidget::PictureInPicture)
        updateVideoOutputWidget();
    layoutVideoOutputWidget();
}

void PageView::onSceneChanged(const QList<QRectF>& region)
{
    // What a picture under way shows of a change depends on the rows drawn: the next band tells.
    if (isSnapshotHalfMade() && !m_bandsOutdated) {
        if (m_hearingOwnGrab)
            return;
        // The view repaints so much more around what changed, for smoothed edges.
        constexpr int kSmoothedEdge = 2;
        const QGraphicsView& view = *m_edit->view();
        for (const QRectF& rect : region) {
            m_changedSinceBand |= view.mapFromScene(rect).boundingRect().adjusted(-kSmoothedEdge, -kSmoothedEdge,
                                                                                  kSmoothedEdge, kSmoothedEdge);
        }
        return;
    }
    startGrabSnapshotTimer();
}

void PageView::startGrabSnapshotTimer()
{
    if (isSnapshotHalfMade()) {
        // The picture under way is drawn again, whole: it is the grab that the change asks for.
        m_bandsOutdated = m_bandsOutdated || !m_hearingOwnGrab;
        return;
    }
    // The grab's own changes, which the scene tells after it, start no further grab.
    if (!m_page || m_previewMode || m_hearingOwnGrab || !m_followsChanges)
        return;
    if (m_sincePageSet.elapsed() <= kSettleMs)
        return;
    // A change soon after a grab waits for the timer, so that grabs stay this far apart and the change is not lost.
    const bool justGrabbed = m_sinceGrab.elapsed() <= kGrabDelayMs;
    if (m_grabPending && !justGrabbed) {
        grabTimer().stop();
        grabWhenShownAsPlayed();
    } else if (!m_grabPending) {
        grabTimer().start();
        m_grabPending = true;
    }
}

void PageView::grabAfterChange()
{
    if (isSnapshotHalfMade()) {
        m_bandsOutdated = true;
        return;
    }
    if (!m_page || m_previewMode || m_grabPending)
        return;
    m_grabPending = true;
    grabTimer().start();
}

QTimer& PageView::grabTimer()
{
    if (!m_grabTimer) {
        m_grabTimer = new QTimer;
        m_grabTimer->setInterval(kGrabDelayMs);
        m_grabTimer->setSingleShot(true);
        connect(m_grabTimer, &QTimer::timeout, this, [this] {
            m_grabTimer->stop();
            // The picture under way ends the grab.
            if (isSnapshotHalfMade())
                return;
            grabWhenShownAsPlayed();
        });
    }
    return *m_grabTimer;
}

bool PageView::showsPageAsPlayed() const
{
    // A text or table being edited shows its caret and selection, and a state's tab its cross.
    return !m_edit->isEditing() && !(m_page && m_page->isEditState()) && showsFirstLooks();
}

bool PageView::showsFirstLooks() const
{
    // A state edited or previewed under the pointer stands in for the look that the learner sees first.
    return !(m_page && m_page->showsOtherThanFirstStates());
}

void PageView::grabWhenShownAsPlayed()
{
    // An undo or a redo may have given the page back the thumbnail of what it shows again, which stays.
    if (m_pictured && m_page && m_pictured(*m_page)) {
        finishGrab();
        return;
    }
    if (!showsPageAsPlayed()) {
        m_grabPending = true;
        grabTimer().start();
        return;
    }
    grabSnapshot();
}

void PageView::beginSnapshotPicture(bool withVideo)
{
    if (withVideo)
        m_videoOutput->setControllerVisible(false, true);
    // A thumbnail taken during a drag shows the page alone: no grips, guides or shade.
    m_edit->beginToGrapSnapshot();
}

void PageView::endSnapshotPicture(bool withVideo)
{
    if (withVideo && (m_videoOutput->mode() == VideoOutputWidget::FullScreen || m_scale > 50))
        m_videoOutput->setControllerVisible(true, true);
    m_edit->endGrabSnapshot();
}

QPixmap PageView::snapshotPicture()
{
    dropSnapshotBands();
    const bool withVideo = isVideoOutputVisible();
    beginSnapshotPicture(withVideo);
    const QPixmap picture = withVideo ? grab(pageContentRect()) : m_edit->grabSnapshot();
    endSnapshotPicture(withVideo);
    return picture;
}

bool PageView::isReadyToGrab() const
{
    // A page whose items are still being made would show a part of itself, a web widget its loading look and a video
    // black where its first frame comes.
    return m_edit->scene()->isBuilt() && !m_edit->scene()->isLoadingItem();
}

QPixmap PageView::scaledSnapshotPicture()
{
    const QPixmap picture = snapshotPicture();
    return picture.isNull()
               ? picture
               : QPixmap::fromImage(snapshot_file::thumbnail(picture.toImage(), m_page->courseware()->snapshotSize()));
}

bool PageView::canSnapshotNow() const
{
    return !m_previewMode && m_page && !m_page->courseware()->isSaving() && isReadyToGrab() && showsFirstLooks();
}

QImage PageView::snapshotNow()
{
    if (!canSnapshotNow())
        return {};
    const QImage picture = snapshotPicture().toImage();
    finishGrab();
    return picture;
}

QImage PageView::snapshotNextBand(int rows)
{
    if (!canSnapshotNow()) {
        dropSnapshotBands();
        return {};
    }
    if (!m_bands.isNull() && bandsDrawnChanged())
        m_bandsOutdated = true;
    const bool anew = std::exchange(m_bandsOutdated, false);
    const bool fresh = m_bands.isNull() || anew;
    if (fresh) {
        m_bandsObjects.clear();
        if (QGraphicsItem* pageItem = m_edit->scene()->pageItem())
            collectObjects(*pageItem, m_bandsObjects);
    }
    if (m_bands.isNull()) {
        m_videoInBands = isVideoOutputVisible();
        beginSnapshotPicture(m_videoInBands);
        // A change told after a band is one that the bands drawn do not show.
        hearOwnChangesNow();
    }
    if (fresh) {
        m_changedSinceBand = {};
        m_bands = m_videoInBands ? BandedGrab(*this, pageContentRect()) : m_edit->bandedSnapshot();
        m_bands.reusePixels(std::move(m_reusablePixels));
        if (m_bands.isNull()) {
            m_bandsObjects.clear();
            endSnapshotPicture(m_videoInBands);
            return {};
        }
    }
    if (fresh && (anew || m_videoInBands || picturedOnlyWhole(*m_edit->view())))
        m_bands.drawAll();
    else
        m_bands.drawRows(rows);
    // What painting the band set going shows no change: a text's widget, first painted, marks itself changed and its
    // item has queued work that repaints it.
    hearOwnChangesNow();
    if (!m_bands.isDone())
        return {};
    const QImage picture = m_bands.picture().toImage();
    dropSnapshotBands();
    if (!picture.isNull())
        finishGrab();
    return picture;
}

bool PageView::bandsDrawnChanged()
{
    if (m_bandsOutdated)
        return true;
    // A change made in this turn, as an animated picture's next frame, is told on the scene's next turns: told after
    // the band, it would be taken for the grab's own.
    tellSceneChanges();
    // What only marked itself changed draws as before, and the picture goes on in bands.
    return !m_bands.drawnRowsShowAsNow(std::exchange(m_changedSinceBand, {}));
}

void PageView::dropSnapshotBands()
{
    if (m_bands.isNull())
        return;
    m_bands = {};
    m_bandsOutdated = false;
    m_changedSinceBand = {};
    m_bandsObjects.clear();
    endSnapshotPicture(m_videoInBands);
    hearOwnChanges();
}

void PageView::grabSnapshot()
{
    if (m_previewMode || !m_page || m_page->courseware()->isSaving())
        return;
    if (!isReadyToGrab() || !showsFirstLooks()) {
        // The thumbnail is taken once the items are all there, the widgets have loaded and every element shows the
        // look that the learner sees first; until then the page keeps the one it has, also in a save.
        m_grabPending = true;
        grabTimer().start();
        return;
    }
    if (const QPixmap picture = scaledSnapshotPicture(); !picture.isNull())
        storeSnapshot(picture);
    finishGrab();
}

void PageView::finishGrab()
{
    m_sinceGrab.start();
    m_grabPending = false;
    if (m_grabTimer)
        m_grabTimer->stop();
    hearOwnChanges();
}

void PageView::tellSceneChanges()
{
    // An item's queued work may repaint a widget on the page, whose request to be repainted reaches the scene as it
    // is delivered.
    for (const QEvent::Type type : {QEvent::MetaCall, QEvent::UpdateRequest}) {
        for (const QPointer<QObject>& object : qAsConst(m_bandsObjects)) {
            if (object)
                QCoreApplication::sendPostedEvents(object, type);
        }
    }
    // The scene's first notice, of the items that it marked as changed, posts its telling of them, which Qt delivers
    // in a later round of its own.
    QCoreApplication::sendPostedEvents(m_edit->scene(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(m_edit->scene(), QEvent::MetaCall);
}

void PageView::hearOwnChangesNow()
{
    const QScopedValueRollback hearing(m_hearingOwnGrab, true);
    tellSceneChanges();
}

void PageView::hearOwnChanges()
{
    hearOwnChangesNow();
    m_hearingOwnGrab = true;
    QMetaObject::invokeMethod(
        this, [this] { m_hearingOwnGrab = false; }, Qt::QueuedConnection);
}

void PageView::storeSnapshot(const QPixmap& picture)
{
    if (const std::optional<snapshot_file::Written> written =
            snapshot_file::write(picture.toImage(), snapshot_file::temporaryNames()))
        snapshot_file::storeSnapshot(*m_page, *written);
}
