/*
 * Runs the knowledge point panel against a real courseware of two pages and checks rows,
 * selection, menu, renaming, undo and column layout. The fixture builds the document, a test adds
 * points through the manager, and show() then creates the panel on the same courseware. From there
 * input goes in as simulated mouse and key events, and results are read both from the row labels
 * and from the manager, so a panel that drifts from the model is noticed. Points may be inserted
 * before or after show(), as the panel has to follow the manager either way.
 */
#include "editor/exercises/knowledge_points/knowledge_point_list_view.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_view_item.h"
#include "editor/exercises/knowledge_points/knowledge_point_list_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/line_edit.h"
#include "model/knowledge_point_list.h"
#include "model/media_resource.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/menus.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using Row = KnowledgePointListViewItem;

// Length of each fixture page in milliseconds. A point at 2000 on the second page is therefore at
// 12000 in the story.
constexpr qint64 kPageMSecs = 10000;

struct KnowledgePointList : testing::Test
{
    // Runs once, before the first fixture object exists, so each panel is created with the style
    // already in place.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    KnowledgePointList()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        Story* story = courseware.newStory(0);
        // The tests count on page A standing before page B: points on A are listed first, and B
        // starts where A ends.
        sharedA = story->newPage(0);
        sharedB = story->newPage(0);
        pageA = sharedA.Get();
        pageB = sharedB.Get();
        // Each page gets one slice of 10000 ms. That length decides where the next page starts and
        // from which time on a point lies past the end of its page.
        for (Page* page : {pageA, pageB}) {
            ztc::MediaResource slice;
            slice.endTime = kPageMSecs;
            slice.maxEndTime = kPageMSecs;
            page->primaryMedia()->add(slice);
        }
        story->updatePagesTimes();
        // Building the document must not count as a change, so that a later isModified() check
        // speaks of the tested action alone.
        courseware.setModified(false);
    }

    KnowledgePointManager& points() { return *courseware.knowledgePointManager(); }
    // Reads the labels on screen rather than the manager, in row order, so a comparison covers
    // both the content and the sorting.
    QStringList names() const
    {
        QStringList shown;
        for (const KnowledgePointListViewItem* item : list->view()->items())
            shown.append(item->findChild<QLabel*>("name")->text());
        return shown;
    }
    /// Makes the panel once the document is as the test wants it.
    void show()
    {
        list = std::make_unique<KnowledgePointListWidget>(&courseware);
        list->resize(280, 300);
        list->show();
        // Clicks take their position from the geometry of the rows, so the window has to be up
        // before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // geometry() is relative to the row's parent, and click() hands the point to the view, so this
    // holds as long as the rows are direct children of the view. The row must exist.
    QPoint centreOf(int row) const
    {
        const QWidget* item = list->view()->items().at(row);
        return item->geometry().center();
    }
    void click(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list->view(), button, modifiers, centreOf(row));
    }

    Courseware courseware;
    SharedPage sharedA;
    SharedPage sharedB;
    Page* pageA = nullptr;
    Page* pageB = nullptr;
    // Declared last and so destroyed first: the panel is gone before the courseware it was given a
    // pointer to.
    std::unique_ptr<KnowledgePointListWidget> list;
};

} // namespace

TEST_F(KnowledgePointList, RowsFollowThePagesOrderAndDeleteRemovesExactlyTheSelectedPoints)
{
    points().insert(pageB->id(), "On B", 1000);
    show();
    // One point was there before the panel and two arrive after it, so both the first fill and the
    // live update are covered. Rows sort by page, then by time: 500 and 3000 on A come before 1000
    // on B.
    points().insert(pageA->id(), "On A", 3000);
    points().insert(pageA->id(), "Early on A", 500);
    EXPECT_EQ(names(), QStringList({"Early on A", "On A", "On B"}));

    click(1);
    list->setFocus();
    QTest::keyClick(list.get(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"Early on A", "On B"}));
    ASSERT_EQ(points().count(), 2);
    EXPECT_TRUE(courseware.isModified());

    // Control with the right button adds a row; Delete then removes both.
    click(0);
    click(1, Qt::RightButton, Qt::ControlModifier);
    QTest::keyClick(list.get(), Qt::Key_Delete);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(points().count(), 0);

    // Nothing selected: the key goes on.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent directly so that the flag can be read afterwards. A new event starts out accepted, so a
    // false flag means the panel explicitly ignored it.
    QCoreApplication::sendEvent(list.get(), &press);
    EXPECT_FALSE(press.isAccepted());
}

TEST_F(KnowledgePointList, AnEmptyPanelSaysHowToAddAPoint)
{
    show();
    const auto* note = list->findChild<QLabel*>("empty_note");
    ASSERT_TRUE(note);
    // isVisibleTo() asks whether the note is hidden within the panel, whatever the state of the
    // window itself.
    EXPECT_TRUE(note->isVisibleTo(list.get()));
    EXPECT_TRUE(note->text().contains("Ctrl+0")) << note->text().toStdString();
    EXPECT_FALSE(test_support::grab(*list, "knowledge_points_empty").isNull());

    points().insert(pageA->id(), "On A", 3000);
    EXPECT_FALSE(note->isVisibleTo(list.get()));
    click(0);
    list->setFocus();
    QTest::keyClick(list.get(), Qt::Key_Delete);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(note->isVisibleTo(list.get()));

    // A lesson opened in place of one with points.
    points().insert(pageA->id(), "On A", 3000);
    EXPECT_FALSE(note->isVisibleTo(list.get()));
    // The same panel stays attached, so it has to notice by itself that its points are gone.
    courseware.clear();
    EXPECT_TRUE(note->isVisibleTo(list.get()));
}

TEST_F(KnowledgePointList, DeletingIsOneStepThatUndoTakesBack)
{
    undo_stack::Scoped undo;
    points().insert(pageB->id(), "On B", 1000);
    points().insert(pageA->id(), "On A", 3000);
    points().insert(pageA->id(), "Early on A", 500);
    courseware.setModified(false);
    // Taken after the inserts, so undo is measured against the whole document with its three
    // points.
    const QString before = courseware_util::toEditorXml(*courseware.model());
    show();

    click(0);
    // Rows 0 and 2 are selected and "On A" between them is not, so undo has to put points back at
    // two separate places.
    click(2, Qt::RightButton, Qt::ControlModifier);
    list->setFocus();
    QTest::keyClick(list.get(), Qt::Key_Delete);
    // Three inserts and a deletion of two points leave a single step: the inserts record nothing
    // here, and both points go together.
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(names(), QStringList({"On A"}));
    const QString deleted = courseware_util::toEditorXml(*courseware.model());

    undo.stack().undo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), before);
    EXPECT_EQ(names(), QStringList({"Early on A", "On A", "On B"}));
    // The flag was cleared before the deletion, so undoing it also returns to the unmodified
    // state.
    EXPECT_FALSE(courseware.isModified());
    undo.stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), deleted);
    EXPECT_EQ(names(), QStringList({"On A"}));
}

// A rename is no step of its own, so undoing a deletion that came before it gives back the deleted point and keeps the
// new name, and leaves the courseware to be saved.
TEST_F(KnowledgePointList, UndoingADeletionKeepsARenameMadeAfterIt)
{
    undo_stack::Scoped undo;
    points().insert(pageB->id(), "On B", 1000);
    points().insert(pageA->id(), "On A", 3000);
    show();
    courseware.setModified(false);

    click(0);
    list->setFocus();
    QTest::keyClick(list.get(), Qt::Key_Delete);
    ASSERT_EQ(names(), QStringList({"On B"}));
    // With "On A" deleted, row 0 is now "On B", the point that gets the new name.
    click(0);
    QTest::keyClick(list.get(), Qt::Key_F2);
    auto* editor = list->findChild<LineEdit*>("name_edit");
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, Qt::Key_Return);

    undo.stack().undo();
    EXPECT_EQ(names(), QStringList({"On A", "Renamed"}));
    EXPECT_TRUE(courseware.isModified());
    ASSERT_EQ(points().count(), 2);
    // Redo has to take away "On A" again and leave the renamed point alone.
    undo.stack().redo();
    EXPECT_EQ(names(), QStringList({"Renamed"}));
}

TEST_F(KnowledgePointList, TheMenuOfARowSelectsItAndDeletesIt)
{
    points().insert(pageA->id(), "First", 1000);
    points().insert(pageA->id(), "Second", 2000);
    show();
    click(0);

    // Over empty space no menu opens; over an unselected row, that row alone becomes the selection.
    const auto rightClick = [&](const QPoint& pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list->view()->mapToGlobal(pos));
        QCoreApplication::sendEvent(list->view(), &event);
    };
    // Two rows do not fill the panel, so a point just above the lower edge of the view lies below
    // them.
    rightClick(QPoint(5, list->view()->height() - 5));
    EXPECT_FALSE(QApplication::activePopupWidget());

    QStringList entries;
    // Set up before the click that opens the menu, because the entries have to be read and one
    // triggered while the menu is up.
    const auto answering = test_support::answerNextMenu([&](QMenu& menu) {
        test_support::grab(menu, "knowledge-point-menu");
        for (const QAction* action : menu.actions())
            entries.append(action->text() + " " + action->shortcut().toString());
        // Entry 1 is Delete, as the comparison of the entries below confirms.
        menu.actions().at(1)->trigger();
        menu.close();
    });
    rightClick(centreOf(1));
    EXPECT_EQ(entries, QStringList({"Rename F2", "Delete Del"}));
    // "First" was selected before the right click. Had the click added to the selection instead of
    // replacing it, both points would be gone.
    EXPECT_EQ(names(), QStringList({"First"}));
    EXPECT_EQ(points().count(), 1);
    EXPECT_FALSE(list->view()->items().at(0)->isSelected());
    EXPECT_TRUE(courseware.isModified());
}

TEST_F(KnowledgePointList, ADoubleClickJumpsToTheStoryTimeOfThePoint)
{
    points().insert(pageB->id(), "Second page", 2000);
    show();
    // No valid time is negative, so -1 remains only if the signal never came.
    qint64 requested = -1;
    QObject::connect(list.get(), &KnowledgePointListWidget::gotoRequested, [&](qint64 time) { requested = time; });
    QTest::mouseDClick(list->view(), Qt::LeftButton, {}, centreOf(0));
    // The point stores 2000, counted from the start of its page; the signal carries story time,
    // 10000 + 2000 = 12000.
    EXPECT_EQ(requested, kPageMSecs + 2000);
    EXPECT_TRUE(list->view()->items().at(0)->isSelected());
}

TEST_F(KnowledgePointList, RenamingTrimsKeepsTheOldNameForBlanksAndMarksTheCoursewareModified)
{
    points().insert(pageA->id(), "Old", 1000);
    show();
    click(0);
    struct Case
    {
        QString typed;
        std::string stored;
        bool modified;
    };
    // The cases run in turn on one point, so the blank one comes first, while "Old" is still the
    // name. Blanks leave name and flag untouched, outer spaces are dropped, and 40 typed
    // characters are stored as 32.
    const Case cases[] = {
        {"   ", "Old", false}, {"  Word  ", "Word", true}, {QString(40, 'x'), std::string(32, 'x'), true}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.typed.toStdString());
        courseware.setModified(false);
        QTest::keyClick(list.get(), Qt::Key_F2);
        auto* editor = list->findChild<LineEdit*>("name_edit");
        ASSERT_TRUE(editor);
        test_support::grab(*list, "knowledge-point-rename");
        // Typing then replaces the present name instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, entry.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(points().at(0)->name, entry.stored);
        EXPECT_EQ(list->view()->items().at(0)->findChild<QLabel*>("name")->text(),
                  QString::fromStdString(entry.stored));
        EXPECT_EQ(courseware.isModified(), entry.modified);
        // The next round finds its editor by the same name, so this one has to be gone first, or
        // the lookup could return the old editor.
        ASSERT_TRUE(test_support::spinUntil([&] { return !list->findChild<LineEdit*>("name_edit"); }));
    }
}

TEST_F(KnowledgePointList, ShorteningAPageThatWasThereBeforeShowsTheWarning)
{
    points().insert(pageA->id(), "Late", 9000);
    show();
    // The row and its time label are fetched once and checked again after the change, so the row
    // has to be updated in place, not rebuilt.
    KnowledgePointListViewItem* item = list->view()->items().at(0);
    auto* time = item->findChild<QLabel*>("time");
    EXPECT_EQ(time->text(), "00:09.0");
    EXPECT_FALSE(item->findChild<QFrame*>("warning")->isVisible());
    // The page now ends at 8000 and the point stays at 9000, past the end, which brings up the
    // warning.
    pageA->primaryMedia()->setResourcePeriod(0, 0, 8000);
    EXPECT_TRUE(item->hasWarning());
    EXPECT_TRUE(item->findChild<QFrame*>("warning")->isVisible());
    EXPECT_EQ(time->text(), "00:09.0") << "the time keeps its last text";
    test_support::grab(*list, "knowledge-points-warning");
}

// Long names and page titles are cut where the panel is narrow; the time is never cut, and the columns stand under
// their captions in every row, also in one that shows the warning. The page column takes the room that its titles ask
// for where the names keep theirs.
TEST_F(KnowledgePointList, ColumnsFitThePanelUnderTheirCaptions)
{
    pageA->setTitle(QStringLiteral("Where the water of the Earth is stored"));
    points().insert(pageA->id(), "Where water is stored on the Earth", 3000);
    points().insert(pageB->id(), "Rain", 4000);
    // 12000 is past the page's 10000 ms, so this row shows the warning from the start.
    points().insert(pageA->id(), "Too late", 12000);
    show();
    for (int width : {320, 480, 640}) {
        ASSERT_TRUE(test_support::resizeWindow(*list, {width, 300}));
        test_support::grab(*list, QStringLiteral("knowledge-points-%1").arg(width));
        const auto captions = list->findChildren<QLabel*>("column_caption");
        ASSERT_EQ(captions.size(), 3);
        const auto* title = list->findChild<QLabel*>("title_bar_text");
        EXPECT_GE(title->width(), title->sizeHint().width()) << "the panel's title shows whole at " << width;
        const QWidget* viewport = list->view()->parentWidget();
        for (const KnowledgePointListViewItem* item : list->view()->items()) {
            const auto* page = item->findChild<QLabel*>("page");
            const auto* time = item->findChild<QLabel*>("time");
            const std::string name = item->point()->name;
            // The right edge of the row, in viewport coordinates, must not pass the viewport, so
            // no column is pushed out of sight.
            EXPECT_LE(item->mapTo(viewport, QPoint(item->width(), 0)).x(), viewport->width()) << name << width;
            EXPECT_GE(time->contentsRect().width(), time->fontMetrics().horizontalAdvance(time->text())) << name;
            const auto* shownName = item->findChild<QLabel*>("name");
            // Captions and row labels have different parents, so both are mapped to the panel
            // before their left edges are compared. The name column starts one row margin inside
            // the row.
            EXPECT_EQ(captions[0]->mapTo(list.get(), QPoint()).x(),
                      item->mapTo(list.get(), QPoint(Row::kRowMargin, 0)).x())
                << name;
            EXPECT_EQ(page->mapTo(list.get(), QPoint()).x(), captions[1]->mapTo(list.get(), QPoint()).x()) << name;
            EXPECT_EQ(time->mapTo(list.get(), QPoint()).x(), captions[2]->mapTo(list.get(), QPoint()).x()) << name;
            EXPECT_EQ(page->toolTip(), page->text()) << name;
            // However long the page titles are, the name keeps at least this width, even at 320.
            EXPECT_GE(shownName->width(), Row::kPageColumnWidth) << name << width;
            // Only the widest panel has to show the titles whole; at 320 and 480 they may be cut.
            if (width == 640) {
                EXPECT_GE(page->width(), page->sizeHint().width()) << name << " shows its whole page title";
            }
        }
    }
}

TEST_F(KnowledgePointList, ShortNamesLeaveTheirRoomToThePageColumn)
{
    pageA->setTitle(QStringLiteral("Where the Earth keeps its water"));
    points().insert(pageA->id(), "Rain", 3000);
    show();
    ASSERT_TRUE(test_support::resizeWindow(*list, {480, 300}));
    const auto* page = list->view()->items().at(0)->findChild<QLabel*>("page");
    EXPECT_GE(page->width(), page->sizeHint().width());
    // Takes the two row margins and the time column off the 480 pixels; name and page share the
    // rest, and "Rain" needs so little that the page gets more than half.
    EXPECT_GT(page->width(),
              (480 - 2 * KnowledgePointListViewItem::kRowMargin - KnowledgePointListViewItem::kTimeColumnWidth) / 2)
        << "more than half of the room beside the time";
}

// One long name and one long page title, as the sample lesson has, cut the short page titles of the other rows beside
// room that their short names left unused ("1.2 Evaporati…"); the captions shared the title's row, so the page
// column could not reach past the panel's title either.
TEST_F(KnowledgePointList, ALongNameTakesNoRoomFromTheShortPageTitlesOfOtherRows)
{
    pageA->setTitle(QStringLiteral("Evaporation"));
    pageB->setTitle(QStringLiteral("Where the Earth keeps its water"));
    points().insert(pageA->id(), "Evaporation", 3000);
    points().insert(pageB->id(), "Where water is stored on the Earth", 3000);
    show();
    for (int width : {320, 400}) {
        ASSERT_TRUE(test_support::resizeWindow(*list, {width, 300}));
        test_support::grab(*list, QStringLiteral("knowledge-points-long-name-%1").arg(width));
        // Row 0 is the point on page A, whose name and title are both short. The long texts are in
        // the other row and must not narrow this one.
        const KnowledgePointListViewItem* shortRow = list->view()->items().at(0);
        for (const char* column : {"name", "page", "time"}) {
            const auto* label = shortRow->findChild<QLabel*>(column);
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << column << " \"" << label->text().toStdString() << "\" at " << width;
        }
        const auto* title = list->findChild<QLabel*>("title_bar_text");
        EXPECT_GE(title->width(), title->sizeHint().width()) << "the panel's title shows whole at " << width;
    }
}

// Does without the fixture, which would create a story and pages.
TEST(KnowledgePointListWithoutStory, ShowsNoRows)
{
    Courseware courseware;
    // No page was created, so page id 7 matches none. The point is handed to the manager, yet the
    // panel must cope and list nothing.
    courseware.knowledgePointManager()->insert(7, "Orphan", 100);
    KnowledgePointListWidget list(&courseware);
    EXPECT_TRUE(list.view()->items().isEmpty());
}
