/*
 * Drags the handles and the edge band of a clip frame laid over a picture turned by 30 degrees,
 * and checks which edges move and which stay. Mouse events are built by hand and sent straight to
 * the frame through the scene. Points and displacements are given in the frame's own axes and
 * mapped to the scene, so each expectation reads as if the frame were upright.
 */
#include "editor/document/elements/image_element.h"
#include "editor/items/content/clip_edit_item.h"
#include "editor/items/content/element_image_item.h"
#include "model/elements/element_pic.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kPicture = 101;
constexpr double kRotation = 30;

void picture(ztc::Courseware&, ztc::Page& page)
{
    auto& pic = builder::Add<ztc::ElementPic>(page, kPicture);
    place(pic, 100, 100, 200, 100);
    pic.GetLayout().rotation = int(kRotation);
}

/// The frame laid over the rotated picture, as the picture's component lays it out.
class ClipEditItemTest : public ::testing::Test
{
protected:
    ClipEditItemTest()
    {
        auto& image = fixture.itemAs<ElementImageItem>(kPicture);
        static_cast<ImageElement&>(fixture.element(kPicture)).setClipShape(int(ztc::ClipShape::Rectangle));
        static_cast<ImageElement&>(fixture.element(kPicture)).setClipping(true);
        frame = new ClipEditItem(&image, nullptr);
        // The scene takes ownership, so the fixture keeps only a plain pointer and never deletes
        // the frame.
        fixture.scene().addItem(frame);
        frame->setRect(image.rect());
        frame->setPos(image.scenePos());
        frame->setRotation(kRotation);
    }

    void drag(const QPointF& from, const QPointF& by)
    {
        send(QEvent::GraphicsSceneMousePress, from);
        send(QEvent::GraphicsSceneMouseMove, from + by);
        send(QEvent::GraphicsSceneMouseRelease, from + by);
    }
    bool send(QEvent::Type type, const QPointF& scenePos)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setScenePos(scenePos);
        // Mapped anew for each event, because an earlier move may already have shifted the frame
        // under the pointer.
        event.setPos(frame->mapFromScene(scenePos));
        // Events start out accepted; clearing the flag makes the returned value tell whether the
        // frame took this one.
        event.setAccepted(false);
        fixture.scene().sendEvent(frame, &event);
        return event.isAccepted();
    }
    /// A point of the frame, in the scene.
    QPointF at(double x, double y) const { return frame->mapToScene(QPointF(x, y)); }
    /// A displacement along the frame's own axes, in the scene.
    QPointF along(double dx, double dy) const { return at(dx, dy) - at(0, 0); }

    SceneFixture fixture{picture};
    ClipEditItem* frame = nullptr;
};

bool near(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length() < 0.01;
}

} // namespace

TEST_F(ClipEditItemTest, TheRightHandleMovesOnlyTheRightEdgeOfATurnedFrame)
{
    const QPointF topLeft = at(0, 0);
    const QPointF bottomLeft = at(0, 100);
    drag(at(190, 50), along(40, 0));
    EXPECT_DOUBLE_EQ(frame->rect().width(), 240);
    EXPECT_DOUBLE_EQ(frame->rect().height(), 100);
    EXPECT_TRUE(near(at(0, 0), topLeft));
    EXPECT_TRUE(near(at(0, 100), bottomLeft));
}

TEST_F(ClipEditItemTest, AFrameNeverBecomesNarrowerThanOne)
{
    const QPointF bottomRight = at(200, 100);
    drag(at(5, 5), along(250, 40));
    EXPECT_DOUBLE_EQ(frame->rect().width(), 200) << "the step past the corner is dropped";
    // 200 - 198.5 leaves 1.5, just above the minimum. The corner check below also needs the height
    // to be 100 still, so the dropped step must not have applied its 40 downwards either.
    drag(at(5, 5), along(198.5, 0));
    EXPECT_NEAR(frame->rect().width(), 1.5, 1e-9);
    EXPECT_TRUE(near(at(frame->rect().width(), 100), bottomRight));
}

TEST_F(ClipEditItemTest, TheBandInsideTheEdgeMovesTheFrame)
{
    const QPointF before = frame->pos();
    // This displacement is in scene axes, unlike those of the handles: the frame follows the
    // pointer whatever its rotation.
    drag(at(50, 3), QPointF(25, -15));
    EXPECT_TRUE(near(frame->pos(), before + QPointF(25, -15)));
    EXPECT_DOUBLE_EQ(frame->rect().width(), 200);
    EXPECT_FALSE(send(QEvent::GraphicsSceneMousePress, at(100, 50))) << "the middle is the picture's";
}

TEST_F(ClipEditItemTest, OverlappingHandlesGiveThePressToTheLaterOne)
{
    frame->setRect(QRectF(0, 0, 30, 100));
    // Handles 0 (top) and 7 (top-left) overlap at (5, 5); the top-left one takes it and moves the left edge.
    const QPointF right = at(30, 50);
    // A purely sideways drag tells the handles apart: the top one would leave the width at 30,
    // while the top-left one widens it to 40.
    drag(at(5, 5), along(-10, 0));
    EXPECT_DOUBLE_EQ(frame->rect().width(), 40);
    EXPECT_TRUE(near(at(40, 50), right));
}
