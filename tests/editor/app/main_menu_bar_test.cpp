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
        redo->setShortcutContext(Qt::WidgetShortcut);
        bar->addMenu(edit);
        field = new QLineEdit(&window);
        window.setCentralWidget(field);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &window);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++redone; });
        window.resize(400, 300);
    }

    void openEditByClick()
    {
        const QRect title = bar->actionGeometry(edit->menuAction());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
        ASSERT_TRUE(spinUntil([this] { return QApplication::activePopupWidget() == edit; }));
    }

    QMainWindow window;
    MainMenuBar* bar = nullptr;
    QMenu* edit = nullptr;
    QLineEdit* field = nullptr;
    int redone = 0;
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

    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(w.redone, press);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(w.field->text(), QStringLiteral("a"));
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
    ASSERT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == more; }));
    QTest::keyClick(more, Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == w.edit; }));
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
}

} // namespace
