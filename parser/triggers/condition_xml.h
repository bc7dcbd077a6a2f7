#pragma once

#include "model/triggers/trigger_condition.h"
#include "parser/trigger_xml.h"

#include <memory>

namespace ztcparser {

/// Appends the condition's element to `trigger`, unless its kind is not stored.
void SerializeCondition(const ztc::TriggerCondition& condition, TiXmlElement& trigger, TriggerForm form);
/// Null when the element is not a condition. The source is not stored; the trigger's list supplies it.
std::unique_ptr<ztc::TriggerCondition> DeserializeCondition(const TiXmlElement& element);

} // namespace ztcparser
