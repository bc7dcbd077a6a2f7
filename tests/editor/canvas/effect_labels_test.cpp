#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "model/effects/effect.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsItem>

#include <gtest/gtest.h>

using namespace canvas_test;

namespace {

/// The labels and their look-up, installed before the canvas makes its components.
struct Installed
{
    Installed()
    {
        ElementEffectItems::install();
        PageGraphicsView::setEffectLabelLookup(&EffectLabelItem::effectOf);
    }
    ~Installed()
    {
        ElementComponent::setEffectPartsMaker({});
        PageGraphicsView::setEffectLabelLookup({});
    }
};

TEST(EffectLabelsOnCanvas, ClickingALabelSelectsItsEffect)
{
    Installed installed;
    CanvasFixture fixture;
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Emphasis;
    model->effectValue = ztc::EffectActionType::Pop;
    model->duration = 400;
    Effect* pop = fixture.page().effectManager()->addNewEffect(&fixture.element(101), model);
    ASSERT_NE(pop, nullptr);
    test_support::grab(fixture.window(), "effect-label");

    // The rectangle stands at (100, 100); at 50 percent its label is 38 x 32 page units, 60 left of it.
    fixture.click({55, 115});
    EXPECT_EQ(fixture.page().selectionModel()->selectedEffects(), QList<Effect*>{pop});
    fixture.click({700, 600});
    EXPECT_TRUE(fixture.page().selectionModel()->selectedEffects().isEmpty());
}

Effect* addPop(CanvasFixture& fixture, int elementId)
{
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Emphasis;
    model->effectValue = ztc::EffectActionType::Pop;
    model->duration = 400;
    return fixture.page().effectManager()->addNewEffect(&fixture.element(elementId), model);
}

/// Where the label of that effect shows, in page coordinates.
QRectF labelRect(CanvasFixture& fixture, Effect* effect)
{
    for (QGraphicsItem* item : fixture.view().items()) {
        if (EffectLabelItem::effectOf(item) == effect)
            return item->mapRectToScene(item->boundingRect());
    }
    return {};
}

TEST(EffectLabelsOnCanvas, ALabelGoesWithItsElementWhenItIsDraggedUndoneAndRedone)
{
    Installed installed;
    CanvasFixture fixture;
    Effect* pop = addPop(fixture, 101);
    ASSERT_NE(pop, nullptr);
    const QPointF before = labelRect(fixture, pop).topLeft();
    ASSERT_FALSE(before.isNull());

    fixture.click({200, 150});
    fixture.drag({200, 150}, {400, 350});
    ASSERT_EQ(fixture.element(101).pos(), QPoint(300, 300));
    const QPointF moved = labelRect(fixture, pop).topLeft();
    EXPECT_EQ(moved, before + QPointF(200, 200));

    fixture.stack().undo();
    EXPECT_EQ(labelRect(fixture, pop).topLeft(), before);
    fixture.stack().redo();
    EXPECT_EQ(labelRect(fixture, pop).topLeft(), moved);
}

TEST(EffectLabelsOnCanvas, TheLabelsOfElementsThatStartAtOnePlaceStandApart)
{
    Installed installed;
    CanvasFixture fixture;
    // The group 104 and its first rectangle 105 share their top left corner, so their labels would share a place.
    Effect* group = addPop(fixture, 104);
    Effect* member = addPop(fixture, 105);
    Effect* other = addPop(fixture, 101);
    ASSERT_TRUE(group && member && other);
    test_support::grab(fixture.window(), "effect-labels-apart");

    const QRectF groupLabel = labelRect(fixture, group);
    const QRectF memberLabel = labelRect(fixture, member);
    EXPECT_FALSE(groupLabel.intersects(memberLabel));
    // Both stay beside the corner that they belong to.
    for (const QRectF& label : {groupLabel, memberLabel})
        EXPECT_LT(label.right(), 100) << label.x() << ", " << label.y();
    EXPECT_FALSE(labelRect(fixture, other).intersects(groupLabel));
}

} // namespace
