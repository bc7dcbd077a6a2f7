// The table item in a page scene: what the author's typing, selection, keys, menus and pastes do to the document,
// each through the scene's undo route.

#include "editor/table/element_table_item.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_cell_actions.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/table/element_table_item_data.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_cell_roles.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_span_commands.h"
#include "model/elements/element_table.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"
#include "tests/editor/table/table_on_page.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A test shapes the model first and then calls makeItem(), since widget() needs the item. A direct
// change of the model after that is followed by item->updateFromElement() where the widget has to
// show it, while a pushed command needs no such call.
struct TableEditing : testing::Test, table_test::TableOnPage
{
    // Runs once for each suite, also for TableSteps, which inherits it, before the first item is
    // made.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    ElementTableWidget& widget() { return *item->tableWidget(); }
    // The selection as the document's element has recorded it, which can differ from the widget's
    // own: a locked table records none.
    const QList<TableCell>& recorded() { return static_cast<TableElement*>(element)->selectedCells(); }
    // Cells are selected one at a time in the given order, so the last point is the cell selected
    // last.
    void select(const QList<QPoint>& cells) // x column, y row
    {
        widget().clearSelection();
        for (const QPoint& cell : cells)
            widget().item(cell.y(), cell.x())->setSelected(true);
    }
    /// The key as the canvas leaves it to the item; whether the item took it.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // A key event starts out accepted, so without this a key that the item ignores would be
        // reported as taken.
        event.setAccepted(false);
        // Delete is exempt because it is also sent with nothing selected, when the canvas keeps
        // it.
        EXPECT_TRUE(item->isAcceptable(event) || key == Qt::Key_Delete);
        scene.sendEvent(item.get(), &event);
        return event.isAccepted();
    }
    /// Runs the next menu that opens: `act` sees its entries and may trigger one.
    static void onMenu(const std::function<void(QMenu&)>& act)
    {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before `act` runs, because `act` may process events and a second tick would
            // find the same menu again. The timer is deleted later since this is its own slot.
            poll->stop();
            poll->deleteLater();
            act(*menu);
            menu->close();
        });
        poll->start(5);
    }
    static QStringList texts(QMenu& menu)
    {
        QStringList shown;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                shown << action->text();
        return shown;
    }
    /// The entry of that text; a stand-in that does nothing, and a failure, when there is none.
    static QAction* entry(QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no entry " << text.toStdString();
        // The menu owns the action, and callers can trigger the result without a check for null.
        return new QAction(&menu);
    }
};

TEST_F(TableEditing, TypedTextReachesTheDocumentAsOneStepAndKeepsItsTags)
{
    makeItem();
    QTableWidgetItem* cell = widget().item(1, 1);
    // The signal opens the edit. A text set on the cell after it counts as typed by the author,
    // whereas the text set on cell 0, 0 below, with no edit open there, does not.
    emit widget().itemDoubleClicked(cell);
    // The text looks like markup on purpose: it has to arrive in the model character for
    // character, neither interpreted nor escaped.
    cell->setText(QStringLiteral("<b>bold</b> & more"));
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "<b>bold</b> & more");

    // The same text again, or a text that the program sets, makes no step.
    emit widget().itemDoubleClicked(cell);
    cell->setText(QStringLiteral("<b>bold</b> & more"));
    widget().item(0, 0)->setText(QStringLiteral("program"));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(model().GetItem(0, 0)->GetText(), "");

    stack.undo();
    // The undo has to reach both sides, the model and the cell that the widget shows.
    EXPECT_EQ(model().GetItem(1, 1)->GetText(), "");
    EXPECT_EQ(widget().item(1, 1)->text(), QString());
}

TEST_F(TableEditing, ARowOrColumnChangeEndsTheEditOfACell)
{
    makeItem();
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    const int last = model().GetRowCount() - 1;
    // The cell lies in the row that is removed below, so this pointer must not be used after the
    // push.
    QTableWidgetItem* cell = widget().item(last, 0);
    cell->setSelected(true);
    emit widget().itemDoubleClicked(cell);
    // A plain letter belongs to the item while a cell is being edited, which makes it a probe for
    // an open edit.
    ASSERT_TRUE(item->isAcceptable(letter));
    // The edited cell goes with its row, and the keys go back to the canvas.
    stack.push(new undo_cmds::TableRemoveRowsCommand(*element, {last}));
    EXPECT_FALSE(item->isAcceptable(letter));
}

TEST_F(TableEditing, TheLastSelectedCellShowsItsSizesAndStylesInThePanels)
{
    model().SetColumnCount(3);
    model().SetVerticalSectionSize(2, 77);
    model().SetHorizontalSectionSize(0, 91);
    ztc::TableItem& last = *model().GetItem(2, 0);
    last.SetTextHAlign(ztc::TextHAlign::Center);
    last.SetTextVAlign(ztc::TextVAlign::Top);
    last.SetBorderMask(15);
    makeItem();
    // Row 0, column 1 comes first and row 2, column 0 second, so the panels have to show the
    // styles of the second, which was prepared above.
    select({{1, 0}, {0, 2}});
    EXPECT_EQ(recorded().size(), 2);
    EXPECT_EQ(recorded().last().row, 2);
    const auto& table = dynamic_cast<const TableElement&>(*element);
    const ztc::PropertyText text = table.shownText();
    EXPECT_EQ(text.hAlign, ztc::TextHAlign::Center);
    EXPECT_EQ(text.vAlign, ztc::TextVAlign::Top);
    // A border mask of 15 is shown as the type All, while the mask 3 set below is shown as None.
    EXPECT_EQ(table.shownBorder().borderType, ztc::TableBorderType::All);

    model().GetItem(0, 0)->SetBorderMask(3);
    item->updateFromElement();
    item->setCurrentMode(2);
    select({{0, 0}});
    EXPECT_EQ(table.shownBorder().borderType, ztc::TableBorderType::None);
    widget().clearSelection();
    EXPECT_TRUE(recorded().isEmpty());
}

TEST_F(TableEditing, KeysClearCutCopyAndPasteCells)
{
    model().GetItem(0, 0)->SetText("a");
    model().GetItem(0, 1)->SetText("b");
    makeItem();
    EXPECT_FALSE(press(Qt::Key_Delete)) << "nothing selected: the canvas has the key";
    select({{0, 0}});
    EXPECT_TRUE(press(Qt::Key_Delete));
    EXPECT_EQ(model().GetItem(0, 0)->GetText(), "");
    EXPECT_EQ(stack.count(), 1);

    // The point is column 1 of row 0, the cell with "b". Cutting it is one step and fills the
    // clipboard from which the paste into 2, 2 takes its text.
    select({{1, 0}});
    EXPECT_TRUE(press(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(model().GetItem(0, 1)->GetText(), "");
    EXPECT_EQ(stack.count(), 2);
    select({{2, 2}});
    EXPECT_TRUE(press(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(model().GetItem(2, 2)->GetText(), "b");
    EXPECT_EQ(stack.count(), 3);
}

TEST_F(TableEditing, ClearingWithNothingSelectedListsEveryCellOnceAnyHasText)
{
    makeItem();
    // With no selection the whole table is meant. As long as no cell has text there is nothing to
    // clear, and no empty step may reach the stack.
    item->cellActions().clearContent();
    EXPECT_EQ(stack.count(), 0) << "every cell empty";
    model().GetItem(1, 0)->SetText("x");
    item->updateFromElement();
    item->cellActions().clearContent();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(model().GetItem(1, 0)->GetText(), "");
    stack.undo();
    EXPECT_EQ(model().GetItem(1, 0)->GetText(), "x");
}

TEST_F(TableEditing, EqualRowsShareTheHeightRoundedDown)
{
    resize(5, model().GetColumnCount());
    makeItem();
    // Five rows share 252, which is 50.4 each, so every row gets 50 and the five add up to 250.
    // The width is passed on unchanged.
    item->setRect(QRectF(item->rect().topLeft(), QSizeF(item->rect().width(), 252)), false, false, false);
    item->cellActions().setEqualRowHeight();
    ASSERT_EQ(stack.count(), 1);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(model().GetVerticalSectionSize(r), 50) << r;
}

TEST_F(TableEditing, ALockedTableTakesNoEdits)
{
    constexpr Qt::ItemFlags open = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // Locked before the item is built, so this first part checks what construction sets up. The
    // unlocking and locking further down check the reaction to a change.
    element->model()->SetLocked(true);
    makeItem();
    EXPECT_FALSE(item->hasCustomContextMenu());
    EXPECT_EQ(widget().editTriggers(), QAbstractItemView::NoEditTriggers);
    // The program can still select a cell in a locked table, but the document hears nothing of it.
    widget().item(0, 0)->setSelected(true);
    EXPECT_TRUE(recorded().isEmpty()) << "no connection records a selection";
    // A change of the lock opens or closes every cell; cells made later are open like any new cell, and the widget
    // still takes no edit.
    element->setLocked(false);
    EXPECT_EQ(widget().item(0, 0)->flags(), open);
    element->setLocked(true);
    EXPECT_EQ(widget().item(0, 0)->flags(), Qt::ItemFlags());
    // A position of -1 appends: the new cell is found in the last row, and the locked cell 0, 0 is
    // still the old one.
    stack.push(new undo_cmds::TableInsertRowsCommand(*element, -1, 1));
    EXPECT_EQ(widget().item(widget().rowCount() - 1, 0)->flags(), open);
    EXPECT_EQ(widget().item(0, 0)->flags(), Qt::ItemFlags());
    EXPECT_EQ(widget().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(item->hasCustomContextMenu());
}

TEST_F(TableEditing, APasteGrowsTheTableOneStepPerMissingSectionAndNeverPast99)
{
    resize(5, 3);
    makeItem();
    const int rows = model().GetRowCount();
    select({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}});
    widget().copy();
    // The copied block is 3 columns by 2 rows. From column 1 it needs columns 1 to 3, one more
    // than the 3 there are, and from the last row it needs one row more.
    select({{1, rows - 1}});
    widget().paste();
    // One column, one row, then the paste.
    ASSERT_EQ(stack.count(), 3);
    EXPECT_EQ(model().GetColumnCount(), 4);
    EXPECT_EQ(model().GetRowCount(), rows + 1);
    // The item widens to the sum of all four columns, so the new column is added to the width and
    // not squeezed into the old one.
    EXPECT_DOUBLE_EQ(item->rect().width(), double(model().GetHorizontalSectionSize(0) * 0 + [&] {
                         int sum = 0;
                         for (int c = 0; c < 4; ++c)
                             sum += model().GetHorizontalSectionSize(c);
                         return sum;
                     }()));
    // Each growth is its own step, so three undos are needed to return to the old shape.
    stack.undo();
    stack.undo();
    stack.undo();
    EXPECT_EQ(model().GetColumnCount(), 3);
    EXPECT_EQ(model().GetRowCount(), rows);

    // At the limit nothing changes.
    model().SetColumnCount(98);
    item->updateFromElement();
    const int before = stack.count();
    // The block copied above would need columns 97 to 99, that is 100 columns. The paste is
    // refused as a whole, with no column added on the way.
    select({{97, 0}});
    widget().paste();
    EXPECT_EQ(stack.count(), before);
    EXPECT_EQ(model().GetColumnCount(), 98);
    // Two more columns would make 100 and are refused; one more makes 99, which is still allowed.
    EXPECT_FALSE(item->cellActions().insertSections(true, 0, 2));
    EXPECT_TRUE(item->cellActions().insertSections(true, 0, 1));
    EXPECT_EQ(model().GetColumnCount(), 99);
}

TEST_F(TableEditing, TheCellMenuCombinesARectangleAndSplitsACombinedCell)
{
    makeItem();
    select({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    QStringList offered;
    onMenu([&](QMenu& menu) {
        offered = texts(menu);
        test_support::grab(menu, "table_cell_menu");
        entry(menu, QStringLiteral("Merge Cells"))->trigger();
    });
    // The menu is asked for at the centre of cell 0, 0, inside the selection. The function given
    // to onMenu() has run by the time this returns.
    item->cellActions().showContentMenu(widget().visualItemRect(widget().item(0, 0)).center());
    EXPECT_TRUE(offered.contains(QStringLiteral("Merge Cells")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Split Cells")));
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(model().GetItem(0, 0)->GetRowSpan(), 2);

    // Selecting the first cell of the combined area is enough for the menu to offer the split.
    select({{0, 0}});
    onMenu([&](QMenu& menu) {
        offered = texts(menu);
        entry(menu, QStringLiteral("Split Cells"))->trigger();
    });
    item->cellActions().showContentMenu(widget().visualItemRect(widget().item(0, 0)).center());
    EXPECT_TRUE(offered.contains(QStringLiteral("Split Cells")));
    EXPECT_EQ(model().GetItem(0, 0)->GetRowSpan(), 1);
}

TEST_F(TableEditing, TheTableMenuAndTheHeaderMenus)
{
    makeItem();
    QStringList offered;
    onMenu([&](QMenu& menu) {
        offered = texts(menu);
        test_support::grab(menu, "table_menu");
    });
    item->cellActions().showTableMenu({});
    // The comparison covers the order of the entries as well; separators were dropped by texts().
    EXPECT_EQ(offered, (QStringList{"Cut", "Copy", "Paste", "Delete", "Clear Contents", "Distribute Rows Evenly",
                                    "Distribute Columns Evenly", "Fit Rows to Content", "Fit Columns to Content",
                                    "Bring Forward", "Send Backward", "Bring to Front", "Send to Back", "Lock"}));

    // The header of column C with cells of A and B selected: only C's first cell is selected, and Clear clears C.
    model().GetItem(1, 2)->SetText("c");
    item->updateFromElement();
    item->setCurrentMode(2);
    select({{0, 0}, {1, 0}});
    // Starts as true, so the check at the end passes only if the menu really opened and its entry
    // was disabled.
    bool insertFrontEnabled = true;
    onMenu([&](QMenu& menu) {
        test_support::grab(menu, "table_column_header_menu");
        entry(menu, QStringLiteral("Clear Contents"))->trigger();
    });
    QHeaderView* columns = widget().horizontalHeader();
    // Three pixels into the third section, in the coordinates of the header's viewport: the
    // position decides the column, not the selection in A and B.
    item->cellActions().showHorizontalHeaderMenu(QPoint(columns->sectionViewportPosition(2) + 3, 3));
    EXPECT_EQ(widget().selectedItems(), QList<QTableWidgetItem*>{widget().item(0, 2)});
    EXPECT_EQ(model().GetItem(1, 2)->GetText(), "");

    onMenu([&](QMenu& menu) { insertFrontEnabled = entry(menu, QStringLiteral("Insert Row Above"))->isEnabled(); });
    item->cellActions().showVerticalHeaderMenu(QPoint(3, widget().verticalHeader()->sectionViewportPosition(0) + 3));
    EXPECT_FALSE(insertFrontEnabled) << "not above the first row";
}

TEST_F(TableEditing, TheCornerButtonMovesTheTableAsOneStep)
{
    makeItem();
    // At a scale of 2, the 100 pixels that the mouse travels below are 50 units in the scene.
    item->setSceneScale(2.0);
    QWidget* corner = nullptr;
    // Found by class name because Qt keeps the button's class private, so findChildren() cannot be
    // given its type.
    for (QWidget* child : widget().findChildren<QWidget*>())
        if (QString::fromLatin1(child->metaObject()->className()) == QLatin1String("QTableCornerButton"))
            corner = child;
    ASSERT_TRUE(corner);
    const QPointF start = item->pos();
    // The local position stays at 1, 1 and only the global one moves, so the distance has to come
    // from global positions. No button is held any more in the release.
    const auto send = [corner](QEvent::Type type, const QPoint& global) {
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(corner, &event);
    };
    send(QEvent::MouseButtonPress, {200, 200});
    send(QEvent::MouseMove, {250, 200});
    send(QEvent::MouseMove, {300, 200});
    send(QEvent::MouseButtonRelease, {300, 200});
    EXPECT_EQ(item->pos() - start, QPointF(50, 0));
    EXPECT_EQ(stack.count(), 1);
}

/// Whether two spans of the table's cells share a position.
bool hasOverlappingSpans(const ztc::ElementTable& table)
{
    QVector<int> owner(table.GetRowCount() * table.GetColumnCount(), -1);
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            const ztc::TableItem& cell = *table.GetItem(r, c);
            // Cells of span 1 are passed over: those covered by an area still exist in the model
            // and would otherwise count as overlaps.
            if (cell.GetRowSpan() <= 1 && cell.GetColumnSpan() <= 1)
                continue;
            // Both loops stop at the table's edge, so a span that reaches past it does not index
            // outside the vector.
            for (int i = r; i < r + cell.GetRowSpan() && i < table.GetRowCount(); ++i) {
                for (int j = c; j < c + cell.GetColumnSpan() && j < table.GetColumnCount(); ++j) {
                    int& taken = owner[i * table.GetColumnCount() + j];
                    if (taken >= 0)
                        return true;
                    taken = r * table.GetColumnCount() + c;
                }
            }
        }
    }
    return false;
}

TEST_F(TableEditing, ACombinedAreaPastedPastTheEdgeGrowsTheTableAndOverlapsNothing)
{
    resize(4, 4);
    model().GetItem(0, 0)->SetText("area");
    makeItem();
    stack.push(new undo_cmds::TableCombineCellsCommand(*element, QRect(0, 0, 2, 2)));
    select({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    widget().copy();
    // The 2 × 2 area starts in the last row and column of a 4 × 4 table, so half of it lies
    // outside in each direction.
    select({{3, 3}});
    widget().paste();
    // The combining, one column, one row and the paste.
    ASSERT_EQ(stack.count(), 4);
    EXPECT_EQ(model().GetColumnCount(), 5);
    EXPECT_EQ(model().GetRowCount(), 5);
    EXPECT_EQ(model().GetItem(3, 3)->GetText(), "area");
    EXPECT_EQ(model().GetItem(3, 3)->GetRowSpan(), 2);
    EXPECT_EQ(model().GetItem(3, 3)->GetColumnSpan(), 2);

    // The span must also survive being written and read again, so the reopened document is checked
    // and not only the live model.
    courseware.beginToSave();
    Courseware reopened;
    ASSERT_TRUE(courseware_util::openFromXml(reopened, courseware_util::toEditorXml(courseware)));
    const Element* saved = reopened.storyAt(0)->findPageAt(0)->baseLayer()->elements().first();
    EXPECT_FALSE(hasOverlappingSpans(*saved->model()->As<ztc::ElementTable>()));

    // Split where it was pasted.
    stack.push(new undo_cmds::TableSetSpanCommand(*element, 3, 3, 1, 1));
    // Widget and model hold spans of their own, and the split has to arrive in both.
    EXPECT_EQ(widget().rowSpan(3, 3), 1);
    EXPECT_FALSE(hasOverlappingSpans(model()));
}

TEST_F(TableEditing, APartialRepaintShowsAnAreaThatBeginsOutsideIt)
{
    model().SetColumnCount(4);
    while (model().GetRowCount() < 4)
        model().AddRow();
    // The area covers rows and columns 0 to 2 with opaque green, and its only item is the one at
    // 0, 0.
    ztc::TableItem& anchor = *model().GetItem(0, 0);
    anchor.SetRowSpan(3);
    anchor.SetColumnSpan(3);
    anchor.SetBackgroundColor("#ff00ff00");
    makeItem();
    // Two positions from the area's first one, past the margin that a partial repaint takes around itself.
    const QPoint inner(widget().horizontalHeader()->sectionViewportPosition(2) + 2,
                       widget().verticalHeader()->sectionViewportPosition(2) + 2);
    const QRect area = widget().visualItemRect(widget().item(0, 0));
    ASSERT_TRUE(area.contains(inner)) << "the area covers the inner position";
    QImage picture(area.right() + 10, area.bottom() + 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Only 4 × 4 pixels are asked for. If the painting looked for cells in that rectangle alone,
    // it would miss the item at 0, 0 and the white fill would remain.
    widget().draw(&painter, QRectF(inner, QSizeF(4, 4)));
    painter.end();
    EXPECT_TRUE(test_support::isNear(picture.pixelColor(inner + QPoint(2, 2)), Qt::green));
}

// What the table writes into the document, each in the step that undo takes back: the saved XML after an undo is the
// XML before the edit.

/// The first line in which two texts differ, with its number, or an empty text.
std::string firstDifference(const QString& a, const QString& b)
{
    const QStringList left = a.split('\n');
    const QStringList right = b.split('\n');
    for (int i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString one = left.value(i);
        const QString other = right.value(i);
        if (one != other)
            return QStringLiteral("line %1: %2 | %3").arg(i + 1).arg(one.trimmed(), other.trimmed()).toStdString();
    }
    return {};
}

struct TableSteps : TableEditing
{
    QString xml() const { return courseware_util::toEditorXml(courseware); }
    /// Pushes the edit and checks that undo gives back the XML before it and redo the XML after it.
    void expectUndoneExactly(const std::function<void()>& edit)
    {
        const QString before = xml();
        // The index is used and not the count, since tests undo between edits: a push after an
        // undo drops the undone step, so the count can stay the same while the index rises by one.
        const int steps = stack.index();
        edit();
        ASSERT_EQ(stack.index(), steps + 1);
        const QString after = xml();
        // An edit that changes nothing would pass the undo check without proving anything.
        EXPECT_NE(after, before);
        stack.undo();
        EXPECT_EQ(firstDifference(xml(), before), "");
        // Ends with the edit redone, so a caller that wants the earlier state has to undo once
        // more.
        stack.redo();
        EXPECT_EQ(firstDifference(xml(), after), "");
    }
};

TEST_F(TableSteps, AResizeOfTheTableKeepsItsSectionsInItsStep)
{
    resize(3, 2);
    // The heights are 31, 32 and 31, together 94. With shares rounded down, 31 becomes 49 at a
    // height of 150, and 49 becomes 30 on the way back.
    for (int r = 0; r < 3; ++r)
        model().SetVerticalSectionSize(r, r == 1 ? 32 : 31);
    makeItem();
    // Spread and spread back, 94 to 150 and back, the shares alone would give the first row 30.
    for (const double height : {150.0, 60.0}) {
        SCOPED_TRACE(height);
        expectUndoneExactly([&] {
            // As the canvas's grips resize an element: the step opens before the first change.
            ztc::Property* layout = element->model()->GetPropertyByType(ztc::PropertyType::Layout);
            auto* command =
                new undo_cmds::ChangeElementsPropertiesCommand(*page, {element}, {layout}, ztc::PropertyType::Layout);
            item->setRect(QRectF(item->rect().topLeft(), QSizeF(item->rect().width(), height)), true, true, false);
            // Comes after setRect(), so that the step is completed with the new size already in
            // place.
            command->setChange({layout}, element_change::Size);
            stack.push(command);
        });
        // Takes back the redone step, so the next height also starts from 94. The old heights have
        // to return exactly, not as recomputed shares.
        stack.undo();
        EXPECT_EQ(model().GetVerticalSectionSize(0), 31);
        EXPECT_EQ(model().GetVerticalSectionSize(1), 32);
    }
}

TEST_F(TableSteps, ADraggedSectionEdgeGrowsTheTableInOneStep)
{
    resize(2, 3, 100);
    makeItem();
    QHeaderView& header = *widget().horizontalHeader();
    ASSERT_TRUE(header.isVisible());
    const int width = element->width();
    expectUndoneExactly([&] {
        // The last pixel of the first section, close enough to its edge for the header to start a
        // resize.
        const QPoint edge(header.sectionViewportPosition(0) + header.sectionSize(0) - 1, header.height() / 2);
        QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
        for (int step = 1; step <= 4; ++step) {
            // Built by hand so that the left button counts as held during the move. The four moves
            // reach 10, 20, 30 and 40 pixels, yet they have to end up in a single step.
            QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(10 * step, 0)), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(header.viewport(), &move);
        }
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(40, 0));
    });
    EXPECT_EQ(stack.undoText(), "Resize Columns");
    // The table takes on the whole 40 pixels, 100 to 140 in the first column, and the other
    // columns give up nothing.
    EXPECT_EQ(element->width(), width + 40);
    EXPECT_EQ(model().GetHorizontalSectionSize(0), 140);
    stack.undo();
    EXPECT_EQ(element->width(), width);
}

TEST_F(TableSteps, NewCellsTakeTheSelectedCellsStylesAndTheStoredRecordsStay)
{
    resize(3, 3);
    model().GetItem(1, 1)->SetBackgroundColor("#ffff0000");
    model().GetItem(1, 1)->SetFontSize(31);
    makeItem();
    const auto& table = dynamic_cast<const TableElement&>(*element);
    // Copies and not pointers, so that a later change of the stored records shows up as a
    // difference.
    const ztc::PropertyText storedText = *model().GetDefaultTextStyleOption();
    const ztc::PropertyBorderTable storedBorder = *model().GetDefaultBorderStyleOption();
    const auto expectStored = [&](const char* moment) {
        EXPECT_EQ(model().GetDefaultTextStyleOption()->fontSize, storedText.fontSize) << moment;
        EXPECT_EQ(model().GetDefaultBorderStyleOption()->fillColor, storedBorder.fillColor) << moment;
    };
    // The fill shown while no cell is selected, which has to come back once the selection is
    // cleared.
    const std::string wholeTable = table.shownBorder().fillColor;
    select({{1, 1}});
    EXPECT_EQ(table.shownBorder().fillColor, "#ffff0000");
    expectStored("selected");
    // An edit whose rebuild moves the selection onto other cells, and its undo, leave the styles as selected.
    expectUndoneExactly([&] { stack.push(new undo_cmds::TableInsertRowsCommand(*element, 0, 1)); });
    stack.undo();
    expectUndoneExactly([&] { stack.push(new undo_cmds::TableRemoveRowsCommand(*element, {1})); });
    stack.undo();
    EXPECT_EQ(table.shownBorder().fillColor, "#ffff0000");
    widget().clearSelection();
    EXPECT_EQ(table.shownBorder().fillColor, wholeTable) << "the whole table's again";
    // New cells take the selection's styles inside the step, the records stay as stored, the undo takes the row
    // away whole, and a redo makes the cells of the first time whatever is selected since.
    select({{1, 1}});
    expectUndoneExactly([&] { stack.push(new undo_cmds::TableInsertRowsCommand(*element, 0, 1)); });
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(model().GetItem(0, c)->GetBackgroundColor(), "#ffff0000") << c;
        EXPECT_EQ(model().GetItem(0, c)->GetTextStyleOption().fontSize, 31) << c;
    }
    expectStored("a row inserted");
    stack.undo();
    // Another cell with another fill is selected before the redo. A redo that read the current
    // selection would give the new row this fill instead of red.
    select({{0, 0}});
    ASSERT_EQ(table.shownBorder().fillColor, wholeTable);
    stack.redo();
    EXPECT_EQ(model().GetItem(0, 2)->GetBackgroundColor(), "#ffff0000");
    expectStored("redone");
}

TEST_F(TableSteps, AStoredTableOfMoreThan99ColumnsKeepsThemWhenShownAndThroughACountEdit)
{
    resize(2, 120);
    // As a stored table is: its rectangle holds all its sections.
    int width = 0;
    for (int c = 0; c < 120; ++c)
        width += model().GetHorizontalSectionSize(c);
    element->setSize(width, model().GetVerticalSectionSize(0) + model().GetVerticalSectionSize(1));
    makeItem(true);
    // The widget stops at 99 columns while the model keeps 120.
    EXPECT_EQ(widget().columnCount(), 99);
    // The first show takes the cells' styles as the table's; a rebuild writes nothing.
    const QString shown = xml();
    item->updateFromElement();
    EXPECT_EQ(firstDifference(xml(), shown), "");
    // A row count from the table panel, in its step: the columns that the canvas does not show stay.
    expectUndoneExactly([&] {
        ztc::Property* counts = element->model()->GetPropertyByType(ztc::PropertyType::Table);
        auto* command =
            new undo_cmds::ChangeElementsPropertiesCommand(*page, {element}, {counts}, ztc::PropertyType::Table);
        // Only the row count is written. Were the widget's column count written along with it, the
        // 21 columns that it does not show would be lost.
        static_cast<ztc::PropertyTable*>(counts)->row = 4;
        // The notification lets the table follow the new count, and it comes before setChange() so
        // that its results belong to the same step.
        element->notifyChanged(element_change::TableCount, ztc::PropertyType::Table, nullptr);
        command->setChange({counts}, element_change::TableCount);
        stack.push(command);
    });
    EXPECT_EQ(model().GetRowCount(), 4);
    EXPECT_EQ(model().GetColumnCount(), 120);
    EXPECT_EQ(widget().rowCount(), 4);
    EXPECT_EQ(widget().columnCount(), 99);
    EXPECT_EQ(element->width(), width) << "the rectangle still holds every section";
}

TEST_F(TableSteps, ASaveAfterAnUndoStoresThePictureOfTheTableAsItWas)
{
    makeItem();
    // A visible outer border of 5 makes the picture 3 pixels larger on each side.
    for (int r = 0; r < model().GetRowCount(); ++r) {
        // Only the first cell of each row gets the thick border, and that already sets the margin:
        // half of 5, rounded up, is 3.
        ztc::TableItem& cell = *model().GetItem(r, 0);
        cell.SetBorderThickness(5);
        cell.SetBorderLineType(ztc::LineType::Solid);
        cell.SetBorderColor("#ff000000");
    }
    item->updateFromElement();
    // As a save does, which keeps the records of the resources in use alone.
    const auto save = [this] {
        item->beginToSave();
        courseware.beginToSave();
        courseware.resourceManager()->clean(QStringLiteral("font"));
        courseware.markSaved();
        return xml();
    };
    // Writing to the model directly makes no undo step, so the element is marked as modified by
    // hand before the first save.
    element->setModified(true);
    const QString saved = save();
    EXPECT_EQ(model().GetSnapshotMargin(), 3);
    const std::string picture = model().GetResId();
    ASSERT_FALSE(picture.empty());

    emit widget().itemDoubleClicked(widget().item(0, 0));
    widget().item(0, 0)->setText(QStringLiteral("typed"));
    ASSERT_EQ(stack.count(), 1);
    EXPECT_NE(save(), saved);
    // The edited table gets a picture under another name, so the name recorded before can return
    // only through the undo.
    EXPECT_NE(model().GetResId(), picture);
    stack.undo();
    EXPECT_EQ(save(), saved) << "the same picture as before the edit, under the same name";
    EXPECT_EQ(model().GetResId(), picture);
    // The save of the edited table cleaned the resources in between, so the name alone is not
    // enough: its file has to be there too.
    EXPECT_TRUE(QFileInfo::exists(courseware.resourceLocalFileName(QString::fromStdString(picture))));
}

TEST(TableMargin, ASaveStoresTheMarginOfATableThatNoCanvasShows)
{
    // No item is made here, so the margin has to be derived from the model alone.
    table_test::TableOnPage table;
    ztc::ElementTable& model = table.model();
    const int last = model.GetRowCount() - 1;
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            ztc::TableItem& cell = *model.GetItem(r, c);
            // The thickest visible border decides: 7 in the last row gives 3.5, rounded up to 4,
            // whatever the 1 elsewhere.
            cell.SetBorderThickness(r == last ? 7 : 1);
            cell.SetBorderLineType(ztc::LineType::Solid);
            cell.SetBorderColor("#ff000000");
        }
    }
    // The editor's document does not keep the margin: a table read back has none until a save derives it.
    model.SetSnapshotMargin(0);
    table.courseware.beginToSave();
    EXPECT_EQ(model.GetSnapshotMargin(), 4);
    // A transparent or lineless border shows nothing.
    model.GetItem(last, 0)->SetBorderColor("#00000000");
    for (int c = 1; c < model.GetColumnCount(); ++c)
        model.GetItem(last, c)->SetBorderLineType(ztc::LineType::None);
    table.courseware.beginToSave();
    EXPECT_EQ(model.GetSnapshotMargin(), 1);
}

} // namespace
