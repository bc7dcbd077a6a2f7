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

} // namespace
