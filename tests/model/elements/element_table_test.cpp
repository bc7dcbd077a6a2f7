/*
 * Checks that rows, columns, cells, header sections and the row count in the table's property
 * record stay in step while a table grows, shrinks or is copied. Most cases start from the
 * fixture's two by two table and compare its whole content as one string.
 */
#include "model/elements/element_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace ztc {
namespace {

/// The cell texts as "ab|cd|", with a dot for an empty cell. Also checks that all counts agree.
std::string grid(const ElementTable& table)
{
    EXPECT_EQ(table.GetPropertyTable()->row, table.GetRowCount());
    EXPECT_EQ(table.GetVerticalHeader().GetSectionCount(), table.GetRowCount());
    EXPECT_EQ(table.GetHorizontalHeader().GetSectionCount(), table.GetColumnCount());
    std::string texts;
    for (const TableRow* row : table.GetRows()) {
        EXPECT_EQ(row->GetColumnCount(), table.GetColumnCount());
        for (const TableItem* cell : row->GetColumns())
            texts += cell->GetText().empty() ? "." : cell->GetText();
        texts += '|';
    }
    return texts;
}

class TableTest : public testing::Test
{
protected:
    TableTest()
    {
        table.SetColumnCount(2);
        table.SetRowCount(2);
        // Fills row by row: i / 2 is the row and i % 2 the column, which gives "ab|cd|".
        for (int i = 0; i < 4; ++i)
            table.GetItem(i / 2, i % 2)->SetText(std::string(1, "abcd"[i]));
    }

    ElementTable table;
};

TEST_F(TableTest, CellsAndSectionsMoveWithTheirRowsAndColumns)
{
    table.SetHorizontalSectionSize(1, 200);
    table.SetVerticalSectionSize(1, 80);
    table.SetHorizontalDefaultSectionSize(70);
    table.InsertRow(1);
    table.InsertColumn(0);
    EXPECT_EQ(grid(table), ".ab|...|.cd|");
    // The new column comes first with the new default of 70. The old columns keep 50 and 200, so a
    // changed default does not touch existing sections.
    EXPECT_EQ(table.GetHorizontalHeader().GetSections(), (std::vector{70, 50, 200}));

    table.RemoveRow(0);
    table.RemoveColumn(1);
    EXPECT_EQ(grid(table), "..|.d|");
    // Before the removal the heights were 50, 50 and 80; the 80 set for the old second row still
    // belongs to the row with "d".
    EXPECT_EQ(table.GetVerticalHeader().GetSections(), (std::vector{50, 80}));

    // Lower counts cut from the end, which leaves the empty cell at the top left.
    table.SetRowCount(1);
    table.SetColumnCount(1);
    EXPECT_EQ(grid(table), ".|");
}

TEST_F(TableTest, IndexesOutOfRangeAppendOrDoNothing)
{
    // With two rows and columns, 2 is the first index past the end. Removal and spans ignore it,
    // and a span query answers 1.
    for (const int index : {-1, 2}) {
        table.RemoveRow(index);
        table.RemoveColumn(index);
        table.SetSpan(index, 0, 2, 2);
        EXPECT_EQ(table.GetItem(0, index), nullptr);
        EXPECT_EQ(table.GetRowSpan(index, 0), 1);
    }
    // Insertion differs: an index past the end appends.
    table.InsertRow(5);
    table.InsertColumn(9);
    EXPECT_EQ(grid(table), "ab.|cd.|...|");
}

TEST_F(TableTest, DefaultStylesReachOnlyNewCells)
{
    PropertyText large = *table.GetDefaultTextStyleOption();
    large.fontSize = 30;
    table.SetDefaultTextStyleOption(large);
    table.AddColumn();
    // A cell takes its style from the default when it is made, so the old cell keeps 24.
    EXPECT_EQ(table.GetItem(0, 0)->GetTextStyleOption().fontSize, 24);
    EXPECT_EQ(table.GetItem(0, 2)->GetTextStyleOption().fontSize, 30);
}

TEST_F(TableTest, ACloneGrowsWithoutItsSource)
{
    table.SetSpan(0, 0, 2, 1);
    auto source = std::make_unique<ElementTable>();
    source->GetDefaultTextStyleOption()->fontSize = 30;
    source->AddRow();
    ElementTable orphan(*source);
    source.reset();
    // The source is gone, so the copy must grow from its own default style, including a size that
    // was set through the returned pointer.
    orphan.AddColumn();
    EXPECT_EQ(orphan.GetItem(0, 0)->GetTextStyleOption().fontSize, 30);

    ElementTable copy(table);
    table.GetItem(0, 0)->SetText("x");
    EXPECT_EQ(grid(copy), "ab|cd|");
    EXPECT_EQ(copy.GetRowSpan(0, 0), 2);
}

TEST_F(TableTest, FindsTheHighestZOrder)
{
    // An empty table gives the smallest int, which no real z-order falls below.
    EXPECT_EQ(ElementTable().GetMaxZorder(), std::numeric_limits<int>::min());
    table.GetItem(1, 0)->SetZorder(7);
    EXPECT_EQ(table.GetMaxZorder(), 7);
}

} // namespace
} // namespace ztc
