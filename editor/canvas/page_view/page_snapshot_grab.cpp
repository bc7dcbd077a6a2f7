#include "editor/canvas/page_view/page_snapshot_grab.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include <malloc.h>

namespace {

constexpr int kActualSize = 100;

} // namespace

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
    m_patience->setInterval(kWidgetPatienceMs);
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
    if (m_view) {
        m_view->setPage(nullptr);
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
    Page* page = m_shown;
    if (!page || !m_view) {
        finishPage();
        return;
    }
    m_view->grabSnapshot();
    if (m_view->isGrabPending()) {
        // The view grabs the page once its web widgets have loaded and painted, not from inside the grab.
        m_grabbed = connect(page, &Page::snapshotChanged, m_quiet, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        m_patience->start();
        return;
    }
    finishPage();
}

void PageSnapshotGrab::step()
{
    const Next next = std::exchange(m_next, Next::Page);
    switch (next) {
    case Next::Grab:
        grabShownPage();
        return;
    case Next::Leave:
        if (m_view)
            m_view->setPage(nullptr);
        m_step->start(kStepMs);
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

int PageSnapshotGrab::inputWaitMs() const
{
    if (!m_sinceInput.isValid())
        return 0;
    return int(std::max<qint64>(0, kInputQuietMs - m_sinceInput.elapsed()));
}

PageView* PageSnapshotGrab::offscreenView() const
{
    return m_view;
}

void PageSnapshotGrab::makeView()
{
    auto* host = qobject_cast<QWidget*>(parent());
    m_view = new PageView(false, host ? host->window() : nullptr);
    const QSize size = m_courseware->size();
    // Never on the screen: outside the window, or far off the desktop without one.
    m_view->move(-2 * size.width(), -2 * size.height());
    m_view->resize(size);
    m_view->setScale(kActualSize);
    m_view->setGrabsOnShow(false);
    // The pages are shown to be pictured, not edited: their elements keep what they have stored.
    m_view->pageEdit()->scene()->setStoresOnLeave(false);
    m_view->lower();
    if (!host) {
        // Shown on no screen, it would still paint every page for nothing: its pictures are taken by grabs.
        m_view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view->setUpdatesEnabled(false);
    }
    m_view->show();
}

void PageSnapshotGrab::startNext()
{
    if (const int wait = inputWaitMs(); wait > 0 && !m_queue.isEmpty() && m_courseware) {
        m_running = true;
        m_step->start(wait);
        return;
    }
    while (!m_queue.isEmpty() && m_courseware) {
        Page* page = m_courseware->pageById(m_queue.takeFirst());
        // Pages with a thumbnail need none.
        if (!page || !page->snapshotResId().isEmpty())
            continue;
        if (!m_view)
            makeView();
        m_running = true;
        m_view->setPage(page);
        m_shown = page;
        m_next = Next::Grab;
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
