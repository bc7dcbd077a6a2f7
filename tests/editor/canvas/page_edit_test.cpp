/*
 * Checks the zoom, page switching, snapshot and edge drawing of PageEdit, then the entries and
 * effects of the context menu. Most tests use the edit that the fixture holds; those that depend
 * on the widget's size make and show their own. A context menu is filled for the selection and
 * clipboard found when it is built, so tests select first and build a new menu for each selection.
 * The helpers turn a menu into a list of texts or find an enabled action by its text.
 */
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

#include <algorithm>
#include <cmath>

namespace {

using canvas_test::CanvasFixture;

// Keeps the menu's order and leaves out separators, so a whole menu can be compared with a list.
// With enabledOnly, greyed actions are left out too.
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
    // 24 and 201 lie just outside the range, and 50 is the scale already set.
    for (const int refused : {24, 201, 50}) {
        edit.setScale(refused);
        EXPECT_EQ(edit.scale(), 50);
    }
    edit.setScale(25);
    EXPECT_EQ(edit.scale(), 25);
    // The scene's scale is the percentage divided by 100, so 25 becomes 0.25.
    EXPECT_DOUBLE_EQ(edit.scene()->scale(), 0.25);
}

TEST(PageEdit, TheAdaptiveFitFollowsTheFramesSizeAndSkipsPanelPages)
{
    CanvasFixture canvas;
    // Declared after the fixture, so it is destroyed before the page it shows.
    PageEdit edit(false, Qt::AlignCenter);
    edit.resize(640, 360);
    ASSERT_TRUE(test_support::showAndActivate(edit));
    edit.setPage(&canvas.page(12));
    QSignalSpy scaled(&edit, &PageEdit::scaleChanged);
    edit.setAdaptiveScale(true);
    ASSERT_EQ(scaled.count(), 1);
    // The page is 1280 x 720, so a frame of 640 x 360 fits it at 640 / 1280 = 50 percent.
    EXPECT_EQ(scaled.first().first().toInt(), 50);
    // Resizing to the present size changes nothing, so no second signal may come.
    edit.resize(640, 360);
    EXPECT_EQ(scaled.count(), 1);
    edit.resize(1280, 720);
    ASSERT_TRUE(test_support::spinUntil([&] { return scaled.count() == 2; }));
    EXPECT_EQ(edit.scale(), 100);
    // Setting a scale by hand ends the adaptive fit.
    edit.setScale(60);
    EXPECT_FALSE(edit.isAdaptiveScale());

    // The cast is unchecked and relies on element 111 being a dynamic panel.
    Page* panelPage = static_cast<DynamicPanelElement&>(canvas.element(111)).panelPage(0);
    edit.setPage(panelPage);
    edit.setAdaptiveScale(true);
    EXPECT_FALSE(edit.isAdaptiveScale());
}

TEST(PageEdit, SettingTheSamePageRebuildsNothingAndNoPageEmptiesTheScene)
{
    CanvasFixture canvas;
    PageEdit& edit = canvas.edit();
    // The signal announces a rebuild of the scene, so its count tells whether setPage() did any
    // work.
    QSignalSpy reset(edit.scene(), &PageGraphicsScene::sceneAboutToBeReset);
    edit.setPage(&canvas.page());
    EXPECT_EQ(reset.count(), 0);
    edit.setPage(nullptr);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(edit.scene()->items().isEmpty());
    EXPECT_EQ(edit.scene()->contentBoundingRect(), QRectF());
    // Without a page, the view takes neither mouse input nor drops.
    EXPECT_FALSE(edit.view()->isInteractive());
    EXPECT_FALSE(edit.view()->viewport()->acceptDrops());
}

TEST(PageEdit, TheSnapshotShowsThePageWithoutGrips)
{
    CanvasFixture canvas;
    canvas.select({101});
    const QPixmap snapshot = canvas.edit().grabSnapshot();
    // The fixture's scale is 50 percent, which makes 640 x 360 of a 1280 x 720 page.
    EXPECT_EQ(snapshot.size(), QSize(640, 360));
    // Leaving the grips out of the snapshot must not take them off the canvas.
    EXPECT_TRUE(canvas.view().areMultiGripsShown());
}

TEST(PageEdit, AtAZoomThatCutsPixelsOnlyTheSurroundAndThePageShow)
{
    // At 47 percent the page's edges fall inside pixels. A pixel outside the page is the surround's, one that the edge
    // crosses a mix of the surround and the page, never darker or lighter than both.
    CanvasFixture canvas;
    PageEdit edit(false, Qt::AlignCenter);
    edit.resize(743, 395);
    ASSERT_TRUE(test_support::showAndActivate(edit));
    edit.setPage(&canvas.page(13));
    edit.setScale(47);
    test_support::drainEvents();
    PageGraphicsView& view = *edit.view();
    // The page's rectangle in viewport pixels, with fractions kept. At 47 percent, 1280 x 720
    // becomes 601.6 x 338.4, so opposite edges cannot both fall on whole pixels.
    const QRectF page = view.viewportTransform().mapRect(edit.scene()->contentBoundingRect());
    // Without a cut pixel at the edge, the test would pass and prove nothing.
    ASSERT_GT(page.right() - std::floor(page.right()), 0.1) << "the right edge falls inside a pixel";
    const QImage shown = view.viewport()->grab().toImage();
    const QColor surround = shown.pixelColor(0, 0);
    // Sampled 150 pixels below the centre. Half the page's height is about 169 pixels, so the
    // point is still on the page.
    const QColor paper = shown.pixelColor(page.center().toPoint() + QPoint(0, 150));
    ASSERT_NE(surround, paper);

    const auto between = [&](const QColor& c) {
        // Allows one step beyond either end for rounding: between 200 and 255, a channel may be
        // from 199 to 256.
        const auto within = [](int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1; };
        return within(c.red(), surround.red(), paper.red()) && within(c.green(), surround.green(), paper.green())
               && within(c.blue(), surround.blue(), paper.blue());
    };
    int wrong = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRectF pixel(x, y, 1, 1);
            // Pixels wholly on the page may show elements of any colour, so they are not judged.
            if (page.contains(pixel))
                continue;
            const QColor c = shown.pixelColor(x, y);
            // A pixel that the edge crosses may be a mix; one wholly outside must equal the
            // surround exactly.
            if (page.intersects(pixel) ? between(c) : c == surround)
                continue;
            // Counts each wrong pixel but describes only the first, which keeps the message short.
            if (wrong++ == 0)
                first = QStringLiteral("%1 at (%2, %3)").arg(c.name()).arg(x).arg(y);
        }
    }
    EXPECT_EQ(wrong, 0) << "the first: " << first.toStdString() << "; the surround is " << surround.name().toStdString()
                        << ", the page " << page.left() << " to " << page.right();
}

// The menu as the user reads it, in English.
TEST(PageContextMenu, OffersWhatTheSelectionAllows)
{
    CanvasFixture canvas;
    {
        PageContextMenu menu(false, &canvas.view());
        EXPECT_EQ(actionTexts(menu), QStringList({"Paste", "Select All", "Undo", "Redo"}));
        // With nothing selected and no step on the stack, Undo and Redo are shown but greyed.
        EXPECT_EQ(actionTexts(menu, true), QStringList({"Select All"}));
    }
    // Element 107 is locked and 101 is not, so both Lock and Unlock are offered, while Cut and
    // Delete are greyed for the pair.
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

// Separators are kept as empty texts here, which does no harm as the lists are only searched for
// given entries.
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
    // Passing the text through QTextDocument gives the HTML the form that Qt itself writes.
    QTextDocument document;
    document.setHtml("<p><b>Bold</b> words</p>");
    auto* data = new QMimeData;
    data->setHtml(document.toHtml());
    data->setText(document.toPlainText());
    QApplication::clipboard()->setMimeData(data);

    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    auto* menu = new PageContextMenu(false, &canvas.view());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(canvas.view().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(test_support::spinUntil([menu] { return menu->isVisible(); }));
    auto* row = menu->findChild<QFrame*>("text_paste_container");
    ASSERT_TRUE(row);
    // The row of paste buttons stands in for the plain Paste entry.
    EXPECT_FALSE(shownTexts(*menu).contains("Paste"));
    test_support::grab(*menu, "canvas_menu_paste_options");
    const int before = canvas.layer().elementManager()->elements().size();
    QTest::mouseClick(row->findChild<QPushButton*>("paste_none"), Qt::LeftButton);
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), before + 1);
    // The deletion waits for the event loop, so the test spins until the guarded pointer turns
    // null.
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
    // Entries one level down count as well, since some of the expected texts may sit in a submenu.
    for (const QAction* action : menu.actions())
        if (action->menu())
            shown += shownTexts(*action->menu());
    for (const char* expected : {"Cut", "Copy", "Delete", "Replace", "Save As…", "Crop", "Lock", "Hide"})
        EXPECT_TRUE(shown.contains(expected)) << expected;
    test_support::grab(menu, "canvas_menu_picture");
    menu.close();
}

} // namespace

namespace {

using canvas_test::CanvasFixture;

/// The enabled action of the menu that reads `text`, or null.
QAction* menuAction(const QMenu& menu, const QString& text)
{
    // A greyed action with the right text does not count, as triggering it would do nothing.
    for (QAction* action : menu.actions()) {
        if (action->isEnabled() && action->text() == text)
            return action;
    }
    return nullptr;
}

// The Edit menu names the step of a radio group as the canvas's menu named the action, so that a teacher knows what
// Undo takes back: grouping two radio buttons as one choice was undone as "Group Radio Buttons".
TEST(PageContextMenu, ARadioGroupsStepIsNamedAsTheActionThatMadeIt)
{
    CanvasFixture canvas;
    // The order matters: the second step ungroups the choice that the first one made from 114 and
    // 115.
    const struct
    {
        std::initializer_list<int> selection;
        const char* action;
    } steps[] = {{{114, 115}, "Group as One Choice"}, {{114}, "Ungroup Choice"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        canvas.select(step.selection);
        // Built inside the loop, after the selection, because the first step changes which action
        // is offered.
        PageContextMenu menu(false, &canvas.view());
        QAction* action = menuAction(menu, QString::fromLatin1(step.action));
        ASSERT_NE(action, nullptr);
        const int before = canvas.stack().count();
        action->trigger();
        // Exactly one new step must be there before its name is compared, or undoText() could be
        // that of an earlier step.
        ASSERT_EQ(canvas.stack().count(), before + 1);
        EXPECT_EQ(canvas.stack().undoText(), QString::fromLatin1(step.action));
    }
}

} // namespace
