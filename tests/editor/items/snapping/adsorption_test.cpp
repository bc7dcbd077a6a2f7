#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/snapping/adsorption.h"
#include "editor/items/snapping/guideline.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "model/properties/property_layout.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kMoving = 100;

struct Box
{
    Id id;
    int x, y, width, height;
};

/// The moving box 100 and others, on the base layer.
SceneFixture::Fill boxes(QList<Box> list)
{
    usePlainItems({"rect", "group"});
    return [list](ztc::Courseware&, ztc::Page& page) {
        for (const Box& box : list)
            place(builder::Add<ztc::ElementRect>(page, box.id), box.x, box.y, box.width, box.height);
    };
}

/// The group 50 of the members 51 at (0, 0) and 52 at (120, 60), and the boxes 60 on the upper layer and 61 beside it.
SceneFixture::Fill groupAndBoxes()
{
    usePlainItems({"rect", "group"});
    return [](ztc::Courseware&, ztc::Page& page) {
        auto& group = builder::Add<ztc::ElementGroup>(page, 50);
        place(group, 0, 0, 200, 100);
        place(builder::Add<ztc::ElementRect>(group, 51), 0, 0, 80, 40);
        place(builder::Add<ztc::ElementRect>(group, 52), 120, 60, 80, 40);
        place(builder::Add<ztc::ElementRect>(page.GetLayerAt(1)->GetElements(), 60), 400, 400, 50, 50);
        place(builder::Add<ztc::ElementRect>(page, 61), 600, 400, 50, 50);
    };
}

QPointF snap(SceneFixture& fixture, const QRectF& rect)
{
    return Adsorption::adsorptionPoint({fixture.item(kMoving)}, rect);
}

} // namespace

TEST(AdsorptionTest, SnapsWithinSixUnitsOfThePage)
{
    SceneFixture fixture(boxes({{kMoving, 300, 300, 100, 50}}));
    EXPECT_EQ(snap(fixture, QRectF(5.9, 300.3, 100, 50)), QPointF(0, 300.3));
    EXPECT_EQ(snap(fixture, QRectF(6.0, 300.3, 100, 50)), Constants::kInvalidAdsorptionPoint);
    EXPECT_EQ(snap(fixture, QRectF(300, 714.5, 100, 50)), QPointF(300, 720)) << "top onto the bottom edge";
    EXPECT_EQ(snap(fixture, QRectF(588, 333, 100, 50)), QPointF(590, 335)) << "the page's centre lines";
}

TEST(AdsorptionTest, TakesTheStrictlyClosestCandidate)
{
    // Left edge 3 from the page edge, centre 2 from another element's centre: the centre wins.
    SceneFixture fixture(boxes({{kMoving, 500, 500, 100, 50}, {2, 200, 100, 4, 40}}));
    EXPECT_EQ(snap(fixture, QRectF(3, 300, 400, 50)).x(), 2);
    // Equal distances: the page, tested first, keeps the place.
    SceneFixture tie(boxes({{kMoving, 500, 500, 100, 50}, {2, 206, 100, 100, 40}}));
    EXPECT_EQ(snap(tie, QRectF(3, 300, 200, 50)).x(), 0);
}

TEST(AdsorptionTest, RepeatsTheGapsOfNeighbours)
{
    // Two boxes 40 apart, and the moving one 37 after the second: its gap becomes 40.
    SceneFixture row(boxes({{kMoving, 900, 600, 50, 50}, {2, 100, 300, 50, 50}, {3, 190, 300, 50, 50}}));
    EXPECT_EQ(snap(row, QRectF(277, 312, 50, 50)), QPointF(280, 312));

    // Between neighbours 30 and 33 away it lands in the middle.
    SceneFixture between(boxes({{kMoving, 900, 600, 50, 50}, {2, 100, 300, 50, 50}, {3, 263, 300, 50, 50}}));
    EXPECT_EQ(snap(between, QRectF(180, 312, 50, 50)), QPointF(181.5, 312));
}

TEST(AdsorptionTest, NeverSnapsAcrossLayersOrGroupMembers)
{
    SceneFixture fixture(boxes({{kMoving, 300, 300, 100, 50}, {2, 600, 300, 100, 50}}));
    ElementItem* other = fixture.item(2);
    fixture.layerItem(SceneFixture::kUpperLayer); // exists
    EXPECT_EQ(Adsorption::otherItems({fixture.item(kMoving)}), QList<ElementItem*>{other});

    QList<ElementItem*> left, right, top, bottom;
    Adsorption::siblingItems({other}, QRectF(300, 300, 100, 50), left, right, top, bottom);
    EXPECT_EQ(right, QList<ElementItem*>{other});
    EXPECT_TRUE(left.isEmpty() && top.isEmpty() && bottom.isEmpty());
    EXPECT_EQ(Adsorption::adsorptionPoint({}, QRectF(1, 1, 10, 10)), Constants::kInvalidAdsorptionPoint);
}

TEST(AdsorptionTest, ReachesTheFarEdgesOfLongElements)
{
    // A long bar that begins far left of the moving box, and a crowd of boxes out of reach.
    QList<Box> list{{kMoving, 300, 300, 100, 50}, {2, 0, 600, 1000, 20}};
    for (Id id = 3; id < 40; ++id)
        list.append({id, int(id % 7) * 130, int(id / 7) * 30, 20, 10});
    SceneFixture fixture(boxes(list));
    EXPECT_EQ(snap(fixture, QRectF(1003, 500.5, 100, 50)), QPointF(1000, 500.5)) << "onto the bar's right end";
    EXPECT_EQ(snap(fixture, QRectF(1003, 547, 100, 50)), QPointF(1000, 550)) << "and onto its top";
    ElementItem* moving = fixture.item(kMoving);
    moving->move(QPointF(1000.5, 400));
    fixture.scene().guideline().setTargets({moving});
    EXPECT_EQ(fixture.scene().guideline().snapline().line(Snapline::kLeft), QLineF(1000.5, 400, 1000.5, 620));
}

TEST(AdsorptionTest, SeesElementsThatComeMoveAndGoDuringADrag)
{
    SceneFixture fixture(boxes({{kMoving, 300, 300, 100, 50}, {2, 600, 100, 100, 50}}));
    ElementItem* moving = fixture.item(kMoving);
    fixture.scene().guideline().setTargets({moving});
    // Three right of box 2's right edge.
    const QRectF besideTwo(703, 400, 100, 50);
    ASSERT_EQ(snap(fixture, besideTwo), QPointF(700, 400));

    // Box 2 moved away by a command, and back by undo.
    Element& two = fixture.element(2);
    const auto layoutOf = [&two] {
        return QList<ztc::Property*>{two.model()->GetPropertyByType(ztc::PropertyType::Layout)};
    };
    auto* command =
        new undo_cmds::ChangeElementsPropertiesCommand(fixture.page(), {&two}, layoutOf(), ztc::PropertyType::Layout);
    two.setPos(900, 100);
    command->setChange(layoutOf(), element_change::Pos);
    fixture.stack().push(command);
    EXPECT_EQ(snap(fixture, besideTwo), Constants::kInvalidAdsorptionPoint);
    fixture.stack().undo();
    EXPECT_EQ(snap(fixture, besideTwo), QPointF(700, 400));

    // A box that comes two right of the moving one's right edge, and goes again.
    Element* added = fixture.layer().elementManager()->addElement(QStringLiteral("rect"), 0, QPoint(900, 560));
    ASSERT_NE(added, nullptr);
    const QRectF besideAdded(added->rect().left() - 102, 400, 100, 50);
    EXPECT_EQ(snap(fixture, besideAdded), QPointF(added->rect().left() - 100, 400));
    moving->move(QPointF(added->rect().left() - 100.5, 400));
    fixture.scene().guideline().update();
    EXPECT_EQ(fixture.scene().guideline().snapline().line(Snapline::kRight).x1(), added->rect().left() - 0.5);
    fixture.layer().elementManager()->removeElement(added);
    EXPECT_EQ(snap(fixture, besideAdded), Constants::kInvalidAdsorptionPoint);
    fixture.scene().guideline().update();
    EXPECT_TRUE(fixture.scene().guideline().snapline().line(Snapline::kRight).isNull());
}

TEST(GuidelineTest, ShowsAlignmentsWithinOneUnitAndCleansUp)
{
    SceneFixture fixture(boxes({{kMoving, 300, 300, 100, 50}, {2, 100, 100, 100, 50}}));
    Guideline& guides = fixture.scene().guideline();
    ElementItem* moving = fixture.item(kMoving);

    // Left edge 0.5 from the other's right edge: a left-edge line across both.
    moving->move(QPointF(200.5, 300));
    guides.setTargets({moving});
    const QLineF left = guides.snapline().line(Snapline::kLeft);
    ASSERT_FALSE(left.isNull());
    EXPECT_EQ(left, QLineF(200.5, 100, 200.5, 350));

    moving->move(QPointF(201, 300));
    guides.update();
    EXPECT_TRUE(guides.snapline().line(Snapline::kLeft).isNull());

    // Centred on the page: both page centre lines.
    moving->move(QPointF(590, 335));
    guides.update();
    EXPECT_FALSE(guides.snapline().line(Snapline::kPageHorizontalCentre).isNull());
    EXPECT_FALSE(guides.snapline().line(Snapline::kPageVerticalCentre).isNull());

    // The scene draws them in its foreground, one pixel wide, and nothing once they are cleaned.
    const QColor magenta(QStringLiteral("#FF3DFF"));
    EXPECT_EQ(fixture.render().pixelColor(640, 100), magenta);
    EXPECT_EQ(fixture.render().pixelColor(100, 360), magenta);
    guides.clean();
    EXPECT_NE(fixture.render().pixelColor(640, 100), magenta);
    EXPECT_TRUE(guides.targets().isEmpty());
    EXPECT_TRUE(guides.snapline().line(Snapline::kPageVerticalCentre).isNull());
}

TEST(SpacelineTest, HandlesEachGapOnce)
{
    // Two neighbours on the left at gaps 21 and 20: the farther comes first, the nearer is skipped as handled.
    SceneFixture fixture(
        boxes({{kMoving, 300, 300, 50, 50}, {2, 100, 300, 179, 20}, {3, 200, 330, 80, 20}, {4, 400, 300, 50, 50}}));
    Spaceline spaceline;
    QList<ElementItem*> left{fixture.item(2), fixture.item(3)};
    QList<ElementItem*> right{fixture.item(4)};
    spaceline.update(QRectF(300, 300, 50, 50), left, right, {}, {}, 1.5, 1.5);
    ASSERT_FALSE(spaceline.entries().isEmpty());
    for (const SpacingEntry& entry : spaceline.entries())
        EXPECT_EQ(entry.reference, fixture.element(2).sceneRect()) << "only box 2 is a reference";
    EXPECT_EQ(spaceline.entries().first().kind, SpacingEntry::kSameSide);
    EXPECT_EQ(spaceline.entries().last().difference, SpacingEntry::kMarker);
}

TEST(AdsorptionTest, LeavesGroupMembersAndOtherLayersAlone)
{
    SceneFixture fixture(groupAndBoxes());
    EXPECT_EQ(Adsorption::adsorptionPoint({fixture.item(51)}, QRectF(2, 2, 80, 40)),
              Constants::kInvalidAdsorptionPoint);
    EXPECT_TRUE(Adsorption::otherItems({fixture.item(60), fixture.item(61)}).isEmpty());
    const QList<ElementItem*> others = Adsorption::otherItems({fixture.item(61)});
    EXPECT_FALSE(others.contains(fixture.item(50))) << "groups are no targets, their members are";
    EXPECT_TRUE(others.contains(fixture.item(51)));
    // Dragged alone, box 61 snaps to the member's right edge; dragged with a box of another layer, to nothing.
    EXPECT_EQ(Adsorption::adsorptionPoint({fixture.item(61)}, QRectF(82, 300, 100, 50)), QPointF(80, 300));
    EXPECT_EQ(Adsorption::adsorptionPoint({fixture.item(60), fixture.item(61)}, QRectF(82, 300, 100, 50)),
              Constants::kInvalidAdsorptionPoint);
}

TEST(AdsorptionTest, FindsAGroupsMembersWhereTheGroupTookThemAndNeverSnapsAGroupToThem)
{
    SceneFixture fixture(groupAndBoxes());
    ElementItem* group = fixture.item(50);
    ElementItem* box = fixture.item(61);
    // Qt tells only the group that it moved or turned; its members are where it took them.
    group->move(QPointF(300, 200));
    EXPECT_EQ(Adsorption::adsorptionPoint({box}, QRectF(382, 500, 50, 50)), QPointF(380, 500)) << "the member's right";
    EXPECT_EQ(Adsorption::adsorptionPoint({box}, QRectF(82, 500, 50, 50)), Constants::kInvalidAdsorptionPoint)
        << "nothing is left where the member was";
    group->setRotation(90);
    EXPECT_EQ(fixture.element(52).sceneRect(), fixture.item(52)->sceneRect()) << "turned with the group";

    // The group dragged a few units on: its members go with it, and it snaps to nothing of its own.
    group->setRotation(0);
    EXPECT_EQ(Adsorption::adsorptionPoint({group}, QRectF(303, 203, 200, 100)), Constants::kInvalidAdsorptionPoint);
    group->move(QPointF(302, 202));
    fixture.scene().guideline().setTargets({group});
    for (int line = 0; line < Snapline::kLineCount; ++line)
        EXPECT_TRUE(fixture.scene().guideline().snapline().line(Snapline::Line(line)).isNull()) << line;
}

TEST(SpacelineTest, DrawsArrowHeadsOnlyOnWideGaps)
{
    const auto paint = [](const QRectF& first, const QRectF& second, const QRectF& exposed) {
        SpacingEntry entry;
        entry.first = first;
        entry.second = second;
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        Spaceline::drawEntries({entry}, &painter, exposed);
        return image;
    };
    const QRectF exposed(0, 0, 120, 60);
    // Two boxes from y 10 to 40: the line runs along y 40 between them.
    const QImage bare = paint(QRectF(10, 10, 20, 30), QRectF(45, 10, 20, 30), exposed);
    EXPECT_EQ(bare.pixelColor(37, 40), QColor(Qt::black));
    EXPECT_EQ(bare.pixelColor(33, 37), QColor(Qt::white)) << "a gap of 15 has no heads";
    const QImage headed = paint(QRectF(10, 10, 20, 30), QRectF(46, 10, 20, 30), exposed);
    EXPECT_NE(headed.pixelColor(32, 38), QColor(Qt::white)) << "a gap of 16 has heads";
    EXPECT_EQ(paint(QRectF(10, 10, 20, 30), QRectF(46, 10, 20, 30), QRectF(70, 0, 50, 60)).pixelColor(37, 40),
              QColor(Qt::white))
        << "an entry outside the exposed area is not painted";
}
