/*
 * Drives the command that records property edits through a QUndoStack and checks models,
 * announcements, flags and selection after undo and redo. editProperties keeps the order the
 * command needs: it is built from the properties before the edit, told of those after it, and only
 * then pushed. The fixture collects what elements announce in `changes`, and settle() empties that
 * list where a test wants to see the edit and the stack alone. The cases go from plain geometry
 * through groups and tables to picture records, and end with unpaired lists and with targets that
 * are gone.
 */
#include "editor/document/elements/table_element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_table.h"
#include "model/properties/property_layout.h"
#include "model/properties/property_picture.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/elements/element_page.h"

#include <QCoreApplication>

#include <functional>

namespace {

using undo_cmds::ChangeElementsPropertiesCommand;
using undo_test::ElementPage;

// Entry i belongs to element i. Whatever GetPropertyByType returns is appended unfiltered, so the
// result is as long as the element list and the two can be paired by index.
QList<ztc::Property*> propertiesOf(const QList<Element*>& elements, ztc::PropertyType type)
{
    QList<ztc::Property*> properties;
    for (const Element* element : elements)
        properties.append(element->model()->GetPropertyByType(type));
    return properties;
}

/// Edits as a panel does: takes the properties, lets `edit` change the elements, takes them again and hands the
/// command to the stack.
void editProperties(QUndoStack& stack, const Page& page, const QList<Element*>& targets, ztc::PropertyType type,
                    int changeKind, const std::function<void()>& edit)
{
    // Must come before edit(): this is the last moment at which the models still hold the old
    // values.
    auto* command = new ChangeElementsPropertiesCommand(page, targets, propertiesOf(targets, type), type);
    edit();
    // Has to precede the push, because QUndoStack::push calls redo() at once and the command must
    // know both sides by then.
    command->setChange(propertiesOf(targets, type), changeKind);
    // The stack owns the command from here on, so no caller deletes it.
    stack.push(command);
}

QStringList cellTexts(const Element& table)
{
    // Flattened row by row, so that comparing two lists finds a missing row or cell as well as a
    // changed text.
    QStringList texts;
    for (const ztc::TableRow* row : table.model()->As<ztc::ElementTable>()->GetRows()) {
        for (const ztc::TableItem* cell : row->GetColumns())
            texts.append(QString::fromStdString(cell->GetText()));
    }
    return texts;
}

} // namespace

TEST_F(ElementPage, AFinishedPropertyEditIsNotAppliedAgainAtThePush)
{
    Element* first = add("rect", {10, 10});
    Element* second = add("rect", {20, 20});
    settle();

    // Each x grows by 100 from a different start, so swapped or shared values would show up in the
    // checks after the undo.
    editProperties(stack, *page, {first, second}, ztc::PropertyType::Layout, element_change::Pos, [&] {
        first->setPos(110, 10);
        second->setPos(120, 20);
    });
    // The edit itself accounts for two entries, one per setPos. The push runs redo(), and if that
    // wrote the positions again the list would grow beyond two.
    EXPECT_EQ(changes.size(), 2) << "the push announced the edit again";

    stack.undo();
    EXPECT_EQ(first->pos(), QPoint(10, 10));
    EXPECT_EQ(second->pos(), QPoint(20, 20));
    // The flags return along with the positions: settle() left the page unmodified before the
    // edit, and the undo has to lead back to that state.
    EXPECT_FALSE(page->isModified());
    EXPECT_FALSE(first->isModified());

    stack.redo();
    EXPECT_EQ(first->pos(), QPoint(110, 10));
    EXPECT_EQ(second->pos(), QPoint(120, 20));
    EXPECT_TRUE(first->isModified());
    EXPECT_TRUE(page->isModified());
}

TEST_F(ElementPage, AnOpacityEditOfAGroupIsTheAlphaOfEachMember)
{
    Element* left = add("rect");
    Element* right = add("rect");
    // The members start at 80 and at the default of 100. An undo that kept one value for the whole
    // group could not restore both.
    left->setAlpha(80);
    Element* group = elements->buildGroup({left, right}, 0, false);
    settle();

    // The command is given the group as its target, while the edit writes to the members. It
    // therefore has to look below its target to find what changed.
    editProperties(stack, *page, {group}, ztc::PropertyType::Layout, element_change::Opacity, [&] {
        left->setAlpha(30);
        right->setAlpha(30);
    });
    stack.undo();
    EXPECT_EQ(left->alpha(), 80);
    EXPECT_EQ(right->alpha(), 100);
    EXPECT_EQ(group->alpha(), 100);
    EXPECT_TRUE(kindsOf(group).isEmpty()) << "the group's own property was touched";
    // The list holds everything since settle(), so exactly one entry means that edit, push and
    // undo together announced this member once.
    EXPECT_EQ(kindsOf(left), QList<int>({element_change::Opacity}));

    stack.redo();
    EXPECT_EQ(left->alpha(), 30);
    EXPECT_EQ(right->alpha(), 30);
}

TEST_F(ElementPage, AnOpacityEditOfAPlainElementIsItsLayout)
{
    Element* element = add("rect");
    settle();
    // Same property and change kind as for the group, but with no members to descend to, so the
    // value to restore is the element's own: 100 before, 40 after.
    editProperties(stack, *page, {element}, ztc::PropertyType::Layout, element_change::Opacity,
                   [&] { element->setAlpha(40); });
    stack.undo();
    EXPECT_EQ(element->alpha(), 100);
    stack.redo();
    EXPECT_EQ(element->alpha(), 40);
}

TEST_F(ElementPage, UndoingALayoutEditOfAGroupClearsTheSelectionButRedoDoesNot)
{
    Element* group = elements->buildGroup({add("rect"), add("rect")}, 0, false);
    Element* plain = add("rect", {50, 50});
    // This command lies at the bottom of the stack and the plain element's on top, so the first
    // undo below concerns the plain element and the second the group.
    editProperties(stack, *page, {group}, ztc::PropertyType::Layout, element_change::Pos,
                   [&] { group->setPos(40, 40); });
    editProperties(stack, *page, {plain}, ztc::PropertyType::Layout, element_change::Pos,
                   [&] { plain->setPos(60, 60); });

    layer->selectionModel()->selectElement(plain, true);
    stack.undo();
    // Undoing the edit of a plain element leaves the selection alone; only the next undo, which
    // concerns the group, clears it.
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>({plain}));
    stack.undo();
    EXPECT_TRUE(layer->selectionModel()->selectedElements().isEmpty());

    // Selected anew because the undo emptied the selection. The redo of the same group edit must
    // then leave it standing.
    layer->selectionModel()->selectElement(group, true);
    stack.redo();
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>({group}));
}

// The undo gives the chosen cells their z-orders before the edit, the redo those that the edit left them: a redo that
// raised them above the others stored other z-orders than the edit.
TEST_F(ElementPage, ATablesSelectedCellsGetTheirZOrdersBackOnUndoAndTheEditsOnRedo)
{
    auto* table = static_cast<TableElement*>(add("table"));
    auto& model = *table->model()->As<ztc::ElementTable>();
    // Each entry is row, column and z-order. The three z-orders differ and do not follow the
    // column order, so a mix-up between cells is noticed.
    const QList<TableCell> selected{{0, 0, 3}, {0, 1, 1}, {0, 2, 2}};
    for (const TableCell& cell : selected)
        model.GetItem(cell.row, cell.column)->SetZorder(cell.zOrder);
    // The highest z-order belongs to a cell outside the selection. Cells raised above all others
    // would end at 6 or more, not at the 0 that the edit stores.
    model.GetItem(4, 3)->SetZorder(5);
    table->setSelectedCells(selected);

    editProperties(stack, *page, {table}, ztc::PropertyType::Layout, element_change::Pos, [&] {
        table->setPos(5, 5);
        for (const TableCell& cell : selected)
            model.GetItem(cell.row, cell.column)->SetZorder(0);
        // Emptied within the edit, so that the three selected cells found after the undo were
        // brought back by it and had not simply stayed selected.
        table->setSelectedCells({});
    });
    stack.undo();
    EXPECT_EQ(model.GetItem(0, 0)->GetZorder(), 3);
    EXPECT_EQ(model.GetItem(0, 1)->GetZorder(), 1);
    EXPECT_EQ(model.GetItem(0, 2)->GetZorder(), 2);
    EXPECT_EQ(table->selectedCells().size(), 3);
    EXPECT_TRUE(kindsOf(table).contains(element_change::TableSelection));

    stack.redo();
    for (const TableCell& cell : selected)
        EXPECT_EQ(model.GetItem(cell.row, cell.column)->GetZorder(), 0) << cell.row << ", " << cell.column;
    EXPECT_EQ(model.GetItem(4, 3)->GetZorder(), 5);
}

TEST_F(ElementPage, LoweringATablesRowCountAndUndoingBringsBackItsCells)
{
    Element* table = add("table");
    auto& model = *table->model()->As<ztc::ElementTable>();
    // The last row gets a text and a height of its own, and a span from row 2 reaches into it.
    // Lowering the count to 3 loses all of these, so the undo must restore more than a number.
    model.GetItem(4, 2)->SetText("last row");
    model.GetItem(0, 0)->SetText("kept");
    model.SetSpan(2, 1, 3, 2);
    model.SetVerticalSectionSize(4, 77);
    const QStringList before = cellTexts(*table);
    const QSize sizeBefore(table->width(), table->height());
    settle();

    // The table item carries the new count into the cells and resizes the element; the command only watches.
    editProperties(stack, *page, {table}, ztc::PropertyType::Table, element_change::TableCount, [&] {
        model.SetRowCount(3);
        // Rows 0 to 2 remain. The span covered rows 2 to 4 and is cut to the one row that is left,
        // while its two columns stay.
        model.SetSpan(2, 1, 1, 2);
        table->setHeight(150);
        table->notifyChanged(element_change::TableCount);
    });
    // Drops what the edit announced, so that the kinds checked after the undo come from the undo
    // alone.
    changes.clear();

    stack.undo();
    EXPECT_EQ(model.GetRowCount(), 5);
    // The count is held by the table and by its property, and the two have to agree again after
    // the undo.
    EXPECT_EQ(model.GetPropertyTable()->row, 5);
    EXPECT_EQ(cellTexts(*table), before);
    EXPECT_EQ(model.GetVerticalSectionSize(4), 77);
    EXPECT_EQ(model.GetRowSpan(2, 1), 3);
    EXPECT_EQ(model.GetColumnSpan(2, 1), 2);
    EXPECT_EQ(QSize(table->width(), table->height()), sizeBefore);
    EXPECT_TRUE(kindsOf(table).contains(element_change::TableStructure));
    EXPECT_FALSE(kindsOf(table).contains(element_change::TableSelection));

    stack.redo();
    EXPECT_EQ(model.GetRowCount(), 3);
    // The header has to shrink together with the rows, or it would keep sections for rows 3 and 4.
    EXPECT_EQ(model.GetVerticalHeader().GetSectionCount(), 3);
    EXPECT_EQ(model.GetRowSpan(2, 1), 1);
    EXPECT_EQ(table->height(), 150);
}

TEST_F(ElementPage, UndoingATableStyleGivesEachCellItsOwnStyle)
{
    Element* table = add("table");
    auto& model = *table->model()->As<ztc::ElementTable>();
    // One cell has its own size and another its own colour. The edit sets size 12 everywhere, so
    // an undo that restored only the table's default would lose the 30.
    model.GetItem(0, 0)->SetFontSize(30);
    model.GetItem(1, 1)->SetFontColor("#ffff0000");

    editProperties(stack, *page, {table}, ztc::PropertyType::Text, element_change::TextFontColor, [&] {
        model.GetDefaultTextStyleOption()->fontSize = 12;
        for (const ztc::TableRow* row : model.GetRows()) {
            for (ztc::TableItem* cell : row->GetColumns())
                cell->SetFontSize(12);
        }
    });
    stack.undo();
    EXPECT_EQ(model.GetItem(0, 0)->GetTextStyleOption().fontSize, 30);
    EXPECT_EQ(model.GetItem(1, 1)->GetTextStyleOption().fontColor, "#ffff0000");
    // This cell had only a colour of its own, but the edit overwrote its size too, and that must
    // go back as well.
    EXPECT_NE(model.GetItem(1, 1)->GetTextStyleOption().fontSize, 12);
    stack.redo();
    EXPECT_EQ(model.GetItem(0, 0)->GetTextStyleOption().fontSize, 12);
}

TEST_F(ElementPage, UndoBringsBackTheRecordOfAPictureThatASaveDropped)
{
    Element* picture = add("image");
    ztc::ResourceManager& records = *courseware.resourceManager()->model();
    // The size of 10 is checked at the end, to show that the record returns with its data and not
    // just with its id.
    records.Add("old-picture", "png", "old", {}, 10, {}, "image", ztc::ResourceLocation::Local);
    picture->model()->As<ztc::ElementPic>()->SetResId("old-picture");

    editProperties(stack, *page, {picture}, ztc::PropertyType::Picture, 0, [&] {
        picture->model()->As<ztc::ElementPic>()->SetResId("");
        picture->notifyChanged(element_change::X);
    });
    // After the edit the picture no longer names the record, so the clean-up drops it. The
    // assertion confirms this, since otherwise the undo would have nothing to prove.
    records.Clean(nullptr, false);
    ASSERT_FALSE(records.Contains("old-picture"));

    stack.undo();
    EXPECT_EQ(picture->model()->As<ztc::ElementPic>()->GetResId(), "old-picture");
    // Asserted, not merely expected, because the next line dereferences the record.
    ASSERT_TRUE(records.Contains("old-picture"));
    EXPECT_EQ(records.GetById("old-picture")->size, 10);
}

TEST_F(ElementPage, APropertyCommandWithUnpairedListsDoesNothing)
{
    Element* first = add("rect", {10, 10});
    Element* second = add("rect");
    // Two targets but only one old property. The command is built by hand because editProperties
    // would always pair the lists.
    auto* command = new ChangeElementsPropertiesCommand(
        *page, {first, second}, propertiesOf({first}, ztc::PropertyType::Layout), ztc::PropertyType::Layout);
    first->setPos(90, 90);
    command->setChange(propertiesOf({first, second}, ztc::PropertyType::Layout), element_change::Pos);
    stack.push(command);
    stack.undo();
    // The edit stays as it was made: the undo does not go back to (10, 10), not even for the
    // element that has an old property.
    EXPECT_EQ(first->pos(), QPoint(90, 90));
}

TEST_F(ElementPage, APropertyCommandSkipsWhatIsGone)
{
    Element* kept = add("rect", {10, 10});
    Element* removed = add("rect", {20, 20});
    // The element that will go is listed first, so the command has to pass over it and still reach
    // the second one.
    editProperties(stack, *page, {removed, kept}, ztc::PropertyType::Layout, element_change::Pos, [&] {
        removed->setPos(0, 0);
        kept->setPos(30, 30);
    });
    elements->removeElement(removed);
    stack.undo();
    EXPECT_EQ(kept->pos(), QPoint(10, 10));

    // Taken now, since the page cannot be asked for its id once it is deleted.
    const Id pageId = page->id();
    courseware.storyAt(0)->removePageAt(0);
    // Lets go of the fixture's own reference. The next line then runs pending deferred deletions
    // by hand, as no event loop is running in the test.
    page.Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(courseware.pageById(pageId));
    // No expectation follows. The test passes if both calls get through without touching the
    // deleted page.
    stack.redo();
    stack.undo();
}
