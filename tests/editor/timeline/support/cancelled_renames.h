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

/// A name stored past every field's bound, as a lesson made elsewhere may hold it; a variable may take it too.
inline QString longStoredName()
{
    return QStringLiteral("PhotosynthesisAndTheCarbonCycle_aStoryForClassSevenAndEight");
}

/// Edits an open field that holds longStoredName(): it shows the name whole, a letter cut at either end keeps the rest,
/// and where the field has a bound, letters typed into it are dropped, since typing never makes a name past the bound
/// longer. Ends with Return and answers the name that the field then commits.
inline QString cutTheEndsOfALongName(QLineEdit& field, bool bounded = true)
{
    const QString name = longStoredName();
    EXPECT_EQ(field.text(), name) << "the field opens with the name whole";
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClick(&field, Qt::Key_Backspace);
    if (bounded)
        QTest::keyClicks(&field, "s!");
    EXPECT_EQ(field.text(), name.chopped(1)) << "nothing typed lengthens it";
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    if (bounded)
        QTest::keyClicks(&field, "p");
    const QString edited = name.mid(1).chopped(1);
    EXPECT_EQ(field.text(), edited) << "a letter cut makes room for none past the bound";
    QTest::keyClick(&field, Qt::Key_Return);
    return edited;
}

/// A title past the field's bound: an edit of it keeps its tail, in one step.
inline void expectALongTitleKeptWholeByAnEdit(const Renaming& renaming)
{
    renaming.setTitle(longStoredName());
    renaming.open();
    QLineEdit* field = renaming.field();
    ASSERT_TRUE(field);
    const QString edited = cutTheEndsOfALongName(*field);
    renaming.elsewhere.setFocus();
    ASSERT_TRUE(test_support::spinUntil([&] { return !renaming.field(); }));
    EXPECT_EQ(renaming.title(), edited);
    EXPECT_EQ(renaming.stack.count(), 1);
}

} // namespace list_test
