/*
 * Drives a live list of a layer's elements with synthetic mouse and key events and with undo
 * commands, and compares its rows with the document. Input on a row changes the selection, name,
 * visibility or lock in the document, and changes pushed or undone there come back to the rows.
 * The tests work on a small document with its own undo stack and a shown window, built anew for
 * each test. Row order and height catch up when the event loop runs, so tests drain events or poll
 * before reading them.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/mainview/layers/element_list_view_item.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/structure/z_order_commands.h"
#include "resources/tokens.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using list_test::ListDocument;
using test_support::drainEvents;
using test_support::showAndActivate;
using test_support::spinUntil;

// Fixture with the list bound to one layer of page 11. Its top-level rows are Digits (107), Pair
// (104), Title (102) and Box (101), front to back; 105 and 106 are members of Pair.
class ElementListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // As in a layer's row: the list is laid out under its title, on the panel's ground.
        window.resize(280, 400);
        window.setAutoFillBackground(true);
        QPalette ground = window.palette();
        ground.setColor(QPalette::Window, QColor(tokens::kPanel));
        window.setPalette(ground);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        list = new ElementListView(&window);
        column->addWidget(list);
        // The stretch takes the spare height, so the list keeps to the height it asks for; the
        // tests that compare the list's height rely on that.
        column->addStretch(1);
        list->setLayer(&base());
        // An earlier test on this display may have left the pointer where the window opens, over a row, which would
        // then start hovered. It rests in the screen's far corner, away from the window.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        ASSERT_TRUE(showAndActivate(window));
        drainEvents();
    }

    Layer& base() { return doc.layer(11, 201); }
    Element& element(int id) { return doc.element(11, id); }

    /// The names of the top-level rows, in display order.
    QStringList rowNames() const
    {
        QStringList names;
        for (ElementListViewItem* row : list->topLevelItems())
            names << (row->element() ? row->element()->name() : QStringLiteral("?"));
        return names;
    }

    ElementListViewItem& row(int id) const
    {
        // Finds group members as well as top-level rows. Ask only for an id that has a row, since
        // the result is a reference; to test for absence, compare topLevelItemById with null.
        ElementListViewItem* found = list->itemById(id);
        EXPECT_TRUE(found) << "no row " << id;
        return *found;
    }

    /// The centre of a row's name, in the list's coordinates.
    QPoint nameOf(int id) const
    {
        // Converted to the list's coordinates because the clicks are sent to the list itself,
        // which then has to find the row under the point.
        auto* name = row(id).findChild<QLabel*>("name");
        return name->mapTo(list, name->rect().center());
    }

    QList<int> selectedIds()
    {
        QList<int> ids;
        for (const Element* selected : base().selectionModel()->selectedElements())
            ids << selected->id();
        return ids;
    }

    // Declared before the window, so the document outlives the list bound to its layer.
    ListDocument doc;
    QWidget window;
    ElementListView* list = nullptr;
};

TEST_F(ElementListViewTest, RowsStandFrontMostFirstWithGroupMembersIndentedBelowTheirGroup)
{
    EXPECT_EQ(rowNames(), (QStringList{"Digits", "Pair", "Title", "Box"}));
    ElementListViewItem& group = row(104);
    ASSERT_EQ(group.childItems().size(), 2);
    EXPECT_EQ(group.childItems().at(0)->element()->name(), "Right");
    EXPECT_EQ(group.childItems().at(1)->element()->name(), "Left");

    // The icon's x shows the indent: 55 for a member against 40 at the top level, so 15 pixels
    // further in.
    const auto indentOf = [](ElementListViewItem& item) { return item.findChild<QLabel*>("icon")->x(); };
    EXPECT_EQ(indentOf(row(101)), 40);
    EXPECT_EQ(indentOf(row(105)), 55);
    test_support::grab(window, "element_list");
}

TEST_F(ElementListViewTest, IconsFollowTheKindAndTheSelection)
{
    struct Case
    {
        int id;
        const char* plain;
        const char* selected;
    };
    const Case cases[] = {
        {101, "icon_rect.png", "icon_rect_press.png"},
        {102, "icon_text.png", "icon_text_press.png"},
        {104, "icon_group.png", "icon_group_press.png"},
        {107, "icon_digital.png", "icon_digital_pressed.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString plain = ElementListViewItem::iconStyleSheet(element(c.id), false);
        const QString selected = ElementListViewItem::iconStyleSheet(element(c.id), true);
        EXPECT_TRUE(plain.endsWith(QLatin1String(c.plain) + ")")) << plain.toStdString();
        EXPECT_TRUE(selected.endsWith(QLatin1String(c.selected) + ")")) << selected.toStdString();
        for (const QString& sheet : {plain, selected}) {
            // Cuts the path out of the sheet: from a sheet ending in url(P), section leaves P) and
            // chopped drops the bracket. Loading the image proves that it exists, which comparing
            // names alone would not.
            const QString path = sheet.section("url(", 1).chopped(1);
            EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
        }
    }
    // The loop calls the static function directly; this checks that a row applies it when the
    // model's selection changes.
    base().selectionModel()->selectElement(&element(102), true);
    EXPECT_EQ(row(102).findChild<QLabel*>("icon")->styleSheet(),
              ElementListViewItem::iconStyleSheet(element(102), true));
}

TEST_F(ElementListViewTest, ClicksSelectWithControlAndShiftAsTheSelectionModelDoes)
{
    // Starts on the other layer; otherwise the check that a press makes this one current would
    // pass without the press doing anything.
    doc.page(11).selectionModel()->setCurrentLayer(&doc.layer(11, 202));

    QTest::mouseClick(list, Qt::LeftButton, {}, nameOf(102));
    EXPECT_EQ(selectedIds(), QList<int>{102});
    EXPECT_EQ(doc.page(11).selectionModel()->currentLayer(), &base()); // the press made the layer current
    EXPECT_TRUE(row(102).isSelected());

    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, nameOf(107));
    EXPECT_EQ(selectedIds().size(), 2);

    // Control-clicking a selected row takes it out again.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ControlModifier, nameOf(102));
    EXPECT_EQ(selectedIds(), QList<int>{107});
    EXPECT_FALSE(row(102).isSelected());

    // 107 is the one selected row and stands at the top, 101 at the bottom, so the range covers
    // all four. Pair counts once and its members not at all.
    QTest::mouseClick(list, Qt::LeftButton, Qt::ShiftModifier, nameOf(101));
    EXPECT_EQ(selectedIds().size(), 4); // Digits, Pair, Title and Box, in z order

    // A right press on a selected row keeps the selection for a context menu.
    QTest::mouseClick(list, Qt::RightButton, {}, nameOf(102));
    EXPECT_EQ(selectedIds().size(), 4);
    QTest::mouseClick(list, Qt::LeftButton, {}, nameOf(102));
    EXPECT_EQ(selectedIds(), QList<int>{102});

    // The rows follow a selection made elsewhere.
    base().selectionModel()->selectElement(&element(101), true);
    EXPECT_TRUE(row(101).isSelected());
    EXPECT_FALSE(row(102).isSelected());
    EXPECT_EQ(list->selectedItems(), QList<ElementListViewItem*>{&row(101)});
}

TEST_F(ElementListViewTest, InsertionPointsAreTheTopLeftOfTheDeepestRowOrTheEndOfTheList)
{
    // Starts as true, so the first call has to clear it and not merely leave it alone.
    bool atEnd = true;
    const QPoint onGroupTitle = row(104).findChild<QFrame*>("title_frame")->geometry().center() + row(104).pos();
    EXPECT_EQ(list->calculateInsertionPoint(onGroupTitle, atEnd), row(104).pos());
    EXPECT_FALSE(atEnd);

    // A member also lies inside its group's row; the point must resolve to the inner one, with the
    // result still in list coordinates.
    ElementListViewItem& member = row(105);
    const QPoint onMember = member.mapTo(list, member.rect().center());
    EXPECT_EQ(list->calculateInsertionPoint(onMember, atEnd), member.mapTo(list, QPoint(0, 0)));
    EXPECT_EQ(list->itemAt(onMember), &member);

    const QRect last = row(101).geometry();
    // QRect's bottom is top + height - 1, so a row at 90 and 30 high gives 119. A point 20 below
    // that hits no row and yields the last row's lower edge, with atEnd set.
    EXPECT_EQ(list->calculateInsertionPoint(QPoint(5, last.bottom() + 20), atEnd), QPoint(last.x(), last.bottom()));
    EXPECT_TRUE(atEnd);

    // With no rows the origin comes back, and atEnd, still true from the call before, must be
    // cleared.
    ElementListView empty;
    empty.setLayer(&doc.layer(12, 203));
    EXPECT_EQ(empty.calculateInsertionPoint(QPoint(10, 10), atEnd), QPoint(0, 0));
    EXPECT_FALSE(atEnd);
}

// While the pointer is on the title both buttons show; afterwards a button stays only if it has a
// state to tell, hidden or locked.
TEST_F(ElementListViewTest, HidingByTheButtonKeepsTheButtonsWhileHoveredAndShowsTheStateAfterwards)
{
    ElementListViewItem& box = row(101);
    auto* title = box.findChild<QFrame*>("title_frame");
    auto* visible = box.findChild<QPushButton*>("visible");
    auto* lock = box.findChild<QPushButton*>("lock");
    auto* none = box.findChild<QPushButton*>("none");
    EXPECT_FALSE(visible->isVisible());
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(none->isVisible());

    QTest::mouseMove(title, title->rect().center());
    // Enter and Leave are sent by hand, so that hovering starts and ends at known points of the
    // test.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(title, &enter);
    ASSERT_TRUE(visible->isVisible());
    EXPECT_EQ(visible->toolTip(), "Hide");
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_FALSE(element(101).isVisible());
    EXPECT_EQ(doc.stack().count(), 1);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_TRUE(lock->isVisible());
    EXPECT_EQ(visible->toolTip(), "Show");

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(title, &leave);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_FALSE(visible->isChecked());
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(none->isVisible());

    QCoreApplication::sendEvent(title, &enter);
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(element(101).model()->IsLocked());
    QCoreApplication::sendEvent(title, &leave);
    EXPECT_TRUE(lock->isVisible());
    // With only the hidden state to show, none was still there; now that both buttons stay, it
    // goes.
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(lock->toolTip(), "Unlock");
    base().selectionModel()->selectElement(&element(102), true);
    test_support::grab(window, "element_list_hidden_locked");

    // The pointer leaves before the undo, so the buttons checked afterwards depend on the
    // element's state and not on hovering. The two undos take back the lock and then the hiding.
    QTest::mouseMove(&window, QPoint(270, 390)); // away from the row
    doc.stack().undo();
    doc.stack().undo();
    EXPECT_TRUE(element(101).isVisible());
    EXPECT_FALSE(element(101).model()->IsLocked());
    EXPECT_FALSE(visible->isVisible());
    EXPECT_TRUE(none->isVisible());
}

TEST_F(ElementListViewTest, RenamingInPlaceTrimsAndRefusesATakenName)
{
    QTest::mouseDClick(row(102).findChild<QLabel*>("name"), Qt::LeftButton);
    auto* edit = row(102).findChild<QLineEdit*>("name_edit");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->maxLength(), 50);
    edit->selectAll();
    QTest::keyClicks(edit, "  Heading ");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(element(102).name(), "Heading");
    EXPECT_EQ(row(102).findChild<QLabel*>("name")->toolTip(), "Heading");
    // The field goes away only once the event loop runs. Waiting for that keeps the next findChild
    // from returning the old one.
    ASSERT_TRUE(spinUntil([&] { return !row(102).findChild<QLineEdit*>("name_edit"); }));

    base().selectionModel()->selectElement(&element(102), true);
    list->renameElement();
    edit = row(102).findChild<QLineEdit*>("name_edit");
    ASSERT_TRUE(edit);
    // Box is already the name of 101, so Return must leave the element as it was and push nothing:
    // the count stays at 1, from the first rename.
    edit->setText("Box");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(element(102).name(), "Heading");
    EXPECT_EQ(doc.stack().count(), 1);

    doc.stack().undo();
    EXPECT_EQ(row(102).findChild<QLabel*>("name")->toolTip(), "Title");
}

TEST_F(ElementListViewTest, TheRenameFieldShowsItsWholeFrameInsideItsRow)
{
    QTest::mouseDClick(row(102).findChild<QLabel*>("name"), Qt::LeftButton);
    auto* edit = row(102).findChild<QLineEdit*>("name_edit");
    ASSERT_TRUE(edit);
    const QWidget* title = edit->parentWidget();
    // The row cuts off whatever of the field lies outside it, its frame first.
    EXPECT_TRUE(title->rect().contains(edit->geometry()))
        << "field " << edit->geometry().top() << "-" << edit->geometry().bottom() << " in a row of " << title->height();
    // Room for a line of text and two pixels more: a font 17 high needs a field of at least 19.
    EXPECT_GE(edit->height(), edit->fontMetrics().height() + 2);
    test_support::grab(window, "layers_element_rename_field");
}

// Pushes three steps: add a rectangle, remove Title, bring Box to the top. The undos and redos
// then lead back through earlier states, where the rows must match again.
TEST_F(ElementListViewTest, AdditionsRemovalsAndRestackingKeepTheRowsInStepThroughUndoAndRedo)
{
    const QStringList original{"Digits", "Pair", "Title", "Box"};
    const int heightWithFour = list->sizeHint().height();

    // A burst of changes is sorted and sized when the event loop next runs.
    undo_stack::push(new undo_cmds::AddElementCommand(base(), QStringLiteral("rect")));
    drainEvents();
    ASSERT_EQ(rowNames().size(), 5);
    EXPECT_TRUE(list->topLevelItems().first()->element()->isType("rect")); // added on top
    EXPECT_GT(list->height(), heightWithFour);

    undo_stack::push(new undo_cmds::RemoveElementsCommand(base(), {&element(102)}));
    drainEvents();
    EXPECT_EQ(rowNames().size(), 4);
    EXPECT_FALSE(rowNames().contains("Title"));
    EXPECT_EQ(list->height(), heightWithFour);

    undo_stack::push(new undo_cmds::LayerZMoveElementsCommand(base(), {&element(101)}, int(undo_cmds::ZMove::ToTop)));
    drainEvents();
    EXPECT_EQ(rowNames().first(), "Box");

    // Takes back the restacking and the removal. The added rectangle is still first, so mid(1)
    // skips it to compare the original four.
    doc.stack().undo();
    doc.stack().undo();
    drainEvents();
    EXPECT_EQ(rowNames().mid(1), original);
    doc.stack().undo();
    drainEvents();
    EXPECT_EQ(rowNames(), original);
    EXPECT_EQ(list->height(), heightWithFour);

    // Redoes the addition and the removal but not the restacking: 4 + 1 - 1 = 4 rows, without
    // Title.
    doc.stack().redo();
    doc.stack().redo();
    drainEvents();
    EXPECT_EQ(rowNames().size(), 4);
    EXPECT_FALSE(rowNames().contains("Title"));
}

TEST_F(ElementListViewTest, TakingAnElementOutOfItsGroupMovesItsRow)
{
    undo_stack::push(new undo_cmds::LayerTakeFromGroupCommand(base(), element(106), element(104)));
    // Asks for a top-level row, as itemById also finds group members and would have found this one
    // from the start.
    ASSERT_TRUE(spinUntil([&] { return list->topLevelItemById(106) != nullptr; }));
    // A group left with one member is dissolved, and its last member comes up too.
    EXPECT_TRUE(!list->topLevelItemById(104) || row(104).childItems().size() == 1);
    doc.stack().undo();
    ASSERT_TRUE(spinUntil([&] { return list->topLevelItemById(106) == nullptr; }));
    ASSERT_TRUE(list->topLevelItemById(104));
    EXPECT_EQ(row(104).childItems().size(), 2);
}

TEST_F(ElementListViewTest, ANewLayerBindingLetsGoOfTheOldRows)
{
    // A QPointer becomes null when its object is destroyed, which tells two stages apart: setLayer
    // unbinds the old row at once, while the row itself goes later, when the event loop runs.
    QPointer<ElementListViewItem> old = &row(101);
    list->setLayer(&doc.layer(11, 202));
    EXPECT_EQ(old->element(), nullptr);
    EXPECT_EQ(rowNames(), QStringList{"Note"});
    ASSERT_TRUE(spinUntil([&] { return old.isNull(); }));
    // A null layer is allowed and leaves the list empty.
    list->setLayer(nullptr);
    EXPECT_TRUE(list->topLevelItems().isEmpty());
}

TEST_F(ElementListViewTest, FoldingAGroupHidesItsMembersAndShrinksTheList)
{
    const int open = list->sizeHint().height();
    const QPoint onMember = row(105).mapTo(list, row(105).rect().center());
    // Confirms that the point hits the member while the group is open; otherwise the last check
    // could pass for a point that never did.
    ASSERT_EQ(list->itemAt(onMember), &row(105));
    auto* fold = row(104).findChild<QPushButton*>("expand_btn");
    ASSERT_TRUE(fold->isChecked());
    QTest::mouseClick(fold, Qt::LeftButton);
    // Hiding a widget leaves its geometry as it was, so a lookup by rectangles alone could still
    // find a member; itemAt has to pass over it.
    EXPECT_FALSE(row(104).findChild<QWidget*>("child_panel")->isVisible());
    drainEvents();
    // Both members' rows go: if each is 30 high, the list asks for 60 less.
    EXPECT_EQ(list->sizeHint().height(), open - 2 * row(105).sizeHint().height());
    // A folded group's members are not found where they stood.
    EXPECT_NE(list->itemAt(onMember), &row(105));
}
