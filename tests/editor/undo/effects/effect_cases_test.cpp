/*
 * Supplies the shared case runner with one maker for each way of adding, removing, moving, editing
 * or timing effects on the fixture's page 11. The makers look up pages, elements and effects in
 * the fixture they receive, so every case works on live objects of its own document.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/effects/move_effects_command.h"
#include "editor/undo/effects/remove_effects_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "tests/editor/undo/support/command_cases.h"

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;

constexpr int kPage = 11;
// The effect that the fixture's rectangle 101 has.
constexpr int kEffect = 401;

Page* page(FixtureCourseware& f)
{
    return &f.page(kPage);
}

// A missing element is reported but doesn't stop the case: null is still returned and reaches the
// command being built.
Element* el(FixtureCourseware& f, int id)
{
    Element* element = f.page(kPage).elementById(id);
    EXPECT_TRUE(element) << "no element " << id;
    return element;
}

// Searches every group, so cases needn't know which group holds the effect. Like `el`, it records
// a failure and returns null when nothing is found.
Effect* effect(FixtureCourseware& f)
{
    for (EffectGroup* group : f.page(kPage).effectManager()->groups()) {
        if (Effect* found = group->effectById(kEffect))
            return found;
    }
    ADD_FAILURE() << "no effect " << kEffect;
    return nullptr;
}

// Only builds the effect's model for the element; placing it in a group is left to the command
// that receives it.
ztc::Effect* newEffect(FixtureCourseware& f, int elementId, ztc::EffectActionType value)
{
    return effect_util::newEffect(el(f, elementId), value);
}

std::vector<CommandCase> effectCases()
{
    using namespace undo_cmds;
    using Value = ztc::EffectActionType;
    return {
        {"AddEffect",
         [](FixtureCourseware& f) {
             return new AddEffectsCommand(page(f), {el(f, 102)}, {newEffect(f, 102, Value::FadeIn)});
         }},
        {"AddEffectsToTwoElements",
         [](FixtureCourseware& f) {
             return new AddEffectsCommand(page(f), {el(f, 102), el(f, 105)},
                                          {newEffect(f, 102, Value::FadeIn), newEffect(f, 105, Value::FadeOut)});
         }},
        {"RemoveEffect", [](FixtureCourseware& f) { return new RemoveEffectsCommand(page(f), {effect(f)}); }},
        {"MoveEffectToANewGroup",
         [](FixtureCourseware& f) { return new MoveEffectsCommand(page(f), {effect(f)}, nullptr); }},
        {"ChangeEffectSettings",
         [](FixtureCourseware& f) {
             Effect* edited = effect(f);
             // Order matters: the command is made before the edits so that it can keep the old
             // settings, and setChange follows them to close the edit with the new ones. Made
             // after setDuration, it would take 1500 as the value to go back to.
             auto* command = new ChangeEffectsPropertyCommand(page(f), {edited});
             edited->setDuration(1500);
             edited->model()->AddPoint(30, 40);
             command->setChange({edited}, ztc::EffectPropertyType::EndPoint, nullptr);
             return command;
         }},
        {"SetEffectGroupTime",
         [](FixtureCourseware& f) {
             EffectGroup* group = f.page(kPage).effectManager()->groupById(effect(f)->groupId());
             return new SetEffectsTimesCommand(page(f), {group}, {2000});
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Effects, effectCases());
} // namespace undo_test
