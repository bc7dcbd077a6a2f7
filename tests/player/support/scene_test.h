/*
 * Sends mouse events straight to the viewport of the page's graphics view and reads pixels back
 * from it. The gestures are built from moves, presses and releases that all end in sendMouse(),
 * which maps the page point to the viewport. The buttons held are remembered between calls, so a
 * move within a drag carries them. The view is looked up in the window at each call, so the course
 * must be open first.
 */
#pragma once

#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"
#include "tests/player/support/player_test.h"

#include <QMouseEvent>

namespace player_test {

/// Works the page that shows as a learner would. Points are on the page, and every gesture also delivers the events
/// that it causes.
class SceneTest : public PlayerTest
{
protected:
    ztcp::PageView& pageView() const { return *window.findChild<ztcp::PageView*>(); }
    ztcp::PageGraphicsScene& scene() const { return *pageView().scene(); }
    /// `page` is the one that holds the element, when that is a panel's.
    ztcp::ElementItem* itemOf(const ztc::Element& element, const ztc::Page* page = nullptr) const
    {
        return page ? scene().elementItem(page->GetId(), element.GetId(), true)
                    : pageView().elementItemById(element.GetId());
    }

    QColor colorAt(const QPoint& point) const
    {
        const QRect pixel(pageView().graphicsView()->mapFromScene(point), QSize(1, 1));
        return pageView().graphicsView()->viewport()->grab(pixel).toImage().pixelColor(0, 0);
    }

    void moveTo(const QPoint& point) { sendMouse(QEvent::MouseMove, point, Qt::NoButton); }
    void press(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt counts the button as held in its press and no longer in its release, so both methods
        // update the set before they send.
        m_buttons |= button;
        sendMouse(QEvent::MouseButtonPress, point, button);
    }
    void release(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        m_buttons.setFlag(button, false);
        sendMouse(QEvent::MouseButtonRelease, point, button);
    }
    void click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        press(point, button);
        release(point, button);
    }
    void drag(const QPoint& from, const QPoint& to)
    {
        press(from);
        // The stop halfway makes a drag from (0, 0) to (100, 40) pass (50, 20) with the button
        // down before it reaches its end.
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

private:
    void sendMouse(QEvent::Type type, const QPoint& point, Qt::MouseButton button)
    {
        QWidget* viewport = pageView().graphicsView()->viewport();
        const QPoint pos = pageView().graphicsView()->mapFromScene(point);
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, m_buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
        test_support::drainEvents();
    }

    Qt::MouseButtons m_buttons;
};

} // namespace player_test
