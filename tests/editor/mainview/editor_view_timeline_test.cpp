// The editor view shows the current page on its timeline, relays the timeline's commands and hands it the keys that
// the canvas leaves.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/timeline/view/timeline_edit_view.h"
#include "editor/timeline/view/timeline_tool_bar.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// As a base class this runs before the fixture's members are built, so the style is already set
// when `view` creates its widgets. As a member declared after `view` it would come too late.
struct Styled
{
    Styled() { EXPECT_TRUE(useEditorStyle()); }
};

class EditorViewTimeline : public testing::Test, private Styled
{
protected:
    EditorViewTimeline()
    {
        test_support::newWideCourseware(view);
        story = view.currentCoursewareToEdit()->storyAt(0);
    }

    TimelineEditView& timeline() { return *view.editorView()->timeline(); }
    // Sends the key straight to the editor view, past the canvas, so it stands for a key that the
    // canvas has left unused.
    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(view.editorView(), &event);
    }

    // Declared before `view`, so the stack exists while the view is built and is destroyed only
    // after it.
    undo_stack::Scoped stack;
    EditorMainView view;
    Story* story = nullptr;
};

} // namespace

TEST_F(EditorViewTimeline, FollowsTheCurrentPageAndRelaysItsCommands)
{
    Page* first = story->findPageAt(0);
    EXPECT_EQ(timeline().story(), story);
    EXPECT_EQ(timeline().page(), first);
    // Counted relative to the start, so that steps already on the stack don't matter.
    const int before = stack.stack().count();
    timeline().toolBar()->button("space")->click();
    EXPECT_EQ(stack.stack().count(), before + 1);
    EXPECT_EQ(first->duration(), 5000);

    // The keys that the canvas leaves move the cursor.
    press(Qt::Key_Right);
    // The page holds a single 5000 ms piece, so Right goes from 0 to its end and Left goes back to
    // its start.
    EXPECT_EQ(timeline().currentTime(), 5000);
    press(Qt::Key_Left);
    EXPECT_EQ(timeline().currentTime(), 0);

    // A story time lands on its page.
    view.editorView()->setCurrentStoryTime(2500);
    // The first page starts at story time 0, so 2500 is the same time within the page.
    EXPECT_EQ(timeline().currentTime(), 2500);

    view.editorView()->playOrStop();
    EXPECT_TRUE(timeline().isPlaying());
    view.editorView()->playOrStop();
    EXPECT_FALSE(timeline().isPlaying());

    view.resize(1440, 860);
    ASSERT_TRUE(test_support::showAndActivate(view));
    timeline().mediaView()->select(0);
    test_support::grab(view, "editor_timeline");
}

TEST_F(EditorViewTimeline, SplittingToTheNextPageWhilePlayingPlaysOnThere)
{
    Page* first = story->findPageAt(0);
    timeline().addEmptyMedia(); // 5 s
    // The stack takes ownership of the command and runs it as it is pushed, so the page exists on
    // the next line.
    stack.stack().push(new undo_cmds::AddPageCommand(*story));
    ASSERT_EQ(story->pageCount(), 2);
    // The split works from the page on the timeline, so the first page is made current whichever
    // one the added page left chosen.
    story->selectionModel()->setCurrentPage(first, true);
    ASSERT_EQ(timeline().page(), first);

    timeline().setCurrentTime(2000);
    timeline().play();
    ASSERT_TRUE(timeline().isPlaying());
    timeline().splitToNext();
    Page* second = story->findPageAt(1);
    EXPECT_EQ(timeline().page(), second);
    EXPECT_TRUE(timeline().isPlaying());
    // The 5000 ms cut at 2000 leave 2000 on the first page and hand the other 3000 to the second.
    EXPECT_EQ(first->duration(), 2000);
    EXPECT_EQ(second->duration(), 3000);
    // Playback advances only while events are processed, hence the spinning wait rather than a
    // direct check.
    ASSERT_TRUE(test_support::spinUntil([&] { return timeline().currentTime() > 100; }));
    EXPECT_TRUE(timeline().isPlaying());
}

TEST_F(EditorViewTimeline, ASpaceTypedIntoAFieldStartsNoPlayback)
{
    timeline().addEmptyMedia(); // 5 s
    // Created before the window is shown, so it becomes visible along with its parent; a child
    // added later would need its own `show()` before it could take the focus.
    auto* field = new QLineEdit(view.editorView());
    view.resize(1440, 860);
    ASSERT_TRUE(test_support::showAndActivate(view));
    // Both events go to the main window, whatever has the focus. The taps below therefore differ
    // only in the focus widget and in whether the timeline is playing.
    const auto tapSpace = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &release);
    };

    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(test_support::spinUntil([&] { return field->hasFocus(); }));
    tapSpace();
    EXPECT_FALSE(timeline().isPlaying());

    view.editorView()->pageView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(test_support::spinUntil([&] { return !field->hasFocus(); }));
    tapSpace();
    EXPECT_TRUE(test_support::spinUntil([&] { return timeline().isPlaying(); }));
    tapSpace();
    EXPECT_TRUE(test_support::spinUntil([&] { return !timeline().isPlaying(); }));
}

// Held down, Space comes from X11 as a press and then a release and a press of one time stamp for each repeat, which
// Qt often leaves unmarked as repeats. Only the tap plays.
TEST_F(EditorViewTimeline, SpaceHeldOnTheCanvasPlaysNothingAndATapPlays)
{
    timeline().addEmptyMedia(); // 5 s
    view.resize(1440, 860);
    ASSERT_TRUE(test_support::showAndActivate(view));
    QWidget* canvas = view.editorView()->pageView()->pageEdit()->view();
    canvas->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(test_support::spinUntil([&] { return canvas->hasFocus(); }));
    // Goes to the focus widget with a time stamp set by hand, since the stamps are what tell a
    // repeat from a real release.
    const auto space = [&](QEvent::Type type, ulong time) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        event.setTimestamp(time);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
    };

    space(QEvent::KeyPress, 1000);
    // Five repeats, at 1500, 1540, 1580, 1620 and 1660. Each release shares its stamp with the
    // press that follows, and handling events in between gives a start put off by the release the
    // chance to show.
    for (ulong time = 1500; time < 1700; time += 40) {
        space(QEvent::KeyRelease, time);
        space(QEvent::KeyPress, time);
        QCoreApplication::processEvents();
        EXPECT_FALSE(timeline().isPlaying()) << time;
    }
    // No press shares this stamp, so it is the real release, 800 ms after the first press. The
    // wait below is meant to run out its 300 ms.
    space(QEvent::KeyRelease, 1800);
    EXPECT_FALSE(test_support::spinUntil([&] { return timeline().isPlaying(); }, std::chrono::milliseconds(300)));

    // A tap: released after 80 ms, with no press to follow.
    space(QEvent::KeyPress, 3000);
    space(QEvent::KeyRelease, 3080);
    EXPECT_TRUE(test_support::spinUntil([&] { return timeline().isPlaying(); }));
}

TEST_F(EditorViewTimeline, TheCanvasPreviewTakesTheTimelinesTimeAndLeavingItStopsThePlayback)
{
    timeline().addEmptyMedia(); // 5 s
    view.resize(1440, 860);
    ASSERT_TRUE(test_support::showAndActivate(view));
    timeline().setCurrentTime(2000);
    auto* previewMode = view.editorView()->findChild<QPushButton*>(QStringLiteral("preview_mode"));
    auto* editMode = view.editorView()->findChild<QPushButton*>(QStringLiteral("edit_mode"));
    PageView& canvas = *view.editorView()->pageView();

    previewMode->click();
    ASSERT_TRUE(canvas.isPreviewMode());
    // The canvas may take over the time only after the click returns, so this is waited for, while
    // the mode itself is checked at once.
    EXPECT_TRUE(test_support::spinUntil([&] { return canvas.currentTime() == 2000; }));

    timeline().play();
    ASSERT_TRUE(timeline().isPlaying());
    // Leaving the preview has to stop the playback within the click itself; no events are
    // processed before the checks.
    editMode->click();
    EXPECT_FALSE(canvas.isPreviewMode());
    EXPECT_FALSE(timeline().isPlaying());
}
