/*
 * Mouse events are sent to a real, shown video window on a page, and its position, buttons and
 * signals are checked. Each test makes its own Window and attaches its signal spies before it
 * acts, so the counts start at zero. Events reach the widget directly and are handled before the
 * next line, so results are read without waiting.
 */
#include "editor/canvas/page_view/video_output_widget.h"
#include "media/video_frame.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A picture-in-picture window of 200 x 120 at (500, 300) inside the bounds (100, 100) to (799, 499) of a page.
struct Window
{
    // The bounds end at 100 + 700 - 1 = 799, as QRect counts its last pixel as inside. The checks
    // here are EXPECT because a constructor can't use ASSERT, which returns.
    Window()
    {
        EXPECT_TRUE(useEditorStyle());
        page.resize(900, 600);
        output = new VideoOutputWidget(&page);
        output->setBoundsRect(QRect(100, 100, 700, 400));
        output->setGeometry(500, 300, 200, 120);
        output->setBorderWidth(12);
        EXPECT_TRUE(test_support::showAndActivate(page));
    }

    /// Moves the pressed pointer to a point of the page, wherever the window is now.
    void moveTo(const QPoint& pagePos)
    {
        // The window moves under the pointer, so a page point has no fixed local position: x 650
        // is local 150 with the window at 500, but 51 once it is at 599. Going through global
        // coordinates uses the position of the moment.
        const QPoint global = page.mapToGlobal(pagePos);
        QMouseEvent move(QEvent::MouseMove, output->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(output, &move);
    }

    QWidget page;
    // Owned by the page as its child, so it is not deleted here.
    VideoOutputWidget* output;
};

TEST(VideoOutputWidget, AClickWithoutMovingIsAClick)
{
    Window window;
    QSignalSpy pressed(window.output, &VideoOutputWidget::pressed);
    QSignalSpy clicked(window.output, &VideoOutputWidget::clicked);
    QSignalSpy moved(window.output, &VideoOutputWidget::moved);
    QTest::mouseClick(window.output, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(moved.count(), 0);

    QTest::mouseClick(window.output, Qt::RightButton, {}, QPoint(50, 50));
    window.output->setMode(VideoOutputWidget::FullScreen);
    QTest::mouseClick(window.output, Qt::LeftButton, {}, QPoint(50, 50));
    // The right click and the left click in full screen each add a press but no click: 1 + 1 + 1 =
    // 3 presses against the one click from before.
    EXPECT_EQ(pressed.count(), 3);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(VideoOutputWidget, DraggingStopsAtTheBoundsUntilThePointerComesBack)
{
    Window window;
    QSignalSpy moved(window.output, &VideoOutputWidget::moved);
    // Grabbed 50 from its left edge; the right bound stops it at 799 - 200.
    QTest::mousePress(window.output, Qt::LeftButton, {}, QPoint(50, 50));
    // The grab was at page x 500 + 50 = 550, so this step of 100 would bring the window to 600,
    // one past the stop at 599.
    window.moveTo(QPoint(650, 350));
    EXPECT_EQ(window.output->x(), 599);
    window.moveTo(QPoint(800, 350));
    EXPECT_EQ(window.output->x(), 599);
    // Back to the left it waits until the pointer is at the grabbed point again.
    window.moveTo(QPoint(700, 350));
    EXPECT_EQ(window.output->x(), 599);
    window.moveTo(QPoint(640, 360));
    // The whole last step counts from the stop: 599 - (700 - 640) = 539, and 300 + (360 - 350) =
    // 310.
    EXPECT_EQ(window.output->pos(), QPoint(539, 310));
    QTest::mouseRelease(window.output, Qt::LeftButton, {},
                        window.output->mapFromGlobal(window.page.mapToGlobal(QPoint(640, 360))));
    // Four moves give one signal, with the final position in page coordinates.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first().first().toPoint(), QPoint(539, 310));
}

TEST(VideoOutputWidget, SetModeChecksItsButtonSilentlyAndTheUserSwitchIsAnnounced)
{
    Window window;
    QSignalSpy changed(window.output, &VideoOutputWidget::modeChanged);
    // The buttons are found by object name, so a renamed button gives null here.
    auto* fullScreen = window.output->findChild<QPushButton*>("full_screen");
    auto* pip = window.output->findChild<QPushButton*>("pip");
    test_support::grab(window.page, "video_output_pip");
    window.output->setMode(VideoOutputWidget::FullScreen);
    EXPECT_TRUE(fullScreen->isChecked());
    EXPECT_FALSE(pip->isChecked());
    EXPECT_EQ(changed.count(), 0);
    // The click has to start from full screen, or there would be no change to announce.
    QTest::mouseClick(pip, Qt::LeftButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), VideoOutputWidget::PictureInPicture);
    EXPECT_EQ(window.output->mode(), VideoOutputWidget::PictureInPicture);
}

TEST(VideoOutputWidget, ButtonsHideInFullScreenOnlyWhenForced)
{
    Window window;
    auto* pip = window.output->findChild<QPushButton*>("pip");
    window.output->setMode(VideoOutputWidget::FullScreen);
    // Both calls ask to hide and differ only in the second argument, which decides in full screen.
    // The page must be shown, as isVisible() is false for any child of a hidden parent.
    window.output->setControllerVisible(false, false);
    EXPECT_TRUE(pip->isVisible());
    window.output->setControllerVisible(false, true);
    EXPECT_FALSE(pip->isVisible());
}

} // namespace
