/*
 * Drags the handles that lines, stars, arrows and brackets show on the canvas and checks where the
 * points of the shape land. Each gesture must be one undo step, and undo and redo must bring back
 * the saved XML exactly. Points are stored relative to the element's rectangle, so the tests add
 * its corner when they need a place on the page. The last test resizes by a command instead of a
 * drag.
 */
#include "editor/canvas/grips/control_point_transform_item.h"
#include "editor/canvas/grips/polygon_transform_item.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/canvas/grips/star_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "model/elements/element_paint_base.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QLineF>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using canvas_test::CanvasFixture;

template <class Frame>
Frame* frameOf(CanvasFixture& canvas, int id)
{
    // Null means either that the item has no grip or that its grip holds another kind of frame, so
    // one assertion on the result covers both.
    TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(id));
    return grip ? dynamic_cast<Frame*>(grip->transformItem()) : nullptr;
}

/// Point `index` of the element on the page.
QPointF pagePoint(CanvasFixture& canvas, int id, int index)
{
    // Works for elements whose model is an ElementPaintBase. With a rectangle at (800, 400), a
    // point (200, 100) is (1000, 500) on the page.
    const auto* model = dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(id).model());
    const ztc::Point point = model->GetPointAt(index);
    return QPointF(canvas.element(id).rect().topLeft() + QPoint(point.x, point.y));
}

// Here before is the XML from ahead of the gesture, and steps is the whole count on the stack. It
// ends on a redo, so the caller can still check the moved points afterwards. A failed ASSERT
// leaves this helper but not the test that called it.
void expectOneStepThatRedoes(CanvasFixture& canvas, const QString& before, int steps)
{
    ASSERT_EQ(canvas.stack().count(), steps);
    const QString after = canvas.savedXml();
    EXPECT_TRUE(after != before);
    canvas.stack().undo();
    EXPECT_TRUE(canvas.savedXml() == before);
    canvas.stack().redo();
    EXPECT_TRUE(canvas.savedXml() == after);
}

TEST(ShapeFrames, DraggingALineEndMovesThatPointInOnePointsStep)
{
    CanvasFixture canvas;
    canvas.select({108});
    ASSERT_TRUE(frameOf<PolygonTransformItem>(canvas, 108));
    const QString before = canvas.savedXml();
    canvas.drag({1000, 500}, {1040, 560});
    expectOneStepThatRedoes(canvas, before, 1);
    EXPECT_EQ(pagePoint(canvas, 108, 0), QPointF(800, 400));
    // The dragged end lands where the pointer was released, while point 0 stays put even though
    // the element's rectangle has changed.
    EXPECT_EQ(pagePoint(canvas, 108, 1), QPointF(1040, 560));
    test_support::grab(canvas.window(), "canvas_line_point");
}

TEST(ShapeFrames, ShiftKeepsTheLinesDirection)
{
    CanvasFixture canvas;
    canvas.select({108});
    canvas.drag({1000, 500}, {1100, 520}, Qt::ShiftModifier);
    const QLineF before(QPointF(800, 400), QPointF(1000, 500));
    const QLineF after(pagePoint(canvas, 108, 0), pagePoint(canvas, 108, 1));
    // The line falls 100 on 200, about 26.6 degrees. A line straight to the pointer would fall 120
    // on 300, about 21.8 degrees, and miss the tolerance of 1.5.
    EXPECT_NEAR(after.angle(), before.angle(), 1.5);
    EXPECT_GT(after.length(), before.length());
}

TEST(ShapeFrames, DraggingTheLinesBodyMovesIt)
{
    CanvasFixture canvas;
    canvas.select({108});
    const QString before = canvas.savedXml();
    // Grabs the middle of the line, away from both ends, so both points shift by (40, 40).
    canvas.drag({900, 450}, {940, 490});
    expectOneStepThatRedoes(canvas, before, 1);
    EXPECT_EQ(pagePoint(canvas, 108, 0), QPointF(840, 440));
    EXPECT_EQ(pagePoint(canvas, 108, 1), QPointF(1040, 540));
}

TEST(ShapeFrames, TheStarsInnerPointMovesOnlyDownAndChangesItsRatio)
{
    CanvasFixture canvas;
    canvas.select({109});
    auto* frame = frameOf<StarTransformItem>(canvas, 109);
    ASSERT_TRUE(frame);
    ControlPointItem* point = frame->controlPoints().first();
    const QPointF start = point->scenePos();
    test_support::grab(canvas.window(), "canvas_star_frame");
    // The y of point 1 in the model stands for the star's ratio; it is read before the drag to
    // compare with afterwards.
    const int ratio = dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(109).model())->GetPointAt(1).y;
    const QString before = canvas.savedXml();
    // The drag goes sideways by 30 on purpose: only the 10 units downwards may have an effect.
    canvas.drag(start, start + QPointF(30, 10));
    expectOneStepThatRedoes(canvas, before, 1);
    EXPECT_NEAR(point->scenePos().x(), start.x(), 0.5) << "no sideways move";
    EXPECT_GT(dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(109).model())->GetPointAt(1).y, ratio);
}

TEST(ShapeFrames, ControlPointsOfArrowsAndBracketsMoveTheirShapePointInOneStep)
{
    const struct
    {
        int id;
        int point;
        QPointF drag;
        // Where the point is expected in the shape's own coordinates, not on the page. The
        // bracket's x stays 0 although its drag goes 12 to the side.
        QPointF moved;
    } cases[] = {
        // The arrow's head follows the pointer both ways within its frame.
        {116, 0, {20, 10}, {160, 80}},
        // The bracket's tip moves only up and down, within twice the curl from both ends.
        {117, 1, {12, 30}, {0, 130}},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.id);
        CanvasFixture canvas;
        // The shapes are on page 13, so the canvas has to show that page before they can be
        // selected and get items.
        canvas.edit().setPage(&canvas.page(13));
        canvas.layer(13).selectionModel()->selectElements({&canvas.element(sample.id, 13)}, true);
        TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(sample.id));
        auto* frame = grip ? dynamic_cast<ControlPointTransformItem*>(grip->transformItem()) : nullptr;
        ASSERT_TRUE(frame);
        ASSERT_GT(frame->controlPoints().size(), sample.point);
        const QPointF start = frame->controlPoints().at(sample.point)->scenePos();
        const QString before = canvas.savedXml();
        canvas.drag(start, start + sample.drag);
        expectOneStepThatRedoes(canvas, before, 1);
        const auto* model = dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(sample.id, 13).model());
        const ztc::Point point = model->GetPointAt(sample.point);
        EXPECT_EQ(QPointF(point.x, point.y), sample.moved);
    }
}

// A resize that comes from a command, as the Format panel's boxes make it, moves the points with the rectangle, and
// its undo puts back the points as they were, not their rescaled rounding.
TEST(ShapeFrames, AResizeByACommandAndItsUndoGiveBackThePointsAsTheyWere)
{
    CanvasFixture canvas;
    canvas.edit().setPage(&canvas.page(13));
    for (const int id : {116, 117}) {
        SCOPED_TRACE(id);
        Element& element = canvas.element(id, 13);
        // Both elements share one canvas and each pass ends on a redo, so the baseline is taken
        // anew for each of them.
        const QString before = canvas.savedXml();
        const QList<ztc::Property*> layouts{element.model()->GetPropertyByType(ztc::PropertyType::Layout)};
        // The order matters: the command is built while the layout is still the old one, then the
        // rectangle changes, then setChange hands it the new layout, and only then is it pushed.
        auto* command = new undo_cmds::ChangeElementsPropertiesCommand(canvas.page(13), {&element}, layouts,
                                                                       ztc::PropertyType::Layout);
        const QRect rect = element.rect();
        // Whole-number division loses a remainder: a width of 100 would become 166, and scaling
        // that back by 3/5 gives 99. Undo therefore has to restore stored points, not compute
        // them.
        element.setRect(rect.x(), rect.y(), rect.width() * 5 / 3, rect.height() * 7 / 3);
        command->setChange(layouts, element_change::Rect);
        canvas.stack().push(command);
        const QString after = canvas.savedXml();
        EXPECT_NE(after, before);
        canvas.stack().undo();
        EXPECT_EQ(canvas.savedXml(), before);
        canvas.stack().redo();
        EXPECT_EQ(canvas.savedXml(), after);
    }
}

} // namespace
