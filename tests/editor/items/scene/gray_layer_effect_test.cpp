/*
 * Checks the effect that greys out a layer in two ways. Its colours are compared with those of
 * Qt's own colourise effect on the same small scene, and a page is rendered before and after an
 * element moves on a greyed layer, to show that the effect does not keep an outdated picture.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/scene/gray_layer_effect.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsColorizeEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

// Paints a red, a green and a white band of 20 px each under the given effect. The group takes
// ownership of the effect and the scene that of the group, so each call needs a new effect, which
// is gone on return.
QImage renderWith(QGraphicsEffect* effect)
{
    QGraphicsScene scene(0, 0, 60, 20);
    int x = 0;
    auto* group = new QGraphicsRectItem(0, 0, 60, 20);
    group->setPen(Qt::NoPen);
    for (const QColor& color : {QColor(Qt::red), QColor(40, 200, 90), QColor(Qt::white)}) {
        auto* rect = new QGraphicsRectItem(x, 0, 20, 20, group);
        rect->setPen(Qt::NoPen);
        rect->setBrush(color);
        x += 20;
    }
    // Set by property name, because the two effects share just the base class QGraphicsEffect
    // here, which has no colour setter.
    effect->setProperty("color", QColor(QStringLiteral("#555555")));
    group->setGraphicsEffect(effect);
    scene.addItem(group);
    QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 60, 20), QRectF(0, 0, 60, 20));
    return image;
}

} // namespace

TEST(GrayLayerEffectTest, ColourisesAsQtDoes)
{
    const QImage ours = renderWith(new GrayLayerEffect);
    const QImage qts = renderWith(new QGraphicsColorizeEffect);
    // These are the middles of the three bands, away from their edges. Each may differ slightly
    // from Qt's result, to allow for rounding.
    for (int x : {10, 30, 50}) {
        EXPECT_TRUE(test_support::isNear(ours.pixelColor(x, 10), qts.pixelColor(x, 10), 3))
            << x << ": " << ours.pixelColor(x, 10).name().toStdString() << " against "
            << qts.pixelColor(x, 10).name().toStdString();
    }
    const QColor red = ours.pixelColor(10, 10);
    EXPECT_EQ(red.red(), red.blue()) << "no colour is left";
}

TEST(GrayLayerEffectTest, FollowsChangesOfTheGreyLayer)
{
    usePlainItems({"rect"});
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementRect>(page, 101), 100, 100, 100, 100);
    });
    // Making the upper layer current greys the lower one, which holds the rectangle.
    fixture.page().selectionModel()->setCurrentLayer(&fixture.layer(SceneFixture::kUpperLayer));
    const QImage before = fixture.render();
    // Ensures that the rectangle shows at this point at all, or finding white there after the move
    // would prove nothing.
    ASSERT_NE(before.pixelColor(150, 150), QColor(Qt::white));
    fixture.element(101).setPos(400, 400);
    const QImage after = fixture.render();
    EXPECT_EQ(after.pixelColor(150, 150), QColor(Qt::white)) << "the grey picture is not kept after a change";
    // (450, 450) lies 50 px inside the moved rectangle, as (150, 150) did before, so the grey must
    // be the same.
    EXPECT_EQ(after.pixelColor(450, 450), before.pixelColor(150, 150));
}
