/*
 * Checks that a group can be fitted to its members without moving them on the page. Pictures are
 * placed and turned, grouped and fitted; then the group is written out and read back in the
 * player's dialect, and the corners of its members are worked out from those layouts. The corners
 * must match the ones taken before grouping and lie within the group's frame. A second test takes
 * a member out and expects the frame and its aspect ratio to follow.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/group_geometry.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "model/courseware.h"
#include "model/elements/element_factory_manager.h"
#include "model/properties/property_layout.h"
#include "parser/element_xml.h"

#include <QPolygonF>
#include <QTransform>

#include <tinyxml.h>

#include <gtest/gtest.h>

namespace {

// The model keeps whole pixels: a local place rounds by half a pixel, and a size grows by up to one.
constexpr double kTolerance = 1.01;

/// How the player places an item: at its top-left in the parent's frame, turned about its own centre.
QTransform placement(const ztc::PropertyLayout& layout)
{
    // Divides as doubles, because an odd size turns about half a pixel: 81 by 33 has its centre at
    // (40.5, 16.5).
    const double cx = layout.width / 2.0;
    const double cy = layout.height / 2.0;
    // The steps apply to a point from right to left: the centre moves to the origin, the item is
    // turned and moved back, and only then put in its place.
    return QTransform().translate(layout.x, layout.y).translate(cx, cy).rotate(layout.rotation).translate(-cx, -cy);
}

QPolygonF corners(const ztc::PropertyLayout& layout, const QTransform& toPage)
{
    // A polygon made from a rectangle is closed and has five points, the last repeating the first.
    // Mapping keeps their order, so corner k can be compared before and after.
    return toPage.map(QPolygonF(QRectF(0, 0, layout.width, layout.height)));
}

struct AGroupFit : testing::Test
{
    AGroupFit()
    {
        page = courseware.newStory(0)->newPage(0);
        manager = page->baseLayer()->elementManager();
    }

    Element* picture(const QRect& rect, int rotation)
    {
        Element* element = manager->addElement("image", 0, rect.topLeft());
        // Adding gives the picture a size of its own, so the wanted one is set afterwards.
        element->setRect(rect.x(), rect.y(), rect.width(), rect.height());
        element->setRotation(rotation);
        return element;
    }

    /// The group as the player reads it: its own layout, then each member's in the order of `members`.
    std::vector<ztc::PropertyLayout> publishedLayouts(const Element& group, const QList<Element*>& members)
    {
        TiXmlElement xml("group");
        ztcparser::SerializeElement(*group.model(), xml, ztcparser::Dialect::Player);
        auto read = PageManager::elementFactoryManager()->CreateElement("group");
        ztcparser::DeserializeElement(
            xml, *read,
            {ztcparser::Dialect::Player, *PageManager::elementFactoryManager(), *courseware.pageManager()->model()});
        std::vector<ztc::PropertyLayout> layouts{read->GetLayout()};
        for (const Element* member : members) {
            for (const ztc::Element* child : read->GetChildren()) {
                // Matched by id, as the order of the children needn't be that of `members`. A
                // member that isn't found adds nothing, which the caller notices by the number of
                // layouts.
                if (child->GetId() == member->id())
                    layouts.push_back(child->GetLayout());
            }
        }
        return layouts;
    }

    Courseware courseware;
    SharedPage page;
    ElementManager* manager = nullptr;
};

} // namespace

TEST_F(AGroupFit, EnclosesTurnedMembersThatStayWhereTheyWereForThePlayer)
{
    struct Member
    {
        QRect rect;
        int rotation;
    };
    const struct
    {
        const char* name;
        int groupRotation;
        std::vector<Member> members;
    } cases[] = {
        {"upright", 0, {{{100, 80, 200, 60}, 0}, {{400, 300, 50, 120}, 0}}},
        {"turned", 0, {{{100, 80, 200, 60}, 30}, {{400, 300, 50, 120}, 135}, {{250, 500, 81, 33}, 271}}},
        {"in a turned group", 40, {{{10, 20, 100, 40}, 75}, {{300, 90, 60, 60}, 350}}},
    };
    for (const auto& c : cases) {
        QList<Element*> members;
        std::vector<QPolygonF> before;
        for (const Member& m : c.members) {
            members.append(picture(m.rect, m.rotation));
            // The picture is still at the top level, so its layout is in page coordinates and
            // gives the page corners directly.
            before.push_back(
                corners(members.last()->model()->GetLayout(), placement(members.last()->model()->GetLayout())));
        }
        Element* group = manager->buildGroup(members, 0, true);
        ASSERT_TRUE(group) << c.name;
        group->setRotation(c.groupRotation, nullptr, false);
        // The fit has to make up for the group's own turn: a member at 75 degrees on the page must
        // be stored at 35 in a group turned by 40.
        group_geometry::fitGroup(*group);

        const std::vector<ztc::PropertyLayout> layouts = publishedLayouts(*group, members);
        ASSERT_EQ(layouts.size(), c.members.size() + 1) << c.name;
        const ztc::PropertyLayout& own = layouts.front();
        EXPECT_EQ(own.rotation, c.groupRotation) << c.name;
        const QRectF inside =
            QRectF(0, 0, own.width, own.height).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        bool touchesLeft = false;
        for (size_t i = 0; i < c.members.size(); ++i) {
            const ztc::PropertyLayout& local = layouts[i + 1];
            const QPolygonF inGroup = corners(local, placement(local));
            // The left factor applies first: from the member to the group's frame, then from there
            // to the page.
            const QPolygonF onPage = corners(local, placement(local) * placement(own));
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(inside.contains(inGroup[k])) << c.name << " member " << i << " corner " << k;
                EXPECT_NEAR(onPage[k].x(), before[i][k].x(), kTolerance) << c.name << " member " << i;
                EXPECT_NEAR(onPage[k].y(), before[i][k].y(), kTolerance) << c.name << " member " << i;
                touchesLeft = touchesLeft || inGroup[k].x() < kTolerance;
            }
        }
        // Tight: some member reaches the group's left edge.
        EXPECT_TRUE(touchesLeft) << c.name;
        // Removes the members as well, so the next case starts on an empty layer.
        manager->removeElement(group);
    }
}

TEST_F(AGroupFit, FollowsAMemberThatLeavesAndKeepsTheShapeItHas)
{
    Element* a = picture({0, 0, 100, 100}, 0);
    Element* b = picture({500, 400, 100, 100}, 0);
    Element* c = picture({200, 100, 50, 50}, 0);
    Element* group = manager->buildGroup({a, b, c}, 0, true);
    group_geometry::fitGroup(*group);
    // The frame reaches from the first picture's corner at (0, 0) to the second's far corner at
    // (500 + 100, 400 + 100).
    EXPECT_EQ(group->rect(), QRect(0, 0, 600, 500));
    // A group of pictures keeps its shape when resized, which is the shape its members give it.
    ASSERT_TRUE(group->isSameRatio());
    EXPECT_DOUBLE_EQ(group->aspectRatio(), 600.0 / 500);

    manager->takeFromGroup(group, b);
    // Without b, the farthest corner is that of c at (200 + 50, 100 + 50). The group's origin
    // hasn't moved, so c keeps its local place, and the ratio drops the old 600 to 500.
    group_geometry::fitGroup(*group);
    EXPECT_EQ(group->rect(), QRect(0, 0, 250, 150));
    EXPECT_EQ(QPoint(c->localX(), c->localY()), QPoint(200, 100));
    EXPECT_DOUBLE_EQ(group->aspectRatio(), 250.0 / 150);
}
