/*
 * These tests work on a page as a user does, with mouse and key events at page coordinates, and
 * check what moving, nudging, resizing, turning, grouping and snapping leave behind. Each case
 * builds its own CanvasFixture, so no selection, undo step or geometry passes from one to the
 * next. Most edits run through `record`, which demands one undo step and an exact undo and redo,
 * and leaves the edit applied for the checks that follow. Handle positions are read off the
 * transform frame after the selection and before the press. The group tests compare the stored
 * rectangles of the members with the drawn ones, since the two can drift apart.
 */
#include "editor/canvas/grips/rotation_item.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/grips/transform_item.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/items/decorations/elements_move_frame_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/items/snapping/guideline.h"
#include "model/elements/element_text.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QImage>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

/// The saved document before an action, after it, after its undo and after its redo.
struct Steps
{
    // Two texts cover the four moments: `record` checks that the undo gives `before` again and the
    // redo gives `after` again.
    QString before;
    QString after;
};

// Runs the action and takes it through undo and redo, leaving it redone, so the caller sees the
// document as the action left it. Nothing may be waiting for a redo at the call: a push drops
// undone steps from the stack, and the count would then not grow by one.
Steps record(CanvasFixture& canvas, const std::function<void()>& action)
{
    Steps steps;
    steps.before = canvas.savedXml();
    const int count = canvas.stack().count();
    action();
    EXPECT_EQ(canvas.stack().count(), count + 1) << "one undo step";
    steps.after = canvas.savedXml();
    // The texts are compared inside EXPECT_TRUE, so a failure prints the message and not two whole
    // documents.
    EXPECT_TRUE(steps.after != steps.before) << "the action changes the document";
    canvas.stack().undo();
    EXPECT_TRUE(canvas.savedXml() == steps.before) << "undo restores it";
    canvas.stack().redo();
    EXPECT_TRUE(canvas.savedXml() == steps.after) << "redo repeats it exactly";
    return steps;
}

// Answers the transform frame around the element's item, or null when the item has no grip or the
// grip's item is of another type. Callers assert on it before they ask for a handle.
TransformItem* frameOf(CanvasFixture& canvas, int id)
{
    TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(id));
    return grip ? dynamic_cast<TransformItem*>(grip->transformItem()) : nullptr;
}

TEST(CanvasTransform, DragMovesOneElementInOneStep)
{
    CanvasFixture canvas;
    // At 50 percent a screen pixel is two page units.
    record(canvas, [&] { canvas.drag({150, 150}, {174, 190}); });
    EXPECT_EQ(canvas.element(101).rect(), QRect(124, 140, 200, 100));
    test_support::grab(canvas.window(), "canvas_moved");
}

// The locked 107 stands between the two others in the selection. It must neither move nor stop the
// rest: 101 and 102 both go by (24, 40), so 102 comes from x 500 to 524.
TEST(CanvasTransform, DragOfASelectionWithALockedElementRedoesExactly)
{
    CanvasFixture canvas;
    canvas.select({101, 107, 102});
    record(canvas, [&] { canvas.drag({150, 150}, {174, 190}); });
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(124, 140));
    EXPECT_EQ(canvas.element(102).rect().topLeft(), QPoint(524, 140));
    EXPECT_EQ(canvas.element(107).rect().topLeft(), QPoint(800, 100));
}

// The button stays down until the checks of the frame are done, because the release hides it. Four
// moves of (6, 10) add up to the (24, 40) that the frame is expected to have gone.
TEST(CanvasTransform, TheMoveFrameOutlinesTheMovedSelectionUntilTheRelease)
{
    CanvasFixture canvas;
    canvas.select({101, 102});
    canvas.press({150, 150});
    for (int step = 1; step <= 4; ++step)
        canvas.move(QPointF(150, 150) + QPointF(6, 10) * step);
    const ElementsMoveFrameItem* frame = canvas.view().moveFrame();
    ASSERT_TRUE(frame && frame->isVisible());
    // The two rectangles span (100, 100) to (700, 200) before the drag; the frame follows them by (24, 40).
    EXPECT_EQ(frame->mapRectToScene(frame->rect()), QRectF(124, 140, 600, 100));
    // Its top edge shows between the two rectangles, where nothing else is drawn.
    const QImage shown = canvas.view().viewport()->grab().toImage();
    // x 424 is the middle of the moved frame, 124 + 600 / 2. It lies in the gap between 101, which
    // now ends at 324, and 102, which begins at 524, so the colour can't come from a rectangle's
    // own border.
    const QPoint edge = canvas.viewPos({424, 140});
    bool outlined = false;
    // One pixel above and below also counts, as rounding to the viewport may put the line on a
    // neighbouring row.
    for (int dy = -1; dy <= 1; ++dy)
        outlined = outlined || shown.pixelColor(edge + QPoint(0, dy)) == QColor("#6698ff");
    EXPECT_TRUE(outlined);
    test_support::grab(canvas.window(), "canvas_move_frame");
    canvas.release(QPointF(174, 190));
    EXPECT_FALSE(frame->isVisible());
}

// An arrow key moves by 1 unit and with Shift by 10. The locked 107 is part of the selection in
// each case, so the step has to be made without it.
TEST(CanvasTransform, ArrowKeysNudgeBySteps)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint moved;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 0}},     {Qt::Key_Left, Qt::NoModifier, {-1, 0}},
        {Qt::Key_Down, Qt::NoModifier, {0, 1}},      {Qt::Key_Up, Qt::NoModifier, {0, -1}},
        {Qt::Key_Right, Qt::ShiftModifier, {10, 0}}, {Qt::Key_Up, Qt::ShiftModifier, {0, -10}},
    };
    for (const Case& each : cases) {
        // A new canvas for each case keeps the stack empty and the start at (100, 100), whatever
        // the case before has moved.
        CanvasFixture canvas;
        canvas.select({101, 107, 102});
        const QPoint before = canvas.element(101).rect().topLeft();
        const QPoint lockedBefore = canvas.element(107).rect().topLeft();
        record(canvas, [&] { canvas.key(each.key, each.modifiers); });
        EXPECT_EQ(canvas.element(101).rect().topLeft(), before + each.moved) << each.key << " " << each.modifiers;
        EXPECT_EQ(canvas.element(107).rect().topLeft(), lockedBefore) << "a locked element stays";
    }
}

// The first drag pulls the corner from (300, 200) by (40, 60), which makes 200 x 100 into 240 x
// 160. The second starts at the corner's new place, (340, 260), as `record` leaves the resize
// applied.
TEST(CanvasTransform, CornerDragResizesAndShiftKeepsTheRatio)
{
    CanvasFixture canvas;
    canvas.select({101});
    record(canvas, [&] { canvas.drag({300, 200}, {340, 260}); });
    EXPECT_EQ(canvas.element(101).rect(), QRect(100, 100, 240, 160));

    // The pointer goes by (60, 10), which would give 300 x 170 without Shift. The kept ratio of
    // 240 to 160 makes the height follow the width: 300 x 160 / 240 = 200.
    record(canvas, [&] { canvas.drag({340, 260}, {400, 270}, Qt::ShiftModifier); });
    const QRect kept = canvas.element(101).rect();
    EXPECT_EQ(kept.topLeft(), QPoint(100, 100));
    EXPECT_EQ(kept.width(), 300);
    EXPECT_EQ(kept.height(), 200);
}

// The handle is the middle of 101's right side. The 40 units it is pulled by are added to 102 as
// well, though its own handles are not touched.
TEST(CanvasTransform, ResizingOneOfTwoResizesBoth)
{
    CanvasFixture canvas;
    canvas.select({101, 102});
    record(canvas, [&] { canvas.drag({300, 150}, {340, 150}); });
    EXPECT_EQ(canvas.element(101).width(), 240);
    EXPECT_EQ(canvas.element(102).width(), 240);
}

// A resize by hand ends the fitting of the width: the adjust mode goes from WidthAndHeight to
// Height within the same undo step. If the mode stayed, the text could be fitted to its letters
// again and lose the new width.
TEST(CanvasTransform, ATextThatFollowsItsTextKeepsItsResizedWidthInTheResizesStep)
{
    struct Case
    {
        const char* what;
        bool beside; // with a rectangle whose grip is dragged, or alone by its own
    };
    for (const Case& c : {Case{"the text alone", false}, Case{"the text beside a rectangle", true}}) {
        SCOPED_TRACE(c.what);
        CanvasFixture canvas;
        Element& element = canvas.element(113);
        auto& text = static_cast<ztc::ElementText&>(*element.model());
        // Fitted to its letters, as such a text is stored.
        text.SetTextAdjust(ztc::TextAdjust::WidthAndHeight);
        // Setting the mode on the model alone leaves the rectangle as it was; this notification
        // has the element fitted, which the assertion on the width below relies on.
        element.notifyChanged(element_change::TextAdjust, ztc::PropertyType::Text, nullptr);
        const QRect fitted = element.rect();
        ASSERT_LT(fitted.width(), 300);
        canvas.select(c.beside ? std::initializer_list<int>{101, 113} : std::initializer_list<int>{113});
        // QRect::right() is left + width - 1, so the 1 is added to reach the true edge. Beside the
        // rectangle, the drag takes 101's right handle at (300, 150) and the text is resized along
        // with it.
        const QPointF handle = c.beside ? QPointF(300, 150) : QPointF(fitted.right() + 1, fitted.center().y());
        // No file holds the adjust mode, so it is asked for itself beside the saved document.
        record(canvas, [&] { canvas.drag(handle, handle + QPointF(40, 0)); });
        // The drag adds about 40 units; asking for more than 20 leaves room for rounding and still
        // tells a resized width from the fitted one.
        EXPECT_GT(element.width(), fitted.width() + 20) << "the width stays as resized";
        EXPECT_EQ(text.GetTextAdjust(), ztc::TextAdjust::Height);
        // `record` ended with a redo, so this undo takes back the resize itself, and the mode must
        // return together with the rectangle.
        canvas.stack().undo();
        EXPECT_EQ(text.GetTextAdjust(), ztc::TextAdjust::WidthAndHeight);
        EXPECT_EQ(element.rect(), fitted);
    }
}

// Only the knob of 101 is dragged, and 102 has to turn by the same angle. The handles' scene
// positions serve as page coordinates here.
TEST(CanvasTransform, RotatingOneOfTwoTurnsBoth)
{
    CanvasFixture canvas;
    canvas.select({101, 102});
    TransformItem* frame = frameOf(canvas, 101);
    ASSERT_TRUE(frame);
    const QPointF knob = frame->rotationHandle()->scenePos();
    const QPointF centre = canvas.item(101)->sceneBoundingRect().center();
    // A quarter turn clockwise about the centre.
    const QPointF to(centre.x() + (centre.y() - knob.y()), centre.y());
    record(canvas, [&] {
        canvas.press(knob);
        // Six moves of 15 degrees go round the centre at the knob's distance. y grows downwards,
        // so (r sin, -r cos) starts straight above the centre and runs clockwise; at 90 degrees it
        // is (r, 0), which is the point `to`.
        for (int i = 1; i <= 6; ++i) {
            const double angle = M_PI / 2 * i / 6;
            const double r = centre.y() - knob.y();
            canvas.move({centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle)});
        }
        canvas.release(to);
    });
    EXPECT_EQ(canvas.element(101).rotation(), 90);
    EXPECT_EQ(canvas.element(102).rotation(), 90);
    test_support::grab(canvas.window(), "canvas_rotated");
}

// The pointer goes 80 across and 10 down, so the horizontal axis wins and y must stay at exactly
// 100. x is only held to be above 150; the full 80 units would bring it to 180.
TEST(CanvasTransform, ShiftDragMovesAlongOneAxis)
{
    CanvasFixture canvas;
    canvas.select({101});
    record(canvas, [&] { canvas.drag({150, 150}, {230, 160}, Qt::ShiftModifier, 10); });
    EXPECT_EQ(canvas.element(101).y(), 100);
    EXPECT_GT(canvas.element(101).x(), 150);
}

TEST(CanvasTransform, ATurnedElementResizesAlongItsOwnSides)
{
    CanvasFixture canvas;
    canvas.element(101).setRotation(90);
    canvas.select({101});
    TransformItem* frame = frameOf(canvas, 101);
    ASSERT_TRUE(frame);
    // Turned a quarter clockwise, the element's bottom-right handle lies at the scene's bottom-left, and its width
    // runs downwards.
    const QPointF handle = frame->sizeHandle(4)->scenePos();
    record(canvas, [&] { canvas.drag(handle, handle + QPointF(0, 40)); });
    EXPECT_EQ(canvas.element(101).width(), 240);
    EXPECT_EQ(canvas.element(101).height(), 100);
    EXPECT_EQ(canvas.element(101).rotation(), 90);
}

// The press at (150, 430) falls on the member 105, yet with the group selected the whole group
// goes by (40, 40). The members' rectangles are in page coordinates, so both change by the same
// amount as the group's.
TEST(CanvasTransform, DraggingAGroupMovesItsMembers)
{
    CanvasFixture canvas;
    ASSERT_TRUE(canvas.item(104));
    canvas.select({104});
    record(canvas, [&] { canvas.drag({150, 430}, {190, 470}); });
    EXPECT_EQ(canvas.element(104).rect().topLeft(), QPoint(140, 440));
    EXPECT_EQ(canvas.element(105).rect().topLeft(), QPoint(140, 440));
    EXPECT_EQ(canvas.element(106).rect().topLeft(), QPoint(340, 480));
}

/// Groups the elements with Ctrl+G and answers the group.
Element& groupOf(CanvasFixture& canvas, std::initializer_list<int> ids)
{
    canvas.select(ids);
    canvas.key(Qt::Key_G, Qt::ControlModifier);
    // The new group is found as the parent of the first id, so that id must name an element which
    // stays a member. A group that the grouping dissolves, such as 104, can only come later in the
    // list.
    Element* group = canvas.element(*ids.begin()).parent();
    EXPECT_TRUE(group);
    return *group;
}

/// Where each member of the group is drawn on the page, unturned, and where its element says it is.
QList<QRectF> drawnMembers(CanvasFixture& canvas, const Element& group)
{
    // The list follows the order of `children()`, as does that of `storedMembers`, so the two can
    // be compared index by index.
    QList<QRectF> rects;
    for (const Element* member : group.children()) {
        const ElementItem* item = canvas.item(int(member->id()));
        rects << QRectF(item->sceneTopLeft(), item->rect().size());
    }
    return rects;
}

// The member's `rect()` is in page coordinates, not relative to the group, and can be set against
// the drawn rectangles directly.
QList<QRectF> storedMembers(const Element& group)
{
    QList<QRectF> rects;
    for (const Element* member : group.children())
        rects << QRectF(member->rect());
    return rects;
}

// Compares pairwise by the largest difference among x, y, width and height. The tolerance itself
// still passes, so 0 asks for equality.
void expectNear(const QList<QRectF>& actual, const QList<QRectF>& expected, double tolerance)
{
    // A failed assertion returns from this helper only, which keeps the loop from reading past the
    // shorter list; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        const QRectF& a = actual[i];
        const QRectF& e = expected[i];
        const double off = std::max({std::abs(a.x() - e.x()), std::abs(a.y() - e.y()), std::abs(a.width() - e.width()),
                                     std::abs(a.height() - e.height())});
        EXPECT_LE(off, tolerance) << "member " << i << " is at " << a.x() << ", " << a.y() << ", " << a.width() << " x "
                                  << a.height() << ", not " << e.x() << ", " << e.y() << ", " << e.width() << " x "
                                  << e.height();
    }
}

// The stored and the drawn rectangles of the members must agree before the resize, after it, after
// its undo and after its redo. Stored values have to return exactly (tolerance 0), while drawn
// ones may be off by half a unit.
TEST(CanvasTransform, AGroupResizedFromItsCornerKeepsItsMembersAndUndoesExactly)
{
    // Only the mode is set, with no notification, so the text enters the group with the rectangle
    // it had.
    const auto autoWidth = [](CanvasFixture& canvas) {
        auto& text = static_cast<ztc::ElementText&>(*canvas.element(113).model());
        text.SetTextAdjust(ztc::TextAdjust::WidthAndHeight);
    };
    const auto turned = [](CanvasFixture& canvas) { canvas.element(101).setRotation(30); };
    struct Case
    {
        const char* what;
        std::initializer_list<int> members; // one: a group that the page holds
        std::function<void(CanvasFixture&)> prepare;
        // Leaves out the check that members lie inside the group: a turned member's `rect()` is
        // stored unturned and is not the outline that the group encloses.
        bool turned;
    };
    const Case cases[] = {
        {"a picture and a text of automatic width", {110, 113}, autoWidth, false},
        {"a turned rectangle and a picture", {101, 110}, turned, true},
        {"the group of two rectangles, of no kept ratio", {104}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasFixture canvas;
        // A case without preparation holds an empty std::function, and calling that would throw.
        // The preparation comes before the grouping, so that the group is formed from the members
        // as prepared.
        if (c.prepare)
            c.prepare(canvas);
        Element& group = c.members.size() == 1 ? canvas.element(*c.members.begin()) : groupOf(canvas, c.members);
        canvas.select({int(group.id())});
        const QRect start = group.rect();
        const QList<QRectF> placed = storedMembers(group);
        expectNear(drawnMembers(canvas, group), placed, 0.5);
        TransformItem* frame = frameOf(canvas, int(group.id()));
        ASSERT_TRUE(frame);
        const QPointF corner = frame->sizeHandle(4)->scenePos();
        // The corner is pulled by a tenth of each side, along the group's own diagonal, so the
        // expected size is the same whether or not the group keeps its ratio. The group 104 of 300
        // x 100 goes by (30, 10) to 330 x 110.
        const Steps steps =
            record(canvas, [&] { canvas.drag(corner, corner + QPointF(start.width(), start.height()) * 0.1); });
        const QRect resized = group.rect();
        // Two units are one screen pixel at 50 percent, the finest step a mouse position can
        // express.
        EXPECT_NEAR(resized.width(), start.width() * 1.1, 2);
        EXPECT_NEAR(resized.height(), start.height() * 1.1, 2);
        const QList<QRectF> after = storedMembers(group);
        expectNear(drawnMembers(canvas, group), after, 0.5);
        for (int i = 0; i < after.size() && !c.turned; ++i)
            EXPECT_TRUE(QRectF(resized).adjusted(-1, -1, 1, 1).contains(after[i])) << "member " << i << " is inside";

        canvas.stack().undo();
        EXPECT_EQ(group.rect(), start);
        expectNear(storedMembers(group), placed, 0);
        expectNear(drawnMembers(canvas, group), placed, 0.5);
        canvas.stack().redo();
        EXPECT_EQ(group.rect(), resized);
        expectNear(storedMembers(group), after, 0);
        expectNear(drawnMembers(canvas, group), after, 0.5);
    }
}

// Turns the group by 30 degrees in moves of 5 degrees, on the same kind of arc as the turn of two
// rectangles. The members start unturned, so each must end with exactly the group's rotation.
TEST(CanvasTransform, TurningAGroupTurnsItsMembersAndUndoesExactly)
{
    CanvasFixture canvas;
    Element& group = groupOf(canvas, {101, 110});
    canvas.select({int(group.id())});
    TransformItem* frame = frameOf(canvas, int(group.id()));
    ASSERT_TRUE(frame);
    const QPointF knob = frame->rotationHandle()->scenePos();
    const QPointF centre = canvas.item(int(group.id()))->sceneBoundingRect().center();
    const double r = centre.y() - knob.y();
    const QList<QRectF> placed = storedMembers(group);
    record(canvas, [&] {
        canvas.press(knob);
        for (int i = 1; i <= 6; ++i) {
            const double angle = M_PI / 6 * i / 6;
            canvas.move({centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle)});
        }
        canvas.release({centre.x() + r * std::sin(M_PI / 6), centre.y() - r * std::cos(M_PI / 6)});
    });
    // The mouse positions are rounded to pixels, so the angle is held to within a degree only.
    EXPECT_NEAR(group.rotation(), 30, 1);
    for (const Element* member : group.children())
        EXPECT_EQ(member->rotation(), group.rotation()) << "member " << member->id();
    canvas.stack().undo();
    expectNear(drawnMembers(canvas, group), placed, 0.5);
}

TEST(CanvasTransform, AMemberMovedAloneRefitsItsGroupInTheSameStep)
{
    CanvasFixture canvas;
    // As the lists select a member; the group 104 is fitted around it and 106.
    canvas.select({105});
    record(canvas, [&] { canvas.key(Qt::Key_Left, Qt::ShiftModifier); });
    // 105 goes from x 100 to 90, so the group now spans 90 to 400 and is 310 wide. 106 stays at
    // 300 on the page, and its place within the group therefore grows from 200 to 210.
    EXPECT_EQ(canvas.element(104).rect(), QRect(90, 400, 310, 100));
    EXPECT_EQ(canvas.element(106).localX(), 210);
}

TEST(CanvasTransform, ADragSnapsToAnotherElementWithGuidesThatGoAtRelease)
{
    CanvasFixture canvas;
    canvas.select({101});
    // The right edge comes to 496, within reach of the other rectangle's left edge at 500.
    canvas.press({150, 150});
    // The pointer covers 196 units, which alone would leave 101 at x 296; the snap adds the last 4
    // and gives 300. The guides have to be read before the release clears them.
    for (int i = 1; i <= 8; ++i)
        canvas.move(QPointF(150, 150) + QPointF(196.0 * i / 8, 0));
    EXPECT_FALSE(canvas.edit().scene()->guideline().targets().isEmpty());
    test_support::grab(canvas.window(), "canvas_snapping");
    canvas.release({346, 150});
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(300, 100));
    EXPECT_TRUE(canvas.edit().scene()->guideline().targets().isEmpty());
}

} // namespace

TEST(CanvasTransform, ADragThatEndsWhereItBeganIsNoStep)
{
    CanvasFixture canvas;
    canvas.select({101});
    const QString before = canvas.savedXml();
    TransformItem* frame = frameOf(canvas, 101);
    ASSERT_TRUE(frame);
    // Goes out in four moves and back through the same points, ending on `from` at i = 0. The
    // check halfway proves that the drag took hold; without it, a press that missed the handle
    // would pass as no step.
    const auto thereAndBack = [&](const QPointF& from, const QPointF& to) {
        canvas.press(from);
        for (int i = 1; i <= 4; ++i)
            canvas.move(from + (to - from) * i / 4);
        ASSERT_TRUE(canvas.savedXml() != before) << "the drag changes the element on its way";
        for (int i = 3; i >= 0; --i)
            canvas.move(from + (to - from) * i / 4);
        canvas.release(from);
    };
    // Both start points are read before any drag. The resize can still use its own because the
    // move before it must put the element back exactly.
    const struct
    {
        const char* drag;
        QPointF from;
        QPointF by;
    } drags[] = {
        {"move", canvas.item(101)->mapToScene(canvas.item(101)->rect().center()), {96, 48}},
        {"resize", frame->sizeHandle(4)->scenePos(), {48, 64}},
    };
    for (const auto& drag : drags) {
        thereAndBack(drag.from, drag.from + drag.by);
        EXPECT_EQ(canvas.stack().count(), 0) << drag.drag;
        EXPECT_TRUE(canvas.savedXml() == before) << drag.drag;
    }
    EXPECT_FALSE(canvas.courseware().isModified());
}

// Snapping must look for the members where the last drag left them. 106 goes from y 440 to 590
// with its group, and 101, dragged down by 487, comes to 587 and is drawn to 590.
TEST(CanvasTransform, ADraggedGroupTakesItsMembersAlongForTheSnappingOfTheNextDrag)
{
    CanvasFixture canvas;
    // The group 104 with its members 105 and 106, 150 units down in steps of 5: none holds it back.
    canvas.select({104});
    canvas.drag({150, 430}, {150, 580}, Qt::NoModifier, 30);
    // The second drag aims at 106's new place, so the test stops here if the group did not arrive.
    ASSERT_EQ(canvas.element(104).rect().topLeft(), QPoint(100, 550));
    EXPECT_EQ(canvas.element(106).rect().topLeft(), QPoint(300, 590));

    // The rectangle 101 comes with its top three above the member 106's, where the group took it.
    canvas.select({101});
    canvas.drag({150, 150}, {150, 637});
    EXPECT_EQ(canvas.element(101).rect().topLeft(), QPoint(100, 590));
}

TEST(CanvasTransform, AGroupsMembersAreFoundWhereTheyAreShownAfterUndoRegroupingTurnsAndUngroup)
{
    CanvasFixture canvas;
    // What the snapping, the guides and the alignment read of each element against where the canvas shows it.
    const auto expectFound = [&canvas](std::initializer_list<int> ids, const char* after) {
        for (const int id : ids) {
            const QRectF shown = canvas.item(id)->sceneRect();
            const QRectF found = canvas.element(id).sceneRect();
            EXPECT_LT((found.topLeft() - shown.topLeft()).manhattanLength(), 0.01)
                << "element " << id << " after " << after << ": found at " << found.x() << ", " << found.y()
                << ", shown at " << shown.x() << ", " << shown.y();
        }
    };
    canvas.select({104});
    canvas.drag({150, 430}, {150, 580});
    expectFound({105, 106}, "the drag");
    canvas.stack().undo();
    expectFound({105, 106}, "the drag's undo");
    canvas.stack().redo();
    expectFound({105, 106}, "the drag's redo");

    // Grouped with the rectangle 101, which dissolves the group 104, then dragged and undone.
    const int group = int(groupOf(canvas, {101, 104}).id());
    expectFound({101, 105, 106}, "the grouping");
    canvas.select({group});
    canvas.drag({150, 150}, {250, 200});
    expectFound({101, 105, 106}, "the new group's drag");
    canvas.stack().undo();
    expectFound({101, 105, 106}, "the new group's drag's undo");

    // Turned, then taken apart and put together again.
    canvas.item(group)->setRotation(30);
    expectFound({101, 105, 106}, "the group's turn");
    canvas.select({group});
    canvas.view().cancelGroup();
    expectFound({101, 105, 106}, "the ungroup");
    canvas.stack().undo();
    expectFound({101, 105, 106}, "the ungroup's undo");
}
