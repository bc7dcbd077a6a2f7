// A table on the real canvas, driven by real mouse and key events: how it looks in each mode, typing into a cell,
// and a lock that closes it to edits.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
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

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown window holding a page editor, with one page and one table on it. Events go to the view's
// viewport or through the X server. Results are read from the table item, from the document's
// model and from the undo stack, which receives the commands that the page editor yields.
struct TableOnCanvas : testing::Test
{
    // The font comes after the style check, so a failed style leaves its id at -1. A suite that
    // could not load the font stops here too, since the cells' text would then be laid out in
    // another typeface.
    static void SetUpTestSuite()
    {
        table_components::registerAll();
        ASSERT_TRUE(useEditorStyle());
        // The typeface of new tables, as the editor installs it from its catalogue at its start.
        tableFont = QFontDatabase::addApplicationFont(
            test_support::toQString(test_support::buildPath("resources/fonts/SourceHanSansCNRegular.ttf")));
        ASSERT_NE(tableFont, -1);
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(tableFont); }
    static inline int tableFont = -1;

    TableOnCanvas()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        element = page->baseLayer()->elementManager()->addElement(QStringLiteral("table"), 0, QPoint(200, 150));
        // Written straight to the model before the page is shown, so it makes no undo step and the
        // table item starts out with the text. The cases later use it to see that a neighbouring
        // cell stays untouched.
        model().GetItem(0, 0)->SetText("kept");
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        edit = new PageEdit(false, Qt::AlignCenter, &window);
        layout->addWidget(edit);
        // The page editor only hands its commands out. This connection puts them on the stack
        // whose count the cases compare.
        QObject::connect(edit, &PageEdit::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        window.resize(1000, 640);
        // Keys reach the cell editors only in an active window.
        EXPECT_TRUE(test_support::showAndActivate(window));
        edit->setPage(page.Get());
        // The corner drag below relies on this scale when it turns screen pixels into page units.
        edit->setScale(75);
        edit->view()->setFocus();
        test_support::drainEvents();
    }
    ~TableOnCanvas() override
    {
        // The editor lets go of the page first, then the commands are dropped while the courseware
        // they may refer to still exists. The last drain handles what both have posted, before the
        // members are destroyed.
        edit->setPage(nullptr);
        undo.stack().clear();
        test_support::drainEvents();
    }

    ztc::ElementTable& model() const { return *element->model()->As<ztc::ElementTable>(); }
    /// Runs an xdotool chain of real X pointer and key events.
    static bool xdotool(const QStringList& chain)
    {
        // Waiting for the process runs no event loop here, so the events it causes are handled
        // only when the caller spins or drains afterwards. A program that cannot start, takes over
        // 10 seconds or exits with an error gives false.
        QProcess run;
        run.start(QStringLiteral("xdotool"), chain);
        return run.waitForFinished(10000) && run.exitCode() == 0;
    }
    /// The xdotool words that move the pointer to a viewport point.
    QStringList pointerAt(const QPoint& inViewport) const
    {
        // xdotool moves the pointer in screen coordinates, so the window must not move between
        // this call and the run of the chain.
        const QPoint global = viewport()->mapToGlobal(inViewport);
        return {"mousemove", QString::number(global.x()), QString::number(global.y())};
    }
    QStringList doubleClickAt(const QPoint& inViewport) const
    {
        // The two presses of button 1 are 60 ms apart, close enough to count as one double click.
        return pointerAt(inViewport) + QStringList{"click", "--repeat", "2", "--delay", "60", "1"};
    }
    /// Opens the table's cells with the real pointer, as an author does: a click selects it, a double click opens it
    /// with the editor of the cell under the pointer, which Escape closes again.
    void openTheTable()
    {
        // Mode 0 is a table that is not selected, 1 a selected one and 2 one whose cells are open.
        // Each step waits for its mode before the next is sent. A failed assertion leaves only
        // this function, so the calling case goes on.
        ASSERT_TRUE(xdotool(pointerAt(cellPoint(1, 1)) + QStringList{"click", "1"}));
        ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 1; }));
        ASSERT_TRUE(xdotool(doubleClickAt(cellPoint(1, 1))));
        ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 2; }));
        ASSERT_TRUE(openEditor());
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        ASSERT_TRUE(test_support::spinUntil([&] { return !openEditor(std::chrono::milliseconds(0)); }));
        test_support::drainEvents();
    }
    /// The same with Qt's own events.
    void openTheTableByQtEvents()
    {
        // Needs no X server, so the cases built on it run on other platforms as well. It ends like
        // the pointer's version: cells open, no editor.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
        ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 2; }));
        QTextEdit* editor = openEditor();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(test_support::spinUntil([&] { return !openEditor(std::chrono::milliseconds(0)); }));
    }
    /// The open cell editor, once it shows.
    QTextEdit* openEditor(std::chrono::milliseconds patience = test_support::kPatience) const
    {
        QTextEdit* editor = nullptr;
        // An editor counts only when it is visible and has the focus, so one that is hidden or on
        // its way out is passed over. A patience of zero serves the checks that ask whether an
        // editor is open at this moment.
        const bool shown = test_support::spinUntil(
            [&] {
                for (QTextEdit* candidate : item()->tableWidget()->findChildren<QTextEdit*>()) {
                    if (candidate->isVisible() && candidate->hasFocus())
                        editor = candidate;
                }
                return editor != nullptr;
            },
            patience);
        return shown ? editor : nullptr;
    }
    ElementTableItem* item() const
    {
        // Looked up anew on each call through the scene and the element's id. The cast is
        // unchecked and relies on the element having been added as a table.
        return static_cast<ElementTableItem*>(edit->scene()->layerItem(page->baseLayer())->elementItem(element->id()));
    }
    /// The viewport point in the middle of a cell.
    QPoint cellPoint(int row, int column) const
    {
        ElementTableWidget& widget = *item()->tableWidget();
        // The cell's rectangle counts from the cells' own corner, which lies at the top left of
        // the item's rectangle. Adding that corner gives item coordinates, which then go through
        // the scene to the viewport.
        const QPointF inItem =
            QRectF(widget.visualItemRect(widget.item(row, column))).center() + item()->rect().topLeft();
        return edit->view()->mapFromScene(item()->mapToScene(inItem));
    }
    QWidget* viewport() const { return edit->view()->viewport(); }

    undo_stack::Scoped undo;
    Courseware courseware;
    SharedPage page;
    Element* element = nullptr;
    // Declared after the courseware, the page and the undo stack, so the window and the page
    // editor in it are destroyed before them.
    QWidget window;
    PageEdit* edit = nullptr;
};

TEST_F(TableOnCanvas, EachModeLooksItsPartAndTypedTextReachesTheDocument)
{
    ASSERT_TRUE(item());
    test_support::grab(window, "table_canvas_mode0");
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 1; }));
    test_support::grab(window, "table_canvas_mode1");
    // The double click that opens the table opens the editor of the cell under the pointer too; Return stores the
    // text as one step, tags and all.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 2; }));
    EXPECT_TRUE(item()->tableWidget()->horizontalHeader()->isVisible());
    QTextEdit* editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(item()->tableWidget()->currentItem(), item()->tableWidget()->item(1, 1));
    test_support::grab(window, "table_canvas_editing");
    // Taken with the editor already open, so the difference covers just the typing and its
    // storing.
    const int steps = undo.stack().count();
    QTest::keyClicks(editor, QStringLiteral("<b>typed</b>"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(test_support::spinUntil([&] { return model().GetItem(1, 1)->GetText() == "<b>typed</b>"; }));
    EXPECT_EQ(undo.stack().count(), steps + 1);
    // The single step must hold this cell alone: its text empties again and the other cell's
    // stays.
    undo.stack().undo();
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "");
    EXPECT_EQ(model().GetItem(0, 0)->GetText(), "kept");
}

/// The texts of the next menu that opens, which is then closed.
QStringList nextMenuTexts(const std::function<void()>& open)
{
    QStringList texts;
    QTimer poll;
    // A menu may run its own event loop inside open(), which then returns only after the menu has
    // closed. The timer goes on firing inside that loop, so it can read the texts and close the
    // menu from there.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the menu is closed, so the menu is read once. The stopped timer is also
        // the sign, waited for below, that a menu did come.
        poll.stop();
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        menu->close();
    });
    poll.start(5);
    open();
    EXPECT_TRUE(test_support::spinUntil([&] { return !poll.isActive(); }));
    test_support::drainEvents();
    return texts;
}

TEST_F(TableOnCanvas, RightClicksOpenTheCellTheHeaderAndTheTableMenus)
{
    openTheTableByQtEvents();
    const QGraphicsProxyWidget* cells = item()->tableWidget()->window()->graphicsProxyWidget();
    ASSERT_NE(cells, nullptr);
    const auto rightClick = [this, cells](const QPoint& at) {
        // The point is worked out when the function is made, but the wait for the focus runs only
        // when it is called, just before the click.
        return [this, cells, at] {
            // The cells take a menu only while their window is active and they have the keys. Once the menu before
            // has closed, those come back through the window system, on a busy machine after these events are sent.
            EXPECT_TRUE(test_support::spinUntil([&] { return cells->hasFocus(); })) << "the keys are back in the cells";
            QTest::mousePress(viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(viewport(), Qt::RightButton, {}, at);
            // The press and release sent by QTest bring no context menu event with them, so it is
            // sent by hand at the same point.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
            QApplication::sendEvent(viewport(), &event);
        };
    };
    EXPECT_TRUE(nextMenuTexts(rightClick(cellPoint(1, 1))).contains(QStringLiteral("Insert Row Above")));

    ElementTableWidget& widget = *item()->tableWidget();
    // The header lies above the cells, whose corner is the origin, so its middle has a negative y.
    // The x is 10 pixels into the section of column 1.
    const QPointF headerCentre(widget.horizontalHeader()->sectionViewportPosition(1) + 10,
                               -widget.horizontalHeader()->height() / 2.0);
    const QPoint onHeader = edit->view()->mapFromScene(item()->mapToScene(headerCentre + item()->rect().topLeft()));
    EXPECT_TRUE(nextMenuTexts(rightClick(onHeader)).contains(QStringLiteral("Insert Column Left")));

    const double band = widget.verticalHeader()->width();
    // The corner lies left of the row band's right edge and above the cells: half a band to the
    // left and half a header up from the cells' origin is its middle.
    const QPoint onCorner = edit->view()->mapFromScene(
        item()->mapToScene(item()->rect().topLeft() - QPointF(band / 2, widget.horizontalHeader()->height() / 2.0)));
    EXPECT_TRUE(nextMenuTexts(rightClick(onCorner)).contains(QStringLiteral("Distribute Rows Evenly")));
}

TEST_F(TableOnCanvas, EveryWayOutOfACellKeepsItsTextAsOneStepWithTheRealPointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    // Taken while the table is closed, to be compared with the same cell once the bands show.
    const QPoint cellBefore = cellPoint(1, 1);
    openTheTable();
    // The header bands that opening shows leave every cell where it was under the pointer.
    EXPECT_EQ(cellPoint(1, 1), cellBefore);
    test_support::grab(window, "table_canvas_opened_by_pointer");

    struct WayOut
    {
        const char* name;
        int row;
        int column;
        QStringList leave; // xdotool words
    };
    // A point 20 pixels in from the viewport's far corner, clear of the table, so that a click
    // there leaves it.
    const QPoint outside = viewport()->rect().bottomRight() - QPoint(20, 20);
    // The points are worked out once, with the table open, and stay good for all rounds as long as
    // opening and closing move no cell. Each way writes to a cell of its own that starts empty, so
    // the editor's whole text can be compared with the typed word.
    const QList<WayOut> ways = {
        {"Return", 0, 1, {"key", "Return"}},
        {"the keypad's Enter", 0, 2, {"key", "KP_Enter"}},
        {"a click on the page", 0, 3, pointerAt(outside) + QStringList{"click", "1"}},
        {"a double click on another cell", 2, 0, doubleClickAt(cellPoint(2, 1))},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        // Some ways out, such as the click on the page, may close the table, so it is opened again
        // only when needed.
        if (item()->currentMode() != 2)
            openTheTable();
        const int steps = undo.stack().count();
        ASSERT_TRUE(xdotool(doubleClickAt(cellPoint(way.row, way.column))));
        QTextEdit* editor = openEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(xdotool({"type", "--delay", "20", "Plant"}));
        ASSERT_TRUE(test_support::spinUntil([&] { return editor->toPlainText() == "Plant"; }));
        ASSERT_TRUE(xdotool(way.leave));
        EXPECT_TRUE(
            test_support::spinUntil([&] { return model().GetItem(way.row, way.column)->GetText() == "Plant"; }));
        // Lets late events run before counting, so that a second step made for the same text would
        // show.
        test_support::drainEvents();
        EXPECT_EQ(undo.stack().count(), steps + 1);
    }
    // Takes back the last way's cell only. The texts that the other ways stored must stay, which
    // shows that each had its own step.
    undo.stack().undo();
    EXPECT_EQ(model().GetItem(2, 0)->GetText(), "");
    EXPECT_EQ(model().GetItem(0, 3)->GetText(), "Plant");
    EXPECT_EQ(model().GetItem(0, 1)->GetText(), "Plant");
    EXPECT_EQ(model().GetItem(0, 0)->GetText(), "kept");
}

TEST_F(TableOnCanvas, TabAndShiftTabTypeIntoTheNextAndThePreviousCellAndEscapeCancels)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the keys need an X server";
    // Row 1 ends in a combined area of columns 2 and 3, which Tab enters once.
    const int columns = model().GetColumnCount();
    // With four columns the area starts at column 2 and leaves columns 0 and 1 single. With three
    // it would swallow column 1, where the first Tab has to land.
    ASSERT_GE(columns, 4);
    model().SetSpan(1, columns - 2, 1, 2);
    // The span was set on the model directly, so the widget has to be brought up to date by hand.
    // That also keeps it out of the undo count.
    item()->updateFromElement();
    openTheTable();
    ASSERT_TRUE(xdotool(doubleClickAt(cellPoint(1, 0))));
    ASSERT_TRUE(openEditor());
    const int steps = undo.stack().count();
    // Answers the column as x and the row as y, so QPoint(0, 2) is the first cell of row 2.
    // Without an open editor it is (-1, -1), which matches no cell.
    const auto editedCell = [this] {
        QTextEdit* editor = openEditor(std::chrono::milliseconds(0));
        QTableWidgetItem* cell = item()->tableWidget()->currentItem();
        return editor && cell ? QPoint(cell->column(), cell->row()) : QPoint(-1, -1);
    };
    // Waits until the typed text has arrived before the leaving key is sent. The end of the text
    // is compared, since a cell that already has some keeps it in front.
    const auto typeAndLeave = [&](const QString& text, const QString& key) {
        ASSERT_TRUE(xdotool({"type", "--delay", "20", text}));
        ASSERT_TRUE(
            test_support::spinUntil([&] { return openEditor() && openEditor()->toPlainText().endsWith(text); }));
        ASSERT_TRUE(xdotool({"key", key}));
    };

    typeAndLeave("one", "Tab");
    ASSERT_TRUE(test_support::spinUntil([&] { return editedCell() == QPoint(1, 1); }));
    EXPECT_EQ(model().GetItem(1, 0)->GetText(), "one");
    typeAndLeave("two", "Tab");
    ASSERT_TRUE(test_support::spinUntil([&] { return editedCell() == QPoint(columns - 2, 1); }));
    test_support::grab(window, "table_canvas_tabbed");
    typeAndLeave("three", "Tab");
    ASSERT_TRUE(test_support::spinUntil([&] { return editedCell() == QPoint(0, 2); })) << "past the combined area";
    // Back from the first cell of row 2, the editor must open on the area's first column, not on
    // the covered column 3 of a four-column table.
    typeAndLeave("four", "shift+Tab");
    ASSERT_TRUE(test_support::spinUntil([&] { return editedCell() == QPoint(columns - 2, 1); }));
    EXPECT_EQ(openEditor()->toPlainText(), "three");
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "two");
    EXPECT_EQ(model().GetItem(1, columns - 2)->GetText(), "three");
    EXPECT_EQ(model().GetItem(2, 0)->GetText(), "four");
    // Four texts were left behind, three by Tab and one by Shift+Tab. Moving on to the next cell
    // adds no step of its own.
    EXPECT_EQ(undo.stack().count(), steps + 4) << "a step a cell";

    // Escape leaves the cell as it was, and makes no step.
    typeAndLeave(" more", "Escape");
    ASSERT_TRUE(test_support::spinUntil([&] { return !openEditor(std::chrono::milliseconds(0)); }));
    test_support::drainEvents();
    EXPECT_EQ(model().GetItem(1, columns - 2)->GetText(), "three");
    EXPECT_EQ(item()->tableWidget()->item(1, columns - 2)->text(), "three");
    EXPECT_EQ(undo.stack().count(), steps + 4);
    // The leaving key must not end up in a text, so every cell is searched for a tab character.
    for (int row = 0; row < model().GetRowCount(); ++row)
        for (int column = 0; column < columns; ++column)
            EXPECT_EQ(QString::fromStdString(model().GetItem(row, column)->GetText()).indexOf('\t'), -1);
    // The last step was the text "four", so the combined area's text survives this undo.
    undo.stack().undo();
    EXPECT_EQ(model().GetItem(2, 0)->GetText(), "");
    EXPECT_EQ(model().GetItem(1, columns - 2)->GetText(), "three");
}

TEST_F(TableOnCanvas, TheFirstDoubleClickOnAClosedTableOpensTheCellUnderThePointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    struct Start
    {
        const char* name;
        bool selected;
        int row;
        int column;
    };
    const QPoint outside = viewport()->rect().bottomRight() - QPoint(20, 20);
    for (const Start& start : {Start{"not selected", false, 2, 2}, Start{"selected", true, 3, 1}}) {
        SCOPED_TRACE(start.name);
        // The round before leaves the table selected or open, so a click beside it brings it back
        // to mode 0 first.
        ASSERT_TRUE(xdotool(pointerAt(outside) + QStringList{"click", "1"}));
        ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 0; }));
        // Worked out before the table is selected or opened, as the pointer has to hit the cell in
        // the state the author sees.
        const QPoint cell = cellPoint(start.row, start.column);
        if (start.selected) {
            // Selected as the layer list does, so that no click of the pointer joins the double click below.
            page->baseLayer()->selectionModel()->selectElement(element, true);
            ASSERT_TRUE(test_support::spinUntil([&] { return item()->currentMode() == 1; }));
        }
        const int steps = undo.stack().count();
        ASSERT_TRUE(xdotool(doubleClickAt(cell)));
        QTextEdit* editor = openEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(xdotool({"type", "--delay", "20", "Sun"}));
        ASSERT_TRUE(test_support::spinUntil([&] { return editor->toPlainText() == "Sun"; }));
        ASSERT_TRUE(xdotool({"key", "Return"}));
        EXPECT_TRUE(
            test_support::spinUntil([&] { return model().GetItem(start.row, start.column)->GetText() == "Sun"; }));
        // Selecting and opening the table make no step, so storing the text is the only one.
        EXPECT_EQ(undo.stack().count(), steps + 1);
    }
}

TEST_F(TableOnCanvas, TheCornerButtonDragsTheOpenTableAsOneStepWithTheRealPointer)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    openTheTable();
    const auto at = [this](const QPoint& inViewport) { return pointerAt(inViewport); };

    ElementTableWidget& widget = *item()->tableWidget();
    // The middle of the corner button is half the row band's width to the left of the cells'
    // origin and half the header's height above it.
    const QPoint onCorner = edit->view()->mapFromScene(item()->mapToScene(
        item()->rect().topLeft()
        - QPointF(widget.verticalHeader()->width() / 2.0, widget.horizontalHeader()->height() / 2.0)));
    const QPointF before = item()->pos();
    const int steps = undo.stack().count();
    QStringList drag = at(onCorner) + QStringList{"sleep", "0.2", "mousedown", "1"};
    // Six moves of 20 by 10 pixels end at 120 by 60. At a scale of 0.75 that is 160 by 80 in the
    // item's units, the distance expected below.
    for (int step = 1; step <= 6; ++step)
        drag << QStringList{"sleep", "0.05"} << at(onCorner + QPoint(20 * step, 10 * step));
    drag << QStringList{"sleep", "0.2", "mouseup", "1"};
    ASSERT_TRUE(xdotool(drag));
    // The whole drag has been sent by now, but its events are handled only while this spins. The
    // moves on the way must not become steps of their own, which the count after the drain shows.
    ASSERT_TRUE(test_support::spinUntil([&] { return undo.stack().count() > steps; }));
    test_support::drainEvents();

    // 120 by 60 screen pixels at a scale of 75 %.
    EXPECT_NEAR(item()->pos().x() - before.x(), 160, 2);
    EXPECT_NEAR(item()->pos().y() - before.y(), 80, 2);
    EXPECT_EQ(undo.stack().count(), steps + 1);
    // Dragging by the corner must leave the cells open, unlike a click on the page.
    EXPECT_EQ(item()->currentMode(), 2);
    undo.stack().undo();
    EXPECT_EQ(item()->pos(), before);
}

TEST_F(TableOnCanvas, BackspaceOnASelectedCellClearsItAndKeepsTheTable)
{
    model().GetItem(1, 1)->SetText("gone");
    item()->updateFromElement();
    openTheTableByQtEvents();
    // In an open table a single click selects the cell without opening its editor, so the key that
    // follows goes to the cells and not into a text.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    ASSERT_EQ(item()->tableWidget()->selectedItems().size(), 1);
    QTest::keyClick(viewport(), Qt::Key_Backspace);
    // Backspace also deletes selected elements on a page, so the key must stop at the cells and
    // not reach the table itself.
    EXPECT_EQ(page->baseLayer()->elements().size(), 1) << "the table stays";
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "");
    EXPECT_EQ(model().GetItem(0, 0)->GetText(), "kept");
    // Filling the model and opening the table made no step, so the clearing is the only one on the
    // stack.
    EXPECT_EQ(undo.stack().count(), 1);
}

TEST_F(TableOnCanvas, ArrowsMoveTheCellAndCtrlXCutsIt)
{
    model().GetItem(1, 2)->SetText("moved");
    item()->updateFromElement();
    openTheTableByQtEvents();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    QTest::keyClick(viewport(), Qt::Key_Right);
    const QList<QTableWidgetItem*> selected = item()->tableWidget()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    // One step right of (1, 1) is (1, 2), the cell that holds the text to be cut.
    EXPECT_EQ(selected.first()->column(), 2);
    QTest::keyClick(viewport(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(model().GetItem(1, 2)->GetText(), "");
    EXPECT_EQ(page->baseLayer()->elements().size(), 1);
    EXPECT_EQ(undo.stack().count(), 1);
}

// The widget never scrolls: at a zoom where the row band is narrower than Qt would make it, the cells' viewport is a
// few pixels short of them, and a cell of the last column, selected or edited, scrolled every cell that the canvas and
// the table's picture draw.
TEST_F(TableOnCanvas, TheCellsStayInTheirBoxWhateverCellIsSelectedOrEdited)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    edit->setScale(106);
    test_support::drainEvents();
    openTheTable();
    ElementTableWidget& widget = *item()->tableWidget();
    const int last = widget.columnCount() - 1;
    // The editor opens first on the last column but one, so that Tab carries it into the last
    // column. The click that follows then selects another cell of that column, which covers both
    // ways to scroll.
    ASSERT_TRUE(xdotool(doubleClickAt(cellPoint(1, last - 1))));
    ASSERT_TRUE(openEditor());
    ASSERT_TRUE(xdotool({"key", "Tab"}));
    ASSERT_TRUE(test_support::spinUntil([&] { return widget.editedItem() == widget.item(1, last); }));
    ASSERT_TRUE(xdotool(pointerAt(cellPoint(2, last)) + QStringList{"click", "1"}));
    test_support::drainEvents();
    // A scrolled viewport would give the first cell a negative corner, so the origin shows that
    // nothing has moved.
    EXPECT_EQ(widget.visualItemRect(widget.item(0, 0)).topLeft(), QPoint(0, 0));
    EXPECT_EQ(widget.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(widget.verticalScrollBar()->value(), 0);
}

// The wheel over a table scrolls the page as anywhere else, and the cells never move inside their frame: the
// widget's content is a few pixels larger than its viewport, and a wheel it kept scrolled them by those pixels.
TEST_F(TableOnCanvas, TheWheelOverATableScrollsThePageAndLeavesTheCellsInTheirFrame)
{
    // At this zoom the page is taller than the view, without which the wheel would have nothing to
    // scroll.
    edit->setScale(200);
    test_support::drainEvents();
    ElementTableWidget& widget = *item()->tableWidget();
    QScrollBar* pageBar = edit->view()->verticalScrollBar();
    ASSERT_LT(pageBar->value(), pageBar->maximum()) << "the page must be able to scroll down";
    const int before = pageBar->value();
    const QPoint at = cellPoint(1, 1);
    // An angle of -120 is one notch of an ordinary wheel, turned to scroll down. The empty pixel
    // delta leaves the angle as the only measure.
    QWheelEvent wheel(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);
    test_support::drainEvents();
    EXPECT_GT(pageBar->value(), before);
    EXPECT_EQ(widget.verticalScrollBar()->value(), 0);
    EXPECT_EQ(widget.visualItemRect(widget.item(0, 0)).topLeft(), QPoint(0, 0));

    // Nor does any other road that moves the widget's bars, as a drag's auto-scroll does.
    widget.verticalScrollBar()->setValue(2);
    widget.horizontalScrollBar()->setValue(2);
    // The first cell must stay at the origin even when the bars are asked to move, so what is
    // drawn does not depend on them.
    EXPECT_EQ(widget.visualItemRect(widget.item(0, 0)).topLeft(), QPoint(0, 0));
}

/// The count of lines of text in a box of a picture: of rows with ink, runs apart.
int textLines(const QImage& picture, const QRect& box)
{
    int lines = 0;
    bool inLine = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        bool ink = false;
        // Stops at the first pixel darker than 150 of 255, since one is enough for the row to have
        // ink.
        for (int x = box.left(); x <= box.right() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 150;
        // Adds 1 only on the first row of a run: the row has ink and the one above it had none.
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

// A teacher places a cell's text by what the canvas shows, and the player shows the table's picture: at every zoom
// the canvas breaks a text at the same column width as the picture does.
TEST_F(TableOnCanvas, TheCanvasBreaksACellsTextWhereTheTablesPictureDoes)
{
    const QString text = QStringLiteral("one quarter");
    model().GetItem(0, 0)->SetText(text.toStdString());
    // High enough for two lines, so the row does not cut off the second one.
    model().SetVerticalSectionSize(0, 100);
    item()->updateFromElement();
    const QFont font = item()->tableWidget()->item(0, 0)->font();
    // Measuring against an image keeps the screen's resolution out of the width.
    QImage device(1, 1, QImage::Format_ARGB32);
    // The cell's text is 5 pixels inside it on either side.
    const int fits = qCeil(QFontMetricsF(font, &device).horizontalAdvance(text)) + 10;
    for (int zoom : {54, 58, 82, 106}) {
        SCOPED_TRACE(zoom);
        edit->setScale(zoom);
        QSet<int> counts;
        // If the text takes 93 pixels, fits is 103 and the widths run from 99 to 107. The change
        // from two lines to one falls in that range, where a small difference between the two
        // drawings would show.
        for (int width = fits - 4; width <= fits + 4; ++width) {
            model().SetHorizontalSectionSize(0, width);
            item()->updateFromElement();
            test_support::drainEvents();
            ElementTableWidget& widget = *item()->tableWidget();
            // Drawn in by 2 pixels on each side so that the cell's border lines are not counted as
            // ink.
            const QRect cell = widget.visualItemRect(widget.item(0, 0)).adjusted(2, 2, -2, -2);
            // Goes from the cells through the item, the scene and the viewport to the window,
            // because the canvas picture is taken of the whole window.
            const auto onView = [&](const QPoint& inCell) {
                return viewport()->mapTo(&window, edit->view()->mapFromScene(
                                                      item()->mapToScene(QPointF(inCell) + item()->rect().topLeft())));
            };
            const QImage canvas = window.grab().toImage();
            const QImage picture = item()->grab().toImage();
            // The picture is wider than the item's rectangle by an equal margin on both sides: 420
            // against 400 gives 10. The cell's box is shifted by it both across and down.
            const int margin = (picture.width() - qRound(item()->rect().width())) / 2;
            const int lines = textLines(picture, cell.translated(margin, margin));
            counts.insert(lines);
            EXPECT_EQ(textLines(canvas, QRect(onView(cell.topLeft()), onView(cell.bottomRight()))), lines)
                << "a cell " << width << " wide";
        }
        // Without this, the comparison could pass on widths that all give the same number of
        // lines.
        EXPECT_EQ(counts, (QSet<int>{1, 2})) << "the widths tried hold the text in one line and in two";
    }
}

TEST_F(TableOnCanvas, ALockedTableOpensNoCellsAndDragsByNoCorner)
{
    element->setLocked(true);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    test_support::drainEvents();
    // A locked table may still be selected, so both mode 0 and mode 1 will do.
    EXPECT_NE(item()->currentMode(), 2);
    EXPECT_FALSE(item()->tableWidget()->horizontalHeader()->isVisible());
    // Looks for an editor in any state, even a hidden one, so a locked table must not have created
    // one at all.
    EXPECT_FALSE(item()->tableWidget()->findChild<QTextEdit*>());
    EXPECT_EQ(undo.stack().count(), 0);
}

} // namespace
