#pragma once

#include "model/triggers/trigger_list.h"

#include <tinyxml.h>

namespace ztcparser {

/// The two notations of triggers. The editor dialect uses the player form for layers and drag-and-drop exercises.
enum class TriggerForm {
    /// Folds action groups into delays and literals into script text; reset and redo become clicks.
    Player,
    /// Keeps everything, the editor's view state included.
    Editor,
};

/// Fills a "trigger" element.
void SerializeTrigger(const ztc::Trigger& trigger, TiXmlElement& element, TriggerForm form);
/// Replaces the trigger's id and condition, and appends to its cases.
void DeserializeTrigger(const TiXmlElement& element, ztc::Trigger& trigger, TriggerForm form);

/// Fills a "case" element, except for what depends on the case's position.
void SerializeTriggerCase(const ztc::TriggerCase& triggerCase, TiXmlElement& element, TriggerForm form);
/// Appends to the case's actions.
void DeserializeTriggerCase(const TiXmlElement& element, ztc::TriggerCase& triggerCase, TriggerForm form);

enum class KeptTriggers { All, WithCondition };

/// Appends a "triggers" child to `parent`, unless the list is empty.
void SerializeTriggerList(const ztc::TriggerList& triggers, TiXmlElement& parent, TriggerForm form);
/// Adds what the "triggers" child of `parent` holds, if there is one.
void DeserializeTriggerList(const TiXmlElement& parent, ztc::TriggerList& triggers, TriggerForm form,
                            KeptTriggers kept);

} // namespace ztcparser
