/*
 * Drives the frameless dialog, its title bar, the window buttons, the loading spinner and the push
 * button with made-up mouse and key events, and checks positions, visibility and pictures. Tests
 * of the dialog share a fixture that shows it at a fixed place and size, on which their expected
 * coordinates rest. The others build their own widgets. Pictures of the windows are also grabbed
 * under a name along the way.
 */
#include "base/editor/frameless_dialog.h"
#include "base/editor/loading_frame.h"
#include "base/editor/mac_system_bar.h"
#include "base/editor/push_button.h"
#include "base/editor/system_bar_view.h"
#include "base/editor/title_bar.h"
#include "tests/base/styled_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>

using namespace ztcb;
using namespace test_support;

namespace {

class FramelessWindow : public StyledTest
{
protected:
    void SetUp() override
    {
        m_dialog.setWindowTitle("Sign in");
        // The width of 400 returns in the arithmetic of the restore test below.
        m_dialog.setGeometry(100, 100, 400, 200);
        ASSERT_TRUE(showAndActivate(m_dialog));
    }

    /// How far the window moves when its title bar is dragged from `from`.
    QPoint drag(const QPoint& from, const QPoint& delta)
    {
        const QPoint before = m_dialog.pos();
        QTest::mousePress(m_dialog.titleBar(), Qt::LeftButton, {}, from);
        dragTo(*m_dialog.titleBar(), from + delta);
        // Ends the drag, so that the next call starts from a fresh press.
        QTest::mouseRelease(m_dialog.titleBar(), Qt::LeftButton);
        return m_dialog.pos() - before;
    }

    FramelessDialog m_dialog;
};

using FrameKit = StyledTest;

} // namespace

TEST_F(FramelessWindow, IsDraggedByItsTitleBarButNotByItsRim)
{
    EXPECT_TRUE(m_dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(m_dialog.titleBar()->findChild<QLabel*>("text")->text(), "Sign in");
    grab(m_dialog, "frameless_dialog");

    // Two pixels from the top the pointer is on the rim, where a drag must leave the window alone.
    // The last row of the title bar already moves it, by the full distance.
    EXPECT_EQ(drag({80, 2}, {30, 20}), QPoint());
    EXPECT_EQ(drag({80, m_dialog.titleBar()->height() - 1}, {30, 20}), QPoint(30, 20));
}

TEST_F(FramelessWindow, ADoubleClickMaximisesAndADragRestoresUnderThePointer)
{
    TitleBar* bar = m_dialog.titleBar();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, {80, 20});
    ASSERT_TRUE(m_dialog.isMaximized());

    const QRect large = m_dialog.frameGeometry();
    // A quarter of the way along the maximised bar, so that the restored window must have its own
    // quarter under the pointer.
    const QPoint pointer(large.left() + large.width() / 4, large.top() + 20);
    bar->moveWindow(pointer, {5, 30});
    EXPECT_FALSE(m_dialog.isMaximized());
    // A quarter of the width of 400 is 100. With a screen 1920 wide that starts at 0, the pointer
    // is at 480 and the left edge lands at 480 - 100 + 5 = 385.
    EXPECT_EQ(m_dialog.geometry(), QRect(pointer.x() - 100 + 5, large.top() + 30 - 12, 400, 200));

    // A window of fixed size has nothing to grow into, so the double click must leave it as it is.
    m_dialog.setFixedSize(400, 200);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, {80, 20});
    EXPECT_FALSE(m_dialog.isMaximized());
}

TEST_F(FramelessWindow, ItsCloseButtonAlsoWorksWhenItIsShownAgain)
{
    // The second round shows the dialog after it was closed: there must still be one button, not a
    // second one added by showing it again.
    for (int round = 0; round < 2; ++round) {
        m_dialog.show();
        const auto buttons = m_dialog.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        const QPushButton& close = *buttons.front();
        const QPoint centre = close.mapTo(&m_dialog, close.rect().center());
        // At the right end of the title bar, where every other window has its close button.
        EXPECT_GT(centre.x(), m_dialog.width() - 40);
        EXPECT_NEAR(centre.y(), m_dialog.titleBar()->height() / 2, 1);
        // Sent to the window and not to the button, so that the click finds its target by
        // position, as a real one does. A widget lying over the button would catch it.
        QTest::mouseClick(m_dialog.windowHandle(), Qt::LeftButton, {}, centre);
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.findChild<MacSystemBar*>(), nullptr);
    }
}

TEST_F(FrameKit, WindowButtonsStandInARowAtTheRightWithCloseLast)
{
    QWidget window;
    window.resize(200, 80);
    // Only two buttons are asked for, yet three are expected: the close button is there without a
    // flag. The window owns the bar as its parent.
    new MacSystemBar(&window, nullptr, MacSystemBar::MinimizeButton | MacSystemBar::ZoomButton, 10, 40, true);
    ASSERT_TRUE(showAndActivate(window));
    EXPECT_TRUE(window.findChild<QSizeGrip*>()->isVisible());

    auto buttons = window.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // The order of children says nothing about where they stand, so they are sorted by their place
    // from left to right.
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    QStringList shown;
    for (const QPushButton* button : buttons)
        shown.append(button->objectName());
    EXPECT_EQ(shown, QStringList({"window_minimize", "window_zoom", "window_close"}));
    const QRect close(buttons[2]->mapTo(&window, QPoint()), buttons[2]->size());
    // QRect::right() is the last column inside the rectangle, hence the 1: in a window 200 wide
    // with a margin of 10 it is 189.
    EXPECT_EQ(close.right(), window.width() - 10 - 1);
    EXPECT_NEAR(close.center().y(), 40 / 2, 1);

    // A button shows that the pointer is over it. The real pointer, which enters the window wherever an earlier test
    // left it: a move made up inside the window enters no widget while the window system has not seen the pointer come
    // in. The moves alternate between two points over the button, so that each one arrives.
    const QImage resting = grab(*buttons[1]);
    int move = 0;
    EXPECT_TRUE(spinUntil([&] {
        QTest::mouseMove(buttons[1], {14 + move++ % 2, 14});
        return grab(*buttons[1]) != resting;
    }));
    grab(window, "window_buttons");

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(FrameKit, TheSpinnerTurnsWhileVisibleAndAStillPictureShows)
{
    LoadingFrame frame;
    frame.resize(120, 80);
    const auto* label = frame.findChild<QLabel*>("img");
    const auto picture = [label] { return label->pixmap(Qt::ReturnByValue).toImage(); };
    const QImage first = picture();
    // Fifteen steps lead back to the first picture, and none on the way may be empty. The frame is
    // still hidden, so these calls alone turn it.
    for (int i = 0; i < 15; ++i) {
        frame.changeImage();
        EXPECT_FALSE(picture().isNull()) << i;
    }
    EXPECT_EQ(picture(), first);

    frame.show();
    // Once visible, the frame must turn without being told to.
    EXPECT_TRUE(spinUntil([&] { return picture() != first; }));
    EXPECT_EQ(label->size(), QSize(30, 30));
    grab(frame, "loading_frame");

    // The name holds %1 literally. If a number were put in its place, no such file would be found
    // and the picture would be empty.
    ASSERT_TRUE(first.save(scratchPath("still%1.png")));
    frame.setPath({40, 40}, scratchPath("still%1.png"), 0, 0, 1);
    EXPECT_EQ(picture().size(), first.size());
    // With an empty path no old picture may remain.
    frame.setPath({}, {}, 15, 0, 1);
    EXPECT_TRUE(picture().isNull());
}

TEST_F(FrameKit, SpaceDoesNotPressAPushButton)
{
    PushButton button("Play");
    const QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::keyClick(&button, Qt::Key_Space);
    // Qt's own buttons can be pressed with Select as well as with Space.
    QTest::sendKeyEvent(QTest::Click, &button, Qt::Key_Select, QString(), {});
    EXPECT_TRUE(clicks.isEmpty());
    // Shows that the button does work, so that the silence above is due to the keys.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}
