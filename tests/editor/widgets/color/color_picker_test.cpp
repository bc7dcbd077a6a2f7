/*
 * Exercises picking a colour from the screen and the hue and saturation field. The fixture puts a
 * window of one known colour under the pointer and calls the picker's handlers directly, so that
 * no event has to find its way through the window system. What the picker decides is observed
 * through two signals, one carrying a colour and one ending the pick. Checks that depend on real
 * screen contents run on xcb only.
 */
#include "editor/widgets/color/color_picker_private.h"
#include "editor/widgets/color/q_color_picker.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCursor>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

/// A window of one known colour under the pointer, to pick from.
class ColorPickerTest : public testing::Test
{
protected:
    // The target covers (100, 100) to (299, 299), and the chooser is moved to (400, 400) to leave
    // the pointer at (200, 200) over the target. Moving the pointer can take effect later than the
    // call, hence the wait.
    void SetUp() override
    {
        target.setStyleSheet("background: #39c51d;");
        target.setGeometry(100, 100, 200, 200);
        ASSERT_TRUE(test_support::showAndActivate(target));
        ASSERT_TRUE(test_support::showAndActivate(chooser));
        chooser.move(400, 400);
        QCursor::setPos(200, 200);
        ASSERT_TRUE(test_support::spinUntil([] { return QCursor::pos() == QPoint(200, 200); }));
    }

    // The spy must hold at least one report, so callers check the count first.
    QColor lastReport(const QSignalSpy& spy) const { return spy.last().at(0).value<QColor>(); }

    void key(Qt::Key key)
    {
        // A new event starts out accepted, so the second check catches a handler that calls
        // ignore() on it.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_TRUE(picker.handleColorPickingKeyPress(&event));
        EXPECT_TRUE(event.isAccepted());
    }

    QWidget target;
    QFrame chooser;
    // Declared after the chooser, whose address it takes, so that it is destroyed before it.
    // #123456 is the colour that Escape has to bring back.
    ColorPickerPrivate picker{QColor("#123456"), &chooser};
};

TEST_F(ColorPickerTest, ReportsTheOpaqueColourUnderThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "this platform cannot read the screen";
    QSignalSpy reported(&picker, &ColorPickerPrivate::setCurrentColor);
    picker.startPickerMouse();
    // Without mouse tracking a widget gets move events only while a button is held, and a pick
    // follows the bare pointer.
    EXPECT_TRUE(chooser.testAttribute(Qt::WA_MouseTracking));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_TRUE(test_support::isNear(lastReport(reported), QColor("#39c51d"), 2));
    EXPECT_EQ(lastReport(reported).alpha(), 255);

    // The pixel read for (x, y) is the one at (x + 1, y - 2): just outside the target's top-left corner here.
    QMouseEvent move(QEvent::MouseMove, QPoint(), QPoint(98, 102), Qt::NoButton, Qt::NoButton, {});
    EXPECT_TRUE(picker.handleColorPickingMouseMove(&move));
    EXPECT_FALSE(test_support::isNear(lastReport(reported), QColor("#39c51d"), 2));
    // From (98, 102) the pixel read was (99, 100), one left of the target; from (99, 102) it is
    // (100, 100), the target's first.
    QMouseEvent inside(QEvent::MouseMove, QPoint(), QPoint(99, 102), Qt::NoButton, Qt::NoButton, {});
    picker.handleColorPickingMouseMove(&inside);
    EXPECT_TRUE(test_support::isNear(lastReport(reported), QColor("#39c51d"), 2));
}

TEST_F(ColorPickerTest, EscapeRestoresReturnTakesAndOtherKeysAreSwallowed)
{
    QSignalSpy reported(&picker, &ColorPickerPrivate::setCurrentColor);
    QSignalSpy released(&picker, &ColorPickerPrivate::releaseColorPicker);

    // An unrelated key is handled, so it goes no further, yet it neither reports a colour nor ends
    // the pick.
    key(Qt::Key_A);
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(released.count(), 0);

    key(Qt::Key_Escape);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(lastReport(reported), QColor("#123456"));
    EXPECT_EQ(released.count(), 1);

    // The spies keep counting through the whole case: Escape gave the first release, Return gives
    // the second and the mouse event below the third.
    key(Qt::Key_Return);
    EXPECT_EQ(released.count(), 2);
    if (QGuiApplication::platformName() == "xcb") {
        ASSERT_EQ(reported.count(), 2);
        EXPECT_TRUE(test_support::isNear(lastReport(reported), QColor("#39c51d"), 2));
    }

    QMouseEvent press(QEvent::MouseButtonPress, QPoint(), QPoint(), Qt::LeftButton, Qt::LeftButton, {});
    EXPECT_TRUE(picker.handleColorPickingMouseButtonRelease(&press));
    EXPECT_EQ(released.count(), 3);
}

TEST_F(ColorPickerTest, PollingReportsOnlyNewPositionsOutsideTheChooser)
{
    QSignalSpy reported(&picker, &ColorPickerPrivate::setCurrentColor);
    // The slot is invoked by its name, which the compiler does not check, so renaming it means
    // changing these strings too.
    QMetaObject::invokeMethod(&picker, "updateColorPicking");
    QMetaObject::invokeMethod(&picker, "updateColorPicking");
    // The pointer stays put between the two calls, so the second adds nothing. The count is kept
    // as the baseline for the move onto the chooser, which must not raise it.
    const int outside = reported.count();
    EXPECT_LE(outside, 1);
    QCursor::setPos(chooser.mapToGlobal(QPoint(2, 2)));
    ASSERT_TRUE(test_support::spinUntil([&] { return QCursor::pos() == chooser.mapToGlobal(QPoint(2, 2)); }));
    QMetaObject::invokeMethod(&picker, "updateColorPicking");
    EXPECT_EQ(reported.count(), outside);
}

TEST(QColorPickerTest, ClampsItsChoiceAndReportsPresses)
{
    QColorPicker field;
    field.setFrameStyle(QFrame::Box); // so that the contents' corner is not the null point, which QTest reads as none
    EXPECT_EQ(field.hue(), 150);
    EXPECT_EQ(field.saturation(), 255);
    field.resize(field.sizeHint());
    field.show();
    const int width = field.contentsRect().width() - 1;
    // Hue runs from right to left and full saturation lies at the top: the starting hue 150 sits
    // at (360 - 150) / 360 of the width.
    EXPECT_EQ(field.colPt(), QPoint(210 * width / 360, 0));

    field.setCol(400, -5);
    EXPECT_EQ(field.hue(), 359);
    EXPECT_EQ(field.saturation(), 0);

    QSignalSpy chosen(&field, &QColorPicker::newCol);
    // The left edge stands for hue 360, which is clamped to 359. That hue was already set, so it
    // is the saturation going from 0 to 255 that shows the click was taken.
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.contentsRect().topLeft());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 359);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 255);
    test_support::grab(field, "hue_saturation_field");
}
