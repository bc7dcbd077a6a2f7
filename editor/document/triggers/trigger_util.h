#pragma once

#include "editor/document/id.h"

#include <QHash>

class Page;

namespace ztc {
class Trigger;
class TriggerList;
} // namespace ztc

/// The editor's rules about triggers: how often they play effects, and what they name.
namespace trigger_util {

/// The execute-effect actions of the trigger that play the effect.
int effectUsedTimes(const ztc::Trigger* trigger, Id effectId);
int statEffectUsedTimes(const ztc::TriggerList& triggers, Id effectId);
/// Over the page's triggers, its layers', their elements' with group members, and their exercises'.
int statEffectUsedTimes(const Page& page, Id effectId);
/// The same for every effect at once, by effect id.
QHash<Id, int> statEffectsUsedTimes(const Page& page);

} // namespace trigger_util
