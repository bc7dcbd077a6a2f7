/*
 * Checks the geometry and the painted pixels of the decorations drawn around elements. Each
 * painted item goes through paintAlone, which renders it in a scene of its own, so a pixel can be
 * traced back to a scene coordinate. The highlight is tested both by itself and as the element's
 * component places it.
 */
#include "editor/document/elements/element.h"
#include "editor/items/decorations/element_highlight_item.h"
#include "editor/items/decorations/elements_move_frame_item.h"
#include "editor/items/decorations/selection_box.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

/// Paints one item alone onto white, with the scene's (-20, -20) at the top left, at `scale`.
QImage paintAlone(QGraphicsItem& item, const QSize& size, double scale = 1)
{
    // The scene owns the items in it and deletes them when it goes, so the caller's item must be
    // taken out again before this function returns.
    QGraphicsScene scene;
    scene.addItem(&item);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The source shrinks as the scale grows: a 200 x 160 image at scale 2 shows 100 x 80 scene
    // units.
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(-20, -20), QSizeF(size) / scale));
    painter.end();
    scene.removeItem(&item);
    return image;
}

} // namespace

TEST(DecorationsTest, HighlightsSixUnitsOutsideTheElement)
{
    usePlainItems({"rect"});
    SceneFixture fixture(
        [](ztc::Courseware&, ztc::Page& page) { place(builder::Add<ztc::ElementRect>(page, 101), 100, 100, 100, 50); });
    ElementItem* item = fixture.item(101);
    ElementHighlightItem highlight(item);
    highlight.setRect(QRectF(10, 10, 100, 50));
    // Six units on each side: 10 - 6 = 4, and 100 + 12 = 112 wide. The transform origin is the
    // middle of the element's own rectangle, 10 + 50 and 10 + 25.
    EXPECT_EQ(highlight.outlineRect(), QRect(4, 4, 112, 62));
    EXPECT_EQ(highlight.transformOriginPoint(), QPointF(60, 35));

    const QImage image = paintAlone(highlight, QSize(200, 120));
    // Pixel 24 is scene x 4, because the image starts at -20.
    EXPECT_EQ(image.pixelColor(24, 50), QColor(QStringLiteral("#64ACFA"))) << "the left side of the outline";
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::white)) << "the element itself is not covered";
    highlight.setOpacity(0.01);
    EXPECT_EQ(paintAlone(highlight, QSize(200, 120)).pixelColor(24, 50), QColor(Qt::white));

    // Placed by the component over the element, in its own coordinates from (-6, -6).
    LayerItem& layerItem = fixture.layerItem();
    ElementComponent* component = layerItem.elementComponent(&fixture.element(101));
    component->setHighlighted(true);
    ASSERT_NE(component->highlightItem(), nullptr);
    EXPECT_EQ(component->highlightItem()->outlineRect(), QRect(-6, -6, 112, 62));
    EXPECT_EQ(component->highlightItem()->pos(), QPointF(100, 100));
    EXPECT_EQ(component->highlightItem()->zValue(), 50000);
}

TEST(DecorationsTest, KeepsFramesOneDevicePixelWide)
{
    SelectionBox box;
    box.setRect(0, 0, 60, 40);
    // The pen must get thinner as the view grows. At scale 2 the left side, x = 0, falls on pixel
    // (0 + 20) * 2 = 40, and both neighbours must stay white.
    box.setViewScale(2);
    const QImage image = paintAlone(box, QSize(200, 160), 2);
    EXPECT_EQ(image.pixelColor(40, 80), QColor(QStringLiteral("#6698FF")));
    EXPECT_EQ(image.pixelColor(41, 80), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 80), QColor(Qt::white));

    ElementsMoveFrameItem frame;
    frame.setRect(QRectF(0, 0, 30, 30));
    EXPECT_TRUE(frame.flags() & QGraphicsItem::ItemHasNoContents);
    EXPECT_EQ(frame.type(), QGraphicsItem::UserType + 1021);
    EXPECT_EQ(frame.boundingRect(), QRectF(0, 0, 30, 30));
}
