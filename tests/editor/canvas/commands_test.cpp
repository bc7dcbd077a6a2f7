/*
 * Drives the editing commands of the canvas view and checks the document and the undo stack after
 * them. Each test selects elements of the fixture's document by id, calls the view or sends keys
 * and mouse drags, and reads the result back from the elements. Where a full undo is checked, the
 * saved XML is taken before the command and must match after a single undo(). Several tests depend
 * on 105 and 106 being the two members of group 104.
 */
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/items/element/element_item.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "model/elements/element_radio_button.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

bool exists(CanvasFixture& canvas, int id)
{
    return canvas.page().elementById(id) != nullptr;
}

/// The ids of the top-level elements of the base layer, in the order of the page.
QList<int> pageElementIds(CanvasFixture& canvas)
{
    // Only ids from this fixed list are reported, so a new element, such as a pasted one, does not
    // show up here.
    QList<int> ids;
    for (const int id : {101, 102, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115})
        if (exists(canvas, id))
            ids.append(id);
    return ids;
}

TEST(CanvasCommands, DeletingGroupMembersAppliesTheRulePerGroup)
{
    struct Case
    {
        std::initializer_list<int> selected;
        QList<int> remaining;
        bool groupStays;
    };
    const Case cases[] = {
        // All members take the group along.
        {{105, 106}, {101, 102, 107, 108, 109, 110, 111, 113, 114, 115}, false},
        // One of two members dissolves the group; the element outside goes too, the other member stays.
        {{105}, {101, 102, 106, 107, 108, 109, 110, 111, 113, 114, 115}, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case gives it the untouched document and an empty undo stack, so
        // the count of 1 holds for both.
        CanvasFixture canvas;
        canvas.select(c.selected);
        const QString before = canvas.savedXml();
        ASSERT_TRUE(canvas.view().del());
        EXPECT_EQ(canvas.stack().count(), 1);
        EXPECT_EQ(pageElementIds(canvas), c.remaining);
        EXPECT_EQ(exists(canvas, 104), c.groupStays);
        canvas.stack().undo();
        EXPECT_TRUE(canvas.savedXml() == before);
    }
}

TEST(CanvasCommands, MixedDeletionOfAMemberAndAnOutsideElementIsOneStep)
{
    CanvasFixture canvas;
    Layer& layer = canvas.layer();
    // The lists select across levels this way: a member and a top-level element.
    canvas.element(105).setSelected(true);
    // This second call must add to the selection, not replace it; the next assertion guards that,
    // since otherwise the deletion would not be a mixed one.
    canvas.element(101).setSelected(true);
    ASSERT_EQ(layer.selectionModel()->unlockedSelectedElements().size(), 2);
    const QString before = canvas.savedXml();
    ASSERT_TRUE(canvas.view().del());
    EXPECT_EQ(canvas.stack().count(), 1);
    EXPECT_FALSE(exists(canvas, 101));
    EXPECT_FALSE(exists(canvas, 105));
    EXPECT_TRUE(exists(canvas, 106));
    canvas.stack().undo();
    EXPECT_TRUE(canvas.savedXml() == before);
}

// A locked element alone leaves nothing to delete, so del() returns false; beside 101 it is
// skipped, and del() returns true for the rest.
TEST(CanvasCommands, LockedElementsAreLeftOutOfADeletion)
{
    CanvasFixture canvas;
    canvas.select({107});
    EXPECT_FALSE(canvas.view().del());
    canvas.select({101, 107});
    ASSERT_TRUE(canvas.view().del());
    EXPECT_FALSE(exists(canvas, 101));
    EXPECT_TRUE(exists(canvas, 107));
}

TEST(CanvasCommands, ZOrderLockHideAndGroupAreOneStepEach)
{
    CanvasFixture canvas;
    canvas.select({101, 102});
    const int top = canvas.element(109).zValue();
    canvas.view().zMoveToTop();
    EXPECT_GT(canvas.element(101).zValue(), top);
    // Base for the final count: lock, unlock and hide add one step each, while the second move to
    // the top must push nothing.
    const int afterTop = canvas.stack().count();
    canvas.view().zMoveToTop();
    EXPECT_EQ(canvas.stack().count(), afterTop) << "already on top";

    canvas.key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(canvas.element(101).isLocked());
    canvas.key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(canvas.element(101).isLocked());

    canvas.key(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(canvas.element(101).parent());
    EXPECT_EQ(canvas.element(101).parent(), canvas.element(102).parent());
    // undo() only moves the stack's position back; the grouping still counts until the next push
    // drops it.
    canvas.stack().undo();
    EXPECT_FALSE(canvas.element(101).parent());

    canvas.select({101});
    canvas.view().hideElements();
    EXPECT_FALSE(canvas.element(101).isVisible());
    // The undone grouping made room for the hiding.
    EXPECT_EQ(canvas.stack().count(), afterTop + 3);
}

TEST(CanvasCommands, ARadioGroupTakesTheRadioButtonsOfTheSelection)
{
    CanvasFixture canvas;
    canvas.select({114, 115, 113});
    canvas.view().buildRadioGroup();
    ASSERT_EQ(canvas.stack().count(), 1);
    // The cast is used unchecked, so pass only ids of radio buttons; a group id of 0 means no
    // group.
    const auto groupOf = [&canvas](int id) {
        return dynamic_cast<const ztc::ElementRadioButton*>(canvas.element(id).model())->GetRadioGroupId();
    };
    EXPECT_NE(groupOf(114), 0);
    EXPECT_EQ(groupOf(114), groupOf(115));
    canvas.select({114});
    canvas.view().cancelRadioGroup();
    EXPECT_EQ(groupOf(114), 0);
}

TEST(CanvasCommands, LockingOrHidingASelectedElementTakesItsGrip)
{
    CanvasFixture canvas;
    canvas.select({101});
    ASSERT_TRUE(canvas.view().getTransformGrip(canvas.item(101)));
    canvas.view().lockElements();
    EXPECT_FALSE(canvas.view().getTransformGrip(canvas.item(101)));
    // The selection is not renewed between the steps, so 101 must stay selected while it is locked
    // for unlockElements() to reach it.
    canvas.view().unlockElements();
    EXPECT_TRUE(canvas.view().getTransformGrip(canvas.item(101)));
    canvas.view().hideElements();
    EXPECT_FALSE(canvas.view().getTransformGrip(canvas.item(101)));
    canvas.stack().undo();
    EXPECT_TRUE(canvas.element(101).isVisible());
}

TEST(CanvasCommands, PastesCascadeByTenAndRestartAfterACopy)
{
    CanvasFixture canvas;
    canvas.select({101});
    ASSERT_TRUE(canvas.view().copy());
    // Reads the positions from the selection, since a paste leaves the new elements selected, and
    // asks the edit for its current layer so that it follows setPage() to page 12.
    const auto pastedPositions = [&canvas] {
        QList<QPoint> positions;
        for (const Element* element : canvas.edit().view()->currentLayer()->selectionModel()->selectedElements())
            positions.append(element->rect().topLeft());
        return positions;
    };
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(pastedPositions(), QList<QPoint>({QPoint(110, 110)}));
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(pastedPositions(), QList<QPoint>({QPoint(120, 120)}));

    // The copied element stands at (100, 100), so the pastes on its own page land at 110 and 120.
    // On page 12 the offset starts afresh and the first paste keeps the original position.
    canvas.edit().setPage(&canvas.page(12));
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(pastedPositions(), QList<QPoint>({QPoint(100, 100)}));
    EXPECT_EQ(canvas.stack().count(), 3);
}

TEST(CanvasCommands, APasteBesideAGroupMemberGoesIntoTheGroup)
{
    CanvasFixture canvas;
    canvas.select({101});
    ASSERT_TRUE(canvas.view().copy());
    canvas.select({105});
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    // The reference is held across the undo, which must therefore change this group in place
    // instead of replacing it.
    const Element& group = canvas.element(104);
    ASSERT_EQ(group.childCount(), 3);
    int pasted = 0;
    for (const Element* child : group.children())
        pasted += child->id() != 105 && child->id() != 106 ? 1 : 0;
    EXPECT_EQ(pasted, 1);
    canvas.stack().undo();
    EXPECT_EQ(group.childCount(), 2);
}

TEST(CanvasCommands, CutThenPasteLandsTenUnitsOff)
{
    CanvasFixture canvas;
    canvas.select({102});
    // Element 102 leaves (500, 100); as after a copy, the first paste on the same page is already
    // moved by ten, to (510, 110).
    ASSERT_TRUE(canvas.view().cut());
    EXPECT_FALSE(exists(canvas, 102));
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    const QList<const Element*> pasted = canvas.layer().selectionModel()->selectedElements();
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted.first()->rect().topLeft(), QPoint(510, 110));
}

TEST(CanvasCommands, AltDragCopiesOnceAndMovesTheOriginal)
{
    CanvasFixture canvas;
    canvas.select({101});
    const int elements = canvas.layer().selectionModel()->selectedElements().size();
    ASSERT_EQ(elements, 1);
    // The press lies inside element 101, whose rectangle is (100, 100, 200, 100), and the drag
    // goes 100 down, so the original ends at (100, 200).
    canvas.drag({150, 150}, {150, 250}, Qt::AltModifier);
    // The copy stays where the element stood, and the element moves: one step, named as a whole.
    EXPECT_EQ(canvas.stack().count(), 1);
    EXPECT_EQ(canvas.stack().undoText(), "Duplicate");
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(100, 200));
    // The copy is found by the old rectangle and told from the original by its new id.
    int copies = 0;
    for (const Element* element : canvas.page().baseLayer()->elementManager()->elements())
        copies += element->id() != 101 && element->rect() == QRect(100, 100, 200, 100) ? 1 : 0;
    EXPECT_EQ(copies, 1);
    const int withCopy = canvas.layer().elementManager()->elements().size();
    // One undo must take back both halves, the copy and the move, and one redo must bring both
    // again.
    canvas.stack().undo();
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(100, 100));
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), withCopy - 1);
    canvas.stack().redo();
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(100, 200));
    EXPECT_EQ(canvas.layer().elementManager()->elements().size(), withCopy);
}

} // namespace
