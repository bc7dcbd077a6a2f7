/*
 * Turns effects into XML attributes and child tags and back, for both dialects. The attribute
 * table does most of the work in util::SerializeEffect() and util::DeserializeEffect(), which add
 * the motion path; the editor functions wrap these two with control points and, for composite
 * effects, a recursive tree of nodes. The list functions sit on top: the editor's tag each effect
 * with its class, the player's flatten everything to plain effects. Table order matters, because
 * some rows need values that earlier rows have read.
 */
#include "parser/effect_xml.h"

#include "model/element.h"
#include "model/id_counter.h"
#include "model/util.h"
#include "parser/attribute_table.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using ztc::Effect;
using ztc::EffectActionType;
using ztc::EffectMoveType;
using ztc::EffectPurpose;
using ztc::EffectType;
using ztc::Point;

constexpr codec::Word<EffectPurpose> kPurposeWords[] = {
    {EffectPurpose::Timeline, "timeline"},
    {EffectPurpose::Trigger, "trigger"},
};

constexpr codec::Word<EffectType> kTypeWords[] = {
    {EffectType::Enter, "in"},
    {EffectType::Exit, "out"},
    {EffectType::Emphasis, "stress"},
};

// Several actions share a word, and ActionRow::Read() expects the first row of a shared word back:
// "fade" has to give FadeIn and "zoom" ZoomIn. Moving Appear above FadeIn would break the reading
// of all four fades.
constexpr codec::Word<EffectActionType> kActionWords[] = {
    {EffectActionType::None, "none"},
    {EffectActionType::FadeIn, "fade"},
    {EffectActionType::Appear, "fade"},
    {EffectActionType::FadeOut, "fade"},
    {EffectActionType::Disappear, "fade"},
    {EffectActionType::WipeIn, "wipe"},
    {EffectActionType::ZoomIn, "zoom"},
    {EffectActionType::ZoomOut, "zoom"},
    {EffectActionType::TextType, "text_type"},
    {EffectActionType::TextFill, "text_fill"},
    {EffectActionType::Spark, "spark"},
    {EffectActionType::Rotation, "rotation"},
    {EffectActionType::Move, "move"},
    {EffectActionType::Pop, "pop"},
    {EffectActionType::TextColorChanged, "text_color_changed"},
    {EffectActionType::TextUnderline, "text_underline"},
    {EffectActionType::TextHighlight, "text_highlight"},
    {EffectActionType::TextBold, "text_bold"},
    {EffectActionType::TextStrikeOut, "text_strikeout"},
    {EffectActionType::TextItalic, "text_italic"},
};

constexpr auto kDuration = Attr("duration", &Effect::duration);
constexpr auto kMoveType = Attr("moveType", &Effect::moveType);

/// The animation. Where several share a word, the effect's type, read before, and its duration decide.
struct ActionRow
{
    static constexpr const char* kName = "action";

    void Write(TiXmlElement& element, const Effect& effect) const
    {
        codec::Words(kActionWords).Write(element, kName, effect.effectValue);
    }

    // Example: type "out" with action "fade" and duration "0" gives Disappear, and with duration
    // "500" FadeOut. A word that is not in the table leaves effectValue as it was.
    void Read(const TiXmlElement& element, Effect& effect) const
    {
        const auto action = codec::Words(kActionWords).Read(XmlUtility::GetAttrChar(element, kName));
        const bool enters = effect.type == EffectType::Enter;
        if (action == EffectActionType::FadeIn) {
            // Taken from the XML and not from the effect, because the duration row comes after
            // this one in kEffect and effect.duration is not read yet.
            if (XmlUtility::GetAttrInt(element, kDuration.name) != 0)
                effect.effectValue = enters ? EffectActionType::FadeIn : EffectActionType::FadeOut;
            else
                effect.effectValue = enters ? EffectActionType::Appear : EffectActionType::Disappear;
        } else if (action == EffectActionType::ZoomIn) {
            // An emphasis counts as not entering, so its "zoom" reads as ZoomOut, just as its
            // "fade" reads as one of the two exits.
            effect.effectValue = enters ? EffectActionType::ZoomIn : EffectActionType::ZoomOut;
        } else if (action && (enters || action != EffectActionType::WipeIn)) {
            effect.effectValue = *action;
        }
    }
};

/// The end of the character range, stored as the distance from its start. Unsigned, so that no document overflows it.
struct LetterLengthRow
{
    static constexpr const char* kName = "letterLength";

    // Letters 5 to 12 are written as 7. An end before the start wraps around as unsigned, and the
    // same arithmetic in Read() brings it back.
    void Write(TiXmlElement& element, const Effect& effect) const
    {
        XmlUtility::SetAttrInt(element, kName, static_cast<unsigned>(effect.endLetter) - effect.startLetter);
    }

    // Needs startLetter from the same element, so the "startLetter" row must stay ahead of this
    // one in kEffect. With a start of 5, a stored 7 gives the end 12.
    void Read(const TiXmlElement& element, Effect& effect) const
    {
        effect.endLetter = static_cast<unsigned>(effect.startLetter) + XmlUtility::GetAttrInt(element, kName);
    }
};

// Keep "type" before ActionRow and "startLetter" before LetterLengthRow, since those rows use what
// the earlier ones read. An element without "type" leaves the effect's type alone. The -1 of
// "startTime" is also the value with which ResetEffects() takes an effect off the time line.
constexpr AttributeTable kEffect{
    Attr("purpose", &Effect::purpose, EffectPurpose::Timeline).As(codec::Words(kPurposeWords)),
    Attr("type", &Effect::type).As(codec::Words(kTypeWords)).KeepWhenAbsent(),
    ActionRow(),
    Attr("groupId", &Effect::groupId),
    Attr("id", &Effect::id),
    kDuration,
    Attr("holdTime", &Effect::holdTime),
    Attr("textBgColor", &Effect::textBgColor),
    Attr("textColorChanged", &Effect::textColorChanged),
    Attr("textTypeMode", &Effect::typeMode),
    Attr("startLetter", &Effect::startLetter),
    LetterLengthRow(),
    kMoveType,
    Attr("beginPosType", &Effect::beginPosType),
    Attr("endPosType", &Effect::endPosType),
    Attr("rotation", &Effect::rotation, Effect::kFullTurn),
    Attr("repeatCount", &Effect::repeatCount),
    Attr("usedTime", &Effect::usedTime),
    Attr("easingCurve", &Effect::easingCurve),
    Attr("isReverse", &Effect::reverse),
    Attr("useHoldTime", &Effect::useHoldTime),
    Attr("isRepeatSound", &Effect::repeatSound),
    Attr("startTime", &Effect::startTime, -1).As(codec::Time()),
    Attr("direction", &Effect::direction),
    Attr("res", &Effect::resId),
    Attr("name", &Effect::name),
};

constexpr AttributeTable kPoint{Attr("x", &Point::x), Attr("y", &Point::y)};
constexpr auto kNodeName = Attr("name", &ztc::EffectNode::GetName, &ztc::EffectNode::SetName);

// The list tag is added even when there are no points.
void WritePoints(const std::vector<Point>& points, TiXmlElement& parent, const char* tag)
{
    TiXmlElement& list = XmlUtility::AddChild(parent, tag);
    for (const Point& point : points)
        kPoint.WriteChild(list, "point", point);
}

void ReadPoints(const TiXmlElement& parent, const char* tag, std::vector<Point>& points)
{
    for (const TiXmlElement& child : Children(parent.FirstChildElement(tag)))
        kPoint.Read(child, points.emplace_back());
}

/// Long paths are kept in one attribute, such as "10,20|30,40".
void WriteCustomPoints(const std::vector<Point>& points, TiXmlElement& parent)
{
    std::string text;
    for (const Point& point : points)
        text += (text.empty() ? "" : "|") + util::Join({point.x, point.y});
    XmlUtility::SetAttrChar(XmlUtility::AddChild(parent, "customPoints"), "value", text);
}

// Tolerates damaged text: "10,20|30|x,40" gives the points 10,20 and 0,40. The piece "30" has no
// second number and is dropped, while "x" cannot be parsed and becomes 0.
void ReadCustomPoints(const TiXmlElement& parent, std::vector<Point>& points)
{
    std::vector<std::string> pieces;
    std::vector<std::string> xy;
    util::SplitString(XmlUtility::GetChildAttrChar(parent, "customPoints", "value"), "|", pieces);
    for (const std::string& piece : pieces) {
        // The vector is reused, so the size test relies on SplitString() replacing its content for
        // each piece.
        util::SplitString(piece, ",", xy);
        if (xy.size() == 2)
            points.push_back({util::ParseInt(xy[0]).value_or(0), util::ParseInt(xy[1]).value_or(0)});
    }
}

// Both parts are needed, because moveType is stored for every effect and may say Curve on one that
// does not move.
bool IsCurvedMove(const Effect& effect)
{
    return effect.effectValue == EffectActionType::Move && effect.moveType == EffectMoveType::Curve;
}

} // namespace

void util::SerializeEffect(TiXmlElement& element, const Effect* effect)
{
    kEffect.Write(element, *effect);
    // Only moves have a path in the XML; points left over on another kind of effect are not saved.
    if (effect->effectValue != EffectActionType::Move || effect->points.empty())
        return;

    // The form depends on moveType alone: lines use one tag per point, all other paths the compact
    // attribute. DeserializeEffect() makes the same choice, so the two tests have to change
    // together.
    if (effect->moveType == EffectMoveType::Line)
        WritePoints(effect->points, element, "points");
    else
        WriteCustomPoints(effect->points, element);
}

void util::DeserializeEffect(const TiXmlElement* element, Effect* effect)
{
    // Must come first, as it sets effectValue and moveType, which decide below whether and in
    // which form a path is read.
    kEffect.Read(*element, *effect);
    ztc::util::ReserveUniqueId(effect->id);
    // Neither index is stored in the XML, so values from an earlier use of the effect are cleared
    // here.
    effect->groupIndex = -1;
    effect->index = -1;
    if (effect->effectValue != EffectActionType::Move)
        return;

    if (effect->moveType == EffectMoveType::Line)
        ReadPoints(*element, "points", effect->points);
    else
        ReadCustomPoints(*element, effect->points);
}

int util::CreateEffectGroupId()
{
    // One counter serves all callers, and the numbering runs on until the program ends.
    static ztc::IdCounter counter;
    return counter.Next();
}

void util::ResetEffects(ztc::Element& element, bool unbindTimeline, bool renewGroups)
{
    // With renewGroups every effect gets a different number, so effects that shared a group are
    // separated and not moved to a new group together.
    for (Effect* effect : element.GetEffects()) {
        // Triggered effects keep their startTime, as only those with the timeline purpose are
        // placed by it.
        if (unbindTimeline && effect->purpose == EffectPurpose::Timeline)
            effect->startTime = -1;
        if (renewGroups)
            effect->groupId = CreateEffectGroupId();
    }
    for (ztc::Element* child : element.GetChildren())
        ResetEffects(*child, unbindTimeline, renewGroups);
}

void SerializeEditorEffect(const Effect& effect, TiXmlElement& element)
{
    util::SerializeEffect(element, &effect);
    // Comes after the shared part, which has already written the curve's points as "customPoints".
    // The control points go into a list of their own, even an empty one.
    if (IsCurvedMove(effect))
        WritePoints(effect.controlPoints, element, "controlPoints");
}

void DeserializeEditorEffect(const TiXmlElement& element, Effect& effect)
{
    util::DeserializeEffect(&element, &effect);
    if (IsCurvedMove(effect))
        ReadPoints(element, "controlPoints", effect.controlPoints);
}

void SerializeEditorCompositeEffect(const ztc::CompositeEffect& effect, TiXmlElement& element)
{
    SerializeEditorEffect(effect, element);
    // A root without children writes no "childEffects" tag, and the reader then leaves the tree of
    // its effect as it is.
    if (effect.GetRoot().GetChildCount() > 0)
        SerializeEffectNode(effect.GetRoot(), XmlUtility::AddChild(element, "childEffects"));
}

void DeserializeEditorCompositeEffect(const TiXmlElement& element, ztc::CompositeEffect& effect)
{
    DeserializeEditorEffect(element, effect);
    if (const TiXmlElement* root = element.FirstChildElement("childEffects")) {
        // DeserializeEffectNode() appends children and properties, so without this the stored tree
        // would be added to whatever the effect already holds.
        effect.GetRoot().Clear();
        DeserializeEffectNode(*root, effect.GetRoot());
    }
}

// Recurses down the tree, one "child" tag per node inside "childList". Effect, children and
// properties are optional, and a node that lacks one of them gets no tag for it.
void SerializeEffectNode(const ztc::EffectNode& node, TiXmlElement& element)
{
    kNodeName.Write(element, node);
    if (const Effect* effect = node.GetEffect())
        SerializeEditorEffect(*effect, XmlUtility::AddChild(element, "effect"));

    if (node.GetChildCount() > 0) {
        TiXmlElement& list = XmlUtility::AddChild(element, "childList");
        for (const ztc::EffectNode* child : node.GetChildren())
            SerializeEffectNode(*child, XmlUtility::AddChild(list, "child"));
    }
    if (node.GetExportPropertyCount() > 0) {
        TiXmlElement& list = XmlUtility::AddChild(element, "propertyList");
        // Only the ID of an exported property is stored, not its value.
        for (const ztc::EffectExportProperty* tunable : node.GetExportProperties())
            XmlUtility::SetAttrInt(XmlUtility::AddChild(list, "property"), "ID", static_cast<int>(tunable->GetId()));
    }
}

void DeserializeEffectNode(const TiXmlElement& element, ztc::EffectNode& node)
{
    kNodeName.Read(element, node);
    if (const TiXmlElement* effect = element.FirstChildElement("effect")) {
        // The node owns the new effect before it is filled, and reading goes through the node's
        // pointer. A node without an "effect" tag keeps the effect it has.
        node.SetEffect(std::make_unique<Effect>());
        DeserializeEditorEffect(*effect, *node.GetEffect());
    }
    // The child is attached first and then filled in place, so the children keep the order of
    // their tags.
    for (const TiXmlElement& child : Children(element.FirstChildElement("childList"), "child"))
        DeserializeEffectNode(child, *node.AddChild(std::make_unique<ztc::EffectNode>()));
    for (const TiXmlElement& tunable : Children(element.FirstChildElement("propertyList"), "property"))
        node.AddExportProperty(static_cast<ztc::EffectExportProperty::ID>(XmlUtility::GetAttrInt(tunable, "ID")));
}

void SerializeEditorEffectList(const ztc::EffectList& effects, TiXmlElement& list)
{
    for (const Effect* effect : effects) {
        TiXmlElement& element = XmlUtility::AddChild(list, "eff");
        // The reader chooses the class to create from this attribute, before it reads anything
        // else of the effect.
        XmlUtility::SetAttrChar(element, "classId", effect->GetClassId());
        if (const auto* composite = dynamic_cast<const ztc::CompositeEffect*>(effect))
            SerializeEditorCompositeEffect(*composite, element);
        else
            SerializeEditorEffect(*effect, element);
    }
}

void DeserializeEditorEffectList(const TiXmlElement& list, ztc::EffectList& effects)
{
    // Collected first and handed over in one call, so the list changes once and not for every
    // effect.
    std::vector<std::unique_ptr<Effect>> read;
    for (const TiXmlElement& element : Children(list, "eff")) {
        // Any other class id is read as a plain effect, and a "childEffects" tag in it is then
        // ignored.
        if (std::string_view(XmlUtility::GetAttrChar(element, "classId")) == ztc::CompositeEffect::kClassId) {
            auto composite = std::make_unique<ztc::CompositeEffect>();
            DeserializeEditorCompositeEffect(element, *composite);
            read.push_back(std::move(composite));
        } else {
            auto effect = std::make_unique<Effect>();
            DeserializeEditorEffect(element, *effect);
            read.push_back(std::move(effect));
        }
    }
    effects.AddAll(std::move(read));
}

void player::SerializeEffectList(const ztc::EffectList& effects, TiXmlElement& list)
{
    for (const Effect* effect : effects) {
        if (effect->effectValue == EffectActionType::None)
            continue;
        TiXmlElement& element = XmlUtility::AddChild(list, "eff");
        // Uses the shared writer, so a composite effect comes out as a plain one, without its tree
        // or control points.
        util::SerializeEffect(element, effect);
        // Replaces the attribute that SerializeEffect() has just written. The path still matches,
        // because curves and free paths both use "customPoints".
        if (effect->moveType == EffectMoveType::Curve)
            XmlUtility::SetAttrInt(element, kMoveType.name, static_cast<int>(EffectMoveType::FreePath));
    }
}

void player::DeserializeEffectList(const TiXmlElement& list, ztc::EffectList& effects)
{
    std::vector<std::unique_ptr<Effect>> read;
    // Takes every child tag whatever its name, unlike the editor's reader, which wants "eff".
    for (const TiXmlElement& element : Children(list)) {
        auto effect = std::make_unique<Effect>();
        util::DeserializeEffect(&element, effect.get());
        // ActionRow leaves effectValue alone when it does not know the word; an effect that is
        // still Invalid after reading is dropped here and freed.
        if (effect->effectValue != EffectActionType::Invalid)
            read.push_back(std::move(effect));
    }
    effects.AddAll(std::move(read));
}

} // namespace ztcparser
