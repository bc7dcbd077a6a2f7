/*
 * Edits the size, border and fill controls of the table panels and checks that the property
 * record, the table model's rows and cells, and the undo stack agree afterwards. Selection works
 * on two levels: the selected tables decide which models an edit reaches, and the cells selected
 * inside a table narrow it to those cells or to their rows and columns. After changing cells or
 * their selection directly, the tests select the table again or call updateChildWidget before they
 * use a control. Some setup writes to the model and the record separately, because a change to one
 * does not have to show in the other.
 */
#include "editor/document/elements/table_element.h"
#include "editor/properties/table/table_panels.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "model/elements/element_table.h"
#include "model/elements/table_item.h"
#include "tests/editor/properties/panel_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using properties_test::PanelPage;

template <typename Record>
Record& recordOf(const Element* element)
{
    // The element must carry the record asked for, as the pointer is used unchecked. A write
    // through the reference goes past the undo stack.
    return *static_cast<Record*>(element->model()->GetPropertyByType(Record::kType));
}

// Gives read access to the rows and cells themselves, as opposed to the record that recordOf
// returns. The element must be a table.
const ztc::ElementTable& tableOf(const Element* element)
{
    return *element->model()->As<ztc::ElementTable>();
}

// Looks controls up by name in the whole format panel. Where a name occurred twice, findChild
// would return just one of them, so the names used here have to be unique among the panels shown
// for a table.
struct TablePanels : PanelPage
{
    template <typename Widget>
    Widget& part(const char* name)
    {
        auto* widget = host.elementFormatPanel()->findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return *widget;
    }
};

} // namespace

TEST_F(TablePanels, TwoTablesTakeOneCountInOneStepAlsoTheFirstTablesOwnButNeverTheBlank)
{
    Element* first = add("table");
    Element* second = add("table", {0, 400});
    auto* taller = second->model()->As<ztc::ElementTable>();
    taller->AddRow();
    taller->AddRow();
    // AddRow changes only the model, so the record is brought into line by hand. The second table
    // now has two rows more than a new one, and the counts of the two tables differ.
    recordOf<ztc::PropertyTable>(second).row = taller->GetRowCount();
    select({first, second});
    // Taken after the setup, so undoing both edits must lead back to exactly this document.
    const QString before = xml();
    auto& rows = part<QSpinBox>("row_count");
    EXPECT_EQ(rows.text(), " ");
    const int firstRows = recordOf<ztc::PropertyTable>(first).row;

    // The box goes from the blank to the first table's own count. That is a change of the box and
    // has to be applied, although the first table already has the value.
    rows.setValue(firstRows);
    EXPECT_EQ(recordOf<ztc::PropertyTable>(second).row, firstRows) << "the first table's count reaches the second";
    EXPECT_EQ(stack().count(), 1);
    // 0 is the value behind the blank. It is neither stored nor counted: the two steps found below
    // are firstRows and 7.
    rows.setValue(0);
    EXPECT_EQ(recordOf<ztc::PropertyTable>(first).row, firstRows) << "the blank was stored";
    rows.setValue(7);
    EXPECT_EQ(recordOf<ztc::PropertyTable>(first).row, 7);
    // No canvas shows the tables: their elements take the count into their rows.
    EXPECT_EQ(tableOf(first).GetRowCount(), 7);
    EXPECT_EQ(tableOf(second).GetRowCount(), 7);
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(recordOf<ztc::PropertyTable>(first).row, firstRows);
    EXPECT_EQ(tableOf(first).GetRowCount(), firstRows);
    stack().undo();
    EXPECT_EQ(xml(), before);
}

TEST_F(TablePanels, ARowHeightResizesEveryRowOrTheSelectedCellsRowsAndTheTable)
{
    Element* table = add("table");
    select({table});
    // The header is held by reference and read again after each edit and undo, so it always gives
    // the current sizes.
    const ztc::TableHeader& rows = tableOf(table).GetVerticalHeader();
    const int count = rows.GetSectionCount();
    ASSERT_GE(count, 2);
    int total = 0;
    for (int row = 0; row < count; ++row)
        total += rows.GetSectionSize(row);
    const int height = table->height();

    part<QSpinBox>("row_height").setValue(80);
    for (int row = 0; row < count; ++row)
        EXPECT_EQ(rows.GetSectionSize(row), 80);
    // The table grows by the difference between the new and the old sum of its rows. Three rows of
    // 40 in a table 120 high would give 120 + 240 - 120 = 240.
    EXPECT_EQ(table->height(), height + count * 80 - total);
    stack().undo();
    EXPECT_EQ(table->height(), height);

    // A selected cell starts with its row, then its column: this is row 1, column 0. Only that row
    // may change below.
    static_cast<TableElement*>(table)->setSelectedCells({{1, 0, 0}});
    // Refreshes the panel so that it takes in the cell selection before the box is used.
    host.updateChildWidget(PageSettingsWidget::FormatTab);
    const int other = rows.GetSectionSize(0);
    part<QSpinBox>("row_height").setValue(90);
    EXPECT_EQ(rows.GetSectionSize(1), 90);
    EXPECT_EQ(rows.GetSectionSize(0), other);
}

// The size boxes show the rows and columns that a typed size reaches, whatever the table's record says of its last
// current cell: a value where they share one, blank where they differ.
TEST_F(TablePanels, TheSizeBoxesShowTheSectionsThatATypedSizeReaches)
{
    Element* first = add("table");
    Element* second = add("table", {0, 400});
    auto* model = first->model()->As<ztc::ElementTable>();
    // Column 1 is widened and selected further down, so it must exist.
    ASSERT_GE(model->GetColumnCount(), 2);
    for (Element* table : {first, second}) {
        auto& record = recordOf<ztc::PropertyTable>(table);
        // The records get zeros while the sections get 120 and 40. A box filled from the record
        // could then not show the expected numbers.
        record.columnWidth = 0;
        record.rowHeight = 0;
        auto* each = table->model()->As<ztc::ElementTable>();
        for (int column = 0; column < each->GetColumnCount(); ++column)
            each->SetHorizontalSectionSize(column, 120);
        for (int row = 0; row < each->GetRowCount(); ++row)
            each->SetVerticalSectionSize(row, 40);
    }
    // Refreshes the panel on each call, since the test changes sections and selected cells behind
    // its back. It compares texts because the blank is a text, a single space.
    const auto shown = [&] {
        host.updateChildWidget(PageSettingsWidget::FormatTab);
        return std::pair{part<QSpinBox>("column_width").text(), part<QSpinBox>("row_height").text()};
    };
    select({first});
    EXPECT_EQ(shown(), (std::pair<QString, QString>{"120", "40"}));
    select({first, second});
    EXPECT_EQ(shown(), (std::pair<QString, QString>{"120", "40"}));

    // The first table's columns are now 120 and 200, so no one width stands for them. The second
    // table still has 120 throughout.
    model->SetHorizontalSectionSize(1, 200);
    EXPECT_EQ(shown().first, " ") << "the first table's columns differ";
    select({second});
    EXPECT_EQ(shown().first, "120");
    select({first});
    // Cell (0, 1) narrows the reach to column 1, so its 200 is shown although the other columns
    // differ.
    static_cast<TableElement*>(first)->setSelectedCells({{0, 1, 0}});
    EXPECT_EQ(shown().first, "200") << "the selected cell's column";
}

TEST_F(TablePanels, BordersShowMixedValuesBlankAndNoBorderLocksTheLineColour)
{
    Element* first = add("table");
    Element* second = add("table", {0, 400});
    // The panel shows the tables' cells, not the records stored beside them.
    auto* cells = second->model()->As<ztc::ElementTable>();
    for (int row = 0; row < cells->GetRowCount(); ++row) {
        for (int column = 0; column < cells->GetColumnCount(); ++column) {
            // Every cell of the second table is changed, so that table is uniform in itself and
            // the difference lies between the two tables.
            cells->GetItem(row, column)->SetBorderThickness(3);
            cells->GetItem(row, column)->SetBorderLineType(ztc::LineType::Dotted);
        }
    }
    select({first, second});
    // -1 is the blank of the line size, which leaves 0 free as a real thickness. For the combo box
    // it means that no entry is chosen.
    EXPECT_EQ(part<QSpinBox>("line_size").value(), -1);
    EXPECT_EQ(part<QComboBox>("combo_line").currentIndex(), -1);

    part<QPushButton>("btn_none").click();
    EXPECT_EQ(recordOf<ztc::PropertyBorderTable>(second).borderType, ztc::TableBorderType::None);
    EXPECT_FALSE(part<ColorFillFrame>("pen_color").isEnabled());
    part<QPushButton>("btn_all").click();
    EXPECT_TRUE(part<ColorFillFrame>("pen_color").isEnabled());

    part<QPushButton>("btn_left_skew").click();
    part<QPushButton>("btn_right_skew").click();
    // The two diagonals are flags that add up: the second click keeps the first one set.
    EXPECT_EQ(recordOf<ztc::PropertyBorderTable>(first).skewType,
              ztc::TableItem::kSkewFromTopLeft | ztc::TableItem::kSkewFromTopRight);
    // Four clicks make four steps: none, all, left diagonal and right diagonal. The cells written
    // at the start add none.
    EXPECT_EQ(stack().count(), 4);
}

TEST_F(TablePanels, AStyleReachesTheSelectedCellsWithoutTheCanvasAndUndoGivesThemBack)
{
    // No canvas shows the table: its element carries the change into the cells.
    Element* table = add("table");
    const ztc::ElementTable& model = tableOf(table);
    const int before = model.GetItem(1, 1)->GetBorderStyleOption().thickness;
    static_cast<TableElement*>(table)->setSelectedCells({{0, 1, 0}});
    select({table});
    // Adding 3 to the present thickness makes sure that the value really changes, whatever the
    // default is.
    part<QSpinBox>("line_size").setValue(before + 3);
    EXPECT_EQ(model.GetItem(0, 1)->GetBorderStyleOption().thickness, before + 3);
    // Cell (1, 1) shares column 1 with the selected cell (0, 1), so this also shows that the edit
    // does not spread along the column.
    EXPECT_EQ(model.GetItem(1, 1)->GetBorderStyleOption().thickness, before) << "a cell that is not selected";
    stack().undo();
    EXPECT_EQ(model.GetItem(0, 1)->GetBorderStyleOption().thickness, before);
    stack().redo();
    EXPECT_EQ(model.GetItem(0, 1)->GetBorderStyleOption().thickness, before + 3);
}

TEST_F(TablePanels, AWholeTableShowsAFillThatItsCellsDoNotShareAsMixed)
{
    Element* table = add("table");
    // A single cell that differs from the rest is enough to make the whole table's fill mixed.
    table->model()->As<ztc::ElementTable>()->GetItem(0, 0)->SetBackgroundColor("#ff1f4e79");
    // Reads the state of a swatch from its button's style sheet: a mixed colour is drawn with an
    // image whose name contains "ellipsis".
    const auto chip = [this](const char* name) {
        auto* panel = host.elementFormatPanel()->findChild<PropertyTableBorderWidget*>();
        return panel->findChild<ColorFillFrame*>(QLatin1String(name))->findChild<QPushButton*>()->styleSheet();
    };
    // Nothing selected in the table: a change reaches every cell.
    select({table});
    EXPECT_TRUE(chip("fill_color").contains(QLatin1String("ellipsis")));
    EXPECT_FALSE(chip("pen_color").contains(QLatin1String("ellipsis")));

    // Cells (1, 1) and (1, 2) share their fill, and the odd cell (0, 0) is not among them, so the
    // swatch must show one colour.
    static_cast<TableElement*>(table)->setSelectedCells({{1, 1, 0}, {1, 2, 0}});
    // Clearing the selection first makes the next select a real change of selection.
    select({});
    select({table});
    EXPECT_FALSE(chip("fill_color").contains(QLatin1String("ellipsis")));
}

TEST_F(TablePanels, AThicknessRaisesTheSelectedCellsAboveTheOthers)
{
    Element* table = add("table");
    const ztc::ElementTable& model = tableOf(table);
    static_cast<TableElement*>(table)->setSelectedCells({{0, 1, 0}, {0, 0, 0}});
    select({table});
    // Read before the edit, because the edit itself raises the maximum. Both cells must end above
    // every cell as it was, not just above each other.
    const int top = model.GetMaxZorder();
    part<QSpinBox>("line_size").setValue(4);
    EXPECT_EQ(recordOf<ztc::PropertyBorderTable>(table).thickness, 4);
    EXPECT_GT(model.GetItem(0, 1)->GetZorder(), top);
    EXPECT_GT(model.GetItem(0, 0)->GetZorder(), top);
}
