/*
 * Runs effect previews on the canvas and checks that they end cleanly and leave no trace in the
 * items or the document. A request is sent as the selection model's signal, the view's performer
 * turns it into running components, and the tests read the result from the performer and the
 * element items. Most tests set a component's time by hand and so need no waiting; the last one
 * lets the preview run in the event loop.
 */
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/effects/effect_performer.h"
#include "editor/items/effects/variant_effect_component.h"
#include "editor/items/element/element_item.h"
#include "model/effects/effect.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/event_loop.h"

#include <gtest/gtest.h>

using namespace canvas_test;

namespace {

constexpr int kRect = 101;
constexpr int kOther = 102;

class EffectPreviewTest : public ::testing::Test
{
protected:
    // The duration of 400 sets the times used below: 200 is halfway, with the element enlarged,
    // and 400 is the end.
    Effect* addPop(int elementId)
    {
        auto* model = new ztc::Effect(ztc::Effect::GenNewId());
        model->type = ztc::EffectType::Emphasis;
        model->effectValue = ztc::EffectActionType::Pop;
        model->duration = 400;
        return fixture.page().effectManager()->addNewEffect(&fixture.element(elementId), model);
    }
    // Emits on the page that fixture.page() returns, whichever page the canvas shows. The
    // performer hears it only while it is connected to that page.
    void preview(const QList<Effect*>& effects, bool stopFirst = true, bool together = false)
    {
        emit fixture.page().selectionModel()->previewEffectsRequested(effects, stopFirst, together);
    }
    EffectPerformer& performer() { return *fixture.view().effectPerformer(); }

    CanvasFixture fixture;
};

TEST_F(EffectPreviewTest, TheGripOfAPreviewedElementHidesUntilItIsBack)
{
    Effect* pop = addPop(kRect);
    ASSERT_NE(pop, nullptr);
    // The click selects the rectangle, which gives it the transform grip that the preview has to
    // hide.
    fixture.click({200, 150});
    ElementItem* item = fixture.item(kRect);
    ASSERT_NE(fixture.view().getTransformGrip(item), nullptr);

    preview({pop});
    ASSERT_EQ(performer().runningComponents().size(), 1);
    EXPECT_EQ(fixture.view().getTransformGrip(item), nullptr);
    // Halfway through, the scale proves that the preview is really at work on the item.
    performer().runningComponents().first()->setCurrentTime(200);
    EXPECT_GT(item->scale(), 1.1);

    // Reaching the duration ends the preview within this call, so the idle state, the scale and
    // the grip can be checked at once.
    performer().runningComponents().first()->setCurrentTime(400);
    EXPECT_TRUE(performer().isIdle());
    EXPECT_DOUBLE_EQ(item->scale(), 1.0);
    EXPECT_NE(fixture.view().getTransformGrip(item), nullptr);
}

TEST_F(EffectPreviewTest, DeletingAnEffectOrLeavingThePageStopsThePreviews)
{
    Effect* first = addPop(kRect);
    Effect* second = addPop(kOther);
    Effect* third = addPop(kRect);
    preview({first, second, third});
    performer().runningComponents().first()->setCurrentTime(200);
    // The removed effect belongs to the other element, yet the whole preview ends and the
    // rectangle, caught halfway, returns to its own size.
    fixture.page().effectManager()->removeEffect(second->model());
    EXPECT_TRUE(performer().isIdle());
    EXPECT_DOUBLE_EQ(fixture.item(kRect)->scale(), 1.0);

    // Each stop leaves the performer idle, so every further way of stopping needs a preview of its
    // own.
    preview({first}, true, true);
    ASSERT_FALSE(performer().isIdle());
    ElementItem* item = fixture.item(kRect);
    fixture.view().stopActivities();
    EXPECT_TRUE(performer().isIdle());
    EXPECT_DOUBLE_EQ(item->scale(), 1.0);

    preview({first}, true, true);
    fixture.edit().setPage(&fixture.page(12));
    EXPECT_TRUE(performer().isIdle());
    // The performer follows the page shown now, and no longer the first one.
    preview({first}, true, true);
    // The request still goes out from the first page, while the canvas shows page 12, so nothing
    // starts.
    EXPECT_TRUE(performer().isIdle());
}

TEST_F(EffectPreviewTest, DeletingAnElementWhileItPreviewsStopsItFirst)
{
    Effect* pop = addPop(kRect);
    Effect* other = addPop(kOther);
    fixture.click({200, 150});
    preview({pop, other}, true, true);
    performer().runningComponents().first()->setCurrentTime(200);
    // Deletes the clicked rectangle in mid-preview. The item goes away with its element, and the
    // other element's preview has to stop as well.
    ASSERT_TRUE(fixture.view().del());
    EXPECT_EQ(fixture.item(kRect), nullptr);
    EXPECT_TRUE(performer().isIdle());
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->scale(), 1.0);

    fixture.stack().undo();
    ASSERT_NE(fixture.item(kRect), nullptr);
    // The item that undo brings back must not carry the enlarged scale of the moment of deletion.
    EXPECT_DOUBLE_EQ(fixture.item(kRect)->scale(), 1.0);
}

// Lines and audio write every move of their item to the element; the preview's moves are no edit.
TEST_F(EffectPreviewTest, APreviewedMoveOfALineLeavesTheDocumentAsItWas)
{
    constexpr int kLine = 108;
    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->type = ztc::EffectType::Emphasis;
    model->effectValue = ztc::EffectActionType::Move;
    model->moveType = ztc::EffectMoveType::Line;
    model->endPosType = ztc::EndPosType::Relative;
    // A relative end: the item travels 150 right and 80 down from where it stands.
    model->points = {ztc::Point{150, 80}};
    model->duration = 400;
    Effect* move = fixture.page().effectManager()->addNewEffect(&fixture.element(kLine), model);
    ASSERT_NE(move, nullptr);
    fixture.courseware().setModified(false);
    const QString before = fixture.savedXml();
    const QRect rect = fixture.element(kLine).rect();
    ElementItem* item = fixture.item(kLine);
    const QPointF start = item->pos();

    preview({move});
    // Waits until the item has gone more than 20 of its 150 to the right, so that the next two
    // checks fall within the move, when a write to the element would show.
    ASSERT_TRUE(test_support::spinUntil([&] { return item->pos().x() > start.x() + 20; }));
    EXPECT_EQ(fixture.element(kLine).rect(), rect);
    EXPECT_FALSE(fixture.courseware().isModified());
    ASSERT_TRUE(test_support::spinUntil([&] { return performer().isIdle(); }));
    EXPECT_EQ(item->pos(), start);
    EXPECT_FALSE(fixture.courseware().isModified());
    EXPECT_EQ(fixture.savedXml(), before);
    // Neither adding the effect nor previewing it has made an undo step.
    EXPECT_EQ(fixture.stack().count(), 0);
}

} // namespace
