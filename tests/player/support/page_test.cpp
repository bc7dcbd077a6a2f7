/*
 * Drives an opened page the way a user does and reads back what it shows. Points are given in the
 * page's coordinates: toWindow() maps them for mouse events sent to the window, and picture()
 * scales a screenshot back so that its pixels match them. Events the scene raises are collected in
 * m_events from open() on, for hasRaised() to search. The input helpers drain the event queue
 * before they return, so a test can check the result at once.
 */
#include "tests/player/support/page_test.h"

#include "player/core/runtime/element.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "tests/support/qt/screenshots.h"

#include <QTest>
#include <QWindow>

#include <algorithm>

namespace player_test {

using test_support::drainEvents;

namespace {
const QPoint kOffThePage(-1, -1);
} // namespace

void PageTest::open(int storyIndex, qint64 position)
{
    createPlayer();
    // Drops the connection of an earlier open(), which would record each event twice if the scene
    // is the same.
    QObject::disconnect(pageView()->scene(), nullptr, &m_eventReceiver, nullptr);
    // Connected before the story opens, so that events raised while opening are recorded too.
    QObject::connect(pageView()->scene(), &ztcp::PageGraphicsScene::eventTriggered, &m_eventReceiver,
                     [this](const ztcp::Event& event) { m_events.emplace_back(event.type, event.elementId); });
    PlayerTest::open(storyIndex, position);
    // The pointer is where an earlier test left it, and a move to where it already is hovers nothing.
    QTest::mouseMove(window.windowHandle(), kOffThePage);
    drainEvents();
}

ztcp::PageView* PageTest::pageView() const
{
    return window.findChild<ztcp::PageView*>();
}

QImage PageTest::picture(const QString& name) const
{
    // Cuts the page out of the viewport and scales it to its own size. If a 1280 by 720 page is
    // shown at half size, pixel 200, 200 of the result comes from 100, 100 within the page on
    // screen.
    QGraphicsView& view = *pageView()->graphicsView();
    const QRectF page = pageView()->scene()->contentBoundingRect();
    return test_support::grab(*view.viewport(), name)
        .copy(view.viewportTransform().mapRect(page).toRect())
        .scaled(page.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

testing::AssertionResult PageTest::shows(const QPoint& point, const QColor& color) const
{
    const QColor shown = picture().pixelColor(point);
    if (test_support::isNear(shown, color))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it shows " << shown.name().toStdString();
}

void PageTest::hover(const QPoint& point)
{
    QTest::mouseMove(window.windowHandle(), toWindow(point));
    drainEvents();
}

void PageTest::press(const QPoint& point, Qt::MouseButton button)
{
    // The pointer moves there first, so the item gets its hover before the press.
    hover(point);
    QTest::mousePress(window.windowHandle(), button, {}, toWindow(point));
    drainEvents();
}

void PageTest::release(const QPoint& point, Qt::MouseButton button)
{
    QTest::mouseRelease(window.windowHandle(), button, {}, toWindow(point));
    drainEvents();
}

void PageTest::click(const QPoint& point, Qt::MouseButton button)
{
    press(point, button);
    release(point, button);
}

void PageTest::drag(const QPoint& from, const QPoint& to)
{
    press(from);
    // A stop halfway makes the drag arrive as several moves, not as one jump.
    hover((from + to) / 2);
    hover(to);
    release(to);
}

void PageTest::wheel(const QPoint& point, int delta)
{
    QGraphicsView& view = *pageView()->graphicsView();
    // The event goes straight to the viewport, so the point is mapped to the view and not to the
    // window.
    const QPoint local = view.mapFromScene(point);
    QWheelEvent event(local, view.viewport()->mapToGlobal(local), {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
    drainEvents();
}

void PageTest::type(const QString& text)
{
    // Only Latin-1 letters can be typed; toLatin1() turns others into 0.
    for (const QChar letter : text)
        QTest::keyClick(window.windowHandle(), letter.toLatin1());
    drainEvents();
}

bool PageTest::hasRaised(ztcp::EventType type, const ztc::Element& element) const
{
    // Looks through all events recorded so far, whatever their order or number.
    return std::find(m_events.begin(), m_events.end(), Raised(type, element.GetId())) != m_events.end();
}

ztcp::ElementItem* PageTest::findItem(int elementId) const
{
    for (QGraphicsItem* candidate : pageView()->scene()->items()) {
        auto* item = qgraphicsitem_cast<ztcp::ElementItem*>(candidate);
        // While an element is being rebuilt, its retired item can still be in the scene under the
        // same id, so it is passed over.
        if (item && !item->isRetired() && item->element()->id() == elementId)
            return item;
    }
    return nullptr;
}

QPoint PageTest::toWindow(const QPoint& point) const
{
    // Mapped afresh on each call, so the point stays right after the view has scrolled, scaled or
    // moved.
    const QGraphicsView& view = *pageView()->graphicsView();
    return view.viewport()->mapTo(&window, view.mapFromScene(point));
}

} // namespace player_test
