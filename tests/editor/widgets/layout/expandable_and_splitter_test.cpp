/*
 * Clicks and drags a collapsible section and a splitter, then reads the outcome from tooltips,
 * visibility, pane sizes and children found by object name. The section's tests follow one body
 * from its first setting to its replacement by null. The splitter's tests share a fixture that
 * shows two panes; dragging the handle to 0 collapses the first, and clicking its proxy asks for
 * it back.
 */
#include "editor/widgets/layout/expandable_widget.h"
#include "editor/widgets/layout/splitter.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

TEST(ExpandableWidgetTest, CollapsesAndOwnsItsBody)
{
    ExpandableWidget section;
    auto* expand = section.findChild<QPushButton*>("expand");
    auto* title = section.findChild<QLabel*>("title");
    section.show();

    expand->click(); // with no body only the tip changes
    EXPECT_EQ(expand->toolTip(), "Expand");

    auto* timeline = new QLabel("body");
    timeline->setWindowTitle("Timeline");
    section.setWidget(timeline);
    EXPECT_EQ(title->text(), "Timeline");
    EXPECT_FALSE(timeline->isVisibleTo(&section)); // added while collapsed
    expand->click();
    EXPECT_TRUE(timeline->isVisibleTo(&section));
    EXPECT_EQ(expand->toolTip(), "Collapse");

    // Setting the body it already holds must not delete it as the old one.
    section.setWidget(timeline);
    EXPECT_EQ(section.widget(), timeline);

    // QPointer turns null when its widget dies. The events are drained before that check, so a
    // deferred deletion counts too.
    QPointer<QWidget> old(timeline);
    section.setWidget(nullptr);
    EXPECT_TRUE(title->text().isEmpty());
    test_support::drainEvents();
    EXPECT_TRUE(old.isNull());
}

TEST(ExpandableWidgetTest, TitleWidgetsGoBeforeTheSeparatorInOrder)
{
    ExpandableWidget section;
    auto* first = new QPushButton("Edit");
    auto* second = new QPushButton("Preview");
    section.addTitleWidget(first);
    section.addTitleWidget(second);
    auto* bar = section.layout()->itemAt(0)->layout();
    // Title, the two added buttons, separator and expand button make five. The assert stops the
    // test before itemAt() could return null for a missing one.
    ASSERT_EQ(bar->count(), 5);
    EXPECT_EQ(bar->itemAt(0)->widget()->objectName(), "title");
    EXPECT_EQ(bar->itemAt(1)->widget(), first);
    EXPECT_EQ(bar->itemAt(2)->widget(), second);
    EXPECT_EQ(bar->itemAt(3)->widget()->objectName(), "sep");
    EXPECT_EQ(bar->itemAt(4)->widget()->objectName(), "expand");
}

class SplitterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The 200 is also the width that the first pane is expected to come back to.
        first->setMinimumWidth(200);
        splitter.addWidget(first);
        splitter.addWidget(first);
        splitter.addWidget(second);
        splitter.resize(800 + Splitter::kStripExtent, 300);
        ASSERT_TRUE(test_support::showAndActivate(splitter));
    }

    QFrame* strip() const { return splitter.findChild<QFrame*>("button_box"); }

    /// Drags the handle after the first pane to x.
    void dragHandle(int x)
    {
        // QSplitter's handle(i) lies before pane i, so 1 is the one between the two panes;
        // handle(0) stays hidden.
        QSplitterHandle* handle = splitter.splitter()->handle(1);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(0, 10));
        const QPoint to = handle->mapFromGlobal(splitter.splitter()->mapToGlobal(QPoint(x, 10)));
        // A move changes no button, hence NoButton, but QSplitterHandle ignores moves that don't
        // report the left button as held.
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }

    Splitter splitter;
    // No delete is needed: the inner QSplitter becomes the panes' parent and deletes those that a
    // test hasn't deleted.
    QLabel* first = new QLabel("first");
    QLabel* second = new QLabel("second");
};

TEST_F(SplitterTest, ACollapsedPaneShowsItsProxyUntilItComesBack)
{
    EXPECT_EQ(splitter.splitter()->count(), 2); // the same widget twice is one pane
    EXPECT_FALSE(strip()->isVisible());

    dragHandle(0);
    EXPECT_EQ(splitter.splitter()->sizes().at(0), 0);
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(strip()->width(), Splitter::kStripExtent);
    EXPECT_TRUE(splitter.proxyWidget(first)->isVisible());
    test_support::grab(splitter, "splitter_collapsed");

    const int room = splitter.splitter()->sizes().at(1); // the second pane has it all
    splitter.proxyWidget(first)->click();
    // The first pane gets its minimum of 200 and the second gives up just that, so the sum stays
    // the room read before the click.
    EXPECT_EQ(splitter.splitter()->sizes(), (QList<int>{200, room - 200}));
    EXPECT_FALSE(splitter.proxyWidget(first)->isVisible());
    EXPECT_FALSE(strip()->isVisible());
}

TEST_F(SplitterTest, AProxyOfAPaneWithoutMinimumStays)
{
    // With no minimum there is no width to return to, so the click leaves the proxy and the strip
    // showing.
    first->setMinimumWidth(0);
    dragHandle(0);
    splitter.proxyWidget(first)->click();
    EXPECT_TRUE(splitter.proxyWidget(first)->isVisible());
    EXPECT_TRUE(strip()->isVisible());
}

TEST_F(SplitterTest, ADestroyedPaneLosesItsProxy)
{
    QPointer<SplitterProxyWidget> proxy = splitter.proxyWidget(second);
    delete second;
    // The lookup must forget the pane at once, while the proxy itself may last until the events
    // are drained.
    EXPECT_EQ(splitter.proxyWidget(second), nullptr);
    test_support::drainEvents();
    EXPECT_TRUE(proxy.isNull());
}
