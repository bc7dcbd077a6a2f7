/*
 * Plays a story with a primary video and follows the frame that floats over the page. A click on
 * the frame swaps video and page, a drag moves it, and the controller nodes of the story decide
 * the layout as time passes. The test is one long sequence: the position dragged to and the
 * closing of the frame are checked again several steps later, so the order of the steps matters.
 */
#include "player/scene/page_graphics_view.h"
#include "player/view/media/output_widget.h"
#include "tests/player/support/page_test.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/screenshots.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

using namespace ztcp;
using test_support::spinUntil;
using ztcp::PauseReasonUser;

namespace {

constexpr qint64 kStoryMs = 30000;

/// A story whose narration is a green video, with three controller nodes, the second one in full screen.
class PrimaryVideo : public player_test::PageTest
{
protected:
    // The page member is initialised before this body runs, so it can be given its picture here.
    PrimaryVideo()
    {
        test_support::Clip clip;
        clip.seconds = kStoryMs / 1000.0;
        clip.color = "green";
        const auto file = test_support::makeFlashAndBeepClip("narration.mp4", clip);
        const std::string id =
            course.addResource("narration", "mp4", QByteArray::fromStdString(test_support::readFile(file)));
        course.story().AddPrimaryMedia(id, id, {}, {}, "mp4", 0, kStoryMs);
        // The nodes follow each other without a gap, so every position in the story belongs to
        // one: 10000 to the first, 21000 to the second, 26000 to the third.
        course.story().AddControllerNode(0, 20000, true, false);
        course.story().AddControllerNode(20000, 25000, true, true);
        course.story().AddControllerNode(25000, kStoryMs, true, false);
        // Red over the whole page, to tell the page from the green video wherever a pixel is
        // taken.
        course.addPicture(page, Qt::red, {0, 0, 1280, 720});
    }

    OutputWidget& frame() const { return *pageView()->findChild<OutputWidget*>(); }
    // In the swapped state the page's view is a child of the frame, and the video takes the page's
    // place.
    bool isSwapped() const { return frame().isAncestorOf(pageView()->graphicsView()); }

    /// Whether the video shows there: its colour, or one of its white flashes.
    bool showsVideoAt(QWidget& widget, const QPoint& point) const
    {
        // Grabs anew until the colour fits or the wait ends, as video frames arrive in their own
        // time.
        return spinUntil([&] {
            const QColor shown = test_support::grab(widget).pixelColor(point);
            return test_support::isNear(shown, "#008000") || test_support::isNear(shown, Qt::white);
        });
    }

    // Clicks if both points are the same, else drags. Both are mapped to the window before the
    // press, since the frame moves with the pointer and a point mapped later would be off.
    void mouse(QWidget& widget, const QPoint& from, const QPoint& to)
    {
        QWindow* screen = window.windowHandle();
        const QPoint start = widget.mapTo(&window, from);
        const QPoint end = widget.mapTo(&window, to);
        // Late enough not to make a double click of two clicks.
        QTest::mousePress(screen, Qt::LeftButton, {}, start, QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (from != to) {
            QTest::mouseMove(screen, (start + end) / 2);
            QTest::mouseMove(screen, end);
        }
        QTest::mouseRelease(screen, Qt::LeftButton, {}, end);
        test_support::drainEvents();
    }

    ztc::Page& page = course.addPage(kStoryMs);
};

TEST_F(PrimaryVideo, FloatsDragsSwapsAndFollowsTheControllerNodes)
{
    open();
    player->play();
    ASSERT_TRUE(spinUntil([&] { return frame().isVisible(); }));
    const QPoint middle = frame().rect().center();
    EXPECT_TRUE(showsVideoAt(frame(), middle));
    test_support::grab(window, "primary_video_floating");
    // The video keeps its last picture, and the clock keeps to the first node, however slow the machine.
    player->pause(PauseReasonUser);
    EXPECT_TRUE(shows({200, 200}, Qt::red));
    const QRect view = pageView()->rect();
    EXPECT_GT(frame().x(), view.width() / 2) << "in the corner at first";
    EXPECT_GT(frame().y(), view.height() / 2);

    const QPoint before = frame().pos();
    mouse(frame(), middle, middle - QPoint(400, 200));
    EXPECT_EQ(frame().pos(), before - QPoint(400, 200));
    EXPECT_FALSE(isSwapped());

    // No movement between press and release makes it a click, which swaps; the drag above did not.
    mouse(frame(), middle, middle);
    ASSERT_TRUE(isSwapped());
    EXPECT_TRUE(showsVideoAt(*pageView(), {100, 100})) << "the video fills the view";
    test_support::grab(window, "primary_video_swapped");
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(test_support::isNear(test_support::grab(frame()).pixelColor(middle), Qt::red)) << "the page is in it";
    mouse(frame(), middle, middle);
    EXPECT_FALSE(isSwapped());

    pageView()->setFloatingWidgetVisible(false);
    EXPECT_FALSE(frame().isVisible());
    // 10000 is still in the first node, so the seek must not bring the closed frame back.
    seek(10000);
    EXPECT_FALSE(frame().isVisible()) << "closed while the node lasts";

    seek(21000);
    EXPECT_TRUE(isSwapped()) << "a node in full screen swaps";
    EXPECT_FALSE(frame().isVisible());

    seek(26000);
    EXPECT_FALSE(isSwapped());
    EXPECT_TRUE(frame().isVisible()) << "a new node shows the frame again";
    // The dragged position outlasts the swaps, the closing and the change of nodes.
    EXPECT_EQ(frame().pos(), before - QPoint(400, 200)) << "where the learner put it";
    player->play();
    EXPECT_TRUE(showsVideoAt(frame(), middle));
}

} // namespace
