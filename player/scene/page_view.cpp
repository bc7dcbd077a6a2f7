/*
 * Takes a page through its life: entering, following the clock, and leaving. setPage() leaves the
 * old page, hands the new one to the interpreter, triggers and effects, then builds the scene and
 * runs the enter triggers. Ticks and seeks pass through scene, effects and triggers in that order.
 * A trigger may call setPage() again from inside these steps, so they compare m_visit with the
 * value they started with and give up once it has moved. Events of the scene reach the triggers
 * directly, and listeners outside through the event loop.
 */
#include "player/scene/page_view.h"

#include "base/courseware_info.h"
#include "base/util.h"
#include "media/media_video_surface.h"
#include "model/util.h"
#include "player/core/loading/page_loader.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/interaction/drag_drop/drag_drop_exercise_component.h"
#include "player/interaction/effects/effect_component_manager.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/interaction/triggers/trigger_component_manager.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_overlays.h"
#include "player/scene/primary_video_layout.h"
#include "player/view/bi.h"

#include <QDir>
#include <QResizeEvent>

namespace ztcp {

// Members are built in the order of their declaration in the header. The scene has to stay ahead
// of the effects and the graphics view, and the graphics view ahead of the video layout, because
// each is passed on to those after it.
PageView::PageView(PageLoader* loader, Player* player, CoursewarePlayer* coursewarePlayer, Transport* transport,
                   ScriptInterpreter* interpreter, ElementItemFactoryManager* factories, QFrame* parent)
    : QFrame(parent)
    , m_player(player)
    , m_coursewarePlayer(coursewarePlayer)
    , m_interpreter(interpreter)
    , m_scene(std::make_unique<PageGraphicsScene>(factories, player, coursewarePlayer, transport, this))
    , m_dragDropExercise(std::make_unique<DragDropExerciseComponent>(this))
    , m_effects(std::make_unique<EffectComponentManager>(m_scene.get()))
    , m_triggers(std::make_unique<TriggerComponentManager>(this, interpreter))
    , m_graphicsView(new PageGraphicsView(m_scene.get(), this))
    , m_videoSurface(new ztcm::MediaVideoSurface(this))
    , m_overlays(std::make_unique<PageOverlays>(this))
    , m_videoLayout(std::make_unique<PrimaryVideoLayout>(this, m_graphicsView))
{
    // The queued connection for eventTriggered copies its argument, for which Qt must know the
    // type.
    qRegisterMetaType<Event>();
    setFocusPolicy(Qt::StrongFocus);
    // Items move on every tick, so an index would cost more than it saves.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);

    connectScene();
    connect(m_videoSurface, &ztcm::MediaVideoSurface::frameProduced, this, &PageView::setPrimaryVideoFrame);
    // Overlays are placed and raised again after each layout of the video, so they need no call of
    // their own on a resize.
    connect(m_videoLayout.get(), &PrimaryVideoLayout::laidOut, this, [this] { m_overlays->layout(); });
    connect(loader, &PageLoader::elementResourceDownloaded, this, &PageView::onElementResourceDownloaded);
}

PageView::~PageView()
{
    // Clearing the scene retires its items, which it reports by signal. The connections are cut
    // first so that nothing calls back into a view that is being taken down.
    m_scene->disconnect(this);
    m_effects->setPage(nullptr);
    m_triggers->setPage(nullptr);
    m_scene->setPage(nullptr);
    // As a child widget it would outlive the scene, which goes with the members before QWidget
    // deletes the children.
    delete m_graphicsView;
}

void PageView::setPage(Page* page)
{
    // A leave trigger may lead back to its own page, which is then entered afresh.
    if ((page == m_page && !m_leaving) || !leavePage())
        return;

    // Tells any setPage() or clock step still on the stack that its page has been replaced.
    ++m_visit;
    m_leaving = false;
    m_page = page;
    // No real position equals -1, so the first seek() is not dropped as a repeat.
    m_lastPosition = -1;
    m_ticked = false;
    m_interpreter->setCurrentPage(page);
    m_triggers->setPage(page);
    m_effects->setPage(page);
    m_dragDropExercise->setExercise(nullptr);
    if (page)
        enterPage();
    else
        showNothing();
}

void PageView::refresh()
{
    m_scene->refresh();
}

void PageView::saveRecords()
{
    if (!m_page || !(m_page->isRecordLeavingStateEnabled() || m_page->containExerciseWidget()))
        return;
    m_effects->recordFillText();
    m_scene->saveRecords();
    m_page->setLeavingStateRecorded(true);
}

void PageView::tick(qint64 time)
{
    if (!m_page)
        return;
    m_ticked = true;
    m_lastPosition = time;

    // Scene or effects may set off a trigger that changes the page. The time belongs to the old
    // page and must not reach the triggers of the new one.
    const quint64 visit = m_visit;
    m_scene->tick(time);
    m_effects->tick(time);
    if (visit == m_visit)
        m_triggers->tick(time);
}

void PageView::seek(qint64 time)
{
    if (!m_page || time == m_lastPosition)
        return;
    // Before the first tick there is nothing to put back. On a fresh page seek(0) ticks at 0, a
    // second seek(0) returns above, and seek(3000) then rewinds.
    if (m_ticked)
        rewindTo(time);
    else
        tick(time);
}

void PageView::pause()
{
    m_effects->pause();
}

void PageView::resume()
{
    m_effects->resume();
}

void PageView::stop()
{
    m_effects->stop();
}

void PageView::setControlInfo(int controllerIndex, bool videoVisible, bool videoFullScreen)
{
    m_videoLayout->setControlInfo(controllerIndex, videoVisible, videoFullScreen);
}

bool PageView::isFloatingWidgetEnabled() const
{
    return m_videoLayout->isFloatingWidgetEnabled();
}

bool PageView::isFloatingWidgetVisible() const
{
    return m_videoLayout->isFloatingWidgetVisible();
}

void PageView::setFloatingWidgetVisible(bool visible)
{
    m_videoLayout->setFloatingWidgetVisible(visible);
}

void PageView::setScale(double scale)
{
    m_videoLayout->setScale(scale);
}

void PageView::setAdaptive(bool adaptive)
{
    m_graphicsView->setScrollable(!adaptive);
}

void PageView::setWatermark(const QString& imagePath)
{
    m_overlays->setWatermark(imagePath);
}

void PageView::setCopyrightWatermark(const QString& url)
{
    const QString name = ztcb::util::fileNameFromUrl(url);
    // A name that is not a plain file name hides the mark. A plain one without a page changes
    // nothing, as there is no resource directory to look in.
    if (!ztc::util::IsPlainFileName(name.toStdString()))
        m_overlays->setCopyrightWatermark({});
    else if (m_page)
        m_overlays->setCopyrightWatermark(QDir(m_page->courseware()->resourceRootDir()).filePath(name));
}

void PageView::showSafeWatermark()
{
    m_overlays->showSafeWatermark(*m_player);
}

void PageView::setSafeWatermarkVisible(bool visible)
{
    m_overlays->setSafeWatermarkVisible(visible);
}

void PageView::setExtensionLayer(QWidget* layer)
{
    m_overlays->setExtensionLayer(layer);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_videoLayout->layout();
    emit resized(event->size());
}

void PageView::connectScene()
{
    using Scene = PageGraphicsScene;
    const Scene* scene = m_scene.get();
    connect(scene, &Scene::downloadResourceRequested, this, &PageView::downloadResourceRequested);
    connect(scene, &Scene::viewImageRequested, this, &PageView::viewImageRequested);
    connect(scene, &Scene::nextPageRequested, this, [this] { nextPage(true); });
    connect(scene, &Scene::prevPageRequested, this, [this] { m_player->prevPage(); });
    connect(scene, &Scene::replayRequested, this, [this] { m_player->play(); });
    connect(scene, &Scene::selectionChanged, this, &PageView::onSceneSelectionChanged);
    connect(scene, &Scene::eventTriggered, this, &PageView::onEventTriggered);
    connect(scene, &Scene::eventTriggered, this, &PageView::eventTriggered, Qt::QueuedConnection);
    connect(scene, &Scene::elementItemRetired, this, [this](const ElementItem* item) { m_effects->removeItem(item); });
    connect(scene, &Scene::reportRequested, this, [this](int type, const QString& id, const QString& json) {
        emit m_player->reportRequested(type, id, BI::getEventName(id), json);
    });
}

// Both the loss of focus and the leave triggers can end in a nested setPage(). That call passes
// the same-page check because m_leaving is set, leaves the old page itself and enters its own; the
// outer call then sees a new m_visit and must touch nothing more.
bool PageView::leavePage()
{
    const quint64 visit = m_visit;
    m_leaving = true;
    // An input box stores its text when it loses the focus, and the leave triggers and the records need that text.
    m_scene->clearFocus();
    if (visit != m_visit)
        return false;

    if (m_page)
        m_page->disconnect(this);
    m_effects->stop();
    stopMedia();
    m_triggers->setPage(nullptr);
    if (visit != m_visit)
        return false;

    // Comes after the leave triggers, so that the records include what these did to the page.
    saveRecords();
    return true;
}

void PageView::enterPage()
{
    connect(m_page, &Page::discarded, this, &PageView::onDiscarded);
    m_scene->setSceneRect(0, 0, m_page->width(), m_page->height());
    m_scene->setPage(m_page);
    m_graphicsView->setScene(m_scene.get());
    m_graphicsView->setFocus();
    // The view often has the focus already, and then would not give the scene back what leaving a page took.
    if (m_graphicsView->hasFocus())
        m_scene->setFocus();

    m_videoLayout->setPage(m_page);
    setCopyrightWatermark(m_page->courseware()->info().copyrightWatermark);
    // Undoes the hiding in showNothing(); a mark that is not wanted stays hidden.
    setSafeWatermarkVisible(true);
    // Last, because the enter triggers may already go to another page, and the rest must be in
    // place by then.
    init();
}

void PageView::showNothing()
{
    m_scene->setPage(nullptr);
    m_graphicsView->setScene(nullptr);
    m_graphicsView->setInputMethodEnabled(false);
    m_graphicsView->clearFocus();
    setFocus();

    m_videoLayout->setPage(nullptr);
    setPrimaryVideoFrame({});
    setCopyrightWatermark({});
    setSafeWatermarkVisible(false);
}

void PageView::init()
{
    const quint64 visit = m_visit;
    // Builds the state in layers: the designed state, then the effects' starting state, then the
    // learner's records, which would be overwritten if they came earlier.
    m_scene->clearAssignment();
    m_scene->setOriginState();
    m_effects->setBeginState();
    m_effects->setBeginFill();
    restoreRecords();
    if (visit != m_visit)
        return;

    m_scene->seek(0);
    m_effects->seek(0);
    m_triggers->executeEnterTriggers();
    // If an enter trigger went elsewhere, m_page is already another page or null, and the exercise
    // is no longer this call's to set.
    if (visit == m_visit)
        m_dragDropExercise->setExercise(m_page->exercise());
}

// Puts the page back to its start, and works out from there what it shows at that time.
void PageView::rewindTo(qint64 time)
{
    const quint64 visit = m_visit;
    // Stored before anything runs, so a nested seek to the same time returns at once.
    m_lastPosition = time;
    m_scene->stop();
    m_effects->stopForSeek(time);
    m_scene->setOriginState();
    m_effects->setBeginState();
    restoreRecords();
    if (visit != m_visit)
        return;

    // Unlike init(), which clears the assignments, a rewind within a visit brings them back.
    m_scene->restoreAssignment();
    m_scene->seek(time);
    m_effects->seek(time);
    m_triggers->seek(time);
    if (visit == m_visit)
        m_dragDropExercise->seek(time);
}

void PageView::restoreRecords()
{
    // Narrower than saveRecords(), which also saves a page merely because it contains an exercise
    // widget.
    if (m_page && m_page->leavingStateRecorded() && m_page->isRecordLeavingStateEnabled())
        m_scene->restoreRecords();
}

void PageView::setPrimaryVideoFrame(const ztcm::VideoFrame& frame)
{
    m_videoLayout->setVideoFrame(frame);
    m_scene->setPrimaryVideoFrame(frame);
}

void PageView::onSceneSelectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line)
{
    const QPoint origin = m_graphicsView->mapToGlobal({0, 0});
    // The view's own corner on the screen is added: with the view at (100, 50), a rectangle at
    // (20, 10) in it is reported at (120, 60).
    const auto onScreen = [&](const QRectF& rect) { return m_graphicsView->mapRectFromScene(rect).translated(origin); };
    emit selectionChanged(text, onScreen(start), onScreen(end), onScreen(line));
}

void PageView::onEventTriggered(const Event& event)
{
    // An automatic page turn goes to the player and is not seen by the triggers, though
    // eventTriggered still passes it on.
    if (event.type == EventType::AutoFlip)
        m_player->play();
    else
        m_triggers->triggerEvent(event);
}

void PageView::onElementResourceDownloaded(int pageId, int elementId)
{
    if (m_page && m_page->containsPage(pageId))
        m_scene->notifyElementResourceReady(elementId);
}

// Only halts what runs. The page stays set, and entering it afresh is left to the caller, as in
// restudyPages().
void PageView::onDiscarded()
{
    m_effects->stop();
    m_scene->stop();
    m_triggers->discard();
}

} // namespace ztcp
