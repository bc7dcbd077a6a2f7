// The undo and redo keys of the editor's fields: typed text that waits for its commit takes them, and a committed
// field leaves them to the window, whose actions undo and redo the document's steps.

#include "editor/widgets/edits/number_box.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/text/typing_undo.h"
#include "tests/support/qt/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QIntValidator>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct KeyPress
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool redo;
};

const KeyPress kKeys[] = {
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, false},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, true},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, true},
};

/// A window whose undo and redo actions count what reaches them, with one field of each kind and a button to leave
/// them for.
class TypingUndoTest : public testing::Test
{
protected:
    TypingUndoTest()
    {
        auto* layout = new QVBoxLayout(&window);
        number = new NumberBox(&window);
        number->setRange(0, 9999);
        decimal = new DecimalBox(&window);
        decimal->setRange(0, 1000);
        decimal->setDecimals(1);
        line = new LineEdit(&window);
        line->setValidator(new QIntValidator(0, 100, line));
        elsewhere = new QLineEdit(&window);
        for (QWidget* widget : std::initializer_list<QWidget*>{number, decimal, line, elsewhere})
            layout->addWidget(widget);
        auto* undo = new QAction(&window);
        undo->setShortcut(QKeySequence::Undo);
        QObject::connect(undo, &QAction::triggered, [this] { ++undone; });
        auto* redo = new QAction(&window);
        redo->setShortcuts(TypingUndo::redoKeys());
        QObject::connect(redo, &QAction::triggered, [this] { ++redone; });
        window.addActions({undo, redo});
    }

    struct Field
    {
        const char* name;
        QWidget* widget;
        std::function<QString()> text;
        /// What the program puts into the field, as a panel's refresh does.
        std::function<void()> refresh;
    };
    QList<Field> fields()
    {
        return {
            {"number box", number, [this] { return number->text(); }, [this] { number->setValue(120); }},
            {"decimal box", decimal, [this] { return decimal->text(); }, [this] { decimal->setValue(5); }},
            {"line", line, [this] { return line->text(); }, [this] { line->setText(QStringLiteral("40")); }},
        };
    }

    void press(QWidget* field, const KeyPress& key) { QTest::keyClick(field, key.key, key.modifiers); }

    QWidget window;
    NumberBox* number = nullptr;
    DecimalBox* decimal = nullptr;
    LineEdit* line = nullptr;
    QLineEdit* elsewhere = nullptr;
    int undone = 0;
    int redone = 0;
};

TEST_F(TypingUndoTest, ACommittedFieldLeavesUndoAndRedoToTheWindow)
{
    ASSERT_TRUE(test_support::showAndActivate(window));
    for (const Field& field : fields()) {
        SCOPED_TRACE(field.name);
        field.widget->setFocus();
        ASSERT_TRUE(field.widget->hasFocus());
        field.refresh();
        for (const KeyPress& key : kKeys) {
            SCOPED_TRACE(key.name);
            const int undoneBefore = undone;
            const int redoneBefore = redone;
            // Shown by the program: the keys go to the window at once.
            press(field.widget, key);
            EXPECT_EQ(undone - undoneBefore, key.redo ? 0 : 1);
            EXPECT_EQ(redone - redoneBefore, key.redo ? 1 : 0);

            // Typed and committed with Return, the field keeps the focus and the keys go to the window.
            QTest::keyClick(field.widget, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field.widget, QStringLiteral("75"));
            QTest::keyClick(field.widget, Qt::Key_Return);
            const QString committed = field.text();
            press(field.widget, key);
            EXPECT_EQ(undone - undoneBefore, key.redo ? 0 : 2);
            EXPECT_EQ(redone - redoneBefore, key.redo ? 2 : 0);
            EXPECT_EQ(field.text(), committed);

            // Committed by leaving the field, and back: the same.
            QTest::keyClicks(field.widget, QStringLiteral("6"));
            elsewhere->setFocus();
            field.widget->setFocus();
            const QString left = field.text();
            press(field.widget, key);
            EXPECT_EQ(undone - undoneBefore, key.redo ? 0 : 3);
            EXPECT_EQ(redone - redoneBefore, key.redo ? 3 : 0);
            EXPECT_EQ(field.text(), left);
            field.refresh();
        }
    }
}

TEST_F(TypingUndoTest, TypedTextThatWaitsForItsCommitTakesUndoAndRedo)
{
    ASSERT_TRUE(test_support::showAndActivate(window));
    for (const Field& field : fields()) {
        SCOPED_TRACE(field.name);
        field.widget->setFocus();
        field.refresh();
        const QString shown = field.text();
        QTest::keyClick(field.widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field.widget, QStringLiteral("75"));
        const QString typed = field.text();
        ASSERT_NE(typed, shown);

        QTest::keyClick(field.widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field.text(), shown) << "the typing is undone";
        for (const KeyPress& key : kKeys) {
            if (!key.redo)
                continue;
            SCOPED_TRACE(key.name);
            press(field.widget, key);
            EXPECT_EQ(field.text(), typed) << "and redone";
            QTest::keyClick(field.widget, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field.text(), shown);
        }
        EXPECT_EQ(undone, 0);
        EXPECT_EQ(redone, 0);
        // Undone back to what the field showed, nothing waits: the next undo is the window's.
        QTest::keyClick(field.widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undone, 1);
        undone = 0;
    }
}

// The typing in a field ends at a focus loss, but not when the keys go to a menu marked as acting on it, as Edit is, or
// out of the program's windows, from which they come back to the field.
TEST_F(TypingUndoTest, TypingEndsAtAFocusLossButToAMenuThatActsOnItOrOutOfTheProgram)
{
    struct Loss
    {
        const char* name;
        Qt::FocusReason reason;
        /// The menu open as the focus is lost, marked or not; none when null.
        const bool* menuActsOnTyping;
        bool ends;
    };
    const bool marked = true;
    const bool unmarked = false;
    const Loss losses[] = {
        {"a click elsewhere", Qt::MouseFocusReason, nullptr, true},
        {"a menu", Qt::PopupFocusReason, &unmarked, true},
        {"a menu that acts on typing", Qt::PopupFocusReason, &marked, false},
        {"another program's window", Qt::ActiveWindowFocusReason, nullptr, false},
    };
    ASSERT_EQ(QApplication::activeWindow(), nullptr) << "no window of the program has the keys";
    for (const Field& field : fields()) {
        for (const Loss& loss : losses) {
            SCOPED_TRACE(std::string(field.name) + ", " + loss.name);
            field.refresh();
            QTest::keyClick(field.widget, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field.widget, QStringLiteral("75"));
            QMenu menu;
            menu.addAction(QStringLiteral("Undo"));
            if (loss.menuActsOnTyping) {
                if (*loss.menuActsOnTyping)
                    TypingUndo::markActingOnTyping(menu);
                menu.popup(QPoint(0, 0));
                ASSERT_EQ(QApplication::activePopupWidget(), &menu);
            }
            const QString typed = field.text();
            QSignalSpy ended(field.widget, SIGNAL(editingFinished()));
            QFocusEvent out(QEvent::FocusOut, loss.reason);
            QApplication::sendEvent(field.widget, &out);
            menu.close();
            EXPECT_EQ(!ended.isEmpty(), loss.ends);
            if (!loss.ends) {
                EXPECT_EQ(field.text(), typed) << "the typing goes on as typed";
            }
        }
    }
}

TEST(NumberBoxTest, ReportsATypedNumberOnceWhenTypingEndsAndAStepAtOnce)
{
    NumberBox box;
    box.setRange(0, 9999);
    box.setValue(120);
    QList<int> reported;
    QObject::connect(&box, qOverload<int>(&QSpinBox::valueChanged), [&](int value) { reported << value; });
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("300"));
    EXPECT_TRUE(reported.isEmpty());
    QTest::keyClick(&box, Qt::Key_Return);
    box.stepUp();
    EXPECT_EQ(reported, (QList<int>{300, 301}));
    EXPECT_STREQ(box.metaObject()->className(), "QSpinBox") << "the name that the style sheets know";
}

} // namespace
