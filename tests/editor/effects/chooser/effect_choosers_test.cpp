/*
 * These tests drive the pop-ups and the dialog with which an effect is chosen and timed, using
 * real widgets and simulated input. The chooser is checked for which items a target enables, which
 * clicks get through and how its sections line up. The time pop-up deletes itself after use, so
 * its tests watch it through a guarded pointer and deliver the pending deletion by hand. Several
 * tests show the widget and wait for its window first, because clicks and measured positions need
 * a finished layout.
 */
#include "editor/effects/chooser/effect_adjust_time_dialog.h"
#include "editor/effects/chooser/effect_time_setting_widget.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/widgets/edits/time_edit.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/screenshots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Type = ztc::EffectActionType;

class EffectChoosersTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. A failure to load the
    // style is fatal here.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }
};

// Walks the effect values 1 to 19 in ascending order, so the expected lists must be sorted too.
// Values without an item are skipped.
QList<int> enabledValues(const EffectTypeWidget& chooser)
{
    QList<int> values;
    for (int value = 1; value <= 19; ++value) {
        const QLabel* item = chooser.item(static_cast<Type>(value));
        if (item && item->isEnabled())
            values.append(value);
    }
    return values;
}

// Clicks are sent to the chooser and not to the label, so the label's centre is converted to the
// chooser's coordinates.
QPoint centreOf(EffectTypeWidget& chooser, Type value)
{
    QLabel* item = chooser.item(value);
    return item->mapTo(&chooser, item->rect().center());
}

TEST_F(EffectChoosersTest, TheChooserEnablesWhatSuitsTheTarget)
{
    EffectTypeWidget chooser;
    chooser.setTextEnabled(true, true);
    // Text with a selected range loses 3, 4, 5, 8, 9 and 19; without the range all 19 are offered.
    EXPECT_EQ(enabledValues(chooser), QList<int>({1, 2, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    chooser.setTextEnabled(true, false);
    EXPECT_EQ(enabledValues(chooser).size(), 19);
    // For a target without text the range flag must make no difference.
    for (bool range : {false, true}) {
        chooser.setTextEnabled(false, range);
        EXPECT_EQ(enabledValues(chooser), QList<int>({1, 2, 3, 4, 7, 8, 9, 10, 17, 18, 19}));
    }
    chooser.setRotationEnabled(false);
    chooser.setMoveEnabled(false);
    // Compared with the list above, switching off rotation and movement removes exactly 8 and 9.
    EXPECT_EQ(enabledValues(chooser), QList<int>({1, 2, 3, 4, 7, 10, 17, 18, 19}));
    // A locked element gets nothing, the emphasis zoom included.
    chooser.setAllEnabled(false);
    EXPECT_TRUE(enabledValues(chooser).isEmpty());
    // Enabling everything also overrides the earlier text, rotation and move limits, so all 19
    // return.
    chooser.setAllEnabled(true);
    EXPECT_EQ(enabledValues(chooser).size(), 19);
}

TEST_F(EffectChoosersTest, TheChoosersWindowIsNamedInWords)
{
    // The window manager lists a pop-up by its title.
    EXPECT_EQ(EffectTypeWidget().windowTitle(), QStringLiteral("Add Effect"));
}

TEST_F(EffectChoosersTest, OnlyALeftClickOnAnEnabledItemChoosesIt)
{
    EffectTypeWidget chooser;
    chooser.setTextEnabled(false, false);
    chooser.adjustSize();
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QList<Type> clicked;
    QObject::connect(&chooser, &EffectTypeWidget::clicked, [&clicked](Type value) { clicked.append(value); });

    // Two clicks that must be ignored for different reasons: bold is disabled without text, while
    // Move is enabled but gets the wrong button.
    QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, centreOf(chooser, Type::TextBold));
    QTest::mouseClick(&chooser, Qt::RightButton, Qt::NoModifier, centreOf(chooser, Type::Move));
    EXPECT_TRUE(clicked.isEmpty());
    QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, centreOf(chooser, Type::Pop));
    QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, centreOf(chooser, Type::TextHighlight));
    QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, centreOf(chooser, Type::ZoomOut));
    // The highlight click between the two valid ones leaves no trace, and the order of clicks is
    // kept.
    EXPECT_EQ(clicked, QList<Type>({Type::Pop, Type::ZoomOut}));
    // Every item and title is worded, and the highlight sits above the underline.
    EXPECT_EQ(chooser.item(Type::ZoomIn)->text(), "Zoom In");
    EXPECT_EQ(chooser.item(Type::Pop)->text(), "Pop");
    EXPECT_EQ(chooser.findChild<QLabel*>("enter_title")->text(), "Entrance");
    EXPECT_LT(chooser.item(Type::TextHighlight)->y(), chooser.item(Type::TextUnderline)->y());
    test_support::grab(chooser, "effect-type-chooser");
}

TEST_F(EffectChoosersTest, EachSectionsItemsStartRightBelowItsTitle)
{
    EffectTypeWidget chooser;
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    // Both rectangles are relative to their parent widget, so the gap is meaningful only while
    // title frame and item share one. QRect::bottom() lies one pixel inside the edge, which
    // cancels out as only gaps are compared.
    const auto gapBelow = [&chooser](const char* frame, Type first) {
        return chooser.item(first)->geometry().top() - chooser.findChild<QFrame*>(frame)->geometry().bottom();
    };
    const int enter = gapBelow("frame", Type::FadeIn);
    EXPECT_EQ(gapBelow("frame_2", Type::Spark), enter);
    EXPECT_EQ(gapBelow("frame_3", Type::FadeOut), enter);
    // The exit items reach as far right as the others.
    EXPECT_EQ(chooser.item(Type::FadeOut)->geometry().right(), chooser.item(Type::FadeIn)->geometry().right());
}

TEST_F(EffectChoosersTest, TheTimePopupGoesAfterATimeChangeOrDelete)
{
    // Allocated on the heap because the pop-up disposes of itself; the QPointer turns null when
    // that happens.
    QPointer<EffectTimeSettingWidget> popup = new EffectTimeSettingWidget;
    popup->setMaxTime(20000);
    popup->setTime(1500);
    popup->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    test_support::grab(*popup, "effect-time-popup");
    QSignalSpy hidden(popup, &EffectTimeSettingWidget::hidden);
    auto* edit = popup->findChild<TimeEdit*>("edit")->findChild<QLineEdit*>();
    edit->selectAll();
    // Typed in seconds but reported in milliseconds, so "4.5" has to come back as 4500.
    QTest::keyClicks(edit, "4.5");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_GE(hidden.count(), 1);
    EXPECT_EQ(popup->time(), 4500);
    // The deletion is only posted, and no event loop runs here to deliver it. That is also why
    // time() could still be read just above.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());

    popup = new EffectTimeSettingWidget;
    popup->show();
    QSignalSpy deleted(popup, &EffectTimeSettingWidget::delClicked);
    popup->findChild<QPushButton*>("del")->click();
    EXPECT_EQ(deleted.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(EffectChoosersTest, TheAdjustDialogTakesTenthsUpTo59Point9)
{
    EffectAdjustTimeDialog dialog;
    auto* spin = dialog.findChild<QDoubleSpinBox*>("time_spin");
    auto* combo = dialog.findChild<QComboBox*>("time_combo");
    EXPECT_TRUE(dialog.isDelay());
    // Values over the limit are clamped, so 75 becomes 59.9.
    spin->setValue(75);
    EXPECT_DOUBLE_EQ(dialog.time(), 59.9);
    spin->setValue(1.55);
    // One decimal is kept, so 1.55 is rounded to 1.6; the tolerance covers binary floating point.
    EXPECT_NEAR(dialog.time(), 1.6, 1e-9);
    combo->setCurrentIndex(1);
    EXPECT_FALSE(dialog.isDelay());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    test_support::grab(dialog, "effect-adjust-time-dialog");
}

} // namespace
