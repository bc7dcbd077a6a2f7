#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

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

TEST(PageEdit, TheAdaptiveFitFollowsTheFramesSizeAndSkipsPanelPages)
{
    CanvasFixture canvas;
    PageEdit edit(false, Qt::AlignCenter);
    edit.resize(640, 360);
    ASSERT_TRUE(test_support::showAndActivate(edit));
    edit.setPage(&canvas.page(12));
    QSignalSpy scaled(&edit, &PageEdit::scaleChanged);
    edit.setAdaptiveScale(true);
    ASSERT_EQ(scaled.count(), 1);
    EXPECT_EQ(scaled.first().first().toInt(), 50);
    edit.resize(640, 360);
    EXPECT_EQ(scaled.count(), 1);
    edit.resize(1280, 720);
    ASSERT_TRUE(test_support::spinUntil([&] { return scaled.count() == 2; }));
    EXPECT_EQ(edit.scale(), 100);
    edit.setScale(60);
    EXPECT_FALSE(edit.isAdaptiveScale());

    Page* panelPage = static_cast<DynamicPanelElement&>(canvas.element(111)).panelPage(0);
    edit.setPage(panelPage);
    edit.setAdaptiveScale(true);
    EXPECT_FALSE(edit.isAdaptiveScale());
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

namespace {

using canvas_test::CanvasFixture;

QStringList shownTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->text());
    return texts;
}

TEST(PageContextMenu, ToolkitRichTextOffersTheThreePasteFormats)
{
    CanvasFixture canvas;
    QTextDocument document;
    document.setHtml("<p><b>Bold</b> words</p>");
    auto* data = new QMimeData;
    data->setHtml(document.toHtml());
    data->setText(document.toPlainText());
    QApplication::clipboard()->setMimeData(data);

    auto* menu = new PageContextMenu(false, &canvas.view());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(canvas.view().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(test_support::spinUntil([menu] { return menu->isVisible(); }));
    auto* row = menu->findChild<QFrame*>("text_paste_container");
    ASSERT_TRUE(row);
    EXPECT_FALSE(shownTexts(*menu).contains("Paste"));
    test_support::grab(*menu, "canvas_menu_paste_options");
    const int before = canvas.layer().elementManager()->elements().size();
    QTest::mouseClick(row->findChild<QPushButton*>("paste_none"), Qt::LeftButton);
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), before + 1);
    ASSERT_TRUE(test_support::spinUntil([menu = QPointer<QMenu>(menu)] { return !menu; }));
}

TEST(PageContextMenu, ElementActionsAsShown)
{
    CanvasFixture canvas;
    canvas.select({110});
    PageContextMenu menu(false, &canvas.view());
    menu.popup(canvas.view().mapToGlobal(QPoint(200, 100)));
    ASSERT_TRUE(test_support::spinUntil([&menu] { return menu.isVisible(); }));
    QStringList shown = shownTexts(menu);
    for (const QAction* action : menu.actions())
        if (action->menu())
            shown += shownTexts(*action->menu());
    for (const char* expected : {"Cut", "Copy", "Delete", "Replace", "Save As…", "Crop", "Lock", "Hide"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
    test_support::grab(menu, "canvas_menu_picture");
    menu.close();
}

} // namespace
