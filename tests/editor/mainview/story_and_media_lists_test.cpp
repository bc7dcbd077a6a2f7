// The story list and the media library in the editor's window.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/stories/story_list_view.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(StoryAndMediaLists, TheWindowShowsBothAndThePagesInSightGetThumbnails)
{
    // Locals are destroyed in reverse order, so the window and the view it owns go before this
    // stack does. The menu bar is a child of the window but stands on the stack too: declared
    // after the window, it leaves its parent before the window deletes its children.
    undo_stack::Scoped stack;
    QWidget window;
    window.resize(1280, 800);
    QMenuBar menuBar(&window);
    auto* view = new EditorMainView(&window);
    view->resize(window.size());
    view->setupMenuBar(&menuBar);
    test_support::newWideCourseware(*view);
    Courseware& courseware = *view->currentCoursewareToEdit();
    Story& story = *courseware.storyAt(0);
    // Seven pages join the one the courseware starts with, which makes eight, so index 7 below is
    // the last.
    for (int i = 0; i < 7; ++i)
        story.newPage(0);
    ASSERT_TRUE(test_support::showAndActivate(window));

    StoryListWidget* stories = view->editorView()->storyList();
    ASSERT_TRUE(stories);
    EXPECT_TRUE(stories->isVisible());
    EXPECT_TRUE(view->editorView()->mediaList()->isVisible());
    EXPECT_TRUE(view->editorView()->mediaList()->importButton()->isEnabled());
    // Thumbnails come through the event loop, hence the wait. Once page 0 has one, an empty id on
    // page 7 means more than that no thumbnail was taken yet.
    ASSERT_TRUE(test_support::spinUntil([&] { return !story.findPageAt(0)->snapshotResId().isEmpty(); }));
    EXPECT_TRUE(story.findPageAt(7)->snapshotResId().isEmpty()); // not in sight yet

    QScrollBar* bar = stories->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(test_support::spinUntil([&] { return !story.findPageAt(7)->snapshotResId().isEmpty(); }));
    test_support::grab(window, QStringLiteral("editor_with_lists"));
}
