/*
 * Drives group items on a page scene and checks that a group's rectangle, its members' page
 * rectangles and their positions inside the group keep agreeing. A page builder lays out three
 * groups of two members, and each test gets its own fixture built from it. A test changes
 * something through an item or an element, then reads the elements and often the items, since
 * either side may start a change and both must end alike. Expected numbers follow from the
 * builder's layout, so a change there shifts them throughout.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/group_geometry.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/content/element_group_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "model/elements/element_group.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

// Each group's id is followed by those of its two members. The ids must differ across the page,
// because the fixture finds items and elements by id alone.
constexpr Id kGroup = 101;
constexpr Id kFirst = 102;
constexpr Id kSecond = 103;
constexpr Id kPictureGroup = 111;
constexpr Id kPicture = 112;
constexpr Id kBeside = 113;
constexpr Id kTextGroup = 121;
constexpr Id kText = 122;
constexpr Id kUnder = 123;

// Adds a member with both of its positions. The two are stored as given, so the caller must keep
// page position = group position + local position: the second member has 720 = 600 + 120 and 160 =
// 100 + 60.
template <class Kind>
Kind& member(ztc::ElementGroup& group, Id id, QRect page, QPoint local)
{
    auto& element = builder::Add<Kind>(group, id);
    place(element, page.x(), page.y(), page.width(), page.height());
    element.GetLayout().localX = local.x();
    element.GetLayout().localY = local.y();
    return element;
}

// Every group is exactly the box around its members, so a refit with nothing changed has nothing
// to do. In the first, the second member ends at 720 + 80 = 800 and 160 + 40 = 200, the group's
// own right and bottom edges.
void groups(ztc::Courseware&, ztc::Page& page)
{
    auto& group = builder::Add<ztc::ElementGroup>(page, kGroup);
    place(group, 600, 100, 200, 100);
    member<ztc::ElementRect>(group, kFirst, {600, 100, 80, 40}, {0, 0}).SetFillColor("#ff2060c0");
    member<ztc::ElementRect>(group, kSecond, {720, 160, 80, 40}, {120, 60}).SetFillColor("#ff2060c0");

    auto& pictures = builder::Add<ztc::ElementGroup>(page, kPictureGroup);
    place(pictures, 0, 300, 380, 100);
    // Has no resource yet; the ratio test gives it one.
    member<ztc::ElementPic>(pictures, kPicture, {0, 300, 190, 100}, {0, 0});
    member<ztc::ElementRect>(pictures, kBeside, {190, 300, 190, 100}, {190, 0});

    auto& texts = builder::Add<ztc::ElementGroup>(page, kTextGroup);
    place(texts, 0, 500, 400, 140);
    member<ztc::ElementText>(texts, kText, {0, 500, 400, 40}, {0, 0});
    member<ztc::ElementRect>(texts, kUnder, {0, 540, 400, 100}, {0, 40});
}

class GroupItemTest : public ::testing::Test
{
protected:
    // Only for ids of groups, since the result of the cast is dereferenced.
    ElementGroupItem& group(Id id) { return *dynamic_cast<ElementGroupItem*>(fixture.item(id)); }

    // Built anew for each test, so moves and sizes do not carry over from one to the next.
    SceneFixture fixture{groups};
};

} // namespace

TEST_F(GroupItemTest, AMovedMemberRefitsItsGroupAsTheCommandsDo)
{
    // The spy and the connection below must exist before the move, as they record only what is
    // emitted after they are made.
    QSignalSpy changed(&fixture.scene(), &PageGraphicsScene::elementItemChanged);
    bool groupReported = false;
    const QMetaObject::Connection reports =
        QObject::connect(fixture.element(kGroup).layer()->elementManager(), &ElementManager::elementChanged,
                         [&](Element* element) { groupReported |= element == &fixture.element(kGroup); });
    ElementItem* second = fixture.item(kSecond);
    second->move(second->pos() + QPointF(50, 20));
    // The lambda holds references to locals of this test while the fixture outlives them, so the
    // connection ends here.
    QObject::disconnect(reports);
    EXPECT_TRUE(groupReported) << "the panels hear of the group's new rectangle";

    // The moved member now ends at 770 + 80 = 850 and 180 + 40 = 220, which makes the group 250 x
    // 120 from its unmoved corner at (600, 100).
    EXPECT_EQ(fixture.element(kGroup).rect(), QRect(600, 100, 250, 120));
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(770, 180, 80, 40));
    EXPECT_EQ(fixture.element(kSecond).localX(), 170);
    EXPECT_EQ(fixture.element(kFirst).rect(), QRect(600, 100, 80, 40)) << "the other member stays on the page";
    EXPECT_EQ(fixture.item(kFirst)->sceneRect(), QRectF(600, 100, 80, 40));
    EXPECT_EQ(group(kGroup).sceneRect(), QRectF(600, 100, 250, 120));
    bool reported = false;
    // One move may report several items, so the group's report is searched for among all signals
    // instead of being expected at a fixed place.
    for (const QList<QVariant>& signal : changed)
        reported |= signal.at(0).value<ElementItem*>() == &group(kGroup) && signal.at(1).toInt() == -1;
    EXPECT_TRUE(reported);
}

TEST_F(GroupItemTest, AResizedGroupKeepsAPicturesRatioInsideItsBox)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString file = test_support::scratchPath("ratio.png");
    ASSERT_TRUE(image.save(file));
    const Resource resource = fixture.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local);
    static_cast<ztc::ElementPic&>(*fixture.element(kPicture).model()).SetResId(resource.id().toStdString());
    ASSERT_TRUE(fixture.element(kPicture).isSameRatio());

    // The box becomes 380 x 200, of ratio 1.9, for a picture of ratio 1.5.
    fixture.element(kPictureGroup).setSize(760, 200);
    // The height limits the picture: 200 x 1.5 = 300 wide, whereas the full width of 380 would
    // need a height of about 253.
    EXPECT_EQ(fixture.element(kPicture).width(), 300);
    EXPECT_EQ(fixture.element(kPicture).height(), 200);
    EXPECT_EQ(fixture.element(kBeside).width(), 380);
    EXPECT_EQ(fixture.element(kBeside).height(), 200);
    // The neighbour stands at its own scaled place, 190 x 2, and does not close up to the
    // picture's narrower edge at 300.
    EXPECT_EQ(fixture.element(kBeside).x(), 380);
    EXPECT_TRUE(fixture.element(kBeside).isModified());

    fixture.element(kTextGroup).setSize(800, 280);
    EXPECT_EQ(fixture.element(kText).width(), 800);
    EXPECT_EQ(fixture.element(kText).height(), 40) << "a text keeps the height of its lines";
    // Placed from its own scaled offset, 500 + 40 x 2 = 580, although the text above it kept its
    // height and ends at 540.
    EXPECT_EQ(fixture.element(kUnder).rect(), QRect(0, 580, 800, 200));
}

TEST_F(GroupItemTest, AGroupResizedOnTheCanvasLaysItsMembersOutForTheNewSizeAtOnce)
{
    // As its grip does on each step of a drag: the item first, which writes the element after it.
    ElementGroupItem& resized = group(kGroup);
    // The rectangle is in the item's own coordinates, so the group's corner stays at (600, 100).
    // Both sides double, and the second member's offset of (120, 60) becomes (240, 120), which is
    // (840, 220) on the page.
    resized.setRect(QRectF(0, 0, 400, 200), false, true, true);
    EXPECT_EQ(fixture.element(kGroup).rect(), QRect(600, 100, 400, 200));
    EXPECT_EQ(fixture.element(kFirst).rect(), QRect(600, 100, 160, 80));
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(840, 220, 160, 80));
    EXPECT_EQ(fixture.item(kSecond)->sceneRect(), QRectF(840, 220, 160, 80));

    resized.setRect(QRectF(0, 0, 300, 150), false, true, true);
    // Now 1.5 times the first size: the offset is (180, 90) and the member 120 x 60.
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(780, 190, 120, 60)) << "a smaller step follows as well";
}

TEST_F(GroupItemTest, AGroupReleasedFromItsGripKeepsTheSizeOfTheLastStep)
{
    // The last step of a drag, then the release as the grip ends it: the item takes the element's rectangle again
    // and fits the group to its members.
    ElementGroupItem& resized = group(kGroup);
    resized.setRect(QRectF(0, 0, 748, 264), false, true, true);
    resized.updateRectFromElement();
    resized.updateRect();
    EXPECT_EQ(fixture.element(kGroup).rect(), QRect(600, 100, 748, 264));
    // Each edge of a member stands where its fraction of the group puts it, to the nearest pixel.
    EXPECT_EQ(fixture.element(kFirst).rect(), QRect(600, 100, 299, 106));
    // The factors are 3.74 and 2.64. The left edge is 120 x 3.74 = 448.8, so 449, and the top 60 x
    // 2.64 = 158.4, so 158. The right and bottom edges are the group's own, which leaves 748 - 449
    // = 299 and 264 - 158 = 106.
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(1049, 258, 299, 106));
    EXPECT_EQ(fixture.item(kSecond)->sceneRect(), QRectF(1049, 258, 299, 106));
}

TEST_F(GroupItemTest, AMemberResizedOrTurnedOnTheCanvasFitsTheGroupAsTheCommandsDo)
{
    Element& groupElement = fixture.element(kGroup);
    // Fits the group once more with the function from the document side and expects no value to
    // move, so the canvas must already have reached that function's result. The values are copied
    // before the call, as it writes to the same elements.
    const auto fittedByTheModel = [&] {
        const QRect canvas = groupElement.rect();
        const QList<QRect> members{fixture.element(kFirst).rect(), fixture.element(kSecond).rect()};
        const QList<int> locals{fixture.element(kSecond).localX(), fixture.element(kSecond).localY(),
                                fixture.element(kSecond).localRotation()};
        group_geometry::fitGroup(groupElement);
        EXPECT_EQ(groupElement.rect(), canvas);
        EXPECT_EQ((QList<QRect>{fixture.element(kFirst).rect(), fixture.element(kSecond).rect()}), members);
        EXPECT_EQ((QList<int>{fixture.element(kSecond).localX(), fixture.element(kSecond).localY(),
                              fixture.element(kSecond).localRotation()}),
                  locals);
    };
    ElementItem* second = fixture.item(kSecond);
    second->setRect(QRectF(0, 0, 140, 90), true, true, true);
    // The member keeps its corner at (720, 160) and now ends at (860, 250), hence 260 x 150 from
    // (600, 100).
    EXPECT_EQ(groupElement.rect(), QRect(600, 100, 260, 150));
    fittedByTheModel();

    second->setRotation(40);
    EXPECT_EQ(fixture.element(kSecond).rotation(), 40);
    // Turned by 40 degrees, the 140 x 90 member spans about 140 sin 40 + 90 cos 40 = 159 in height
    // instead of 90.
    EXPECT_GT(groupElement.rect().height(), 150) << "the turned member reaches further";
    fittedByTheModel();
}

TEST_F(GroupItemTest, MovingTheGroupMovesItsMembersOnThePage)
{
    // The position is absolute, here a shift by (-100, -50). Members shift on the page by the same
    // amount, while their local positions stay.
    group(kGroup).move(QPointF(500, 50));
    EXPECT_EQ(fixture.element(kGroup).rect(), QRect(500, 50, 200, 100));
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(620, 110, 80, 40));
    EXPECT_EQ(fixture.element(kSecond).localX(), 120);
}

// The ghost of a group's motion path is this picture, as the canvas shows the members.
TEST_F(GroupItemTest, GrabsEachMemberAtItsOpacity)
{
    Element& faint = fixture.element(kFirst);
    // Alpha is a percentage: 50 gives the item an opacity of 0.5.
    faint.setAlpha(50);
    faint.notifyChanged(element_change::Opacity, ztc::PropertyType::Layout, nullptr);
    ASSERT_DOUBLE_EQ(fixture.item(kFirst)->opacity(), 0.5);

    const QImage picture = group(kGroup).grab().toImage();
    ASSERT_EQ(picture.size(), QSize(200, 100));
    // The picture's origin is the group's corner, so (40, 20) and (160, 80) are the middles of the
    // two members. Half of 255 is 127.5, hence the tolerance.
    EXPECT_NEAR(qAlpha(picture.pixel(40, 20)), 128, 2) << "the faint member";
    EXPECT_EQ(qAlpha(picture.pixel(160, 80)), 255) << "the other keeps its own opacity";
}

TEST_F(GroupItemTest, AGroupLeftOfAndAboveThePageKeepsItsMembersWhereItsItemsShowThem)
{
    group(kGroup).move(QPointF(-301, -201));
    EXPECT_EQ(fixture.element(kFirst).rect(), QRect(-301, -201, 80, 40));
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(-181, -141, 80, 40));

    fixture.element(kGroup).setSize(400, 200);
    EXPECT_EQ(fixture.element(kFirst).rect(), QRect(-301, -201, 160, 80));
    // The doubled offset of (240, 120) is added to a negative corner: -301 + 240 = -61 and -201 +
    // 120 = -81.
    EXPECT_EQ(fixture.element(kSecond).rect(), QRect(-61, -81, 160, 80));
    for (const Id id : {kFirst, kSecond})
        EXPECT_EQ(fixture.item(id)->sceneRect(), QRectF(fixture.element(id).rect())) << id;
}
