/*
 * Checks what an element's canvas item does on its own, whatever it draws: carrying rotation and
 * position to and from the element, showing a transparent element, reporting modes, limiting its
 * interactive area and making pictures. Plain items stand in for the rectangle's own, so no
 * drawing code takes part. Changes are made on one side, item or element, and read on the other.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/element/element_item.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace items_test;

namespace {

constexpr Id kRect = 101;
constexpr Id kFaded = 102;

// Registers the plain items right away, before the fixture is constructed with the returned
// function; the cast in item() depends on that.
SceneFixture::Fill twoRects()
{
    usePlainItems({"rect"});
    return [](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementRect>(page, kRect), 100, 100, 200, 100);
        auto& faded = builder::Add<ztc::ElementRect>(page, kFaded);
        place(faded, 500, 100, 100, 100);
        faded.GetLayout().alpha = 0;
    };
}

class ElementItemTest : public ::testing::Test
{
protected:
    // The cast is unchecked and holds for the elements of this page, both of kind "rect".
    PlainItem& item(Id id = kRect) { return *static_cast<PlainItem*>(fixture.item(id)); }

    SceneFixture fixture{twoRects()};
};

} // namespace

TEST_F(ElementItemTest, TurnsAboutItsCentreAndWritesTheRotationBack)
{
    Element& element = fixture.element(kRect);
    item().setRotation(90);
    EXPECT_EQ(element.rotation(), 90);
    EXPECT_EQ(element.rect(), QRect(100, 100, 200, 100)) << "the stored rectangle stays unrotated";
    // The rectangle's centre is 200, 150. A quarter turn about it swaps 200 by 100 into 100 by
    // 200, which puts the corner at 150, 50.
    const QRectF turned = item().sceneRect();
    EXPECT_NEAR(turned.left(), 150, 1e-9);
    EXPECT_NEAR(turned.top(), 50, 1e-9);
    EXPECT_NEAR(turned.width(), 100, 1e-9);
    EXPECT_NEAR(turned.height(), 200, 1e-9);
    EXPECT_EQ(element.sceneRect(), turned) << "the cached scene rectangle follows";
    // The corner of the unrotated rectangle, not that of the turned one at 150, 50.
    EXPECT_EQ(item().sceneTopLeft(), QPointF(100, 100));

    // The way back: a rotation set on the element turns the item.
    element.setRotation(45);
    EXPECT_EQ(item().rotation(), 45);

    // A drag's angle read back from the scene's transform lands a hair beside the whole degree it means.
    item().setRotation(29.9999999);
    EXPECT_EQ(element.rotation(), 30);
    item().setRotation(-29.9999999);
    // Cutting off the fraction would give -29, so this needs true rounding below zero as well.
    EXPECT_EQ(element.rotation(), -30);
}

TEST_F(ElementItemTest, KeepsRotationsToItselfWhilePlacingItself)
{
    Element& element = fixture.element(kRect);
    // While the geometry is not ready, the item can be turned and moved without its element
    // hearing of it.
    item().setGeometryReady(false);
    item().setRotation(30);
    item().move(QPointF(0, 0));
    EXPECT_EQ(element.rotation(), 0);
    EXPECT_EQ(element.rect(), QRect(100, 100, 200, 100));
    item().setGeometryReady(true);
    item().move(QPointF(10, 20));
    EXPECT_EQ(element.pos(), QPoint(10, 20));
}

TEST_F(ElementItemTest, ShowsATransparentElementFaintly)
{
    // Qt treats an item with opacity 0 like an invisible one, which would leave it without mouse
    // events; 0.01 keeps it reachable.
    EXPECT_DOUBLE_EQ(item(kFaded).opacity(), 0.01);
    EXPECT_DOUBLE_EQ(item(kRect).opacity(), 1);
    EXPECT_FALSE(fixture.courseware().isModified());
}

TEST_F(ElementItemTest, ReportsModesAndScalesOnlyWhenTheyChange)
{
    item().setCurrentMode(item_mode::kTransforming);
    item().setCurrentMode(item_mode::kTransforming);
    item().setCurrentMode(item_mode::kNormal);
    // Pairs of old and new mode. The repeated call adds no pair.
    EXPECT_EQ(item().modeChanges, (QList<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(fixture.element(kRect).currentMode(), 0);
}

TEST_F(ElementItemTest, HandlesPressesOnlyWithinItsMargins)
{
    EXPECT_FALSE(item().isInteractiveArea(QPointF(100, 50))) << "automatic margins leave no area";
    item().setAutoInteractiveMargin(false, false);
    item().setInteractiveMargin(10, 10);
    // With margins of 10 the area of this 200 by 100 item runs from 10 to 190 across, so 9 and 195
    // fall outside.
    EXPECT_TRUE(item().isInteractiveArea(QPointF(11, 11)));
    EXPECT_FALSE(item().isInteractiveArea(QPointF(9, 50)));
    EXPECT_FALSE(item().isInteractiveArea(QPointF(195, 50)));
}

TEST_F(ElementItemTest, StoresAPictureAsALocalResource)
{
    QPixmap picture(40, 30);
    picture.fill(Qt::darkGreen);
    const Resource resource = item().savePixmap(picture, 100);
    ASSERT_FALSE(resource.isNull());
    const QString file = fixture.courseware().resourceManager()->resourceLocalFileName(resource.id());
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(QImage(file).size(), QSize(40, 30));
    // The colour has to come back exactly, so the picture may not be stored with loss.
    EXPECT_EQ(QImage(file).pixelColor(5, 5), QColor(Qt::darkGreen));
    EXPECT_TRUE(item().savePixmap(QPixmap(), 100).isNull()) << "a picture that cannot be written";
}

TEST_F(ElementItemTest, UnitesTheRectanglesOfItems)
{
    // From 100 to the faded one's right edge at 600: the gap between the two is covered, and the
    // transparent item counts too.
    EXPECT_EQ(ElementItem::itemsSceneRect({&item(kRect), &item(kFaded)}), QRectF(100, 100, 500, 100));
    const QPixmap shade = item().grab();
    EXPECT_EQ(shade.size(), QSize(200, 100));
    // 102 of 255 is an opacity of 0.4.
    EXPECT_EQ(shade.toImage().pixelColor(0, 0).alpha(), 102);
}
