/*
 * Holds the current and recorded result of reading aloud and announces a new result only if it
 * differs. On construction it also rewrites the click triggers in the model to fire at the start
 * of recording.
 */
#include "player/core/runtime/elements/oral_control_element.h"

#include <tuple>

namespace ztcp {

namespace {

// The tuple holds references, so it must not outlive the result it is made from.
auto outcome(const OralResult& result)
{
    return std::tie(result.score, result.pronunciation, result.fluency, result.integrity, result.filePath);
}

} // namespace

OralControlElement::OralControlElement(ztc::ElementOralControl* value, Element* parent, Layer* layer)
    : Element(value, parent, layer)
{
    for (ztc::Trigger* trigger : value->GetTriggers().GetTriggers(ztc::ConditionType::Click)) {
        const int sourceId = trigger->GetEventCondition()->sourceId;
        // The source id is kept, so only the kind of event changes.
        trigger->SetEventCondition(ztc::TriggerCondition(ztc::ConditionType::OralStartRecord, sourceId));
    }
}

void OralControlElement::setCurrentResult(const OralResult& result, void* trigger)
{
    if (outcome(result) == outcome(m_currentResult))
        return;
    m_currentResult = result;
    notify(ElementChange::OralResultChange, trigger);
}

void OralControlElement::discard()
{
    Element::discard();
    setCurrentResult({}, nullptr);
    m_recordedResult = m_currentResult;
}

} // namespace ztcp
