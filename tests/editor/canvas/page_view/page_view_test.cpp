#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

TEST(PageView, APageWithoutThumbnailGetsOneWhenShown)
{
    CanvasFixture canvas;
    Page& page = canvas.page(12);
    ASSERT_TRUE(page.snapshotResId().isEmpty());
    PageView view(false);
    view.resize(700, 420);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setScale(50);
    view.setPage(&page);
    EXPECT_FALSE(page.snapshotResId().isEmpty());
    EXPECT_EQ(page.snapshot().size(), canvas.courseware().snapshotSize());
    test_support::grab(view, "page_view");
}

TEST(PageView, AdaptiveScaleFitsTheCoursewareAndReportsItOnce)
{
    CanvasFixture canvas;
    PageView view(false);
    view.resize(640 + 12, 360 + 12);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setPage(&canvas.page(12));
    QSignalSpy scaled(&view, &PageView::scaleChanged);
    view.setAdaptiveScale(true);
    ASSERT_EQ(scaled.count(), 1);
    EXPECT_EQ(scaled.first().first().toInt(), 50);
    view.resize(640 + 12, 360 + 12);
    EXPECT_EQ(scaled.count(), 1);
}

TEST(PageView, PreviewNeedsAPreviewPlayer)
{
    CanvasFixture canvas;
    PageView view(false);
    view.setPage(&canvas.page(11));
    view.setPreviewMode(true);
    EXPECT_FALSE(view.isPreviewMode());
    EXPECT_EQ(view.currentTime(), 0);
}

TEST(PageSnapshotGrab, ServesTheQueueFrontFirstAndSkipsPagesWithThumbnails)
{
    CanvasFixture canvas;
    QWidget host;
    host.resize(200, 100);
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    canvas.page(11).setSnapshotResId("kept");
    // Page 11 has its thumbnail and is skipped at once; 12 is grabbed, and the run goes on after a pause.
    grabber.grab(QList<int>{11, 12, 99});
    EXPECT_TRUE(grabber.isRunning());
    EXPECT_EQ(grabber.queue(), QList<int>({99}));
    EXPECT_FALSE(canvas.page(12).snapshotResId().isEmpty());
    EXPECT_EQ(canvas.page(11).snapshotResId(), QString("kept"));
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    EXPECT_FALSE(grabber.offscreenView());

    grabber.grab(12);
    EXPECT_FALSE(grabber.isRunning()) << "a page with a thumbnail needs no run";
}

} // namespace
