/*
 * Checks how the menu bar takes the keyboard and gives it back to a text field, by sending
 * synthetic keys and clicks to a small window. EditWindow builds that window and counts how often
 * its two window-wide shortcuts fire. The tests activate the window, enter the bar by Alt or by a
 * click on a title, and then look at where the focus, the highlight, the open popup or the next
 * key ends up. Focus and popups change through events, so the helpers wait for them with
 * spinUntil().
 */
#include "editor/app/main_menu_bar.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

/// A window as the editor makes it: an Edit menu whose Redo shows its key but takes it only while the bar has the
/// focus, beside a window-wide shortcut of the same key, and a field that has the keyboard.
struct EditWindow
{
    EditWindow()
    {
        bar = new MainMenuBar(&window);
        window.setMenuBar(bar);
        edit = new QMenu(QStringLiteral("Edit(&E)"), bar);
        QAction* redo = edit->addAction(QStringLiteral("Redo"));
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        // In the default window context this action and the QShortcut below would both match
        // Ctrl+Y. Qt then signals an ambiguous shortcut instead of activated(), and `redone` would
        // not count.
        redo->setShortcutContext(Qt::WidgetShortcut);
        bar->addMenu(edit);
        field = new QLineEdit(&window);
        window.setCentralWidget(field);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &window);
        // The lambdas capture `this`, so an EditWindow has to stay at its address. Nothing is
        // connected to the Redo action, so `redone` counts the window-wide shortcut alone.
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++redone; });
        auto* undoKey = new QShortcut(QKeySequence::Undo, &window);
        QObject::connect(undoKey, &QShortcut::activated, [this] { ++undone; });
        window.resize(400, 300);
    }

    // ASSERT_TRUE returns without a value, so a helper that uses it must return void. On failure
    // it ends this helper, not the test that called it.
    void focusField()
    {
        field->setFocus();
        ASSERT_TRUE(spinUntil([this] { return field->hasFocus(); }));
    }

    /// A key as the window system gives it: to the window, which hands it to whatever has the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    /// Alt pressed and released on its own, as a teacher reaching for the menus from the keyboard.
    void pressAltAlone()
    {
        press(Qt::Key_Alt, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([this] { return bar->hasFocus(); })) << "Alt gives the bar the keyboard";
    }

    void openEditByClick()
    {
        const QRect title = bar->actionGeometry(edit->menuAction());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
        ASSERT_TRUE(spinUntil([this] { return QApplication::activePopupWidget() == edit; }));
    }

    QMainWindow window;
    // The bar, the menu and the field belong to `window` through Qt's parent chain and go with it;
    // these pointers own nothing.
    MainMenuBar* bar = nullptr;
    QMenu* edit = nullptr;
    QLineEdit* field = nullptr;
    int redone = 0;
    int undone = 0;
};

TEST(MainMenuBar, EscapeClosesTheMenuAndGivesTheKeyboardBack)
{
    EditWindow w;
    ASSERT_TRUE(showAndActivate(w.window));
    w.field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return w.field->hasFocus(); }));

    w.openEditByClick();
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return !w.edit->isVisible(); }));
    EXPECT_EQ(w.bar->activeAction(), nullptr) << "the title is no longer highlighted";
    EXPECT_EQ(QApplication::focusWidget(), w.field);

    // Two presses, with the count checked after each: 1, then 2. A first key spent on leaving the
    // bar would show as 0.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(w.redone, press);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(w.field->text(), QStringLiteral("a"));
}

TEST(MainMenuBar, AShortcutPressedAfterAltRunsAndGivesTheKeyboardBack)
{
    EditWindow w;
    ASSERT_TRUE(showAndActivate(w.window));
    w.focusField();

    w.pressAltAlone();
    EXPECT_NE(w.bar->activeAction(), nullptr) << "the first title is highlighted";
    // Left from the first title comes round the end of the bar to Edit, which was added after the
    // bar was made.
    w.press(Qt::Key_Left);
    EXPECT_EQ(w.bar->activeAction(), w.edit->menuAction()) << "arrows still move along the bar";
    ASSERT_TRUE(w.bar->hasFocus());

    w.press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.redone, 1);
    EXPECT_EQ(w.bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.field);
    w.press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.redone, 2);
}

TEST(MainMenuBar, AKeyThatTheFieldTakesItselfReachesItAfterAlt)
{
    EditWindow w;
    ASSERT_TRUE(showAndActivate(w.window));
    w.focusField();
    QTest::keyClicks(w.field, QStringLiteral("ab"));

    w.pressAltAlone();
    // QLineEdit claims the undo key for itself before window shortcuts see it, so `undone` stays
    // 0. One undo takes back both typed letters.
    w.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.field->text(), QString()) << "the field undid its own typing";
    EXPECT_EQ(w.undone, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.field);

    w.pressAltAlone();
    w.press(Qt::Key_E);
    EXPECT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == w.edit; })) << "a letter opens its menu";
}

TEST(MainMenuBar, EscapeInASubmenuClosesOnlyThatSubmenu)
{
    EditWindow w;
    QMenu* more = w.edit->addMenu(QStringLiteral("More"));
    more->addAction(QStringLiteral("Item"));
    ASSERT_TRUE(showAndActivate(w.window));
    w.openEditByClick();
    w.edit->setActiveAction(more->menuAction());
    QTest::keyClick(w.edit, Qt::Key_Right);
    // activePopupWidget() gives the innermost open popup, so it tells how far the nest has closed:
    // More, then Edit after one Escape, then null after the second.
    ASSERT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == more; }));
    QTest::keyClick(more, Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == w.edit; }));
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
}

} // namespace
