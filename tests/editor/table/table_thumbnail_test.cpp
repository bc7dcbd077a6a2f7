#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/element_table_item.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_components.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_table.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

/// A page with a table, shown in a page view as the editor shows the page being edited.
struct TableThumbnail : testing::Test
{
    static void SetUpTestSuite()
    {
        table_components::registerAll();
        ASSERT_TRUE(useEditorStyle());
    }

    TableThumbnail()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        element = page->baseLayer()->elementManager()->addElement(QStringLiteral("table"), 0, QPoint(200, 150));
        QObject::connect(view.pageEdit(), &PageEdit::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        view.resize(900, 560);
        EXPECT_TRUE(test_support::showAndActivate(view));
        view.setScale(60);
        view.setPage(page.Get());
        // Past the first second, in which changes are part of showing the page.
        QElapsedTimer shown;
        shown.start();
        EXPECT_TRUE(test_support::spinUntil([&] { return shown.elapsed() > PageView::kSettleMs + 100; }));
    }
    ~TableThumbnail() override
    {
        view.setPage(nullptr);
        undo.stack().clear();
        test_support::drainEvents();
    }

    ztc::ElementTable& model() const { return *element->model()->As<ztc::ElementTable>(); }
    PageGraphicsView& canvas() const { return *view.pageEdit()->view(); }
    ElementTableItem* item() const
    {
        return static_cast<ElementTableItem*>(
            view.pageEdit()->scene()->layerItem(page->baseLayer())->elementItem(element->id()));
    }
    QPoint cellPoint(int row, int column) const
    {
        ElementTableWidget& widget = *item()->tableWidget();
        const QPointF inItem =
            QRectF(widget.visualItemRect(widget.item(row, column))).center() + item()->rect().topLeft();
        return canvas().mapFromScene(item()->mapToScene(inItem));
    }
    QTextEdit* openEditor() const
    {
        for (QTextEdit* candidate : item()->tableWidget()->findChildren<QTextEdit*>()) {
            if (candidate->isVisible() && candidate->hasFocus())
                return candidate;
        }
        return nullptr;
    }

    undo_stack::Scoped undo;
    Courseware courseware;
    SharedPage page;
    Element* element = nullptr;
    PageView view{false};
};

// A save takes the thumbnail that is due at once, also while a cell is edited: the picture shows the page with what
// was typed, as the learner will see it, without the header bands, the cell's frame or the caret; the save stores the
// text, and the cell stays open.
TEST_F(TableThumbnail, ASaveWhileACellIsEditedShowsItsTextAndNoneOfTheEditorsMarks)
{
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_TRUE(test_support::spinUntil([&] { return openEditor() != nullptr; }));
    QTest::keyClicks(openEditor(), QStringLiteral("Plant"));
    page->setBackgroundColor(Qt::yellow);
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    test_support::grab(view, "table_thumbnail_editing");

    view.beginToSave();
    EXPECT_FALSE(view.isGrabPending());
    const QImage saved = test_support::keep(page->snapshot().toImage(), "table_thumbnail_saved");
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "Plant");
    ASSERT_TRUE(openEditor()) << "the cell stays open";
    QTest::keyClicks(openEditor(), QStringLiteral("s"));
    QTest::keyClick(openEditor(), Qt::Key_Return);
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "Plants") << "what is typed after the save is kept too";
    undo.stack().undo();
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "Plant");

    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {},
                      canvas().viewport()->rect().bottomRight() - QPoint(10, 10));
    ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 0; }));
    view.grabSnapshot();
    EXPECT_EQ(test_support::keep(page->snapshot().toImage(), "table_thumbnail_after"), saved);
}

// Picking cells is no change: a double click into the table's cells, a click on another one and a click beside
// the table leave the lesson unmodified, no step, no picture due, and the stored picture of the page as it was.
TEST_F(TableThumbnail, PickingCellsLeavesTheLessonUnmodifiedAndItsPictureAsItWas)
{
    view.beginToSave();
    courseware.setModified(false);
    const std::string stored = model().GetResId();
    ASSERT_FALSE(courseware.isModified());

    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 2; }));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, cellPoint(0, 1));
    test_support::drainEvents();
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {},
                      canvas().viewport()->rect().bottomRight() - QPoint(10, 10));
    ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 0; }));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(test_support::spinUntil([&] { return waited.elapsed() > PageView::kSettleMs + 100; }));

    EXPECT_FALSE(courseware.isModified()) << "picking cells marked the lesson modified";
    EXPECT_FALSE(element->isModified());
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_FALSE(view.isGrabPending());
    view.beginToSave();
    EXPECT_EQ(model().GetResId(), stored) << "picking cells pictured the page anew";
}

// Leaving a changed table's page stores no picture of it, so that an undo across the change of page gives back what
// was stored; the save then pictures it, off the screen.
TEST_F(TableThumbnail, ItsPictureIsTakenAtTheSaveAlsoOnAPageLeft)
{
    ASSERT_TRUE(element->isModified());
    const std::string stored = model().GetResId();
    SharedPage other = courseware.newStory(0)->newPage(0);
    view.setPage(other.Get());
    test_support::drainEvents();
    EXPECT_EQ(model().GetResId(), stored) << "leaving the page took a picture";

    view.beginToSave();
    const QString picture = QString::fromStdString(model().GetResId());
    ASSERT_NE(picture.toStdString(), stored);
    EXPECT_FALSE(QImage(courseware.resourceLocalFileName(picture)).isNull());
}

} // namespace
