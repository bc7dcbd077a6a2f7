/*
 * Exercises effects on their own, in a flat EffectList and as leaves of a CompositeEffect tree.
 * The cases build objects through the public calls, copy or edit them, then compare lengths, ids,
 * parent pointers and collected resource ids. Containers take effects by unique_ptr, and the cases
 * go on editing through the raw pointers they get back. Export properties are views on the fields
 * of an effect, so they depend on the effect that their node holds.
 */
#include "model/effects/composite_effect.h"
#include "model/effects/effect_list.h"

#include <gtest/gtest.h>

#include <limits>

namespace ztc {
namespace {

using ID = EffectExportProperty::ID;
using effect_export_property_factory::NewExportPropery;

std::unique_ptr<Effect> Lasting(int duration)
{
    auto effect = std::make_unique<Effect>();
    effect->duration = duration;
    return effect;
}

TEST(Effect, TotalDurationCountsRepeatsAndReversal)
{
    Effect effect;
    effect.duration = 500;
    effect.repeatCount = 2;
    effect.holdTime = 70;
    // Two repeats mean three runs, 500 * 3 = 1500; the hold time of 70 does not count. Reversal
    // doubles this to 3000, and a product too large for an int must saturate, not wrap.
    EXPECT_EQ(effect.GetTotalDuration(), 1500);
    effect.reverse = true;
    EXPECT_EQ(effect.GetTotalDuration(), 3000);
    effect.repeatCount = std::numeric_limits<int>::max();
    EXPECT_EQ(effect.GetTotalDuration(), std::numeric_limits<int>::max());
}

TEST(Effect, IgnoresPointsOutOfRange)
{
    Effect effect;
    effect.AddPoint(1, 2);
    effect.SetPoint(1, {8, 8});
    effect.SetControlPoint(0, {8, 8});
    EXPECT_FALSE(effect.RemovePointAt(-1));
    EXPECT_FALSE(effect.RemoveControlPointAt(0));
    EXPECT_EQ(effect.GetPointAt(1), Point());
    EXPECT_EQ(effect.points, (std::vector<Point>{{1, 2}}));
}

TEST(EffectList, RefusesTakenIdsAndLeavesForeignEffectsAlone)
{
    EffectList effects;
    EXPECT_TRUE(effects.Add(std::make_unique<Effect>(42)));
    EXPECT_FALSE(effects.Add(std::make_unique<CompositeEffect>(42)));
    EXPECT_FALSE(effects.Add(nullptr));

    const Effect foreign(42);
    // The foreign effect shares the id of the stored one but not its address. The stored one
    // stays, so a true result does not prove that something was taken out.
    EXPECT_TRUE(effects.Remove(&foreign));
    EXPECT_EQ(effects.GetCount(), 1);

    // Writing the id directly bypasses the check in Add and leaves two effects with id 42. Cloning
    // enforces unique ids again and keeps one.
    effects.Add(std::make_unique<Effect>())->id = 42;
    EXPECT_EQ(effects.Clone()->GetCount(), 1);

    std::vector<std::unique_ptr<Effect>> more;
    for (const int id : {42, 7, 7, 8})
        more.push_back(std::make_unique<Effect>(id));
    more.push_back(nullptr);
    // The list holds two effects before this call. 42 is taken, the second 7 repeats the first and
    // null is skipped, so 7 and 8 arrive at indexes 2 and 3.
    effects.AddAll(std::move(more));
    ASSERT_EQ(effects.GetCount(), 4);
    EXPECT_EQ(effects.GetAt(2)->id, 7);
    EXPECT_EQ(effects.GetAt(3)->id, 8);
}

TEST(EffectList, ClearsEffectsThatNothingStarts)
{
    EffectList effects;
    effects.Add(std::make_unique<Effect>(1))->purpose = EffectPurpose::Trigger;
    effects.Add(std::make_unique<Effect>(2));
    effects.Add(std::make_unique<Effect>(3))->startTime = 0;
    effects.ClearInvalidEffects();
    EXPECT_EQ(effects.GetCount(), 2);
    EXPECT_FALSE(effects.GetById(2));
}

TEST(EffectList, AFadeIsATextEffectOnlyWithACharacterRange)
{
    EffectList effects;
    Effect& effect = *effects.Add(std::make_unique<Effect>());
    effect.effectValue = EffectActionType::FadeIn;
    EXPECT_FALSE(effects.ExistSupportTextEffect());
    effect.endLetter = 3;
    EXPECT_TRUE(effects.ExistSupportTextEffect());
    effect.effectValue = EffectActionType::Move;
    EXPECT_FALSE(effects.ExistSupportTextEffect());
}

TEST(EffectList, CountsTheSoundsInsideCompositeEffects)
{
    auto composite = std::make_unique<CompositeEffect>();
    composite->resId = "outer";
    // The outer node has no effect and its child carries the inner sound, so the search must pass
    // through nodes without an effect.
    composite->NewNode(nullptr)->AddChild(std::make_unique<EffectNode>(Lasting(1)))->GetEffect()->resId = "inner";
    EffectList effects;
    effects.Add(std::move(composite));

    const EffectList copy = effects;
    ResourceIdSet ids;
    copy.GetResourceList(ids);
    EXPECT_EQ(ids, (ResourceIdSet{"inner", "outer"}));
    EXPECT_TRUE(copy.IsResourceUsed("inner"));
    EXPECT_FALSE(copy.IsResourceUsed("other"));
}

TEST(CompositeEffect, CopiesPointAtTheirOwnNodesAndEffects)
{
    CompositeEffect source;
    EXPECT_FALSE(source.IsValid());
    EffectNode& group = *source.GetRoot().AddChild(std::make_unique<EffectNode>("group"));
    EffectNode& leaf = *group.AddChild(std::make_unique<EffectNode>(Lasting(800)));
    leaf.AddExportProperty(ID::StartLetter);
    leaf.AddExportProperty(ID::EndLetter);
    source.NewNode(Lasting(300))->AddExportProperty(ID::Rotation);
    EXPECT_TRUE(source.IsValid());
    // The maximum covers direct children alone: the root sees 300, while the 800 lies one level
    // deeper and counts for the group.
    EXPECT_EQ(source.GetRoot().GetMaxEffectDuration(), 300);
    EXPECT_EQ(group.GetMaxEffectDuration(), 800);

    CompositeEffect copy;
    copy = source;
    EXPECT_TRUE(copy.HasSameStoredForm(source));
    source.GetRoot().Clear();

    const EffectNode& copiedGroup = *copy.GetRoot().GetChildByName("group");
    EXPECT_EQ(copiedGroup.GetParent(), &copy.GetRoot());
    EXPECT_EQ(copiedGroup.GetChildAt(0)->GetParent(), &copiedGroup);
    // Tunables come in tree order: both of the leaf inside the group, then the Rotation of the
    // node added after the group.
    const auto tunables = copy.GetAllExportProperties();
    ASSERT_EQ(tunables.size(), 3u);
    EXPECT_EQ(tunables[1]->GetId(), ID::EndLetter);
    EXPECT_EQ(tunables[1]->GetEffect(), copiedGroup.GetChildAt(0)->GetEffect());
    EXPECT_EQ(tunables[2]->GetId(), ID::Rotation);

    // The assigned node is a descendant of the target, so its content must be copied before the
    // old children go. The 800 leaf then sits directly below the root.
    copy.GetRoot() = copiedGroup;
    EXPECT_EQ(copy.GetRoot().GetMaxEffectDuration(), 800);
}

TEST(EffectNode, TunablesLiveAsLongAsTheirEffect)
{
    EffectNode node;
    node.AddExportProperty(ID::MoveType);
    EXPECT_EQ(node.GetExportPropertyCount(), 0);

    node.SetEffect(Lasting(1));
    // The second 13 is a duplicate, and 0 and 20 lie just outside the ids 1 to 19, so one property
    // remains.
    for (const int id : {13, 13, 0, 20})
        node.AddExportProperty(static_cast<ID>(id));
    EXPECT_EQ(node.GetExportPropertyCount(), 1);

    EXPECT_TRUE(node.TakeEffect());
    EXPECT_EQ(node.GetExportPropertyCount(), 0);
}

TEST(EffectExportProperty, ReachesTheFieldOfItsId)
{
    Effect effect;
    std::string kinds;
    for (int id = 1; id <= 19; ++id)
        kinds += "BISP"[static_cast<int>(NewExportPropery(&effect, static_cast<ID>(id))->GetValueKind())];
    EXPECT_EQ(kinds, "IIIISSSSPPIBIBIBIII");

    EffectIntegerProperty(&effect, ID::MoveType).SetValue(2);
    EffectBooleanProperty(&effect, ID::Reverse).SetValue(true);
    EffectStringProperty(&effect, ID::ResId).SetValue("ding");
    EffectPointListProperty(&effect, ID::ControlPoints).AddPoint({3, 4});
    EXPECT_EQ(effect.moveType, EffectMoveType::Curve);
    EXPECT_TRUE(effect.reverse);
    EXPECT_EQ(effect.resId, "ding");
    EXPECT_EQ(effect.GetControlPointAt(0), (Point{3, 4}));
    EXPECT_EQ(EffectIntegerProperty(&effect, ID::Rotation).GetValue(), 360);

    // Reverse is a boolean field, so integer access does not match: the write is dropped and the
    // read gives -1.
    EffectIntegerProperty mismatched(&effect, ID::Reverse);
    mismatched.SetValue(0);
    EXPECT_TRUE(effect.reverse);
    EXPECT_EQ(mismatched.GetValue(), -1);
    EXPECT_FALSE(EffectPointListProperty(&effect, ID::Reverse).RemovePointAt(0));
}

} // namespace
} // namespace ztc
