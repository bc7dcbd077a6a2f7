/*
 * Checks how effects travel through XML, in the editor's form and in the player's reduced one.
 * Most tests build or parse an effect, write it to a tag, and compare the printed text or the
 * effect read back. The last one works on an element tree directly and touches no XML.
 */
#include "parser/effect_xml.h"

#include "model/elements/element_factory_manager.h"
#include "tests/parser/xml_text.h"

#include <gtest/gtest.h>

namespace ztcparser {
namespace {

using namespace ztc;
using test::Parsed;
using test::Printed;

Effect Read(const std::string& text)
{
    Effect effect;
    DeserializeEditorEffect(Parsed(text), effect);
    return effect;
}

// Builds a new effect on each call, so a test can give one away to a list and still compare the
// result with another.
std::unique_ptr<Effect> Curve()
{
    auto effect = std::make_unique<Effect>();
    effect->effectValue = EffectActionType::Move;
    effect->moveType = EffectMoveType::Curve;
    effect->points = {{10, 20}, {-30, 40}};
    effect->controlPoints = {{5, 6}};
    return effect;
}

TEST(EffectXml, KeepsEveryAttribute)
{
    const char* const text = R"(
        <eff purpose="trigger" type="stress" action="move" groupId="1" id="2" duration="3" holdTime="4"
             textBgColor="#fffaff6a" textColorChanged="#fffb4b56" textTypeMode="1" startLetter="5" letterLength="6"
             moveType="0" beginPosType="1" endPosType="1" rotation="90" repeatCount="7" usedTime="8" easingCurve="9"
             isReverse="true" useHoldTime="true" isRepeatSound="true" startTime="01:02.003" direction="up" res="ding"
             name="移动">
          <points><point x="10" y="20"/><point x="30" y="40"/></points>
        </eff>)";
    const Effect effect = Read(text);
    // The end letter is derived from start and length, 5 + 6 = 11, and 01:02.003 is held in
    // milliseconds, 60000 + 2000 + 3.
    EXPECT_EQ(effect.endLetter, 11);
    EXPECT_EQ(effect.startTime, 62'003);

    TiXmlElement element("eff");
    SerializeEditorEffect(effect, element);
    EXPECT_EQ(PrintXml(element), Printed(text));
}

TEST(EffectXml, EveryAnimationReadsBack)
{
    // The type follows from the place of the action in the enum: below Spark is Enter, from Spark
    // up to just before FadeOut is Emphasis, and the rest is Exit. An action added in the wrong
    // range would be tested with the wrong type.
    for (int number = -1; number <= static_cast<int>(EffectActionType::ZoomOut); ++number) {
        Effect effect;
        effect.effectValue = static_cast<EffectActionType>(number);
        effect.type = effect.effectValue < EffectActionType::Spark     ? EffectType::Enter
                      : effect.effectValue < EffectActionType::FadeOut ? EffectType::Emphasis
                                                                       : EffectType::Exit;
        const bool instant =
            effect.effectValue == EffectActionType::Appear || effect.effectValue == EffectActionType::Disappear;
        effect.duration = instant ? 0 : 500;

        TiXmlElement element("eff");
        SerializeEditorEffect(effect, element);
        EXPECT_TRUE(Read(PrintXml(element)).HasSameStoredFields(effect)) << number;
    }
}

TEST(EffectXml, ReadsSparseAndOddEffects)
{
    const Effect empty = Read("<eff/>");
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.holdTime, 0);
    EXPECT_EQ(empty.rotation, 360);
    EXPECT_EQ(empty.startTime, -1);

    // The action is looked up together with the type: wipe has no match for this type, while zoom
    // under stress gives ZoomOut.
    EXPECT_EQ(Read("<eff type='out' action='wipe'/>").effectValue, EffectActionType::Invalid);
    EXPECT_EQ(Read("<eff type='stress' action='zoom'/>").effectValue, EffectActionType::ZoomOut);
    // Only entries of exactly two numbers count, so "3" and "4,5,6" are dropped. The unreadable x
    // becomes 0, giving {0, 7}, and nothing after the zero character is read.
    EXPECT_EQ(Read("<eff action='move' moveType='1'><customPoints value='1,2|3|4,5,6|x,7&#x00;|8,9'/></eff>").points,
              (std::vector<Point>{{1, 2}, {0, 7}}));

    // The stored id lies well ahead of the counter, so the last check holds only if reading moves
    // the counter past it.
    const int ahead = Effect::GenNewId() + 1000;
    Read("<eff id='" + std::to_string(ahead) + "'/>");
    EXPECT_GT(Effect::GenNewId(), ahead);
}

TEST(EffectXml, EditorListKeepsTreesAndTunables)
{
    auto composite = std::make_unique<CompositeEffect>();
    // Taken before the pointer moves into the list; the object itself stays where it is, so the
    // reference remains good for the comparison.
    const CompositeEffect& written = *composite;
    EffectNode& group = *composite->GetRoot().AddChild(std::make_unique<EffectNode>("group"));
    EffectNode& leaf = *group.AddChild(std::make_unique<EffectNode>(Curve()));
    leaf.AddExportProperty(EffectExportProperty::ID::MoveType);
    leaf.AddExportProperty(EffectExportProperty::ID::Rotation);
    EffectList effects;
    effects.Add(std::move(composite));
    effects.Add(Curve());

    TiXmlElement list("effects");
    SerializeEditorEffectList(effects, list);
    // The second write into the same tag must replace the first: the count of 2 below would
    // otherwise be 4.
    SerializeEditorEffectList(effects, list);
    EffectList read;
    DeserializeEditorEffectList(Parsed(PrintXml(list)), read);

    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_TRUE(dynamic_cast<CompositeEffect&>(*read.GetAt(0)).HasSameStoredForm(written));
    EXPECT_EQ(read.GetAt(1)->GetClassId(), Effect::kClassId);
    EXPECT_EQ(read.GetAt(1)->controlPoints, Curve()->controlPoints);
}

TEST(EffectXml, PlayerListHoldsOnlyWhatPlays)
{
    // Neither the effect set to None nor the one left at its default action reaches the player, so
    // only the curve is read back. It returns as a free path with the same points and without
    // control points.
    EffectList effects;
    effects.Add(std::make_unique<Effect>())->effectValue = EffectActionType::None;
    effects.Add(std::make_unique<Effect>());
    effects.Add(Curve());

    TiXmlElement list("effects");
    player::SerializeEffectList(effects, list);
    EffectList read;
    player::DeserializeEffectList(list, read);

    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->moveType, EffectMoveType::FreePath);
    EXPECT_EQ(read.GetAt(0)->points, Curve()->points);
    EXPECT_EQ(PrintXml(list).find("controlPoints"), std::string::npos);
}

TEST(EffectXml, ResetReachesTheChildrenOfGroups)
{
    const ElementFactoryManager factories;
    const auto group = factories.CreateElement("group");
    Element* child = factories.CreateElement("text", 0, *group);
    Effect& timed = *group->GetEffects().Add(std::make_unique<Effect>());
    Effect& nested = *child->GetEffects().Add(std::make_unique<Effect>());
    Effect& triggered = *child->GetEffects().Add(std::make_unique<Effect>());
    triggered.purpose = EffectPurpose::Trigger;
    timed.startTime = nested.startTime = triggered.startTime = 100;

    // The flags (false, true) leave start times at 100 and give out group ids, separately for the
    // group's own effect, the child's effect and the triggered one.
    util::ResetEffects(*group, false, true);
    EXPECT_EQ(timed.startTime, 100);
    EXPECT_NE(nested.groupId, timed.groupId);
    EXPECT_NE(nested.groupId, triggered.groupId);

    const int groupId = nested.groupId;
    // The flags (true, false) do the reverse: the nested start time goes back to -1 and group ids
    // stay. The triggered effect keeps its 100.
    util::ResetEffects(*group, true, false);
    EXPECT_EQ(nested.startTime, -1);
    EXPECT_EQ(triggered.startTime, 100);
    EXPECT_EQ(nested.groupId, groupId);
}

} // namespace
} // namespace ztcparser
