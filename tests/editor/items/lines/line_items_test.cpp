/*
 * Builds a page of line elements and checks how their items resize, paint, measure and save them.
 * lines() fills the page; the tests then reach the view through item() and the stored points
 * through modelPoint(), so that a change made on one side can be checked on the other. Points
 * written straight into a model take effect on the item through notifyChanged(). The probed pixels
 * and expected rectangles follow from the frames and the thickness set up here, so they have to be
 * worked out again if those change.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/items/lines/element_arc_item.h"
#include "editor/items/lines/element_line_base_item.h"
#include "model/elements/element_line_base.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <gtest/gtest.h>

using namespace items_test;
using test_support::isNear;

namespace {

constexpr Id kLine = 101;
constexpr Id kArrowLine = 102;
constexpr Id kBracket = 103;
constexpr Id kArc = 104;
constexpr Id kSegmentLine = 105;
constexpr Id kFlatArrow = 106;
constexpr Id kTwoPointArc = 107;

// Points are relative to the frame's top left corner: the arc's middle point (100, 0) in the frame
// at (20, 300) lands at (120, 300) on the page.
template <class Kind>
Kind& addLine(ztc::Page& page, Id id, QRect frame, std::initializer_list<ztc::Point> points, int thickness = 4)
{
    auto& line = builder::Add<Kind>(page, id);
    place(line, frame.x(), frame.y(), frame.width(), frame.height());
    line.SetThickness(thickness);
    line.SetLineColor("#ff0000ff");
    line.SetLineType(ztc::LineType::Solid);
    for (ztc::Point p : points)
        line.AddPoint(p);
    return line;
}

void lines(ztc::Courseware&, ztc::Page& page)
{
    addLine<ztc::ElementLine>(page, kLine, {20, 20, 100, 50}, {{0, 0}, {100, 50}});
    addLine<ztc::ElementOneArrowLine>(page, kArrowLine, {200, 20, 200, 0}, {{0, 0}, {200, 0}});
    addLine<ztc::ElementBracket>(page, kBracket, {500, 20, 40, 200}, {{20, 20}, {0, 100}});
    addLine<ztc::ElementArc>(page, kArc, {20, 300, 200, 100}, {{0, 100}, {100, 0}, {200, 100}});
    addLine<ztc::ElementTwoSegmentLine>(page, kSegmentLine, {300, 300, 200, 0}, {{0, 0}, {200, 0}});
    addLine<ztc::ElementOneArrowLine>(page, kFlatArrow, {700, 20, 100, 0}, {{0, 0}, {100, 0}});
    addLine<ztc::ElementArc>(page, kTwoPointArc, {700, 300, 100, 100}, {{0, 0}, {100, 100}});
}

class LineItemsTest : public ::testing::Test
{
protected:
    template <class Item = ElementLineBaseItem>
    Item& item(Id id)
    {
        return fixture.itemAs<Item>(id);
    }
    QPoint modelPoint(Id id, int index)
    {
        // The cast is unchecked, so the id has to name an element whose model is an
        // ElementPaintBase.
        const ztc::Point p = static_cast<ztc::ElementPaintBase&>(*fixture.element(id).model()).GetPointAt(index);
        return {p.x, p.y};
    }

    SceneFixture fixture{lines};
};

} // namespace

TEST_F(LineItemsTest, ALineKeepsItsDirectionOnANewRectangle)
{
    struct Case
    {
        QPoint from;
        QPoint to;
        QPoint newFrom;
        QPoint newTo;
    };
    const Case cases[] = {
        {{0, 0}, {100, 50}, {0, 0}, {200, 80}},
        {{100, 0}, {0, 50}, {200, 0}, {0, 80}},
        {{0, 50}, {100, 0}, {0, 80}, {200, 0}},
        {{100, 50}, {0, 0}, {200, 80}, {0, 0}},
    };
    Element& line = fixture.element(kLine);
    auto& model = static_cast<ztc::ElementPaintBase&>(*line.model());
    for (const Case& c : cases) {
        // The size goes back to 100 x 50 before the points are set, because setSize() moves the
        // points that are there. The second resize then takes {0, 50} to {0, 80} and {100, 0} to
        // {200, 0}.
        line.setSize(100, 50);
        model.SetPoints({{c.from.x(), c.from.y()}, {c.to.x(), c.to.y()}});
        line.notifyChanged(element_change::Points);
        line.setSize(200, 80);
        EXPECT_EQ(modelPoint(kLine, 0), c.newFrom);
        EXPECT_EQ(modelPoint(kLine, 1), c.newTo);
    }
}

TEST_F(LineItemsTest, DrawsHeadsAndDotsInTheLinesColour)
{
    const QImage page = test_support::keep(fixture.render(), "line_items");
    EXPECT_FALSE(fixture.courseware().isModified());
    // The head of a one-arrow line lies at its first point and is wider than the shaft.
    EXPECT_TRUE(isNear(page.pixelColor(215, 27), Qt::blue, 60));
    // The shaft is 4 thick about y = 20, so 8 pixels below it halfway along is background, while 7
    // below it near the first point is still head.
    EXPECT_FALSE(isNear(page.pixelColor(300, 28), Qt::blue, 60));
    EXPECT_TRUE(isNear(page.pixelColor(300, 20), Qt::blue, 60));
    // A segment line's dots have a radius of two pen widths and touch the ends.
    EXPECT_TRUE(isNear(page.pixelColor(308, 306), Qt::blue, 60));
    // A radius of 2 x 4 = 8 puts the dots' centres at x = 308 and 492. Six pixels below the line
    // is inside a dot but outside the shaft, which reaches down 2.
    EXPECT_TRUE(isNear(page.pixelColor(492, 306), Qt::blue, 60));
    EXPECT_TRUE(isNear(page.pixelColor(400, 306), Qt::white, 60));
    // The arc runs through its middle point.
    EXPECT_TRUE(isNear(page.pixelColor(120, 301), Qt::blue, 90));
}

TEST_F(LineItemsTest, HeadedLinesLeaveRoomForTheirHeads)
{
    // At thickness 4 the headed line gets 6 on every side, 100 + 2 x 6 by 0 + 2 x 6, and the plain
    // one 4.
    EXPECT_EQ(item(kFlatArrow).boundingRect(), QRectF(-6, -6, 112, 12));
    EXPECT_EQ(item(kLine).boundingRect(), QRectF(-4, -4, 108, 58)) << "plain lines grow by the pen";
}

TEST_F(LineItemsTest, ABracketWritesOnlyTheEditedPointRounded)
{
    item(kBracket).setPoint(0, {10.6, -0.4}, true);
    EXPECT_EQ(modelPoint(kBracket, 0), QPoint(11, 0));
    EXPECT_EQ(modelPoint(kBracket, 1), QPoint(0, 100));
    EXPECT_EQ(fixture.element(kBracket).rect(), QRect(500, 20, 40, 200)) << "the rectangle is not re-fitted";

    // A stored point may lie left of the rectangle; the grip moves it only up and down, and its x stays.
    Element& bracket = fixture.element(kBracket);
    static_cast<ztc::ElementPaintBase&>(*bracket.model()).SetPoints({{-3, 20}, {0, 100}});
    bracket.notifyChanged(element_change::Points);
    item(kBracket).setPoint(0, {item(kBracket).polygon().at(0).x(), 30.2}, true);
    EXPECT_EQ(modelPoint(kBracket, 0), QPoint(-3, 30));
    // -2.6 has to become -3; adding a half and truncating would give -2.
    item(kBracket).setPoint(0, {-2.6, 30}, true);
    EXPECT_EQ(modelPoint(kBracket, 0), QPoint(-3, 30)) << "rounded to the nearest on either side of the rectangle";
}

TEST_F(LineItemsTest, AnArcFollowsANewRectangleAtOnce)
{
    auto& arc = item<ElementArcItem>(kArc);
    EXPECT_NEAR(arc.path().boundingRect().width(), 200, 0.5);
    // The path is read right after the resize, with no event loop run in between, so it cannot
    // rely on a later repaint to catch up.
    fixture.element(kArc).setSize(400, 100);
    EXPECT_NEAR(arc.path().boundingRect().width(), 400, 0.5) << "the saved picture must not show the old curve";
    EXPECT_EQ(modelPoint(kArc, 2), QPoint(400, 100));
    EXPECT_TRUE(item<ElementArcItem>(kTwoPointArc).path().isEmpty()) << "an arc of two points has no curve";
}

TEST_F(LineItemsTest, SavingRendersTheLineWithItsWholeStroke)
{
    item(kLine).beginToSave();
    const auto& model = static_cast<ztc::ElementPaintBase&>(*fixture.element(kLine).model());
    const QImage picture(fixture.courseware().resourceLocalFileName(QString::fromStdString(model.GetResId())));
    // 100 + 2 x 8 by 50 + 2 x 8, the 8 being 4 for the pen and 4 for the thickness. The line thus
    // starts at (8, 8) in the picture, and (9, 9) lies on it.
    EXPECT_EQ(picture.size(), QSize(116, 66)) << "pen width and thickness on every side";
    EXPECT_TRUE(isNear(picture.pixelColor(9, 9), Qt::blue, 60));

    Element& flat = fixture.element(kSegmentLine);
    static_cast<ztc::ElementLineBase&>(*flat.model()).SetThickness(0);
    flat.notifyChanged(element_change::Thickness);
    flat.setSize(0, 0);
    // An empty rectangle without thickness would leave a picture of no pixels; grab() still gives
    // one.
    EXPECT_EQ(item(kSegmentLine).grab().size(), QSize(1, 1));
}
