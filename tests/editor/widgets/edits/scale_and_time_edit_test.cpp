/*
 * Drives a ScaleEdit and a TimeEdit by keys, menu choices and focus changes, and compares what
 * their signals report with the values they hold. Each test gets fresh widgets in an active
 * window, since typing and leaving a field both need the focus. Scale edits are ended by Return,
 * time edits by moving the focus to a second field.
 */
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/edits/scale_edit.h"
#include "editor/widgets/edits/time_edit.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class ScaleEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UserSettings::instance()->adaptiveScale = false;
        scale = std::make_unique<ScaleEdit>();
        scale->setScales({25, 50, 75, 100, 150, 200});
        scale->resize(80, 24);
        ASSERT_TRUE(test_support::showAndActivate(*scale));
    }

    void type(const QString& text)
    {
        QLineEdit* edit = scale->findChild<QLineEdit*>("scale");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    /// Opens the drop-down, hands its actions to `look`, and chooses the one with `text` (none when empty).
    void chooseFromMenu(const QString& text, const std::function<void(QMenu&)>& look = {})
    {
        // The lambda holds `text` and `look` by reference, and callers read the result as soon as
        // this method returns, so it has to run inside click(), while the open menu keeps an event
        // loop going. Hence it is queued before the click.
        QTimer::singleShot(0, [&] {
            auto* menu = scale->findChild<QMenu*>("more_scale");
            ASSERT_TRUE(menu);
            ASSERT_TRUE(test_support::spinUntil([&] { return menu->isVisible(); }));
            if (look)
                look(*menu);
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    menu->setActiveAction(action);
            QTest::keyClick(menu, text.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        scale->findChild<QPushButton*>("more_scale")->click();
    }

    std::unique_ptr<ScaleEdit> scale;
};

// The edit reports what was typed and leaves applying it to its owner. The reports run 150, 150
// and 0, as "abc" reads as 0, and the scale stays 100 until setScale() is called.
TEST_F(ScaleEditTest, TypedPercentagesAreReportedNotApplied)
{
    QSignalSpy changed(scale.get(), &ScaleEdit::scaleChanged);
    type("150%");
    type("150");
    type("abc");
    type("100%");
    ASSERT_GE(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 150);
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    for (const QList<QVariant>& report : changed)
        EXPECT_NE(report.at(0).toInt(), 100); // the current percentage is never reported
    EXPECT_EQ(scale->scale(), 100);

    scale->setScale(150);
    EXPECT_EQ(scale->findChild<QLineEdit*>("scale")->text(), "150%");
}

TEST_F(ScaleEditTest, ReadOnlyIgnoresTypingButNotTheMenu)
{
    scale->setReadOnly(true);
    QSignalSpy changed(scale.get(), &ScaleEdit::scaleChanged);
    // setText() works on a read-only field too, so Return meets a text that differs from the
    // current 100% and must still report nothing.
    scale->findChild<QLineEdit*>("scale")->setText("50");
    QTest::keyClick(scale->findChild<QLineEdit*>("scale"), Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);

    // 100 is the current scale, which is not reported when typed; a choice from the menu is.
    chooseFromMenu("100%");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 100);
}

// `look` runs before the choice is made, so each opening shows what the one before it left: 75% at
// first, then Auto, then Auto cleared by the choice of 150%.
TEST_F(ScaleEditTest, TheMenuChecksTheCurrentPresetAndTheModes)
{
    scale->setScale(75);
    QSignalSpy changed(scale.get(), &ScaleEdit::scaleChanged);
    chooseFromMenu("Auto", [](QMenu& menu) {
        QStringList checked;
        for (QAction* action : menu.actions())
            if (action->isChecked())
                checked << action->text();
        EXPECT_EQ(checked, (QStringList{"75%", "Auto Center"}));
        test_support::grab(menu, "scale_edit_menu");
    });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), ScaleEdit::kAuto);
    EXPECT_FALSE(scale->findChild<QPushButton*>("more_scale")->isChecked());

    chooseFromMenu("150%", [](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "Auto") {
                EXPECT_TRUE(action->isChecked());
            }
    });
    EXPECT_EQ(scale->findChild<QLineEdit*>("scale")->text(), "150%");
    EXPECT_EQ(changed.last().at(0).toInt(), 150);
    chooseFromMenu("", [](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "Auto") {
                EXPECT_FALSE(action->isChecked());
            }
    });
    EXPECT_EQ(changed.count(), 2);
}

class TimeEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        other.setParent(&window);
        edit.setParent(&window);
        other.move(0, 40);
        ASSERT_TRUE(test_support::showAndActivate(window));
    }

    /// Types into the field and leaves it.
    void commit(const QString& text)
    {
        auto* field = edit.findChild<QLineEdit*>("edit");
        field->setFocus();
        field->setText(text);
        other.setFocus();
    }

    // Declared first and so destroyed last: `edit` and `other` have left its list of children by
    // then, and it does not delete members it does not own.
    QWidget window;
    TimeEdit edit;
    QLineEdit other;
};

// Digits after the dot count tenths, and so does a number without a dot: "1:05.4" is 60000 + 5000
// + 400 = 65400 ms, "5" is 500 and "1.25" is 1000 + 25 * 100 = 3500. A second colon, a second dot
// or a colon after the dot gives -1 and an empty field.
TEST_F(TimeEditTest, TypedTimesCountTenthsAndMalformedTextClears)
{
    struct Case
    {
        const char* typed;
        qint64 ms;
    };
    for (const Case& c : {Case{"1:05.4", 65400}, Case{"5", 500}, Case{"1.25", 3500}, Case{"2.", 2000},
                          Case{"1:2:3", -1}, Case{"1.2.3", -1}, Case{"1.5:3", -1}}) {
        // No case expects 123, so each commit is a change and has to be reported.
        edit.setTime(123);
        QSignalSpy changed(&edit, &TimeEdit::timeChanged);
        QSignalSpy finished(&edit, &TimeEdit::editingFinished);
        commit(c.typed);
        EXPECT_EQ(edit.time(), c.ms) << c.typed;
        ASSERT_GE(changed.count(), 1) << c.typed;
        EXPECT_EQ(changed.at(0).at(0).toLongLong(), c.ms) << c.typed;
        EXPECT_GE(finished.count(), 1) << c.typed;
        if (c.ms < 0) {
            EXPECT_TRUE(edit.findChild<QLineEdit*>("edit")->text().isEmpty());
        }
    }
}

// Typed "59" is 5900 ms and fits; "20." is 20000 and is cut to 10000. Lowering the maximum below
// the time cuts it too, from 5000 to 1000, but without a timeChanged.
TEST_F(TimeEditTest, TheMaximumClampsTypedAndSetTimes)
{
    edit.setMaxTime(10000);
    commit("59");
    EXPECT_EQ(edit.time(), 5900);
    commit("20.");
    EXPECT_EQ(edit.time(), 10000);

    edit.setMaxTime(20000);
    edit.setTime(5000);
    QSignalSpy changed(&edit, &TimeEdit::timeChanged);
    edit.setMaxTime(1000);
    EXPECT_EQ(edit.time(), 1000);
    EXPECT_EQ(changed.count(), 0);
}

// The field shows tenths only, so 65432 reads "01:05.4". Taking the time from that text on leaving
// would lose 32 ms, so an unchanged text must leave it alone, though the edit still counts as
// finished.
TEST_F(TimeEditTest, LeavingTheShownTextKeepsTheExactTime)
{
    edit.setTime(65432);
    auto* field = edit.findChild<QLineEdit*>("edit");
    EXPECT_EQ(field->text(), "01:05.4");
    QSignalSpy changed(&edit, &TimeEdit::timeChanged);
    QSignalSpy finished(&edit, &TimeEdit::editingFinished);
    field->setFocus();
    other.setFocus();
    EXPECT_EQ(edit.time(), 65432);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_GE(finished.count(), 1);
}
