/*
 * Stores the condition of a trigger as one XML element and builds it again from such an element. A
 * row of the tag table gives the tag and deciding attribute for a kind, and the same table
 * searched by element gives the kind. VisitDetails then hands over the data of the few classes
 * that have any, so writing and reading share their attribute names. Without a matching row,
 * writing adds nothing and reading returns null.
 */
#include "parser/triggers/condition_xml.h"

#include "parser/attribute_table.h"
#include "parser/triggers/kind_tags.h"

namespace ztcparser {
namespace {

using namespace ztc;

// Rows are tried from the top, so a Match::Anything row must stay below the others of its tag. A
// focusCondition with focus "in" is FocusIn, and with another value it is FocusOut. A
// timeCondition without a type counts as 0 and is TimelineBegin, but type 9 fits no row and gives
// no condition.
constexpr KindTag<ConditionType> kConditionTags[] = {
    {ConditionType::Click, "clickCondition"},
    {ConditionType::Hover, "hoverCondition"},
    {ConditionType::TimelineBegin, "timeCondition", "type", "0", Match::Integer},
    {ConditionType::TimelinePosition, "timeCondition", "type", "1", Match::Integer},
    {ConditionType::TimelineEnd, "timeCondition", "type", "2", Match::Integer},
    {ConditionType::TimeSpan, "timeCondition", "type", "3", Match::Integer},
    {ConditionType::PageEnter, "pageEnterCondition"},
    {ConditionType::PageLeave, "pageLeaveCondition"},
    {ConditionType::VariableChanged, "variableChangedCondition"},
    {ConditionType::FocusIn, "focusCondition", "focus", "in"},
    {ConditionType::FocusOut, "focusCondition", "focus", "out", Match::Anything},
    {ConditionType::Checked, "checkedChangedCondition", "isChecked", "true", Match::Boolean},
    {ConditionType::Unchecked, "checkedChangedCondition", "isChecked", "false", Match::Anything},
    {ConditionType::MediaPause, "mediaCondition", "state", "pause"},
    {ConditionType::MediaFinish, "mediaCondition", "state", "finish"},
    {ConditionType::MediaPlay, "mediaCondition", "state", "play", Match::Anything},
    {ConditionType::Submit, "submitCondition"},
    {ConditionType::Reset, "resetCondition"},
    {ConditionType::Redo, "redoCondition"},
    {ConditionType::OralStartRecord, "oralCondition", "state", "startRecord"},
    {ConditionType::OralRecorded, "oralCondition", "state", "recorded", Match::Anything},
    {ConditionType::LayerShown, "visibleChangedCondition", "visible", "true"},
    {ConditionType::LayerHidden, "visibleChangedCondition", "visible", "false", Match::Anything},
};

constexpr KindTag<OperandType> kObservableTags[] = {
    {OperandType::Variable, "variableObservable"},
    {OperandType::ElementProperty, "elementObservable"},
};

constexpr auto kObservedId = Attr("id", &Operand::id);
constexpr auto kObservedProperty = Attr("property", &Operand::content);

/// The "observables" child, as a row of a table.
struct Observables
{
    void Write(TiXmlElement& element, const VariableChangedCondition& condition) const
    {
        TiXmlElement& list = XmlUtility::AddChild(element, "observables");
        int index = 0;
        for (const Operand& operand : condition.observables) {
            // Counts before the check, so an operand of a type without a tag leaves a gap: a
            // variable, a text and an element property give two elements with the indexes 1 and 3.
            ++index;
            const auto* row = FindTag(kObservableTags, operand.type);
            if (!row)
                continue;
            TiXmlElement& child = XmlUtility::AddChild(list, row->tag);
            XmlUtility::SetAttrInt(child, "index", index);
            kObservedId.Write(child, operand);
            if (operand.type == OperandType::ElementProperty)
                kObservedProperty.Write(child, operand);
        }
    }

    void Read(const TiXmlElement& element, VariableChangedCondition& condition) const
    {
        // Appends in the order of the elements and does not read their indexes, so a gap has no
        // effect.
        for (const TiXmlElement& child : Children(element.FirstChildElement("observables"))) {
            const auto* row = FindTag(kObservableTags, child);
            if (!row)
                continue;
            // The type has to come from the tag first, as it decides below whether a property is
            // read.
            Operand& operand = condition.observables.emplace_back(row->kind);
            kObservedId.Read(child, operand);
            if (operand.type == OperandType::ElementProperty)
                kObservedProperty.Read(child, operand);
        }
    }
};

constexpr auto kClick = Attr("hideAfterClicked", &ClickCondition::hideAfterClicked);
constexpr auto kHover = Attr("restoreState", &HoverCondition::restoreState);
constexpr AttributeTable kTime{Attr("time", &TimeCondition::time), Attr("duration", &TimeCondition::duration)};

/// Calls `visit` with the table of the condition's class, if it has data, and the condition as that class.
template <class Condition, class Visitor>
void VisitDetails(Condition& condition, Visitor visit)
{
    // A condition of none of these classes is stored by its tag and deciding attribute alone.
    if (auto* click = condition.template As<ClickCondition>())
        visit(kClick, *click);
    else if (auto* hover = condition.template As<HoverCondition>())
        visit(kHover, *hover);
    else if (auto* time = condition.template As<TimeCondition>())
        visit(kTime, *time);
    else if (auto* changed = condition.template As<VariableChangedCondition>())
        visit(Observables(), *changed);
}

} // namespace

void SerializeCondition(const TriggerCondition& condition, TiXmlElement& trigger, TriggerForm form)
{
    // In the player form Reset and Redo borrow the row of Click, so reading such an element gives
    // a Click. Only the row is swapped: the details below still follow the condition's own class.
    const bool isButton = condition.type == ConditionType::Reset || condition.type == ConditionType::Redo;
    const auto* row =
        FindTag(kConditionTags, isButton && form == TriggerForm::Player ? ConditionType::Click : condition.type);
    if (!row)
        return;

    TiXmlElement& element = XmlUtility::AddChild(trigger, row->tag);
    row->WriteDecidingAttribute(element);
    VisitDetails(condition, [&element](const auto& table, const auto& details) { table.Write(element, details); });
}

std::unique_ptr<TriggerCondition> DeserializeCondition(const TiXmlElement& element)
{
    const auto* row = FindTag(kConditionTags, element);
    if (!row)
        return nullptr;

    auto condition = NewCondition(row->kind);
    VisitDetails(*condition, [&element](const auto& table, auto& details) { table.Read(element, details); });
    return condition;
}

} // namespace ztcparser
