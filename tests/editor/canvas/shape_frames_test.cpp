#include "editor/canvas/grips/polygon_transform_item.h"
#include "editor/canvas/grips/size_item.h"
#include "editor/canvas/grips/star_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/elements/element.h"
#include "editor/items/decorations/control_point_item.h"
#include "editor/items/element/element_item.h"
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
    TransformGrip* grip = canvas.view().getTransformGrip(canvas.item(id));
    return grip ? dynamic_cast<Frame*>(grip->transformItem()) : nullptr;
}

/// Point `index` of the element on the page.
QPointF pagePoint(CanvasFixture& canvas, int id, int index)
{
    const auto* model = dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(id).model());
    const ztc::Point point = model->GetPointAt(index);
    return QPointF(canvas.element(id).rect().topLeft() + QPoint(point.x, point.y));
}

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
    EXPECT_NEAR(after.angle(), before.angle(), 1.5);
    EXPECT_GT(after.length(), before.length());
}

TEST(ShapeFrames, DraggingTheLinesBodyMovesIt)
{
    CanvasFixture canvas;
    canvas.select({108});
    const QString before = canvas.savedXml();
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
    const int ratio = dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(109).model())->GetPointAt(1).y;
    const QString before = canvas.savedXml();
    canvas.drag(start, start + QPointF(30, 10));
    expectOneStepThatRedoes(canvas, before, 1);
    EXPECT_NEAR(point->scenePos().x(), start.x(), 0.5) << "no sideways move";
    EXPECT_GT(dynamic_cast<const ztc::ElementPaintBase*>(canvas.element(109).model())->GetPointAt(1).y, ratio);
}

} // namespace
