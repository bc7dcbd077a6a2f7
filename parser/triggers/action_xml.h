#pragma once

#include "model/triggers/trigger_case.h"
#include "parser/trigger_xml.h"

namespace ztcparser {

/// Fills an "actions" element.
void SerializeActions(const ztc::TriggerCase& triggerCase, TiXmlElement& actions, TriggerForm form);
/// Appends the actions to the case, passing over those of unknown kinds.
void DeserializeActions(const TiXmlElement& actions, ztc::TriggerCase& triggerCase, TriggerForm form);

/// Appends the element of an action that is outside any case: its tag and its details in the player form.
void SerializeLoneAction(const ztc::TriggerAction& action, TiXmlElement& parent);
/// Reads what the action's own kind holds, and leaves its kind, group and delay alone.
void DeserializeActionDetails(const TiXmlElement& element, ztc::TriggerAction& action, TriggerForm form);

} // namespace ztcparser
