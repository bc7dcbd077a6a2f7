#pragma once

#include "editor/document/courseware/courseware.h"
#include "model/effects/effect_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ztc {
class Element;
class Page;
} // namespace ztc

class Effect;
class Page;

namespace effects_test {

/// The page's id in effectsDocument().
constexpr int kPage = 11;

/// A fade-in of 500 ms named "Fade <id>", in the group `groupId`, starting at `start` (-1 for none) and played by
/// `usedTime` trigger actions.
void addFade(ztc::Element& element, int id, int groupId, ztc::EffectPurpose purpose, std::int64_t start,
             int usedTime = 0);

/// An open courseware of one page of 10 s of silence (so that its effects can be placed up to 10 s), whose elements
/// `fill` adds, with its files in the test's resource folder; it counts as unmodified.
std::unique_ptr<Courseware> effectsDocument(const std::function<void(ztc::Page& page)>& fill);

/// The page's handle on the effect of that id, or null.
Effect* findEffect(Page& page, int id);

} // namespace effects_test
