#pragma once

#include "model/effects/composite_effect.h"
#include "model/effects/effect_list.h"

#include <tinyxml.h>

namespace ztc {
class Element;
}

// The readers append to the points, lists and trees that they are given, and keep the ids they read from being
// generated again.
namespace ztcparser {
namespace util {

/// The attributes and the motion path, which both dialects share.
void SerializeEffect(TiXmlElement& element, const ztc::Effect* effect);
void DeserializeEffect(const TiXmlElement* element, ztc::Effect* effect);

int CreateEffectGroupId();

/// Prepares a pasted or added element and its descendants: takes their effects off the time line, gives each effect a
/// group of its own, or both.
void ResetEffects(ztc::Element& element, bool unbindTimeline, bool renewGroups);

} // namespace util

/// A plain effect in the editor dialect, which adds the control points of curves.
void SerializeEditorEffect(const ztc::Effect& effect, TiXmlElement& element);
void DeserializeEditorEffect(const TiXmlElement& element, ztc::Effect& effect);

/// The same, and the tree.
void SerializeEditorCompositeEffect(const ztc::CompositeEffect& effect, TiXmlElement& element);
void DeserializeEditorCompositeEffect(const TiXmlElement& element, ztc::CompositeEffect& effect);

void SerializeEffectNode(const ztc::EffectNode& node, TiXmlElement& element);
void DeserializeEffectNode(const TiXmlElement& element, ztc::EffectNode& node);

/// The content of an element's "effects" child.
void SerializeEditorEffectList(const ztc::EffectList& effects, TiXmlElement& list);
void DeserializeEditorEffectList(const TiXmlElement& list, ztc::EffectList& effects);

namespace player {

/// Only what the player can play: no trees, no effects without an animation, and curves as free paths.
void SerializeEffectList(const ztc::EffectList& effects, TiXmlElement& list);
void DeserializeEffectList(const TiXmlElement& list, ztc::EffectList& effects);

} // namespace player
} // namespace ztcparser
