/*
 * Checks small view widgets one by one: the tab bar's separators, the tooltip's arrow, the begin
 * and end signals of Frame, the item delegate's focus state and the overlay scroll bar. Helper
 * subclasses of Frame and NoFocusItemDelegate reach what is not public, to start an interaction
 * and to look at the option being painted. The scroll bar test runs as one sequence on a shown
 * area, where each resize or scroll builds on the state before it.
 */
#include "editor/widgets/views/frame.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "editor/widgets/views/overlay_scroll_bar.h"
#include "editor/widgets/views/tab_widget.h"
#include "editor/widgets/views/tooltip_widget.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

class TabWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* title : {"Format", "Effect", "Trigger"})
            tabs.addTab(title, new QLabel(title));
        tabs.show();
    }

    // One flag for each separator, true when it shows; three tabs have two separators.
    // isVisibleTo() leaves out whether the tab widget itself is on screen.
    std::vector<bool> lines() const
    {
        std::vector<bool> shown;
        for (QFrame* line : tabs.findChildren<QFrame*>("line"))
            shown.push_back(line->isVisibleTo(&tabs));
        return shown;
    }

    TabWidget tabs;
};

TEST_F(TabWidgetTest, SeparatorsHideNextToTheCurrentTab)
{
    QSignalSpy changed(&tabs, &TabWidget::currentChanged);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(tabs.currentIndex(), 1);
    // Separator i stands between tabs i and i + 1. Tab 1 touches both, so both hide; tab 0 touches
    // only the first, so the second comes back.
    EXPECT_EQ(lines(), (std::vector<bool>{false, false}));

    QTest::mouseClick(tabs.findChildren<QPushButton*>("tab").at(0), Qt::LeftButton);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(lines(), (std::vector<bool>{false, true}));
    EXPECT_EQ(changed.count(), 2);

    tabs.setCurrentIndex(0); // the current tab again still reports
    EXPECT_EQ(changed.count(), 3);
    // There is no tab 5: the call changes nothing and emits nothing.
    tabs.setCurrentIndex(5);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

TEST_F(TabWidgetTest, SeparatorsHideNextToHiddenTabs)
{
    tabs.setCurrentIndex(0);
    tabs.setTabVisible(2, false);
    // The first separator hides because of the current tab 0, the second because of the hidden tab
    // 2.
    EXPECT_EQ(lines(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(tabs.isLineVisible(1));
    tabs.setTabVisible(2, true);
    EXPECT_TRUE(tabs.isLineVisible(1));
    // An index without a tab has to be tolerated; the test passes when the call simply returns.
    tabs.setTabVisible(7, false);
}

TEST(TooltipWidgetTest, NamesItsIconByTypeAndCentresItsArrow)
{
    TooltipWidget tip("Syntax Error", TooltipWidget::SyntaxError);
    ASSERT_NE(tip.findChild<QFrame*>("icon_0"), nullptr);
    EXPECT_EQ(tip.findChild<QLabel*>("text")->text(), "Syntax Error");
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::Popup));
    tip.show();
    tip.resize(121, 40);
    auto* arrow = tip.findChild<QFrame*>("popup_arrow");
    // The arrow is centred on the middle column. At a width of 121 that is (121 - 1) / 2 = 60,
    // less half of the arrow's own width.
    EXPECT_EQ(arrow->pos(), QPoint((tip.width() - 1) / 2 - arrow->width() / 2, 0));
}

namespace {

class InteractionView : public Frame
{
public:
    // Sets the index before the interaction begins, so that the test can see endInteraction() put
    // it back to -1.
    void press(int index)
    {
        m_currentIndex = index;
        beginInteraction(DragMedia);
    }
    int index() const { return m_currentIndex; }
};

/// Records whether the base delegate was asked to draw a focus frame.
class FocusRecorder : public NoFocusItemDelegate
{
public:
    mutable bool sawFocus = false;

protected:
    // QStyledItemDelegate::paint() calls this for the option it draws. The state is read after the
    // base class has had its turn, and one sighting is kept for good. The method is const, hence
    // the mutable flag.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        NoFocusItemDelegate::initStyleOption(option, index);
        sawFocus = sawFocus || option->state.testFlag(QStyle::State_HasFocus);
    }
};

} // namespace

TEST(FrameTest, ReportsEachInteractionOnce)
{
    InteractionView view;
    QSignalSpy began(&view, &Frame::interactionBeginning);
    QSignalSpy ended(&view, &Frame::interactionEnd);
    // An end without a beginning is not reported.
    view.endInteraction();
    EXPECT_EQ(ended.count(), 0);

    view.press(3);
    // A second press during an interaction is part of it and must not report another beginning.
    view.press(3);
    ASSERT_EQ(began.count(), 1);
    EXPECT_EQ(began.at(0).at(0).toInt(), Frame::DragMedia);

    view.endInteraction();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), Frame::DragMedia);
    EXPECT_EQ(view.index(), -1);
}

TEST(NoFocusItemDelegateTest, PaintsWithoutTheFocusState)
{
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem("item"));
    FocusRecorder delegate;
    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // The focus state is set on purpose, so that its absence in the recorder is the delegate's
    // doing.
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    delegate.paint(&painter, option, model.index(0, 0));
    EXPECT_FALSE(delegate.sawFocus);
}

// The content keeps the viewport's whole width when it outgrows the area: the bar stands over its right edge, shows
// only while there is something to scroll, and scrolls the area as the area's own bar does, both ways.
TEST(OverlayScrollBarTest, StandsOverTheContentAndScrollsWithTheArea)
{
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.resize(200, 150);
    auto* content = new QWidget;
    content->resize(200, 100);
    area.setWidget(content);
    auto* bar = new OverlayScrollBar(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(area.viewport()->width(), 200);

    content->resize(200, 400);
    test_support::drainEvents();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(area.viewport()->width(), 200);
    EXPECT_EQ(bar->geometry().right(), area.viewport()->geometry().right());
    EXPECT_EQ(bar->height(), area.viewport()->height());
    // The range is what does not fit: 400 of content less 150 of viewport gives 250, and a page is
    // the viewport's height.
    EXPECT_EQ(bar->maximum(), 250);
    EXPECT_EQ(bar->pageStep(), 150);

    area.verticalScrollBar()->setValue(100);
    EXPECT_EQ(bar->value(), 100);
    bar->setValue(250);
    EXPECT_EQ(content->y(), -250);

    // At 120 the content fits into 150 again. The area was scrolled to its end, so it also has to
    // return to the top.
    content->resize(200, 120);
    test_support::drainEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(content->y(), 0);
}
