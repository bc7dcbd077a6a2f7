/*
 * Checks the items that draw shapes, from the document's data to pixels on the canvas and to the
 * pictures stored on saving. One callback lays out eight shapes, and each test gets a fresh scene
 * with them, so changes do not carry over. The tests alter the model or the element, announce the
 * change with notifyChanged where the item has to hear of it, and compare paths, bounds or pixels
 * with numbers that follow from the layout.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/items/content/element_shape_content_item.h"
#include "editor/items/shapes/element_arrow_item.h"
#include "editor/items/shapes/element_callout_item.h"
#include "editor/items/shapes/element_shape_item.h"
#include "editor/items/shapes/element_star_item.h"
#include "model/elements/element_shape.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <gtest/gtest.h>

using namespace items_test;
using test_support::isNear;

namespace {

constexpr Id kRect = 101;
constexpr Id kCircle = 102;
constexpr Id kTriangle = 103;
constexpr Id kArrow = 104;
constexpr Id kStar = 105;
constexpr Id kCallout = 106;
constexpr Id kCircleCallout = 107;
constexpr Id kDoubleArrow = 108;

// Colours are written alpha first, so "#ffff0000" is opaque red. A thickness of 0 also sets the
// line type to None, which leaves the shape without an outline.
void style(ztc::ElementShape& shape, const char* fill, int thickness, const char* line = "#ff000000")
{
    shape.SetFillColor(fill);
    shape.SetThickness(thickness);
    shape.SetLineColor(line);
    shape.SetLineType(thickness > 0 ? ztc::LineType::Solid : ztc::LineType::None);
}

/// One shape of each way of drawing, on a black page.
void shapes(ztc::Courseware&, ztc::Page& page)
{
    using builder::Add;
    auto& rect = Add<ztc::ElementRect>(page, kRect);
    place(rect, 20, 20, 100, 50);
    style(rect, "#ffff0000", 4, "#ff00ff00");
    auto& circle = Add<ztc::ElementCircle>(page, kCircle);
    place(circle, 200, 20, 100, 100);
    style(circle, "#ff0000ff", 0);
    auto& triangle = Add<ztc::ElementTriangle>(page, kTriangle);
    place(triangle, 400, 20, 100, 100);
    style(triangle, "#ff808080", 0);
    triangle.GetLayout().flipVertical = true;
    auto& arrow = Add<ztc::ElementArrow>(page, kArrow);
    place(arrow, 20, 200, 100, 40);
    style(arrow, "#ffffff00", 0);
    // The control point is given in the shape's own frame: x is 70 of 100, the value that a flip
    // mirrors and a resize scales.
    arrow.AddPoint({70, 10});
    auto& star = Add<ztc::ElementStar>(page, kStar);
    place(star, 200, 200, 100, 100);
    style(star, "#ff00ffff", 2, "#ffff00ff");
    // These are parameters, not positions: 1000 lies far beyond the 100-unit frame, and resizing
    // must leave both values alone.
    star.AddPoint({0, 1000});
    star.AddPoint({0, 400});
    auto& callout = Add<ztc::ElementRoundRectHint>(page, kCallout);
    place(callout, 400, 200, 100, 80);
    style(callout, "#ffffffff", 6);
    // The order matters because points are addressed by index: index 4, (30, 80), is the tip on
    // the bottom edge of the 80-unit frame.
    for (ztc::Point p : {ztc::Point{0, 0}, {100, 50}, {40, 50}, {60, 50}, {30, 80}})
        callout.AddPoint(p);
    auto& circleCallout = Add<ztc::ElementCircleHint>(page, kCircleCallout);
    place(circleCallout, 600, 200, 100, 50);
    style(circleCallout, "#ffffffff", 0);
    for (ztc::Point p : {ztc::Point{30, 20}, {100, 40}, {40, 40}, {60, 40}, {50, 50}})
        circleCallout.AddPoint(p);
    auto& doubleArrow = Add<ztc::ElementBidirectionalArrow>(page, kDoubleArrow);
    place(doubleArrow, 600, 20, 200, 60);
    style(doubleArrow, "#ffffffff", 0);
    doubleArrow.AddPoint({40, 15});
}

class ShapeItemsTest : public ::testing::Test
{
protected:
    // The cast is unchecked, so the id must name an element whose model derives from
    // ElementPaintBase.
    ztc::ElementPaintBase& model(Id id) { return static_cast<ztc::ElementPaintBase&>(*fixture.element(id).model()); }

    SceneFixture fixture{shapes};
};

} // namespace

TEST_F(ShapeItemsTest, DrawsEachShapeInsideItsFrameAndChangesNothing)
{
    const QImage page = test_support::keep(fixture.render(), "shape_items");
    EXPECT_FALSE(fixture.courseware().isModified());
    // The 4-unit outline ends exactly at the frame: inside it is the outline, outside the page.
    EXPECT_TRUE(isNear(page.pixelColor(21, 45), Qt::green));
    // The rectangle spans (20, 20) to (120, 70). The probe at x 21 falls in the outline at its
    // left edge, x 70 in the fill, and x 18 outside the frame.
    EXPECT_TRUE(isNear(page.pixelColor(70, 45), Qt::red));
    EXPECT_FALSE(isNear(page.pixelColor(18, 45), Qt::green));
    EXPECT_TRUE(isNear(page.pixelColor(250, 70), Qt::blue));
    EXPECT_FALSE(isNear(page.pixelColor(202, 22), Qt::blue)) << "an ellipse leaves the corners";
    // The flipped triangle points down.
    const QColor grey(0x80, 0x80, 0x80);
    EXPECT_TRUE(isNear(page.pixelColor(450, 110), grey));
    // The two probes at x 405 differ only in height: the flipped triangle has its wide side at the
    // top, so the upper one is filled and the lower one empty.
    EXPECT_TRUE(isNear(page.pixelColor(405, 25), grey));
    EXPECT_FALSE(isNear(page.pixelColor(405, 115), grey));
    // The arrow's head reaches the right edge at the middle; the shaft is narrower than the head.
    EXPECT_TRUE(isNear(page.pixelColor(117, 220), Qt::yellow));
    // Within the arrow's frame these two probes are (10, 20), on the middle line of the shaft, and
    // (10, 5), above the shaft.
    EXPECT_TRUE(isNear(page.pixelColor(30, 220), Qt::yellow));
    EXPECT_FALSE(isNear(page.pixelColor(30, 205), Qt::yellow));
    EXPECT_TRUE(isNear(page.pixelColor(250, 260), Qt::cyan)) << "the star's centre";
}

TEST_F(ShapeItemsTest, RepaintsAtOnceWhenTheDocumentChangesItsStyle)
{
    auto& rect = static_cast<ztc::ElementShape&>(model(kRect));
    rect.SetFillColor("#ff0000ff");
    // The setter writes only to the model; the notification with the matching flag is what prompts
    // the item to update.
    fixture.element(kRect).notifyChanged(element_change::FillColor);
    EXPECT_TRUE(isNear(fixture.render().pixelColor(70, 45), Qt::blue));

    // The outline's reach, which the item keeps rather than reads at every ask, follows each change of it.
    const auto& item = fixture.itemAs<ElementShapeItem>(kRect);
    // The margin equals the thickness on every side: 100 + 2 * 4 = 108 and 50 + 2 * 4 = 58. A
    // thickness of 9 gives 118 by 68.
    EXPECT_EQ(item.boundingRect(), QRectF(-4, -4, 108, 58));
    rect.SetThickness(9);
    fixture.element(kRect).notifyChanged(element_change::Thickness);
    EXPECT_EQ(item.boundingRect(), QRectF(-9, -9, 118, 68));
    rect.SetLineColor("#0000ff00");
    fixture.element(kRect).notifyChanged(element_change::LineColor);
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 100, 50)) << "a transparent outline takes no room";
    rect.SetLineColor("#ff00ff00");
    fixture.element(kRect).notifyChanged(element_change::LineColor);
    EXPECT_EQ(item.boundingRect(), QRectF(-9, -9, 118, 68));

    // The thickness is still 9 here, so the line type alone must remove the margin. The pixel at
    // (21, 45), once outline, then shows the fill.
    rect.SetLineType(ztc::LineType::None);
    fixture.element(kRect).notifyChanged(element_change::LineType);
    EXPECT_EQ(fixture.itemAs<ElementShapeItem>(kRect).boundingRect(), QRectF(0, 0, 100, 50)) << "no outline, no margin";
    EXPECT_TRUE(isNear(fixture.render().pixelColor(21, 45), Qt::blue));
}

TEST_F(ShapeItemsTest, AResizedShapeIsFoundAndDrawnWhereItNowReaches)
{
    // The rectangle now reaches (320, 170), so the probe at (300, 150) lies well outside its old
    // corner at (120, 70). The scene's index has to learn the new bounds, or items() would miss
    // the shape.
    fixture.element(kRect).setSize(300, 150);
    const QList<QGraphicsItem*> hits = fixture.scene().items(QPointF(300, 150));
    EXPECT_TRUE(hits.contains(fixture.itemAs<ElementShapeItem>(kRect).contentItem()));
    EXPECT_TRUE(isNear(fixture.render().pixelColor(300, 150), Qt::red));
}

TEST_F(ShapeItemsTest, LimitsTheCornerRadiusToHalfTheSmallerSide)
{
    Element& element = fixture.element(kRect);
    static_cast<ztc::ElementShape&>(*element.model()).SetRoundRadius(30);
    element.setSize(100, 40);
    // Half of the smaller side is 40 / 2 = 20, so a radius of 30 is cut to 20, while 7 passes
    // unchanged. The 7 is set without a notification, so the radius must follow the model when
    // asked.
    EXPECT_EQ(fixture.itemAs<ElementShapeItem>(kRect).roundRadius(), 20);
    static_cast<ztc::ElementShape&>(*element.model()).SetRoundRadius(7);
    EXPECT_EQ(fixture.itemAs<ElementShapeItem>(kRect).roundRadius(), 7);
}

TEST_F(ShapeItemsTest, SavingRendersThePictureThatThePlayerShows)
{
    for (Id id : {kRect, kStar, kArrow})
        fixture.itemAs<ElementShapeItem>(id).beginToSave();
    const QString starId = QString::fromStdString(model(kStar).GetResId());
    ASSERT_FALSE(starId.isEmpty());
    const QImage star(fixture.courseware().resourceLocalFileName(starId));
    // The outline is 2 units thick, so each side measures 100 + 2 * 2 = 104.
    ASSERT_EQ(star.size(), QSize(104, 104)) << "the size with the outline on every side";
    // The picture is the canvas's drawing of the same shape, with the outline's room around it.
    const QImage canvas = fixture.render();
    EXPECT_TRUE(isNear(star.pixelColor(52, 52), Qt::cyan));
    EXPECT_TRUE(isNear(canvas.pixelColor(250, 250), Qt::cyan));
    // Picture pixel (3, 3) matches canvas pixel (201, 201): the star sits at 200 and its picture
    // starts 2 units earlier, at 198. The picture must be transparent where the canvas shows the
    // page.
    for (QPoint corner : {QPoint(3, 3), QPoint(100, 3), QPoint(3, 100)}) {
        EXPECT_EQ(star.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_TRUE(isNear(canvas.pixelColor(corner + QPoint(198, 198)), Qt::white));
    }

    // An unchanged shape whose picture is valid keeps it.
    fixture.element(kStar).setModified(false);
    fixture.itemAs<ElementShapeItem>(kStar).beginToSave();
    EXPECT_EQ(QString::fromStdString(model(kStar).GetResId()), starId);
    static_cast<ztc::ElementShape&>(model(kStar)).SetFillColor("#ff000000");
    fixture.element(kStar).notifyChanged(element_change::FillColor);
    fixture.itemAs<ElementShapeItem>(kStar).beginToSave();
    const QString blackId = QString::fromStdString(model(kStar).GetResId());
    EXPECT_NE(blackId, starId);

    // One that a lesson made elsewhere stores at another size than its box, which the player would show at that size,
    // is drawn again though unchanged.
    model(kStar).GetLayout().width = 140;
    fixture.itemAs<ElementShapeItem>(kStar).updateFromElement();
    fixture.element(kStar).setModified(false);
    fixture.itemAs<ElementShapeItem>(kStar).beginToSave();
    const QString redrawn = QString::fromStdString(model(kStar).GetResId());
    EXPECT_NE(redrawn, blackId);
    EXPECT_EQ(QImage(fixture.courseware().resourceLocalFileName(redrawn)).size(), QSize(144, 104));
}

TEST_F(ShapeItemsTest, AnArrowFlipsItsHeadAndADoubleArrowStays)
{
    Element& arrow = fixture.element(kArrow);
    arrow.setHorizontalFlip(true);
    arrow.notifyChanged(int(element_change::HorizontalFlip));
    // Mirroring in the 100-unit frame turns 70 into 100 - 70 = 30. The head now points left, so
    // (3, 20) lies inside the path.
    EXPECT_EQ(model(kArrow).GetPointAt(0).x, 30);
    EXPECT_TRUE(fixture.itemAs<ElementArrowItem>(kArrow).path().contains(QPointF(3, 20)));

    Element& doubleArrow = fixture.element(kDoubleArrow);
    const QPainterPath before = fixture.itemAs<ElementArrowItem>(kDoubleArrow).path();
    doubleArrow.setHorizontalFlip(true);
    doubleArrow.notifyChanged(int(element_change::HorizontalFlip));
    // Mirroring would turn 40 into 200 - 40 = 160. A double arrow looks the same both ways, so its
    // point and its path must stay as they were.
    EXPECT_EQ(model(kDoubleArrow).GetPointAt(0).x, 40);
    EXPECT_EQ(fixture.itemAs<ElementArrowItem>(kDoubleArrow).path(), before);
}

TEST_F(ShapeItemsTest, ResizingRescalesControlPointsButNotStarParameters)
{
    fixture.element(kCircleCallout).setSize(200, 50);
    // The width doubles, so x goes from 30 to 60; the height stays 50, so y stays 20.
    EXPECT_EQ(model(kCircleCallout).GetPointAt(0).x, 60);
    EXPECT_EQ(model(kCircleCallout).GetPointAt(0).y, 20);

    fixture.element(kStar).setSize(300, 50);
    EXPECT_EQ(model(kStar).GetPointAt(0).y, 1000);
    EXPECT_EQ(model(kStar).GetPointAt(1).y, 400);
    EXPECT_DOUBLE_EQ(fixture.itemAs<ElementStarItem>(kStar).path().boundingRect().width(), 300);

    fixture.element(kArrow).setSize(200, 40);
    // The arrow's point scales with the width: 70 * 200 / 100 = 140.
    EXPECT_EQ(model(kArrow).GetPointAt(0).x, 140);
}

TEST_F(ShapeItemsTest, AFlippedCalloutStaysWithinItsRectangle)
{
    auto& callout = fixture.itemAs<ElementRoundRectHintItem>(kCallout);
    const QRectF frame = fixture.element(kCallout).sceneRect();
    fixture.element(kCallout).setVerticalFlip(true);
    fixture.element(kCallout).notifyChanged(int(element_change::VerticalFlip));
    EXPECT_EQ(fixture.element(kCallout).sceneRect(), frame) << "a flip does not move the callout";
    // The tip is mirrored inside the 80-unit frame, 80 - 80 = 0, so the path must begin at the top
    // edge and not above it. Flipping back gives 80 - 0 = 80, with the frame still unmoved.
    EXPECT_EQ(model(kCallout).GetPointAt(4).y, 0) << "the tip now points up";
    EXPECT_DOUBLE_EQ(callout.path().boundingRect().top(), 0);

    fixture.element(kCallout).setVerticalFlip(false);
    fixture.element(kCallout).notifyChanged(int(element_change::VerticalFlip));
    EXPECT_EQ(model(kCallout).GetPointAt(4).y, 80);
    EXPECT_EQ(fixture.element(kCallout).sceneRect(), frame);
}

TEST_F(ShapeItemsTest, SetPointOutOfRangeChangesNothing)
{
    auto& callout = fixture.itemAs<ElementRoundRectHintItem>(kCallout);
    const QPolygonF before = callout.polygon();
    // The callout has five points, so 0 to 4 are valid; 5 is the first index past the end and -1
    // lies before the start. Neither call may change the polygon or mark the courseware as
    // modified.
    callout.setPoint(5, {1, 1}, true);
    callout.setPoint(-1, {1, 1}, true);
    EXPECT_EQ(callout.polygon(), before);
    EXPECT_FALSE(fixture.courseware().isModified());
}
