#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/effects/move_effects_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/media/next_page_media_commands.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/stories/clear_primary_medias_command.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using undo_test::FixtureCourseware;
using undo_test::sameDocument;
using undo_test::sameText;

constexpr int kPage = 11;
constexpr int kBox = 101;
constexpr int kText = 102;
constexpr int kEffect = 401;
// Within the page's first slice, which lasts 4000 ms.
constexpr qint64 kPlacedAt = 2000;

/// An effect's used time and purpose count the trigger actions that play it, but only while its group is not placed
/// on the time line: a placed group keeps what its effects had when it was placed. So a step that takes a group off
/// the time line has them counted, and its undo gives back what they were while the group was placed.
struct EffectUses : testing::Test
{
    EffectUses()
    {
        // Placed first, then played by a trigger: the effect keeps counting as one of the time line.
        stack().push(new undo_cmds::SetEffectsTimesCommand(&page(), {group()}, {kPlacedAt}));
        auto hover = std::make_unique<ztc::Trigger>();
        hover->SetEventCondition(ztc::HoverCondition(kText));
        auto play = std::make_unique<ztc::EffectAction>();
        play->targetId = kBox;
        play->effectId = kEffect;
        hover->AddCase("case1")->AddAction(std::move(play));
        stack().push(new undo_cmds::AddTriggersCommand(page(), *page().elementById(kText)->model(),
                                                       QList<ztc::Trigger*>{hover.get()}));
    }

    QUndoStack& stack() { return fixture.stack(); }
    Page& page() { return fixture.page(kPage); }
    Effect* effect()
    {
        for (EffectGroup* group : page().effectManager()->groups()) {
            if (Effect* found = group->effectById(kEffect))
                return found;
        }
        return nullptr;
    }
    EffectGroup* group() { return page().effectManager()->groupById(effect()->groupId()); }

    FixtureCourseware fixture;
};

struct Unplacing
{
    const char* name;
    std::function<QUndoCommand*(EffectUses&)> make;
};

} // namespace

TEST_F(EffectUses, AStepThatUnplacesAGroupCountsItsEffectsAndItsUndoGivesBackThoseOfThePlacedGroup)
{
    const Unplacing steps[] = {
        {"clearing the group's time",
         [](EffectUses& t) { return new undo_cmds::SetEffectsTimesCommand(&t.page(), {t.group()}, {-1}); }},
        {"moving the effect to a group of its own",
         [](EffectUses& t) { return new undo_cmds::MoveEffectsCommand(&t.page(), {t.effect()}, nullptr); }},
        {"removing its slice", [](EffectUses& t) { return new undo_cmds::RemoveMediasCommand(t.page(), {0}); }},
        {"clearing the page's slices",
         [](EffectUses& t) {
             return new undo_cmds::ClearPrimaryMediasCommand(*t.fixture.courseware().storyAt(0), {&t.page()});
         }},
        {"cutting its slice short",
         [](EffectUses& t) {
             auto* change = new undo_cmds::ChangeMediaCommand(t.page(), 0);
             change->setDuration(1000, true);
             return change;
         }},
        {"moving its slice to the next page",
         [](EffectUses& t) {
             return new undo_cmds::MoveToNextPageMediaCommand(*t.fixture.courseware().storyAt(0), t.page(), 0);
         }},
        {"splitting its slice off to the next page",
         [](EffectUses& t) {
             return new undo_cmds::SplitToNextPageMediaCommand(*t.fixture.courseware().storyAt(0), t.page(), 0, 1000);
         }},
    };
    ASSERT_EQ(effect()->purpose(), ztc::EffectPurpose::Timeline);
    const int start = stack().index();
    for (const Unplacing& step : steps) {
        SCOPED_TRACE(step.name);
        const QString placed = sameDocument(fixture.courseware());
        stack().push(step.make(*this));
        FixtureCourseware::runDeferredDeletes();
        ASSERT_EQ(group()->absoluteTime(), -1);
        EXPECT_EQ(effect()->purpose(), ztc::EffectPurpose::Trigger);
        EXPECT_EQ(effect()->usedTime(), 1);
        const QString unplaced = sameDocument(fixture.courseware());

        // A later step that counts again, undone, finds nothing to change.
        stack().push(new undo_cmds::AddElementCommand(fixture.layer(kPage, 201), "rect"));
        stack().undo();
        EXPECT_TRUE(sameText(unplaced, sameDocument(fixture.courseware())));

        stack().undo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_EQ(effect()->purpose(), ztc::EffectPurpose::Timeline);
        EXPECT_EQ(effect()->usedTime(), 0);
        EXPECT_TRUE(sameText(placed, sameDocument(fixture.courseware())));
        stack().redo();
        FixtureCourseware::runDeferredDeletes();
        EXPECT_TRUE(sameText(unplaced, sameDocument(fixture.courseware())));
        stack().undo();
        ASSERT_EQ(stack().index(), start);
    }
}
