// The canvas shows a page and lets it go without writing into it: what a page stores changes only in a step, so that
// an undo across a change of page gives back the bytes that the lesson had.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/document/support/sample_course.h"
#include "tests/support/qt/event_loop.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace canvas_test;

namespace {

constexpr int kTitlePage = 101;
constexpr int kCondensationPage = 103;
constexpr int kExplanation = 2021;

void openSample(Courseware& courseware)
{
    ASSERT_TRUE(test_support::openSampleCourse(courseware));
}

/// The first line of `actual` that differs from `expected`, for the failure's message.
std::string firstDifference(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split('\n');
    const QStringList b = actual.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral("line %1:\n  was %2\n  now %3")
                .arg(i + 1)
                .arg(a[i].trimmed(), b[i].trimmed())
                .toStdString();
    return a.size() == b.size() ? std::string() : "a different number of lines";
}

TEST(StoredAsShown, ShowingAPageAndLeavingItLeavesItsBytesAsTheyWere)
{
    // Page 1.3 holds texts whose letters were never measured and pictures with no origin of their own.
    CanvasFixture fixture(&openSample, kCondensationPage);
    const QString shown = fixture.savedXml();
    ASSERT_TRUE(shown.contains(QRegularExpression(QStringLiteral("name=\"Heading\"[^>]*lineLetters=\"\""))));
    ASSERT_TRUE(shown.contains(QRegularExpression(QStringLiteral("name=\"Cloud\"[^>]*originRes=\"\"|"
                                                                 "originRes=\"\"[^>]*name=\"Cloud\""))));
    fixture.edit().setPage(&fixture.page(kTitlePage));
    test_support::drainEvents();
    const QString left = fixture.savedXml();
    EXPECT_EQ(left, shown) << firstDifference(shown, left);
}

TEST(StoredAsShown, TypingUndoneGivesBackTheTextAsStoredAlsoOnAnotherPage)
{
    CanvasFixture fixture(&openSample, kCondensationPage);
    const QString before = fixture.savedXml();
    const QPointF inside = fixture.element(kExplanation, kCondensationPage).rect().center();
    fixture.click(inside);
    QTest::mouseDClick(fixture.view().viewport(), Qt::LeftButton, {}, fixture.viewPos(inside));
    ASSERT_TRUE(fixture.view().isEditing());
    fixture.key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    fixture.click({5, 715});
    ASSERT_FALSE(fixture.view().isEditing());
    ASSERT_EQ(fixture.stack().count(), 1);
    const QString typed = fixture.savedXml();
    ASSERT_NE(typed, before);

    fixture.stack().undo();
    QString undone = fixture.savedXml();
    EXPECT_EQ(undone, before) << firstDifference(before, undone);
    fixture.stack().redo();
    const QString redone = fixture.savedXml();
    EXPECT_EQ(redone, typed) << firstDifference(typed, redone);

    // The page left between the typing and its undo.
    fixture.edit().setPage(&fixture.page(kTitlePage));
    test_support::drainEvents();
    fixture.stack().undo();
    undone = fixture.savedXml();
    EXPECT_EQ(undone, before) << firstDifference(before, undone);
}

} // namespace
