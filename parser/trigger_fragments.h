#pragma once

#include "model/triggers/trigger.h"

#include <string>
#include <string_view>

/// Triggers, cases and actions as documents of their own, for the clipboard and for undo records. Null converts to the
/// empty text, and text that does not parse leaves its target as it was.
namespace ztcparser::util {

std::string ConvertTriggerToXml(const ztc::Trigger* trigger);
/// Fills a new trigger, and gives it a fresh id.
void InitTriggerFromXml(ztc::Trigger* trigger, std::string_view text);

std::string ConvertTriggerCaseToXml(const ztc::TriggerCase* triggerCase);
/// Fills a new case.
void InitTriggerCaseFromXml(ztc::TriggerCase* triggerCase, std::string_view text);

std::string ConvertTriggerActionToXml(const ztc::TriggerAction* action);
/// Fills an action that the caller has made of the right kind. Its group and delay stay.
void InitTriggerActionFromXml(ztc::TriggerAction* action, std::string_view text);

} // namespace ztcparser::util
