#pragma once

#include "tests/support/qt/event_loop.h"

#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace list_test {

/// What a list's in-place rename is given to try the ends that leave a title as it was.
struct Renaming
{
    /// Gives the row its title, as a stored lesson may, past the field's length too.
    std::function<void(const QString&)> setTitle;
    /// Opens the field, as F2 does.
    std::function<void()> open;
    /// The open field, or null.
    std::function<QLineEdit*()> field;
    /// The title that the document holds.
    std::function<QString()> title;
    QUndoStack& stack;
    /// What takes the focus next, as a click elsewhere does.
    QWidget& elsewhere;
};

/// A name typed and then Escape, and a title longer than the field left by Escape and by Return untouched: each
/// closes the field at once, and neither it nor the focus loss that follows changes the title or pushes a step.
inline void expectTitleKeptAtEveryCancel(const Renaming& renaming, const QString& shortTitle)
{
    // Past the length of every list's field.
    const QString longTitle(60, 'L');
    struct Case
    {
        const char* name;
        QString title;
        QString typed;
        Qt::Key end;
    };
    const Case cases[] = {
        {"typed, then Escape", shortTitle, "Renamed", Qt::Key_Escape},
        {"a long title, Escape", longTitle, "", Qt::Key_Escape},
        {"a long title, Return untouched", longTitle, "", Qt::Key_Return},
    };
    for (const Case& c : cases) {
        renaming.setTitle(c.title);
        renaming.open();
        QLineEdit* field = renaming.field();
        ASSERT_TRUE(field) << c.name;
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, c.end);
        EXPECT_TRUE(!renaming.field() || !renaming.field()->isVisible()) << c.name << ": the field closes at once";
        renaming.elsewhere.setFocus();
        ASSERT_TRUE(test_support::spinUntil([&] { return !renaming.field(); })) << c.name;
        EXPECT_EQ(renaming.title(), c.title) << c.name;
        EXPECT_EQ(renaming.stack.count(), 0) << c.name;
    }
}

} // namespace list_test
