/*
 * Runs the undoable table commands against a five by four table and checks the document after the
 * push, after undo and after redo. The tests on the shared fixture put commands on its undo stack,
 * read the result from the table model, and compare whole-document snapshots taken by
 * sameDocument() around each step. The fixture also records the change announcements for its
 * table, so tests can check what was announced as well as what was stored. Two tests go further
 * and run a fixed and a random series on one table. The case list at the end describes edits that
 * look their table up and answer null when its current shape cannot take them.
 */
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_span_commands.h"
#include "tests/editor/undo/stack_walk.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"
#include "tests/editor/undo/table/table_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace undo_cmds;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using undo_test::modelTable;
using undo_test::sameDocument;
using undo_test::sameText;
using undo_test::tableElement;

// Rows come first here, while the rectangles and points in these tests hold the column as x. The
// comparison and the stream operator let EXPECT_EQ compare two values and print a mismatch as,
// say, "2 x 1".
struct Spans
{
    int rows;
    int columns;
    friend bool operator==(const Spans& a, const Spans& b) { return a.rows == b.rows && a.columns == b.columns; }
    friend std::ostream& operator<<(std::ostream& out, const Spans& s) { return out << s.rows << " x " << s.columns; }
};

// Row and column must lie inside the table, because the item pointer is dereferenced unchecked.
// Tests that depend on a new size assert the count first or add the sections themselves.
Spans spansAt(FixtureCourseware& f, int row, int column)
{
    const ztc::TableItem& cell = *modelTable(f).GetItem(row, column);
    return {cell.GetRowSpan(), cell.GetColumnSpan()};
}

std::string textAt(FixtureCourseware& f, int row, int column)
{
    return modelTable(f).GetItem(row, column)->GetText();
}

/// A cell record as the table's clipboard carries it.
ElementTableItemData record(const QString& text, int alignment = Qt::AlignLeft | Qt::AlignTop, int weight = 50)
{
    // Colours, skew line, border mask and font size all differ from what addTable() gives its
    // cells, so a paste test can tell a style taken from the record from one the cell already had.
    ElementTableItemData item;
    item.text = text;
    item.backgroundColor = QStringLiteral("#ff112233");
    item.foregroundColor = QStringLiteral("#ff445566");
    item.font = QFont(QStringLiteral("Noto Sans"));
    item.font.setPointSize(18);
    // On the weight scale used here 50 is normal. The paste test passes 57 and 63 and expects only
    // the second to come out bold.
    item.font.setWeight(weight);
    item.alignment = alignment;
    item.skewType = ztc::TableItem::kSkewFromTopRight;
    item.borderColor = QStringLiteral("#ff778899");
    // The paste test expects this number to arrive in the model as LineType::Dashed.
    item.borderLineType = 1;
    item.borderThickness = 3;
    item.borderMask = ztc::TableItem::kBorderBottom;
    return item;
}

/// A table on the fixture, and what its element announces.
struct TableCommands : testing::Test
{
    TableCommands()
    {
        // The order matters. The table is put in without a command, so the undo stack starts
        // empty; the modified flag is then cleared, so that undoing back to the start can be
        // checked against it; and listening starts last, so that the setup leaves nothing in
        // `changes`.
        undo_test::addTable(f);
        f.courseware().setModified(false);
        QObject::connect(tableElement(f).layer()->elementManager(), &ElementManager::elementChanged,
                         tableElement(f).layer()->elementManager(),
                         [this](Element* element, int kind, int, const QVariant& value, void*) {
                             // Announcements for other elements are dropped, so tests may count
                             // the entries as well as look at the last one.
                             if (element->id() == undo_test::kTableId)
                                 changes.append({kind, value});
                         });
    }

    // The stack takes ownership of the command and runs its redo() at once, so a test can check
    // the effect right after this call and must not delete the command.
    void push(QUndoCommand* command) { f.stack().push(command); }

    FixtureCourseware f;
    // The kind and value of each announcement for the table, oldest first. Undo and redo add to it
    // too, so last() belongs to the latest step that announced something.
    QList<QPair<int, QVariant>> changes;
};

// Removing rows and columns through merged cells

struct RemovalCase
{
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters
    // and digits.
    const char* name;
    QRect merged; // Columns as x, rows as y.
    bool columns;
    // Indexes as they were before the removal, in no particular order: {2, 1} and {3, 2} are both
    // used.
    QList<int> removed;
    QPoint anchorAfter; // The cell that spans the rest afterwards, column as x.
    // With the area {0, 0, 2, 3}, columns 0 and 1 and rows 0 to 2 are merged. Removing rows 0 and
    // 1 leaves one of its rows, which moves up to row 0, so the cell at {0, 0} must span 1 x 2.
    Spans spansAfter;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const RemovalCase& c, std::ostream* out)
{
    *out << c.name;
}

struct TableRemoval : TableCommands, testing::WithParamInterface<RemovalCase>
{
};

// The expected spans are checked only after the first redo. Undo and the second redo are checked
// by comparing the whole document with the two snapshots, which also catches changes in cells that
// the case does not mention.
TEST_P(TableRemoval, ShortensTheMergedCellAndUndoGivesEveryCellItsSpansBack)
{
    const RemovalCase& c = GetParam();
    // The merge goes straight into the model and not onto the stack, so the single undo below
    // takes back the removal alone and must leave the area merged. The rectangle is unpacked rows
    // first, as mergeArea() takes row, column, row span and column span.
    undo_test::mergeArea(f, c.merged.top(), c.merged.left(), c.merged.height(), c.merged.width());
    const QString before = sameDocument(f.courseware());

    Element& table = tableElement(f);
    if (c.columns)
        push(new TableRemoveColumnsCommand(table, c.removed));
    else
        push(new TableRemoveRowsCommand(table, c.removed));
    EXPECT_EQ(spansAt(f, c.anchorAfter.y(), c.anchorAfter.x()), c.spansAfter);
    EXPECT_EQ(changes.last().first, element_change::TableStructure);
    const QString after = sameDocument(f.courseware());

    f.stack().undo();
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
    EXPECT_FALSE(f.courseware().isModified());
    f.stack().redo();
    EXPECT_TRUE(sameText(after, sameDocument(f.courseware())));
}

// Five rows of four columns.
INSTANTIATE_TEST_SUITE_P(
    TableCommands, TableRemoval,
    testing::Values(RemovalCase{"RowBelowTheAreaLeavesIt", {0, 0, 1, 2}, false, {2}, {0, 0}, {2, 1}},
                    RemovalCase{"RowInsideTheAreaShortensIt", {0, 0, 1, 2}, false, {1}, {0, 0}, {1, 1}},
                    RemovalCase{"TwoInnerRows", {0, 0, 1, 3}, false, {2, 1}, {0, 0}, {1, 1}},
                    RemovalCase{"FirstRowsPassTheAreaOn", {0, 0, 2, 3}, false, {0, 1}, {0, 0}, {1, 2}},
                    RemovalCase{"FirstRowOfAWideArea", {1, 1, 2, 3}, false, {1}, {1, 1}, {2, 2}},
                    RemovalCase{"RowsAboveTheArea", {0, 3, 1, 2}, false, {1, 2}, {0, 1}, {2, 1}},
                    RemovalCase{"FirstColumnPassesTheAreaOn", {0, 1, 3, 2}, true, {0}, {0, 1}, {2, 2}},
                    RemovalCase{"ColumnsThroughAnArea", {1, 0, 3, 3}, true, {3, 2}, {1, 0}, {3, 1}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(TableCommands, UndoingARemovedFirstRowMakesTheCellThatTookTheAreaOverACoveredCellAgain)
{
    undo_test::mergeArea(f, 0, 0, 3, 2);
    push(new TableRemoveRowsCommand(tableElement(f), {0}));
    // The former second row is now the first and spans what is left.
    EXPECT_EQ(textAt(f, 0, 0), "1.0");
    EXPECT_EQ(spansAt(f, 0, 0), (Spans{2, 2}));

    f.stack().undo();
    EXPECT_EQ(textAt(f, 0, 0), "0.0");
    EXPECT_EQ(spansAt(f, 0, 0), (Spans{3, 2}));
    // If this cell kept the 2 x 2 it had while the row was gone, two cells would span overlapping
    // areas.
    EXPECT_EQ(textAt(f, 1, 0), "1.0");
    EXPECT_EQ(spansAt(f, 1, 0), (Spans{1, 1}));
    // The returned row must also have its own height and z-order, which addTable() set to 40 + row
    // and row * 10 + column, both with row 0 and column 0 here.
    EXPECT_EQ(modelTable(f).GetVerticalSectionSize(0), 40);
    EXPECT_EQ(modelTable(f).GetItem(0, 0)->GetZorder(), 0);
}

TEST_F(TableCommands, InsertingWithIndexMinusOneAppendsAndUndoRemovesTheLastRow)
{
    push(new TableInsertRowsCommand(tableElement(f), -1, 2));
    // An assertion that stops the test, since the reads below dereference a cell in row 5, which
    // exists only if the two rows were added to the five.
    ASSERT_EQ(modelTable(f).GetRowCount(), 7);
    EXPECT_EQ(textAt(f, 4, 0), "4.0");
    EXPECT_EQ(textAt(f, 5, 0), "");
    f.stack().undo();
    EXPECT_EQ(modelTable(f).GetRowCount(), 5);
    EXPECT_EQ(textAt(f, 4, 0), "4.0");

    // An index from 0 up inserts before that column: the old column 1 moves to 2 and its text
    // "0.1" with it.
    push(new TableInsertColumnsCommand(tableElement(f), 1, 1));
    EXPECT_EQ(textAt(f, 0, 2), "0.1");
    f.stack().undo();
    EXPECT_EQ(textAt(f, 0, 1), "0.1");
    EXPECT_EQ(modelTable(f).GetColumnCount(), 4);
}

TEST_F(TableCommands, ALaterRedoInsertsSectionsOfTheSizesThatTheFirstRedoGaveThem)
{
    // The page's XML keeps no default section sizes: a table read back from it, as after undoing a page's removal,
    // has the model's, not those of a new table.
    push(new TableInsertColumnsCommand(tableElement(f), 1, 1));
    push(new TableInsertRowsCommand(tableElement(f), -1, 2));
    const QString after = sameDocument(f.courseware());
    f.stack().undo();
    f.stack().undo();
    // Changing the defaults between undo and redo stands for a table that was read back. If redo
    // took the sizes from the model again, the new column would be 50 wide and the new rows 30
    // high, and the document would differ from `after`.
    modelTable(f).SetHorizontalDefaultSectionSize(50);
    modelTable(f).SetVerticalDefaultSectionSize(30);
    f.stack().redo();
    f.stack().redo();
    EXPECT_TRUE(sameText(after, sameDocument(f.courseware())));
}

// The trail's first undo brings the page back, so the columns are first inserted into a table that
// was read from XML. That push drops the undone page removal from the stack. The next two undos
// take back the columns and then the table itself, and the two redos insert the columns into a
// newly made table. No fixture table is used, as the trail adds its own.
TEST(TableInsertion, RedoneOnANewTableGivesTheColumnsItGaveTheTableReadBack)
{
    FixtureCourseware f;
    EXPECT_TRUE(undo_test::replayTrail(
        f, {"AddTable", "RemoveAPageWithPanels", "undo", "TableInsertColumns", "undo", "undo", "redo", "redo"}));
}

// Spans and merging

TEST_F(TableCommands, SettingASpanRaisesTheCellAndUndoAnnouncesTheSameCell)
{
    // The fixture's z-orders are row * 10 + column, at most 43 in the last cell, so the raised
    // cell is expected one above that. Undo must return it to its own 23, from row 2 and column 3.
    const int highest = modelTable(f).GetMaxZorder();
    push(new TableSetSpanCommand(tableElement(f), 2, 3, 2, 1));
    EXPECT_EQ(spansAt(f, 2, 3), (Spans{2, 1}));
    EXPECT_EQ(modelTable(f).GetItem(2, 3)->GetZorder(), highest + 1);
    f.stack().undo();
    EXPECT_EQ(spansAt(f, 2, 3), (Spans{1, 1}));
    EXPECT_EQ(modelTable(f).GetItem(2, 3)->GetZorder(), 23);
    // One announcement from the push and one from the undo. Both name only the cell whose span was
    // set, column 3 and row 2 with a size of 1 x 1, although the span reached over two rows.
    ASSERT_EQ(changes.size(), 2);
    for (const auto& change : changes) {
        EXPECT_EQ(change.first, element_change::TableCells);
        EXPECT_EQ(change.second.toRect(), QRect(3, 2, 1, 1));
    }
}

TEST_F(TableCommands, MergingGivesTheOtherCellsTheFirstCellsStylesButTheirOwnMasksAndUndoGivesAllBack)
{
    ztc::ElementTable& table = modelTable(f);
    // The two edits make the cells tell apart what is copied and what is kept: the first cell gets
    // a mask that the others must not take, and a neighbour gets a background that must give way
    // to the first cell's. They come before the snapshot, so undo has to restore them.
    table.GetItem(1, 1)->SetBorderMask(ztc::TableItem::kBorderRight);
    table.GetItem(1, 2)->SetBackgroundColor("#ffabcdef");
    const QString before = sameDocument(f.courseware());
    const int highest = table.GetMaxZorder();

    // Built from its two corner cells, both inside the area: columns 1 and 2, rows 1 and 2.
    push(new TableCombineCellsCommand(tableElement(f), QRect(QPoint(1, 1), QPoint(2, 2))));
    EXPECT_EQ(spansAt(f, 1, 1), (Spans{2, 2}));
    EXPECT_EQ(table.GetItem(1, 1)->GetZorder(), highest + 1);
    for (const QPoint cell : {QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)}) {
        const ztc::TableItem& covered = *table.GetItem(cell.y(), cell.x());
        EXPECT_EQ(covered.GetText(), "");
        // Row 1 has font size 11 and row 2 has 12, so the two cells of the lower row show that the
        // size came from the first cell.
        EXPECT_EQ(covered.GetTextStyleOption().fontSize, 11);
        EXPECT_EQ(covered.GetBackgroundColor(), table.GetItem(1, 1)->GetBackgroundColor());
        EXPECT_EQ(covered.GetBorderMask(), ztc::TableItem::kBorderLeft | ztc::TableItem::kBorderTop);
    }
    // Unlike setting a span, a merge announces the whole area, since the covered cells change as
    // well.
    EXPECT_EQ(changes.last().second.toRect(), QRect(1, 1, 2, 2));

    f.stack().undo();
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
}

// Sizes

TEST_F(TableCommands, ResizingColumnsGrowsTheElementByTheirChangeAndUndoGivesTheOldWidthsBack)
{
    Element& table = tableElement(f);
    const int width = table.width();
    // The first flag picks columns, and each entry starts with a section's index and its new size.
    push(new TableResizeSectionsCommand(table, true, {{1, 150, 0}, {2, 80, 0}}, true));
    EXPECT_EQ(modelTable(f).GetHorizontalSectionSize(1), 150);
    EXPECT_EQ(modelTable(f).GetHorizontalSectionSize(2), 80);
    // Columns 1 and 2 were 101 and 102 wide, so the element grows by 49 and shrinks by 22, 27 in
    // all.
    EXPECT_EQ(table.width(), width + 150 - 101 + 80 - 102);
    f.stack().undo();
    EXPECT_EQ(modelTable(f).GetHorizontalSectionSize(1), 101);
    EXPECT_EQ(modelTable(f).GetHorizontalSectionSize(2), 102);
    EXPECT_EQ(table.width(), width);
    EXPECT_EQ(changes.last().first, element_change::TableSectionSizes);
}

TEST_F(TableCommands, ACommandForAnElementThatIsNoTableDoesNothing)
{
    const QString before = sameDocument(f.courseware());
    // Element 101 on the same page is no table. Each command must accept it when built and when
    // run, and leave both the document and the modified flag alone.
    Element& box = *f.page(11).elementById(101);
    push(new TableResizeSectionsCommand(box, false, {{0, 90, 0}}, true));
    push(new TableRemoveRowsCommand(box, {0}));
    push(new TableClearCellsCommand(box, {{0, 0, {}}}));
    EXPECT_TRUE(sameText(before, sameDocument(f.courseware())));
    EXPECT_FALSE(f.courseware().isModified());
}

// Cell contents

TEST_F(TableCommands, ClearingListsTheClearedCellsInOrderAndLeavesOutThoseNotInTheTable)
{
    // Cell 9, 9 lies outside the five by four table and must be skipped without stopping the cells
    // after it. The text in the last entry must not be written: clearing leaves the cell empty
    // whatever the entry carries.
    push(new TableClearCellsCommand(tableElement(f), {{0, 0, {}}, {9, 9, {}}, {1, 2, QStringLiteral("ignored")}}));
    EXPECT_EQ(textAt(f, 0, 0), "");
    EXPECT_EQ(textAt(f, 1, 2), "");
    const QJsonArray expected{QJsonObject{{"r", 0}, {"c", 0}}, QJsonObject{{"r", 1}, {"c", 2}}};
    // One announcement covers the whole command, and undo below announces the same list of cells,
    // because their texts change again.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().first, element_change::TableCellTexts);
    EXPECT_EQ(changes.last().second.toJsonArray(), expected);

    f.stack().undo();
    EXPECT_EQ(textAt(f, 0, 0), "0.0");
    EXPECT_EQ(textAt(f, 1, 2), "1.2");
    EXPECT_EQ(changes.last().second.toJsonArray(), expected);
}

TEST_F(TableCommands, PastedCellsRiseInRowOrderAndTakeTheRecordsStyles)
{
    // A 2 × 2 block at the last row and column: one column and one row are added first.
    Element& table = tableElement(f);
    push(new TableInsertColumnsCommand(table, -1, 1));
    push(new TableInsertRowsCommand(table, -1, 1));
    // Read after the two insertions, so that the z-orders of the added cells are counted before
    // the pasted ones are placed above them.
    const int highest = modelTable(f).GetMaxZorder();
    const QList<ElementTableItemData> records{
        record("a", Qt::AlignCenter, 57), record("b", Qt::AlignCenter | Qt::AlignTop, 63),
        record("c", Qt::AlignHCenter | Qt::AlignBottom), record("d", Qt::AlignRight | Qt::AlignVCenter)};
    // The rectangle gives the starting cell, column 3 and row 4. The 6 and 5 are the row and
    // column just past the block, so it covers rows 4 and 5 and columns 3 and 4, and takes the
    // four records row by row.
    push(new TablePasteCellsCommand(table, QRect(3, 4, 1, 1), 6, 5, records));

    const ztc::ElementTable& model = modelTable(f);
    // Columns as x, in the order of the records, so that one index k serves for the record, the
    // cell and its place in the z-order.
    const QList<QPoint> order{{3, 4}, {4, 4}, {3, 5}, {4, 5}};
    for (int k = 0; k < order.size(); ++k) {
        const ztc::TableItem& cell = *model.GetItem(order[k].y(), order[k].x());
        EXPECT_EQ(cell.GetText(), records[k].text.toStdString());
        EXPECT_EQ(cell.GetZorder(), highest + 1 + k);
        EXPECT_EQ(cell.GetBorderMask(), ztc::TableItem::kBorderBottom);
        EXPECT_EQ(cell.GetSkewType(), ztc::TableItem::kSkewFromTopRight);
        EXPECT_EQ(cell.GetTextStyleOption().fontSize, 18);
        EXPECT_EQ(cell.GetTextStyleOption().fontFamily, "Noto Sans");
        EXPECT_EQ(cell.GetBorderStyleOption().lineType, ztc::LineType::Dashed);
        EXPECT_EQ(cell.GetBackgroundColor(), "#ff112233");
    }
    const auto style = [&](int k) { return model.GetItem(order[k].y(), order[k].x())->GetTextStyleOption(); };
    EXPECT_FALSE(style(0).bold);
    EXPECT_TRUE(style(1).bold);
    // A horizontally centred cell carries the vertical centre flag beside its own vertical flag.
    EXPECT_EQ(style(0).hAlign, ztc::TextHAlign::Center);
    EXPECT_EQ(style(0).vAlign, ztc::TextVAlign::Center);
    EXPECT_EQ(style(1).hAlign, ztc::TextHAlign::Center);
    // This record's flags hold both the vertical centre and the top, and the top has to win. The
    // next record names its horizontal flag alone and must come out at the bottom.
    EXPECT_EQ(style(1).vAlign, ztc::TextVAlign::Top);
    EXPECT_EQ(style(2).hAlign, ztc::TextHAlign::Center);
    EXPECT_EQ(style(2).vAlign, ztc::TextVAlign::Bottom);
    EXPECT_EQ(style(3).hAlign, ztc::TextHAlign::Right);
    EXPECT_EQ(style(3).vAlign, ztc::TextVAlign::Center);
    EXPECT_EQ(changes.last().first, element_change::Refresh);

    // Takes back only the paste. The added row and column stay, and the cell at row 4, column 3
    // must have the values of addTable() again: no skew line in an even row, and z-order 4 * 10 +
    // 3.
    f.stack().undo();
    EXPECT_EQ(model.GetItem(4, 3)->GetText(), "4.3");
    EXPECT_EQ(model.GetItem(4, 3)->GetSkewType(), 0);
    EXPECT_EQ(model.GetItem(4, 3)->GetBorderMask(), ztc::TableItem::kBorderLeft | ztc::TableItem::kBorderTop);
    EXPECT_EQ(model.GetItem(4, 3)->GetZorder(), 43);
}

TEST_F(TableCommands, APastedSpanReachesNoFurtherThanTheBlock)
{
    ElementTableItemData wide = record("wide");
    // The block is a single cell, row 3 and column 2, ending before row 4 and column 3. The huge
    // span must be cut to the one row that is left, and the negative one raised to 1.
    wide.rowSpan = 1000000;
    wide.columnSpan = -5;
    push(new TablePasteCellsCommand(tableElement(f), QRect(2, 3, 1, 1), 4, 3, {wide}));
    EXPECT_EQ(spansAt(f, 3, 2), (Spans{1, 1}));
}

TEST_F(TableCommands, OnlyTheFirstPositionOfAPastedAreaKeepsItsSpans)
{
    // A copied 2 x 2 area: each of its positions carries the area's spans.
    QList<ElementTableItemData> area;
    for (int k = 0; k < 6; ++k) {
        ElementTableItemData item = record(QString::number(k));
        // In a block three columns wide, k % 3 is the column. Records 0, 1, 3 and 4 therefore form
        // the 2 x 2 area, and 2 and 5 are the single cells beside it.
        item.rowSpan = k % 3 == 2 ? 1 : 2;
        item.columnSpan = k % 3 == 2 ? 1 : 2;
        area.append(item);
    }
    // The block of 2 rows and 3 columns: the area, then a single cell beside it.
    push(new TablePasteCellsCommand(tableElement(f), QRect(0, 0, 1, 1), 2, 3, area));
    EXPECT_EQ(spansAt(f, 0, 0), (Spans{2, 2}));
    // If the other three positions of the area kept the 2 x 2 they carry, their spans would
    // overlap that of the first cell.
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {1, 1}, {0, 2}, {1, 2}})
        EXPECT_EQ(spansAt(f, row, column), (Spans{1, 1})) << row << ", " << column;

    // An area cut by the block's edge reaches only to it.
    push(new TablePasteCellsCommand(tableElement(f), QRect(3, 3, 1, 1), 4, 4, {area.first()}));
    EXPECT_EQ(spansAt(f, 3, 3), (Spans{1, 1}));
}

// A series on one table, as the must-work list has it

TEST_F(TableCommands, ASeriesOfStructureAndContentEditsUndoesToTheStartAndRedoesToTheEnd)
{
    // The table was not added through the stack, so undoing down to an empty stack leaves it in
    // place and this reference stays good. The edits depend on each other: five rows become three,
    // the first merged area loses its first row and the second its first column, and the paste
    // then lands in the last row, on columns 2 and 3, beside the first area.
    Element& table = tableElement(f);
    const QString start = sameDocument(f.courseware());
    push(new TableCombineCellsCommand(table, QRect(QPoint(0, 1), QPoint(1, 3))));
    push(new TableRemoveRowsCommand(table, {1, 4}));
    push(new TableCombineCellsCommand(table, QRect(QPoint(2, 0), QPoint(3, 1))));
    push(new TableRemoveColumnsCommand(table, {2}));
    push(new TableInsertColumnsCommand(table, -1, 1));
    push(new TablePasteCellsCommand(table, QRect(2, 2, 1, 1), 3, 4, {record("p"), record("q")}));
    push(new TableResizeSectionsCommand(table, false, {{0, 70, 0}}, true));
    push(new TableCutCellsCommand(table, {{0, 0, {}}}));
    // Lowering the row count, as the settings panel hands it over.
    const QList<Element*> targets{&table};
    // The order of the next steps matters. The command is given the table property while the model
    // still has its old rows, the model is then changed directly, and setChange() hands over the
    // property as it is afterwards. Reading the old value after SetRowCount() would leave undo
    // nothing to go back to.
    auto* lower = new ChangeElementsPropertiesCommand(
        f.page(11), targets, {table.model()->GetPropertyByType(ztc::PropertyType::Table)}, ztc::PropertyType::Table);
    modelTable(f).SetRowCount(1);
    lower->setChange({table.model()->GetPropertyByType(ztc::PropertyType::Table)}, element_change::TableCount);
    push(lower);
    const QString end = sameDocument(f.courseware());
    EXPECT_EQ(modelTable(f).GetRowCount(), 1);

    while (f.stack().canUndo())
        f.stack().undo();
    EXPECT_TRUE(sameText(start, sameDocument(f.courseware())));
    EXPECT_FALSE(f.courseware().isModified());
    while (f.stack().canRedo())
        f.stack().redo();
    EXPECT_TRUE(sameText(end, sameDocument(f.courseware())));
}

TEST_F(TableCommands, ARandomSeriesOfEditsUndoesAndRedoesToEachDocument)
{
    Element& table = tableElement(f);
    // A fixed seed, so that a failing walk can be run again with the same choices.
    std::mt19937 random(20261228);
    // A number from 0 to n - 1. For n of 0 or less it gives 0, because the distribution must not
    // get an upper bound below its lower one.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(random); };
    // Asked anew at each call, since the edits, undos and redos keep changing the table's shape.
    const auto rows = [&] { return modelTable(f).GetRowCount(); };
    const auto columns = [&] { return modelTable(f).GetColumnCount(); };
    /// A random area of the table, columns as x.
    const auto area = [&] {
        const int top = below(rows());
        const int left = below(columns());
        // The size is drawn from what is left beyond the corner, so the area stays in the table:
        // with four columns and left at 2, the width is 1 or 2.
        return QRect(left, top, 1 + below(columns() - left), 1 + below(rows() - top));
    };
    // Each entry builds a command for the shape the table has when it is called. The insertions
    // draw an index from -1, which appends, up to the last section.
    const std::vector<std::function<QUndoCommand*()>> edits = {
        [&] {
            return new TableResizeSectionsCommand(table, below(2) == 0, {{0, 20 + below(100), 0}}, true);
        },
        [&] { return new TableSetSpanCommand(table, below(rows()), below(columns()), 1 + below(2), 1 + below(2)); },
        [&] { return new TableCombineCellsCommand(table, area()); },
        [&] { return new TableInsertRowsCommand(table, below(rows() + 1) - 1, 1 + below(2)); },
        [&] { return new TableInsertColumnsCommand(table, below(columns() + 1) - 1, 1 + below(2)); },
        [&] {
            // The two rows may be the same one, so the walk also covers a removal list with a
            // duplicate.
            return new TableRemoveRowsCommand(table, {below(rows()), below(rows())});
        },
        [&] { return new TableRemoveColumnsCommand(table, {below(columns())}); },
        [&] {
            const QRect cells = area();
            return new TableClearCellsCommand(table,
                                              {{cells.top(), cells.left(), {}}, {cells.bottom(), cells.right(), {}}});
        },
        [&]() -> QUndoCommand* {
            // The table pastes only onto cells that are no merged cells.
            const QRect cells = area();
            QList<ElementTableItemData> records;
            for (int row = cells.top(); row <= cells.bottom(); ++row) {
                for (int column = cells.left(); column <= cells.right(); ++column) {
                    const ztc::TableItem& cell = *modelTable(f).GetItem(row, column);
                    if (cell.GetRowSpan() > 1 || cell.GetColumnSpan() > 1)
                        return nullptr;
                    // Numbered by the records so far, so each text tells which position of the
                    // block it belongs to.
                    records.append(record(QStringLiteral("pasted %1").arg(records.size())));
                }
            }
            // The bottom and right of a QRect are the last row and column inside it, while the
            // command takes the ones just past the block, hence the + 1.
            return new TablePasteCellsCommand(table, QRect(cells.topLeft(), QSize(1, 1)), cells.bottom() + 1,
                                              cells.right() + 1, records);
        },
    };
    // A table that has lost all its rows or columns offers no cell to pick, so null is answered
    // until an undo or redo gives it some again.
    undo_test::walkTheStack(f, random, int(edits.size()), 100, [&](int kind) -> QUndoCommand* {
        return rows() > 0 && columns() > 0 ? edits[kind]() : nullptr;
    });
}

// The do, undo and redo table

/// A case's make from an edit of the found table; the edit answers null where the table's shape offers it nothing.
std::function<QUndoCommand*(FixtureCourseware&)>
onTable(std::function<QUndoCommand*(Element&, const ztc::ElementTable&)> edit)
{
    // The edit is captured by value, because the returned function is called long after this one
    // has ended. The table is looked up at each call and not kept, as a walk may have removed it
    // or made another.
    return [edit](FixtureCourseware& f) -> QUndoCommand* {
        Element* table = undo_test::firstTable(f);
        return table ? edit(*table, *table->model()->As<ztc::ElementTable>()) : nullptr;
    };
}

/// Those of `indexes` that are below `count`.
QList<int> within(const QList<int>& indexes, int count)
{
    // Keeps the order of the indexes and checks only the upper bound: {3, 1} with a count of 3
    // gives {1}.
    QList<int> kept;
    for (int index : indexes) {
        if (index < count)
            kept.append(index);
    }
    return kept;
}

// True for the cell that spans an area. The cells it covers have spans of 1 x 1 themselves and
// answer false.
bool isMerged(const ztc::TableItem& cell)
{
    return cell.GetRowSpan() > 1 || cell.GetColumnSpan() > 1;
}

std::vector<CommandCase> tableCases()
{
    // Merges rows 1 to 3 of columns 1 and 2, so that the cases using it can remove sections
    // through the area or split it.
    const auto withMergedArea = [](FixtureCourseware& f) {
        undo_test::addTable(f);
        undo_test::mergeArea(f, 1, 1, 3, 2);
    };
    using Table = const ztc::ElementTable&;
    std::vector<CommandCase> cases = {
        {"TableResizeColumns", onTable([](Element& table, Table model) -> QUndoCommand* {
             const int last = model.GetColumnCount() - 1;
             if (last < 0)
                 return nullptr;
             QList<TableResizeSectionsCommand::Section> sections{{0, 30, 0}};
             // With a single column the first is also the last, and it must not be listed twice
             // with two sizes.
             if (last > 0)
                 sections.append({last, 200, 0});
             return new TableResizeSectionsCommand(table, true, sections, true);
         }),
         undo_test::addTable},
        {"TableResizeRowsOfTables",
         [](FixtureCourseware& f) -> QUndoCommand* {
             // Looks the table up itself instead of using onTable(), because this form of the
             // command takes a page and the sections of several elements.
             Element* table = undo_test::firstTable(f);
             if (!table || table->model()->As<ztc::ElementTable>()->GetRowCount() == 0)
                 return nullptr;
             QHash<Element*, QList<TableResizeSectionsCommand::Section>> sections;
             sections.insert(table, {{table->model()->As<ztc::ElementTable>()->GetRowCount() - 1, 90, 0}});
             // An element that is no table is left out.
             if (Element* box = table->layer()->page()->elementById(101))
                 sections.insert(box, {{0, 90, 0}});
             return new TableResizeSectionsCommand(*table->layer()->page(), sections, false, false);
         },
         undo_test::addTable},
        {"TableSetSpan", onTable([](Element& table, Table model) -> QUndoCommand* {
             if (model.GetRowCount() < 2 || model.GetColumnCount() < 2)
                 return nullptr;
             return new TableSetSpanCommand(table, 0, 0, 2, 2);
         }),
         undo_test::addTable},
        {"TableSplitMergedCell", onTable([](Element& table, Table model) -> QUndoCommand* {
             // Takes the first spanning cell in row order, which is row 1, column 1 in the
             // prepared table. Spans of 1 x 1 split it.
             for (int row = 0; row < model.GetRowCount(); ++row) {
                 for (int column = 0; column < model.GetColumnCount(); ++column) {
                     if (isMerged(*model.GetItem(row, column)))
                         return new TableSetSpanCommand(table, row, column, 1, 1);
                 }
             }
             return nullptr;
         }),
         withMergedArea},
        {"TableCombineCells", onTable([](Element& table, Table model) -> QUndoCommand* {
             // Two rows from the third on, and up to three columns.
             if (model.GetRowCount() < 2 || model.GetColumnCount() < 2)
                 return nullptr;
             // Moves up when the table is short, so that two rows fit: five rows give rows 2 and
             // 3, three rows give 1 and 2, two rows give 0 and 1.
             const int top = std::min(2, model.GetRowCount() - 2);
             return new TableCombineCellsCommand(table, QRect(0, top, std::min(3, model.GetColumnCount()), 2));
         }),
         undo_test::addTable},
        {"TableInsertRows", onTable([](Element& table, Table) { return new TableInsertRowsCommand(table, 1, 2); }),
         undo_test::addTable},
        {"TableInsertColumns",
         onTable([](Element& table, Table) { return new TableInsertColumnsCommand(table, -1, 1); }),
         undo_test::addTable},
        {"TableRemoveRowsThroughMergedCell", onTable([](Element& table, Table model) -> QUndoCommand* {
             // Rows 1 and 3 are the first and last of the prepared area, so its middle row is left
             // to take over the span. In a shorter table only the rows it has are removed.
             const QList<int> rows = within({3, 1}, model.GetRowCount());
             return rows.isEmpty() ? nullptr : new TableRemoveRowsCommand(table, rows);
         }),
         withMergedArea},
        {"TableRemoveColumnsThroughMergedCell", onTable([](Element& table, Table model) -> QUndoCommand* {
             const QList<int> columns = within({1}, model.GetColumnCount());
             return columns.isEmpty() ? nullptr : new TableRemoveColumnsCommand(table, columns);
         }),
         withMergedArea},
        {"TableRemoveEveryRow", onTable([](Element& table, Table model) -> QUndoCommand* {
             // In no order: the last row first.
             const int last = model.GetRowCount() - 1;
             if (last < 0)
                 return nullptr;
             // For five rows the list is 4, 0, 1, 2, 3, so the command cannot count on sorted
             // indexes.
             QList<int> rows{last};
             for (int row = 0; row < last; ++row)
                 rows.append(row);
             return new TableRemoveRowsCommand(table, rows);
         }),
         withMergedArea},
        {"TableRemoveEveryColumn", onTable([](Element& table, Table model) -> QUndoCommand* {
             QList<int> columns;
             for (int column = 0; column < model.GetColumnCount(); ++column)
                 columns.append(column);
             return columns.isEmpty() ? nullptr : new TableRemoveColumnsCommand(table, columns);
         }),
         withMergedArea},
        {"TableClearCells", onTable([](Element& table, Table model) -> QUndoCommand* {
             // The second cell of the first row and the last cell.
             const int rows = model.GetRowCount();
             const int columns = model.GetColumnCount();
             // The first entry needs a second column. In a table of one row and two columns both
             // entries name the same cell, so a cell may be listed twice.
             if (rows == 0 || columns < 2)
                 return nullptr;
             return new TableClearCellsCommand(table, {{0, 1, {}}, {rows - 1, columns - 1, {}}});
         }),
         undo_test::addTable},
        {"TableCutCells", onTable([](Element& table, Table model) -> QUndoCommand* {
             if (model.GetRowCount() == 0 || model.GetColumnCount() == 0)
                 return nullptr;
             // Integer division picks a middle cell that exists for any size above zero: row 2 and
             // column 2 in the prepared table, row 0 and column 0 in a table of one cell.
             return new TableCutCellsCommand(table, {{model.GetRowCount() / 2, model.GetColumnCount() / 2, {}}});
         }),
         undo_test::addTable},
        {"TablePasteCells", onTable([](Element& table, Table model) -> QUndoCommand* {
             // The table pastes only onto cells that are no merged cells.
             if (model.GetRowCount() == 0 || model.GetColumnCount() < 2 || isMerged(*model.GetItem(0, 0))
                 || isMerged(*model.GetItem(0, 1)))
                 return nullptr;
             // The block ends before row 1 and column 2, so the two records go to the first two
             // cells of the first row, the ones checked above.
             return new TablePasteCellsCommand(table, QRect(0, 0, 1, 1), 1, 2, {record("x"), record("y")});
         }),
         undo_test::addTable},
    };
    // Every case finds its table as the document has it, so the random walk mixes them with the other families.
    for (CommandCase& command : cases)
        command.walksUnprepared = true;
    return cases;
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Table, tableCases());
} // namespace undo_test
