/*
 * Turns the actions of a trigger case into XML elements and back. Both directions use the same tag
 * table, by kind when writing and by tag plus deciding attribute when reading. VisitDetails then
 * pairs the action with the attribute table of its class, so one list of classes serves reader and
 * writer. An action has to exist before its details can be read, as they are read into the object.
 * Assignments need more than a plain table, since their layout depends on the form and their tag
 * on what is assigned.
 */
#include "parser/triggers/action_xml.h"

#include "parser/attribute_table.h"
#include "parser/triggers/expression_xml.h"
#include "parser/triggers/kind_tags.h"

#include <utility>
#include <vector>

namespace ztcparser {
namespace {

using namespace ztc;

constexpr const char* kSetElementPropertyTag = "setElementPropertyAction";

// Kinds that share a tag are told apart by a deciding attribute. Assignment has two rows instead:
// lookup by kind yields the first, so SerializeAction picks the other tag itself, while lookup by
// element accepts both. A playMediaAction without playType counts as 0, fits neither of its rows
// and is passed over.
constexpr KindTag<ActionType> kActionTags[] = {
    {ActionType::OpenUrl, "openUrlAction"},
    {ActionType::GotoStory, "gotoStoryAction", "purpose", "story"},
    {ActionType::GotoPage, "gotoStoryAction", "purpose", "page"},
    {ActionType::PlayMedia, "playMediaAction", "playType", "1", Match::Integer},
    {ActionType::PauseMedia, "playMediaAction", "playType", "2", Match::Integer},
    {ActionType::PlayMainMedia, "mainMediaAction", "type", "1", Match::Integer},
    {ActionType::PauseMainMedia, "mainMediaAction", "type", "2", Match::Integer},
    {ActionType::SoundEffect, "playAudioEffectAction"},
    {ActionType::DynamicPanel, "changeDynamicPanelStateAction"},
    {ActionType::Effect, "effectAction"},
    {ActionType::Assignment, "setVariableAction"},
    {ActionType::Assignment, kSetElementPropertyTag},
    {ActionType::RescissionRestrictions, "rescissionRestrictionsAction", "type",
     RescissionRestrictionsAction::kSkipPage},
    {ActionType::ShowLayer, "showLayerAction"},
    {ActionType::HideLayer, "hideLayerAction"},
    {ActionType::ShowAllLayers, "showAllLayersAction"},
    {ActionType::HideAllLayers, "hideAllLayersAction"},
    {ActionType::ChangeElementState, "changeElementStateAction"},
    {ActionType::Restudy, "restudyAction"},
    {ActionType::RestudyPages, "resetPagesAndGotoAction"},
};

constexpr auto kGroupId = Attr("groupId", &TriggerAction::groupId);
constexpr auto kDelayTime = Attr("delayTime", &TriggerAction::delayTime);

template <class Action>
constexpr auto kTarget = Attr("targetId", &Action::targetId);
template <class Action>
constexpr AttributeTable kPage{Attr("id", &Action::storyId), Attr("pageId", &Action::pageId)};

constexpr auto kOpenUrl = Attr("url", &OpenUrlAction::url);
constexpr auto kSound = Attr("res", &SoundEffectAction::resourceId);
constexpr auto kRestudyPages = Attr("ids", &RestudyPagesTriggerAction::ids).As(codec::IdList()).KeepWhenAbsent();
constexpr AttributeTable kPanel{kTarget<DynamicPanelAction>, Attr("state", &DynamicPanelAction::state)};
constexpr AttributeTable kEffect{kTarget<EffectAction>, Attr("effectId", &EffectAction::effectId)};
constexpr AttributeTable kShowLayer{kTarget<ShowLayerAction>, Attr("hideOther", &ShowLayerAction::hideOther)};
constexpr AttributeTable kElementState{
    kTarget<ChangeElementStateAction>,
    Attr("stateId", &ChangeElementStateAction::stateId),
    Attr("stateName", &ChangeElementStateAction::stateName),
};

// Both sides of an assignment are operands that share one element in the player form, so the same
// two fields need different attribute names for target and source.
constexpr auto kTargetId = Attr("targetId", &Operand::id);
constexpr auto kTargetProperty = Attr("targetProperty", &Operand::content);
constexpr auto kSourceId = Attr("sourceId", &Operand::id);
constexpr auto kSourceProperty = Attr("sourceProperty", &Operand::content);
constexpr auto kSourceValue = Attr("value", &Operand::content);

bool SetsElementProperty(const TriggerAction& action)
{
    const auto* assignment = action.As<AssignmentAction>();
    return assignment && assignment->lvalue.type == OperandType::ElementProperty;
}

/// The two sides of an assignment, as a row of a table: children in the editor form, attributes in the player form.
struct Assignment
{
    void Write(TiXmlElement& element, const AssignmentAction& action) const
    {
        if (form == TriggerForm::Editor) {
            kGenericOperand.WriteChild(element, "lvalue", action.lvalue);
            kGenericOperand.WriteChild(element, "rvalue", action.rvalue);
        } else if (action.lvalue.type == OperandType::Variable || SetsElementProperty(action)) {
            kTargetId.Write(element, action.lvalue);
            if (SetsElementProperty(action))
                kTargetProperty.Write(element, action.lvalue);
            WriteSource(element, action.rvalue);
        }
    }

    void Read(const TiXmlElement& element, AssignmentAction& action) const
    {
        // An editor element without an lvalue child falls through to the attributes below, so this
        // form also reads assignments written the player's way.
        if (form == TriggerForm::Editor && kGenericOperand.ReadChild(element, "lvalue", action.lvalue)) {
            kGenericOperand.ReadChild(element, "rvalue", action.rvalue);
            return;
        }
        // Both tags give the same kind of action, so only the tag tells whether the target is a
        // property. The operand is built with that type before its id is read into it.
        const bool setsProperty = element.ValueStr() == kSetElementPropertyTag;
        action.lvalue = Operand(setsProperty ? OperandType::ElementProperty : OperandType::Variable);
        kTargetId.Read(element, action.lvalue);
        if (setsProperty)
            kTargetProperty.Read(element, action.lvalue);
        action.rvalue = ReadSource(element);
    }

    // Takes the operand by value, because its content may be replaced for writing while the action
    // stays unchanged.
    static void WriteSource(TiXmlElement& element, Operand source)
    {
        switch (source.type) {
        case OperandType::ElementResult:
            // A result is stored as a property of that name: ElementResult with id 7 gives
            // sourceId 7 and sourceProperty "result", which ReadSource returns as an
            // ElementProperty.
            source.content = "result";
            [[fallthrough]];
        case OperandType::ElementProperty:
            kSourceId.Write(element, source);
            return kSourceProperty.Write(element, source);
        case OperandType::Variable:
            return kSourceId.Write(element, source);
        default:
            source.content = ToScriptText(source);
            return kSourceValue.Write(element, source);
        }
    }

    static Operand ReadSource(const TiXmlElement& element)
    {
        Operand source(OperandType::Expression);
        kSourceId.Read(element, source);
        // The id decides what the source is, so it must be read first. Id 0 means a value, which
        // stays an Expression; id 7 with a property is an ElementProperty, and id 7 without one is
        // a Variable.
        if (source.id == 0) {
            kSourceValue.Read(element, source);
        } else {
            kSourceProperty.Read(element, source);
            source.type = source.content.empty() ? OperandType::Variable : OperandType::ElementProperty;
        }
        return source;
    }

    TriggerForm form;
};

/// Calls `visit` with the table of the action's class, if it has data, and the action as that class.
template <class Action, class Visitor>
void VisitDetails(Action& action, TriggerForm form, Visitor visit)
{
    // Returns whether the action was of that class, so the chain below stops at the first fit and
    // visits at most one table.
    const auto offer = [&visit](const auto& table, auto* details) {
        if (details)
            visit(table, *details);
        return details != nullptr;
    };
    static_cast<void>(offer(kEffect, action.template As<EffectAction>())
                      || offer(kPage<GotoAction>, action.template As<GotoAction>())
                      || offer(Assignment{form}, action.template As<AssignmentAction>())
                      || offer(kShowLayer, action.template As<ShowLayerAction>())
                      || offer(kTarget<HideLayerAction>, action.template As<HideLayerAction>())
                      || offer(kElementState, action.template As<ChangeElementStateAction>())
                      || offer(kSound, action.template As<SoundEffectAction>())
                      || offer(kTarget<MediaAction>, action.template As<MediaAction>())
                      || offer(kPanel, action.template As<DynamicPanelAction>())
                      || offer(kOpenUrl, action.template As<OpenUrlAction>())
                      || offer(kPage<RescissionRestrictionsAction>, action.template As<RescissionRestrictionsAction>())
                      || offer(kRestudyPages, action.template As<RestudyPagesTriggerAction>()));
}

/// Appends the action's element, in which `writePlacement` sets what precedes the details.
template <class Writer>
void SerializeAction(const TriggerAction& action, TiXmlElement& parent, TriggerForm form, Writer writePlacement)
{
    const auto* row = FindTag(kActionTags, action.type);
    if (!row)
        return;

    // The row found by kind would give an assignment the variable tag, hence the choice here.
    // Neither Assignment row has a deciding attribute, so taking it from that row below suits both
    // tags.
    TiXmlElement& element =
        XmlUtility::AddChild(parent, SetsElementProperty(action) ? kSetElementPropertyTag : row->tag);
    writePlacement(element);
    VisitDetails(action, form, [&element](const auto& table, const auto& details) { table.Write(element, details); });
    row->WriteDecidingAttribute(element);
}

} // namespace

void SerializeActions(const TriggerCase& triggerCase, TiXmlElement& actions, TriggerForm form)
{
    // Must hold an entry for each action, as it is indexed by action position below. The player
    // form stores these times in place of the actions' own delays and writes no group.
    const std::vector<int> starts = triggerCase.GetEffectiveStartTimes();
    for (int i = 0; i < triggerCase.GetActionCount(); ++i) {
        const TriggerAction& action = *triggerCase.GetActionAt(i);
        SerializeAction(action, actions, form, [&](TiXmlElement& element) {
            if (form == TriggerForm::Editor)
                kGroupId.Write(element, action);
            XmlUtility::SetAttrInt(element, kDelayTime.name,
                                   form == TriggerForm::Editor ? action.delayTime : starts[i]);
            // Counts positions in the case from 1, so an action of a kind without a row leaves a
            // gap. DeserializeActions goes by the order of the elements and does not read this
            // number.
            XmlUtility::SetAttrInt(element, "index", i + 1);
        });
    }
}

void DeserializeActions(const TiXmlElement& actions, TriggerCase& triggerCase, TriggerForm form)
{
    for (const TiXmlElement& element : Children(actions)) {
        const auto* row = FindTag(kActionTags, element);
        if (!row)
            continue;

        TriggerAction& action = *triggerCase.AddAction(NewAction(row->kind));
        kDelayTime.Read(element, action);
        if (form == TriggerForm::Editor)
            kGroupId.Read(element, action);
        DeserializeActionDetails(element, action, form);
    }
}

void SerializeLoneAction(const TriggerAction& action, TiXmlElement& parent)
{
    // With no case around it, the action gets neither group nor index, and a delay only when it
    // sets an element property.
    SerializeAction(action, parent, TriggerForm::Player, [&action](TiXmlElement& element) {
        if (SetsElementProperty(action))
            kDelayTime.Write(element, action);
    });
}

void DeserializeActionDetails(const TiXmlElement& element, TriggerAction& action, TriggerForm form)
{
    // Reads the attributes that belong to the action's existing class; the element's tag matters
    // only to an assignment. The caller must therefore pass an action that suits the element.
    VisitDetails(action, form, [&element](const auto& table, auto& details) { table.Read(element, details); });
}

} // namespace ztcparser
