/*
 * Checks that a move effect displaces its element in the editor's preview as it does in the
 * player. A page is filled from a table of moves, one rectangle to a row. The test first sets the
 * preview's path animation to fixed times and records how far the element has gone, keyed by
 * element id and time. It then opens the same fixture in the player, ticks the page's clock to
 * those times and compares the displacements, so the recorded map is what ties the two halves
 * together.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/effects/effect_components.h"
#include "editor/items/effects/effect_performer.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_view.h"
#include "tests/editor/items/support/played_page.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <map>

using namespace items_test;

namespace {

constexpr int kDuration = 1000;
// These have to rise, because the player's clock below is only ever moved forward, and to lie
// inside kDuration, so that each move is caught on its way and not at an end.
constexpr qint64 kTimes[] = {250, 500, 750};

/// One rectangle a kind of move, each starting with the page.
struct Moved
{
    Id element;
    const char* what;
    ztc::EffectMoveType type;
    ztc::EndPosType end;
    std::vector<ztc::Point> points;
    int easing;
};

// The page, the preview and the comparison all walk this table, so a new move needs just a row
// with an unused id. The row's index, not its id, sets the rectangle's place and the effect's id.
const Moved kMoved[] = {
    {101, "line to an offset", ztc::EffectMoveType::Line, ztc::EndPosType::Relative, {{150, 60}}, 0},
    {102, "line to a place", ztc::EffectMoveType::Line, ztc::EndPosType::Absolute, {{700, 500}}, 2},
    {103, "free path", ztc::EffectMoveType::FreePath, ztc::EndPosType::Relative, {{100, 0}, {100, 150}, {-50, 200}}, 0},
    // As the curve's edit item stores it: its control points and, sampled, the curve as the path.
    {104, "curve", ztc::EffectMoveType::Curve, ztc::EndPosType::Relative, {{40, -30}, {120, -50}, {200, -30}}, 3},
};

void page(ztc::Courseware&, ztc::Page& page)
{
    // Rows are staggered by 40 across and 150 down: row 2, the free path, starts at 140, 360.
    int row = 0;
    for (const Moved& moved : kMoved) {
        auto& rect = builder::Add<ztc::ElementRect>(page, moved.element);
        auto& layout = rect.GetLayout();
        layout.x = 60 + 40 * row;
        layout.y = 60 + 150 * row;
        layout.width = 80;
        layout.height = 50;
        auto effect = std::make_unique<ztc::Effect>(900 + row);
        effect->type = ztc::EffectType::Emphasis;
        effect->effectValue = ztc::EffectActionType::Move;
        effect->duration = kDuration;
        effect->startTime = 0;
        // A group id for each effect alone: the test looks at no more than the first effect of a
        // group when it searches for an element's move.
        effect->groupId = 900 + row;
        effect->moveType = moved.type;
        effect->endPosType = moved.end;
        effect->points = moved.points;
        effect->easingCurve = moved.easing;
        if (moved.type == ztc::EffectMoveType::Curve) {
            // These repeat the last two points of the curve's row in kMoved, so a change to that
            // row has to be made here too.
            effect->AddControlPoint(120, -50);
            effect->AddControlPoint(200, -30);
        }
        rect.GetEffects().Add(std::move(effect));
        ++row;
    }
}

// Finds the item that currently shows an element, passing over other kinds of graphics items and
// over retired ones, and gives null when there is none. The test calls it again after the clock
// has moved instead of keeping the pointer.
ztcp::ElementItem* playedItem(ztcp::PageView& view, Id elementId)
{
    for (QGraphicsItem* candidate : view.scene()->items()) {
        auto* item = qgraphicsitem_cast<ztcp::ElementItem*>(candidate);
        if (item && !item->isRetired() && item->element()->id() == elementId)
            return item;
    }
    return nullptr;
}

} // namespace

TEST(PreviewAsPlayed, AMovePreviewedOnTheCanvasTakesThePathThatThePlayerPlays)
{
    SceneFixture fixture(page);
    EffectPerformer performer(&fixture.scene());
    // How far each preview has moved its element from its place at each time. The two items stand in their places
    // in their own ways (the player's takes a shape's border in), so their moves are compared.
    std::map<std::pair<Id, qint64>, QPointF> previewed;
    for (const Moved& moved : kMoved) {
        Effect* effect = nullptr;
        for (EffectGroup* group : fixture.page().effectManager()->groups()) {
            if (group->effectAt(0)->element()->id() == moved.element)
                effect = group->effectAt(0);
        }
        ASSERT_NE(effect, nullptr) << moved.what;
        performer.performEffects({effect}, true, true);
        ASSERT_EQ(performer.runningComponents().size(), 1) << moved.what;
        // Read once the preview has started but before the animation is set to a time, as the
        // origin that the displacements are measured from.
        const QPointF place = fixture.item(moved.element)->pos();
        auto* move = qobject_cast<MoveEffectComponent*>(performer.runningComponents().first());
        ASSERT_NE(move, nullptr);
        ASSERT_NE(move->pathAnimation(), nullptr) << moved.what;
        for (qint64 time : kTimes) {
            // Setting the animation's time directly makes the result independent of real time and
            // of an event loop.
            move->pathAnimation()->setCurrentTime(int(time));
            previewed[{moved.element, time}] = fixture.item(moved.element)->pos() - place;
        }
        // The next round expects exactly one running component again, so this one has to be
        // stopped first.
        performer.stopAll();
    }

    PlayedPage player;
    ASSERT_TRUE(player.open(fixture));
    ztcp::PageView* view = player.pageView();
    ASSERT_NE(view, nullptr);
    // The places before the first tick, the player's counterpart of the origin taken in the
    // preview.
    std::map<Id, QPointF> places;
    for (const Moved& moved : kMoved) {
        ztcp::ElementItem* item = playedItem(*view, moved.element);
        ASSERT_NE(item, nullptr);
        places[moved.element] = item->pos();
    }

    qint64 played = 0;
    // Towards 250 the clock passes 0, 25 and so on to 225, then 250 itself. The next round goes on
    // from there, ticking 250 once more before 275.
    for (qint64 time : kTimes) {
        // The page's clock, as the player's timer advances it.
        for (; played < time; played += 25)
            view->tick(played);
        view->tick(time);
        played = time;
        for (const Moved& moved : kMoved) {
            SCOPED_TRACE(std::string(moved.what) + " at " + std::to_string(time) + " ms");
            ztcp::ElementItem* item = playedItem(*view, moved.element);
            ASSERT_NE(item, nullptr);
            const QPointF expected = previewed.at({moved.element, time});
            // The length of the difference is what counts, not each axis: being off by 0.6 both
            // ways is about 0.85 and passes, by 0.8 both ways about 1.13 and fails.
            const QPointF moves = item->pos() - places.at(moved.element);
            // The player places a straight move's element on whole units.
            EXPECT_LT(QLineF(moves, expected).length(), 1.0) << "played " << moves.x() << ", " << moves.y()
                                                             << "; previewed " << expected.x() << ", " << expected.y();
        }
    }
}
