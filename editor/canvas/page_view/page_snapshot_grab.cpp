#include "editor/canvas/page_view/page_snapshot_grab.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/snapshot_encoder.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include <malloc.h>

PageSnapshotGrab::PageSnapshotGrab(Courseware* courseware, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
    , m_patience(new QTimer(this))
    , m_quiet(new QTimer(this))
    , m_step(new QTimer(this))
{
    m_step->setSingleShot(true);
    connect(m_step, &QTimer::timeout, this, &PageSnapshotGrab::step);
    m_patience->setSingleShot(true);
    m_patience->setInterval(kLoadingPatienceMs);
    connect(m_patience, &QTimer::timeout, this, &PageSnapshotGrab::endWait);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(kQuietMs);
    connect(m_quiet, &QTimer::timeout, this, &PageSnapshotGrab::endWait);
    connect(this, &PageSnapshotGrab::goon, this, &PageSnapshotGrab::startNext);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PageSnapshotGrab::~PageSnapshotGrab()
{
    delete m_view;
}

void PageSnapshotGrab::onWritten(int ticket, const std::optional<snapshot_file::Written>& written, QImage picture)
{
    if (m_view)
        m_view->reuseSnapshotPixels(std::move(picture));
    // A thumbnail dropped as its page changed is no longer written.
    const QPointer<Page> page = m_writing.value(ticket).page;
    forgetWriting(ticket);
    if (!written)
        return;
    // A page that the canvas pictured meanwhile keeps the canvas's thumbnail, which is as new.
    if (!page || !page->snapshotResId().isEmpty() || !m_courseware) {
        snapshot_file::discard(*written);
        return;
    }
    // A save that runs meanwhile takes the page as it was, and may change it as it derives what the player reads of
    // it: the page waits for a turn after the save.
    if (m_courseware->isSaving()) {
        snapshot_file::discard(*written);
        grab(int(page->id()));
        return;
    }
    snapshot_file::storeSnapshot(*page, *written);
}

void PageSnapshotGrab::forgetWriting(int ticket)
{
    for (const QMetaObject::Connection& connection : m_writing.take(ticket).watching)
        disconnect(connection);
}

void PageSnapshotGrab::grab(int pageId)
{
    m_queue.prepend(pageId);
    if (!m_running)
        startNext();
}

void PageSnapshotGrab::grab(const QList<int>& pageIds)
{
    for (auto id = pageIds.crbegin(); id != pageIds.crend(); ++id)
        m_queue.prepend(*id);
    if (!m_running)
        startNext();
}

void PageSnapshotGrab::stop()
{
    disconnect(m_grabbed);
    m_patience->stop();
    m_quiet->stop();
    m_step->stop();
    m_next = Next::Page;
    m_queue.clear();
    // Thumbnails still being written are dropped when they come back.
    for (const int ticket : m_writing.keys())
        forgetWriting(ticket);
    if (m_view) {
        leaveShownPage();
        m_view->deleteLater();
        m_view = nullptr;
    }
    m_running = false;
}

void PageSnapshotGrab::endWait()
{
    // The deadline and the quiet may both come: the first ends the wait.
    if (!disconnect(m_grabbed))
        return;
    if (m_view)
        m_view->setFollowsChanges(false);
    m_patience->stop();
    m_quiet->stop();
    finishPage();
}

void PageSnapshotGrab::finishPage()
{
    m_next = Next::Leave;
    m_step->start(0);
}

void PageSnapshotGrab::grabShownPage()
{
    const QScopedValueRollback ownStep(m_inOwnStep, true);
    Page* page = m_shown;
    if (!page || !m_view) {
        finishPage();
        return;
    }
    // The view takes no picture while a save runs (PageView::canSnapshotNow()): the page goes back to the front of the
    // queue, which waits for the save's end.
    if (m_courseware && m_courseware->isSaving()) {
        m_queue.prepend(int(page->id()));
        finishPage();
        return;
    }
    // An element left showing a state edited or previewed stands in for the look that the learner sees first, which the
    // view does not picture (PageView::grabSnapshot()): the page keeps its thumbnail until the canvas pictures it.
    if (page->showsOtherThanFirstStates()) {
        finishPage();
        return;
    }
    if (const QImage picture = drawBands(); !picture.isNull()) {
        if (!m_encoder) {
            m_encoder = std::make_unique<SnapshotEncoder>(
                this, [this](int ticket, const std::optional<snapshot_file::Written>& written, QImage picture) {
                    onWritten(ticket, written, std::move(picture));
                });
        }
        const int ticket = ++m_lastTicket;
        m_writing.insert(ticket, {page, watch(*page, [this, ticket] { onWrittenPageChanged(ticket); })});
        m_encoder->encode(ticket, picture, m_courseware->snapshotSize());
        finishPage();
        return;
    }
    if (m_view->isSnapshotHalfMade()) {
        m_next = Next::Grab;
        m_step->start(0);
        return;
    }
    m_view->grabSnapshot();
    if (m_view->isGrabPending()) {
        // The view grabs the page once its items have readied and painted what they show, not from inside the grab, and
        // anew as they paint again, until the page has been quiet for a while.
        m_view->setFollowsChanges(true);
        m_grabbed = connect(page, &Page::snapshotChanged, m_quiet, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        m_patience->start();
        return;
    }
    finishPage();
}

QImage PageSnapshotGrab::drawBands()
{
    QElapsedTimer turn;
    turn.start();
    constexpr qint64 kSliceNs = qint64(kSliceMs) * 1000 * 1000;
    int rows = PageView::kSnapshotBandRows;
    for (;;) {
        const qint64 before = turn.nsecsElapsed();
        const int drawnBefore = m_view->snapshotRowsDrawn();
        QImage picture = m_view->snapshotNextBand(rows);
        const qint64 now = turn.nsecsElapsed();
        if (!picture.isNull() || !m_view->isSnapshotHalfMade())
            return picture;
        rows = rowsOfNextBand(kSliceNs - now, now - before, m_view->snapshotRowsDrawn() - drawnBefore);
        if (rows == 0)
            return picture;
    }
}

const int PageSnapshotGrab::kMostBandRows = 3 * PageView::kSnapshotBandRows;

int PageSnapshotGrab::rowsOfNextBand(qint64 nsLeft, qint64 lastBandNs, int lastBandRows)
{
    // The next rows are taken to cost a row what the last did: as many as would end within the slice are drawn as one
    // band, since every band walks the page's items again. Rows of the page's background alone cost next to nothing,
    // so that band stops at kMostBandRows: the items may all lie in the rows below.
    if (nsLeft <= 0 || lastBandRows <= 0)
        return 0;
    const qint64 fit = nsLeft * lastBandRows / std::max<qint64>(1, lastBandNs);
    if (fit < PageView::kSnapshotBandRows)
        return 0;
    return int(std::min<qint64>(fit, kMostBandRows));
}

void PageSnapshotGrab::buildShownPage()
{
    const QScopedValueRollback ownStep(m_inOwnStep, true);
    const bool built = !m_shown || !m_view || m_view->pageEdit()->scene()->buildMore(QDeadlineTimer(kSliceMs));
    m_next = built ? Next::Grab : Next::Build;
    m_step->start(0);
}

void PageSnapshotGrab::takeDownShownPage()
{
    const QScopedValueRollback ownStep(m_inOwnStep, true);
    if (m_shown && m_view && !m_view->pageEdit()->scene()->takeDownMore(QDeadlineTimer(kSliceMs))) {
        m_next = Next::Leave;
        m_step->start(0);
        return;
    }
    leaveShownPage();
    m_step->start(kStepMs);
}

void PageSnapshotGrab::step()
{
    // Input that came meanwhile is answered first, and the user's work that follows it too.
    if (const int wait = inputWaitMs(); wait > 0 && m_next != Next::Page) {
        m_step->start(wait);
        return;
    }
    const Next next = std::exchange(m_next, Next::Page);
    switch (next) {
    case Next::Build:
        buildShownPage();
        return;
    case Next::Grab:
        grabShownPage();
        return;
    case Next::Leave:
        takeDownShownPage();
        return;
    case Next::Page:
        break;
    }
    emit goon();
}

bool PageSnapshotGrab::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        m_sinceInput.start();
        break;
    case QEvent::MouseMove:
        // A drag, not the pointer passing by.
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            m_sinceInput.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool PageSnapshotGrab::isBeingWritten(const Page& page) const
{
    return std::any_of(m_writing.cbegin(), m_writing.cend(), [&](const Writing& each) { return each.page == &page; });
}

int PageSnapshotGrab::inputWaitMs() const
{
    if (!m_sinceInput.isValid())
        return 0;
    return int(std::max<qint64>(0, kInputQuietMs - m_sinceInput.elapsed()));
}

QList<QMetaObject::Connection> PageSnapshotGrab::watch(Page& page, const std::function<void()>& changed)
{
    if (!m_courseware)
        return {};
    const QPointer<Page> watched(&page);
    return {connect(m_courseware, &Courseware::pageContentChanged, this, [watched, changed](const Page* which) {
        if (which == watched)
            changed();
    })};
}

void PageSnapshotGrab::onShownPageChanged()
{
    if (m_inOwnStep || !m_shown)
        return;
    const int id = int(m_shown->id());
    disconnect(m_grabbed);
    m_patience->stop();
    m_quiet->stop();
    // Taken after the grab, the picture is older than the page.
    for (const int ticket : m_writing.keys()) {
        if (m_writing.value(ticket).page == m_shown)
            forgetWriting(ticket);
    }
    // The view's items go within the change's notice, before theirs comes.
    leaveShownPage();
    queueChangedPage(id);
    m_next = Next::Page;
    m_step->start(kStepMs);
}

void PageSnapshotGrab::onWrittenPageChanged(int ticket)
{
    const QPointer<Page> page = m_writing.value(ticket).page;
    // The page on the view is taken off it first, and its thumbnail dropped there.
    if (m_inOwnStep || !page || page == m_shown)
        return;
    forgetWriting(ticket);
    if (queueChangedPage(int(page->id())) && !m_running) {
        // Started on a turn of its own: this is the change's notice, which the view's items would hear too.
        m_running = true;
        m_next = Next::Page;
        m_step->start(kStepMs);
    }
}

bool PageSnapshotGrab::queueChangedPage(int id)
{
    if (++m_turnsOfChangingPages[id] >= kMostTurnsOfAChangingPage)
        return false;
    m_queue.append(id);
    return true;
}

void PageSnapshotGrab::leaveShownPage()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_watching))
        disconnect(connection);
    m_watching.clear();
    m_shown = nullptr;
    if (m_view) {
        const QScopedValueRollback ownStep(m_inOwnStep, true);
        m_view->setFollowsChanges(false);
        m_view->setPage(nullptr);
    }
}

PageView* PageSnapshotGrab::offscreenView() const
{
    return m_view;
}

void PageSnapshotGrab::makeView()
{
    auto* host = qobject_cast<QWidget*>(parent());
    m_view = PageView::makeOffscreen(m_courseware->size(), host ? host->window() : nullptr);
    // A page stays on the view after its picture until the user's input rests, and the canvas may show it meanwhile,
    // change it and picture it. The view builds each page in slices, between which the event loop runs.
    m_view->pageEdit()->scene()->setBuildsInSlices(true);
}

void PageSnapshotGrab::startNext()
{
    // A save takes the pages as they are, and changes those whose derived values it stores, which drops their
    // thumbnails: the queue waits until the save is over, and a page asked for meanwhile is pictured then.
    if (!m_queue.isEmpty() && m_courseware && m_courseware->isSaving()) {
        m_running = true;
        m_step->start(kStepMs);
        return;
    }
    if (const int wait = inputWaitMs(); wait > 0 && !m_queue.isEmpty() && m_courseware) {
        m_running = true;
        m_step->start(wait);
        return;
    }
    while (!m_queue.isEmpty() && m_courseware) {
        Page* page = m_courseware->pageById(m_queue.takeFirst());
        // Pages with a thumbnail, or one being written, need none. A page with a web widget is pictured by the canvas
        // as it shows it: off the screen, the widget's web view would start the web engine and load OpenGL for a
        // thumbnail alone.
        if (!page || !page->snapshotResId().isEmpty() || isBeingWritten(*page) || page->containsWidgetElement())
            continue;
        if (!m_view)
            makeView();
        m_running = true;
        // Connected before the view's items are made, so that this hears of a change first.
        m_watching = watch(*page, [this] { onShownPageChanged(); });
        const QScopedValueRollback ownStep(m_inOwnStep, true);
        m_view->setPage(page);
        m_shown = page;
        m_next = Next::Build;
        m_step->start(0);
        return;
    }
    m_queue.clear();
    m_running = false;
    delete m_view;
    m_view = nullptr;
    // Showing hundreds of pages, and the opening before it, leave the heap scattered with freed blocks that the
    // allocator keeps; the system gets them back here, once the pass is over.
    malloc_trim(0);
}
