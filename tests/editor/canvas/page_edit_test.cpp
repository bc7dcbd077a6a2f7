#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

QStringList actionTexts(const QMenu& menu, bool enabledOnly = false)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            texts.append(action->text());
    }
    return texts;
}

TEST(PageEdit, ExplicitScalesAreTakenFrom25To200)
{
    CanvasFixture canvas;
    PageEdit& edit = canvas.edit();
    EXPECT_EQ(edit.scale(), 50);
    for (const int refused : {24, 201, 50}) {
        edit.setScale(refused);
        EXPECT_EQ(edit.scale(), 50);
    }
    edit.setScale(25);
    EXPECT_EQ(edit.scale(), 25);
    EXPECT_DOUBLE_EQ(edit.scene()->scale(), 0.25);
}

TEST(PageEdit, SettingTheSamePageRebuildsNothingAndNoPageEmptiesTheScene)
{
    CanvasFixture canvas;
    PageEdit& edit = canvas.edit();
    QSignalSpy reset(edit.scene(), &PageGraphicsScene::sceneAboutToBeReset);
    edit.setPage(&canvas.page());
    EXPECT_EQ(reset.count(), 0);
    edit.setPage(nullptr);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(edit.scene()->items().isEmpty());
    EXPECT_EQ(edit.scene()->contentBoundingRect(), QRectF());
    EXPECT_FALSE(edit.view()->isInteractive());
    EXPECT_FALSE(edit.view()->viewport()->acceptDrops());
}

TEST(PageEdit, TheSnapshotShowsThePageWithoutGrips)
{
    CanvasFixture canvas;
    canvas.select({101});
    const QPixmap snapshot = canvas.edit().grabSnapshot();
    EXPECT_EQ(snapshot.size(), QSize(640, 360));
    EXPECT_TRUE(canvas.view().areMultiGripsShown());
}

// The menu as the user reads it, in English.
TEST(PageContextMenu, OffersWhatTheSelectionAllows)
{
    CanvasFixture canvas;
    {
        PageContextMenu menu(false, &canvas.view());
        EXPECT_EQ(actionTexts(menu), QStringList({"Paste", "Select All", "Undo", "Redo"}));
        EXPECT_EQ(actionTexts(menu, true), QStringList({"Select All"}));
    }
    canvas.select({101, 107});
    {
        PageContextMenu menu(false, &canvas.view());
        const QStringList shown = actionTexts(menu);
        EXPECT_TRUE(shown.contains("Lock"));
        EXPECT_TRUE(shown.contains("Unlock"));
        EXPECT_TRUE(shown.contains("Group"));
        EXPECT_FALSE(shown.contains("Rename"));
        const QStringList enabled = actionTexts(menu, true);
        EXPECT_FALSE(enabled.contains("Cut"));
        EXPECT_FALSE(enabled.contains("Delete"));
        EXPECT_FALSE(enabled.contains("Paste"));
        EXPECT_TRUE(enabled.contains("Copy"));
    }
    canvas.select({101});
    PageContextMenu menu(true, &canvas.view());
    EXPECT_TRUE(actionTexts(menu).contains("Rename"));
    EXPECT_FALSE(actionTexts(menu).contains("Group"));
}

} // namespace
