#pragma once

#include "player/scene/element_item.h"
#include "player/scene/page_view.h"
#include "tests/player/support/player_test.h"

#include <QImage>

#include <utility>
#include <vector>

namespace player_test {

/// A player test that looks at the page and works it with real input. Points are in page coordinates.
class PageTest : public PlayerTest
{
protected:
    /// The type of an event, and the id of its element.
    using Raised = std::pair<ztcp::EventType, int>;

    /// Also starts to collect the page's events.
    void open(int storyIndex = 0, qint64 position = 0);

    ztcp::PageView* pageView() const;
    /// Of the page that shows or of one of its panels; null when the element has no item of that kind.
    template <class Item = ztcp::ElementItem>
    Item* itemOf(const ztc::Element& element) const
    {
        return dynamic_cast<Item*>(findItem(element.GetId()));
    }

    /// What the view shows, at the page's own size. See test_support::grab() for the name.
    QImage picture(const QString& name = {}) const;
    /// Whether the view shows about that colour there.
    testing::AssertionResult shows(const QPoint& point, const QColor& color) const;

    // Each delivers the events that it causes.
    void hover(const QPoint& point);
    void press(const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
    void release(const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
    void drag(const QPoint& from, const QPoint& to);
    void wheel(const QPoint& point, int delta);
    void type(const QString& text);

    /// The events since the last call.
    std::vector<Raised> takeEvents() { return std::exchange(m_events, {}); }
    bool hasRaised(ztcp::EventType type, const ztc::Element& element) const;

private:
    ztcp::ElementItem* findItem(int elementId) const;
    QPoint toWindow(const QPoint& point) const;

    std::vector<Raised> m_events;
    QObject m_eventReceiver;
};

} // namespace player_test
