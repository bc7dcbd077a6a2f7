/*
 * Drives a PasteMenu laid over the viewport of a focused QTextEdit with simulated clicks and keys,
 * and checks when it stays open, what it emits and when it goes away. The fixture lets the panel
 * delete itself on close and holds it in a QPointer, so a null pointer is how the tests see that
 * it closed. Deletion comes through the event loop: tests that expect it wait with spinUntil.
 */
#include "editor/widgets/text/paste_menu.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using test_support::showAndActivate;
using test_support::spinUntil;

/// A panel over a text editor, made as the editor makes it after a paste.
class PasteMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // QSignalSpy keeps arguments as QVariant, so the type is registered before a spy on
        // pasteTriggered reads it back.
        qRegisterMetaType<TextPasteOption>();
        window.resize(420, 260);
        editor = new QTextEdit(&window);
        editor->setGeometry(0, 0, 420, 260);
        ASSERT_TRUE(showAndActivate(window));
        editor->setFocus();

        menu = new PasteMenu(editor->viewport());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFocusPolicy(Qt::NoFocus);
        menu->move(40, 30);
        menu->show();
        ASSERT_TRUE(spinUntil([&] { return menu->isVisible(); }));
    }

    QPushButton* button(const char* name) const { return menu->findChild<QPushButton*>(name); }
    QWidget* options() const { return menu->findChild<QWidget*>("container"); }

    QWidget window;
    QTextEdit* editor = nullptr;
    QPointer<PasteMenu> menu;
};

TEST_F(PasteMenuTest, TheToggleOpensAndClosesTheOptionsWithoutClosingThePanel)
{
    EXPECT_FALSE(options()->isVisible());
    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(options()->isVisible());
    test_support::grab(*menu, "paste_menu_open");

    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(options()->isVisible());
}

TEST_F(PasteMenuTest, AnOptionIsReportedOnceWithItsValueAndNeverTakesTheFocus)
{
    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    QSignalSpy triggered(menu.data(), &PasteMenu::pasteTriggered);

    const std::pair<const char*, TextPasteOption> cases[] = {
        {"target", TextPasteOption::PasteTarget},
        {"source", TextPasteOption::PasteSource},
        {"none", TextPasteOption::PasteNone},
    };
    for (const auto& [name, option] : cases) {
        SCOPED_TRACE(name);
        // The spy lives through all the rounds, so it is emptied for the count of one to belong to
        // this click.
        triggered.clear();
        QTest::mouseClick(button(name), Qt::LeftButton);
        ASSERT_TRUE(menu);
        ASSERT_EQ(triggered.count(), 1);
        EXPECT_EQ(triggered.at(0).at(0).value<TextPasteOption>(), option);
        EXPECT_TRUE(editor->hasFocus());
    }
}

TEST_F(PasteMenuTest, AKeyPressForTheEditorClosesAndDeletesThePanel)
{
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_TRUE(spinUntil([&] { return menu.isNull(); }));
    EXPECT_EQ(editor->toPlainText(), "a"); // the key still reaches the editor
}

TEST_F(PasteMenuTest, APressOutsideTheControlsClosesThePanel)
{
    QTest::mouseClick(button("pushButton"), Qt::LeftButton);
    // The label of the options lies inside them, so pressing it keeps the panel.
    QTest::mousePress(menu->findChild<QLabel*>("paste_option"), Qt::LeftButton);
    ASSERT_TRUE(menu);

    // The point lies near the bottom right corner of the 420 by 260 editor, far from the panel's
    // corner at (40, 30).
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, QPoint(400, 240));
    EXPECT_TRUE(spinUntil([&] { return menu.isNull(); }));
}

TEST_F(PasteMenuTest, WhileClosedTheOptionsAreaDoesNotKeepThePanel)
{
    // With the panel at (40, 30) in the viewport, its point (60, 60) is the viewport's (100, 90).
    // It is worked out before the press, which leads to the panel's deletion.
    const QPoint whereOptionsWouldBe = menu->mapTo(editor->viewport(), QPoint(60, 60));
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, whereOptionsWouldBe);
    EXPECT_TRUE(spinUntil([&] { return menu.isNull(); }));
}
